// The station's store: clothes, furniture and goods drawn for this planet, each tab with its shopkeeper and a
// countdown to the next 04:00 or 16:00 refill, and the silver shop. Goods are bought from their cell; clothes
// and furniture through the item dialog.
#pragma once

#include <string>
#include <vector>

#include "framework/screens/ui_ctl.h"
#include "platform/core/date_time.h"
#include "platform/render/color.h"
#include "platform/text/text_layout.h"

namespace ss {

class ShopUI_UICtl final : public Component::Copyable<ShopUI_UICtl, UICtl> {
 public:
  static constexpr std::string_view kTypeName = "ShopUI_UICtl";
  static constexpr std::string_view kPath = "Shop/ShopUI";
  static constexpr std::string_view kItemCell = "UI/UIPrefab/Shop/StoreItemRender";
  static constexpr std::string_view kAddCell = "UI/UIPrefab/Shop/StoreAddRender";
  static constexpr std::string_view kCountdown = "UpDateTime";
  static constexpr int64_t kRefillSeconds = 43200;  // twelve hours from one refill to the next
  static constexpr int kIdleTicks = 15;             // the shopkeeper speaks up on the 16th second
  static constexpr float kCloseSeconds = 0.6f;
  static constexpr float kCellStagger = 0.03f;
  static constexpr float kCellGrow = 0.1f;

  Ref<Node> btnclose;
  Ref<Node> svlist;
  Ref<Node> talk_text;
  float stay_time = 0;
  int shop_type = 1;
  // The label looks of a tab shown ([0], the clothes tab's as the template has it) and of the others ([1]).
  std::vector<TextStyle> txt_mat;
  Color color;  // the labels of the tabs not shown

  void OnCreate() override;
  void OnStart() override;

  void InitStoreUI(int type, bool needAni);
  // The shopkeeper says a random line of entry `entry` (0 greeting, 1 after a purchase, 2 idle) of the tab.
  void Say(int entry);
  void OnFresh();
  // The silver shop's own count of the player's silver (the HUD's top bar is away while the store is open).
  void ShowSilver();
  // The player's silver changed: the HUD's first counter and the open store's silver shop show it.
  static void SilverChanged();
  void OnClose();

 private:
  void UpDateTime();
  void BuildCells(bool needAni);
  void ApplyLook(int type);
  bool closing_ = false;
  DateTime shown_refill_;
};

}  // namespace ss
