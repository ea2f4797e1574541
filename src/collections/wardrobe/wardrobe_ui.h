// The wardrobe: the frame screen "ChangeOfOutfit/ClothesUI" with the dressed figure, save and close, and the
// list screen "ChangeOfOutfit/ClothOverViewUI" with the tabs and the cells of owned clothes. They open and
// close together. A tap dresses the figure at once; only the save button keeps it.
#pragma once

#include <string_view>

#include "framework/screens/ui_ctl.h"

namespace ss {

class ClothesUI_UICtl final : public Component::Copyable<ClothesUI_UICtl, UICtl> {
 public:
  static constexpr std::string_view kTypeName = "ClothesUI_UICtl";
  static constexpr std::string_view kPath = "ChangeOfOutfit/ClothesUI";
  static constexpr double kCloseSeconds = 0.5;

  Ref<Node> player;
  void Redraw();
  void OnSave();
  void OnClose();
  void OnCreate() override;
  void OnEnable() override;

 private:
  void PlayMainUIAni();
  bool closing_ = false;
};

class ClothOverViewUI_UICtl final : public Component::Copyable<ClothOverViewUI_UICtl, UICtl> {
 public:
  static constexpr std::string_view kTypeName = "ClothOverViewUI_UICtl";
  static constexpr std::string_view kPath = "ChangeOfOutfit/ClothOverViewUI";

  int use_Suit_Index = -1;
  void SetToggle(int n, int tab, char letter);
  void ChangeClothKindToggle(int k, char letter);
  // Shows each listed cell's worn frame as the outfit in memory has it.
  void RefreshFrames();
  void OnCreate() override;
  void OnEnable() override;

 private:
  Node& Content() const;
  void ShowBack();
  void PlaceLabels(int chosen);
  int tab_ = 1;
};

class ClothSingleItemRender final : public Component::Copyable<ClothSingleItemRender, UICtl> {
 public:
  static constexpr std::string_view kTypeName = "ClothSingleItemRender";
  int key = 0;
  void Updated(int id);
  void OnClick();
  void OnCreate() override;
};

class ClothSuitItemRender final : public Component::Copyable<ClothSuitItemRender, UICtl> {
 public:
  static constexpr std::string_view kTypeName = "ClothSuitItemRender";
  int key = 0;
  void Updated(int id);
  void OnClick();
  void OnCreate() override;
};

}  // namespace ss
