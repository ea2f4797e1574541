// The shop upgrades ("ChangeRecipeMenu/LevelUpUI"): the tip-income cap, the offline-earnings cap and the
// guest interval, ten levels each bought with planet coins, shown one at a time with arrows between them.
// The menu switch ("ChangeRecipeMenu/ChangeMenuUI") chooses whether the main map's menu or a copy map's is
// served.
#pragma once

#include <string_view>

#include "framework/screens/popup.h"
#include "platform/render/color.h"

namespace ss {

struct MapData;

class LevelUpUI_UICtl final : public Component::Copyable<LevelUpUI_UICtl, Popup> {
 public:
  static constexpr std::string_view kTypeName = "LevelUpUI_UICtl";
  int key = 0;
  Color new_Color;  // the price's colour
  Ref<Node> btnensure, caseimg, outlineimg, guestimg, nametxt, lastLevelText, nextLevelText, txtprice,
      txtLevel;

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
  Ref<Node> menuimg, svlist, sliderimg, copyText, menuText;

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
  Ref<Node> menuimg, nameText;
  void Updated(const MapData& _data);
  void OnCreate() override;

 private:
  void Choose();
};

}  // namespace ss
