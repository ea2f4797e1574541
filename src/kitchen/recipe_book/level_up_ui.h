// The shop upgrades ("ChangeRecipeMenu/LevelUpUI"): the tip-income cap, the offline-earnings cap and the
// guest interval, ten levels each bought with planet coins, shown one at a time with arrows between them.
// The menu switch ("ChangeRecipeMenu/ChangeMenuUI") chooses whether the main map's menu or a copy map's is
// served.
#pragma once

#include <string_view>

#include "framework/screens/popup.h"

namespace ss {

struct MapData;

class LevelUpUI_UICtl final : public Component::Copyable<LevelUpUI_UICtl, Popup> {
 public:
  static constexpr std::string_view kTypeName = "LevelUpUI_UICtl";
  int key = 0;

  void Updated(int _key);
  void OnCreate() override;
  void OnStart() override;

 private:
  void Buy();
  void Step(int delta);
  void OnClose();
  bool leaving_ = false;
};

class ChangeMenuUI_UICtl final : public Component::Copyable<ChangeMenuUI_UICtl, Popup> {
 public:
  static constexpr std::string_view kTypeName = "ChangeMenuUI_UICtl";
  static constexpr std::string_view kCellPrefab = "UI/UIPrefab/ChangeRecipeMenu/MenuAndCopyMenuItem";
  int type_index = -1;

  void InitUI();
  void OnCreate() override;
  void OnStart() override;

 private:
  void SwitchTab();
  void AddCell(const MapData& map);
  void SlideTo(Node& label);
};

class MenuAndCopyMenuItem final : public Component::Copyable<MenuAndCopyMenuItem, UICtl> {
 public:
  static constexpr std::string_view kTypeName = "MenuAndCopyMenuItem";
  int map_id = 0;
  void Updated(const MapData& _data);
  void OnCreate() override;

 private:
  void Choose();
};

}  // namespace ss
