// The cake maker ("CookCuisineUI/CakeUI"): a cake built from five kinds of parts (holder, sponge, cream and
// two decorations, a second cream optional), confirmed for the waiting guest; and the guest's order
// ("CookCuisineUI/GuestCakeUI"): the wished cake with its three-minute countdown, accepted, then delivered.
#pragma once

#include <map>
#include <string_view>

#include "framework/screens/popup.h"

namespace ss {

struct CakeData;

class CakeUI_UICtl final : public Component::Copyable<CakeUI_UICtl, UICtl> {
 public:
  static constexpr std::string_view kTypeName = "CakeUI_UICtl";
  static constexpr std::string_view kCellPrefab = "UI/UIPrefab/CookCuisineUI/CakeRender";
  int cream_index = 1;

  void InitUI();
  void InitSVContent(int index);
  void SetCakeImage(std::string_view img_path, int type);
  void ChangeCream();
  void OnEnsure();
  void MakeSureCake();
  void OnDelete();
  void OnClose();
  // A part cell was tapped.
  void Pick(const CakeData& part);

  void OnCreate() override;
  void OnStart() override;
};

class CakeRender final : public Component::Copyable<CakeRender, UICtl> {
 public:
  static constexpr std::string_view kTypeName = "CakeRender";
  int id = 0;
  void Updated(const CakeData& data);
  void OnClick();
  void OnCreate() override;
};

class GuestCakeUI_UICtl final : public Component::Copyable<GuestCakeUI_UICtl, Popup> {
 public:
  static constexpr std::string_view kTypeName = "GuestCakeUI_UICtl";
  Ref<Node> cake_group;

  void InitUI();
  void SetCakeImage(int type);
  void OnAccept();
  void OnDelivery();
  void TimeSpane();
  void OnClose();

  void OnCreate() override;
  void OnStart() override;
};

// Draws one part of a cake (slot `type`) below `root` ("zb_0", "zb_1", "dg", "ny_0", "ny_1", "zh_1", "zh_2").
void DrawCakePart(Node& root, const std::map<int, int>& cake, int type, bool native_decorations);

}  // namespace ss
