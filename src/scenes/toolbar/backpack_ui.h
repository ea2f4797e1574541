// The backpack ("ToolBar/Backpack/BackpackUI"): what the player holds of eggs, seeds, presents, fruits and
// fishes, as icon cells with a count. The first tab shows the goods of this map, the second the rest. It
// only reads the player's state.
#pragma once

#include <string>
#include <vector>

#include "framework/screens/ui_ctl.h"

namespace ss {

class DataMgr;

namespace backpack {
struct Entry {
  std::string icon;  // picture path
  int count = 0;
  std::string name;  // shown under the picture
};
// The map whose goods count as this map's: a copy map's main map, else the current map.
std::string MapGroup(const DataMgr& data);
// The cells of a tab (1: this map's goods, 2: the others) in the order eggs, seeds, presents, fruits, fishes.
std::vector<Entry> Entries(const DataMgr& data, int tab);
}  // namespace backpack

class BackpackUI_UICtl final : public Component::Copyable<BackpackUI_UICtl, UICtl> {
 public:
  static constexpr std::string_view kTypeName = "BackpackUI_UICtl";
  static constexpr std::string_view kPath = "ToolBar/Backpack/BackpackUI";
  static constexpr std::string_view kCell = "UI/UIPrefab/ToolBar/Backpack/BackpackItemRender";
  static constexpr float kIconSide = 75;
  static constexpr float kStagger = 0.05f;
  static constexpr float kPopSeconds = 0.4f;
  static constexpr float kTabSeconds = 0.5f;

  Ref<Node> svlist;
  int add_index = 0;

  void ClickToggle(int index);
  void InitBackpackContent(int index);
  void InstantiateObj(const Node& cell, int index);
  void OnClose();

  void OnCreate() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  bool closing_ = false;
};

}  // namespace ss
