// The silver exchange: the player's surplus clothes or furniture, picked and counted, traded for silver; and
// the rules page of the exchange and the silver shop.
#pragma once

#include <string>
#include <vector>

#include "framework/screens/popup.h"
#include "station/exchange/silver_rules.h"

namespace ss {

namespace Recycle {
class RecycleView;
}

class ChangeIconUI_UICtl final : public Component::Copyable<ChangeIconUI_UICtl, UICtl> {
 public:
  static constexpr std::string_view kTypeName = "ChangeIconUI_UICtl";
  static constexpr std::string_view kPath = "Shop/IconExchange/ChangeIconUI";
  static constexpr float kFocusSide = 200;  // the focused piece, large above the count buttons

  Ref<Recycle::RecycleView> itemRecycle;
  Ref<Node> choose_num;     // the focused entry's count
  Ref<Node> choose_charge;  // the focused entry's value
  Ref<Node> item_img;       // the focused entry's picture
  std::string type = "c";
  // The tab's tradable entries, each with the count picked (0 = not picked).
  std::vector<TradeEntry> entries;
  int choose_item_num = 0;
  int choose_item_index = -1;
  int total_charge = 0;

  void OnCreate() override;
  void OnStart() override;

  void ClickClothBtn() { ShowTab("c"); }
  void ClickFurnitureBtn() { ShowTab("f"); }
  void ContentCallback(Node& cell, int index);
  // A tap on entry `index`: picks and focuses it, or unpicks it.
  void Toggle(int index);
  void AddNum();
  void CostNum();
  void InitTotalCharge();
  void OnChange();

  // The entry's picture, name and frame, as its cell and the focus show them.
  std::string PictureOf(const TradeEntry& entry) const;
  const std::string& NameOf(const TradeEntry& entry) const;
  int LevelOf(const TradeEntry& entry) const;

 private:
  void ShowTab(const std::string& tab);
  void ClearFocus();
  void RedrawCell(int index);
  int FocusedCount() const;
  void SetCount(const std::string& text);
};

class ChangeItem final : public Component::Copyable<ChangeItem, UICtl> {
 public:
  static constexpr std::string_view kTypeName = "ChangeItem";

  int key = 0;
  int index = 0;
  std::string type;
  Ref<ChangeIconUI_UICtl> ui;

  void OnCreate() override;
  void Updated(int _key, const std::string& _type, int _index);
};

class IconRuleUI_UICtl final : public Component::Copyable<IconRuleUI_UICtl, Popup> {
 public:
  static constexpr std::string_view kTypeName = "IconRuleUI_UICtl";
  static constexpr std::string_view kPath = "Shop/IconExchange/IconRuleUI";

  void OnCreate() override;
};

}  // namespace ss
