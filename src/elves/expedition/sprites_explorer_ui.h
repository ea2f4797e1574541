// The expedition's set-up ("SpritesExploring/SpritesExplorerUI"): this map's grown idle elves, the kind of
// thing to look for, the chances the party gives, and the start with its stamp.
#pragma once

#include <array>
#include <string_view>

#include "framework/screens/ui_ctl.h"

namespace ss {

class Label;

class SpritesExplorerUI_UICtl final : public Component::Copyable<SpritesExplorerUI_UICtl, UICtl> {
 public:
  static constexpr std::string_view kTypeName = "SpritesExplorerUI_UICtl";
  static constexpr std::string_view kPath = "SpritesExploring/SpritesExplorerUI";
  static constexpr std::string_view kCellPrefab = "UI/UIPrefab/SpritesExploring/Explorspriteitem";

  Ref<Label> choosenum, physicaltxt, physical_delete_txt, crop_basetxt, egg_basetxt, price_basetxt, crop_num,
      price_num, crop_mag, egg_mag, price_mag, mag;
  Ref<Node> svlist;
  // Where a chance's number stands over its line: the short line's blank, the long line's.
  std::array<float, 2> mag_num_pos_x{-145.0f, -39.7f};

  void UpdateSpriteExplorUI(int es_index);
  void InitSpritesItem();
  void ChooseKindOfExplorer(int index);
  void UpdateExploreMessage(int index);
  void StartExplore();
  void OnClose();

  void OnCreate() override;
  void OnStart() override;

 private:
  Node& Content() const;
  bool started_ = false, closing_ = false;
};

// One elf of the set-up's list.
class Explorspriteitem final : public Component::Copyable<Explorspriteitem, UICtl> {
 public:
  static constexpr std::string_view kTypeName = "Explorspriteitem";

  int key = 0, index = 0;

  void Updated(int _key, int _index);
  void OnClick();

  void OnCreate() override;
};

}  // namespace ss
