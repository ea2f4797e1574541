// Copy-map recipe research ("FirstOrderInterface/EctypeRecipe/EctypeRecipeUI"): the copy maps as tabs (the
// unlocked set or the locked set), the chosen copy map's recipes below, each idle, researching for 24
// hours, ready to claim or owned. One recipe researches at a time; starting another asks first
// ("FirstOrderInterface/EctypeRecipe/EctypeRecipeEarningUI"). The pancake stall speeds a research up.
#pragma once

#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/screens/popup.h"

namespace ss {

struct MapData;
struct RecipesData;

inline constexpr std::string_view kUpdateToggleEvent = "UPDATE_TOGGLE_EVENT";

class EctypeRecipeUI_UICtl final : public Component::Copyable<EctypeRecipeUI_UICtl, Popup> {
 public:
  static constexpr std::string_view kTypeName = "EctypeRecipeUI_UICtl";
  static constexpr std::string_view kTabPrefab =
      "UI/UIPrefab/FirstOrderInterface/EctypeRecipe/MenuItemRender";

  Ref<Node> svlist, maplist, btnclose;
  bool isLocked = false;
  std::string mapid;
  std::vector<std::shared_ptr<RecipesData>> recipeList;

  void InitToggle();
  void OnChangeUnlock();
  void OnChangeLocked();
  void OnUpdateEctypeRecipeUI(const std::string& event, const std::any& payload);
  void UpdateContent(const std::string& map_id);
  void OnClose();

  void OnCreate() override;
  // The screen stands at once; only its close shrinks it away.
  void OnStart() override {}
  void OnDestroy() override;

 private:
  void ContentCallBack(Node& cell, int index);
  bool leaving_ = false;
};

class MenuItemRender final : public Component::Copyable<MenuItemRender, UICtl> {
 public:
  static constexpr std::string_view kTypeName = "MenuItemRender";
  int map_id = 0;
  void Updated(const MapData& data, bool locked);
  void UnLockMenuMap();
  void OnClickToggle(bool on);
  void OnCreate() override;
};

class EctypeRecipeItem final : public Component::Copyable<EctypeRecipeItem, UICtl> {
 public:
  static constexpr std::string_view kTypeName = "EctypeRecipeItem";
  std::shared_ptr<RecipesData> data;
  int index = 0;
  Ref<Node> btnRD, btnfasten;

  void SetData(std::shared_ptr<RecipesData> _data, int _index, bool locked_set);
  void OnResearch();
  void OnLead();
  void PlayCopyGame();
  void TimeSpan();
  void OnCreate() override;
};

class EctypeRecipeEarningUI_UICtl final : public Component::Copyable<EctypeRecipeEarningUI_UICtl, Popup> {
 public:
  static constexpr std::string_view kTypeName = "EctypeRecipeEarningUI_UICtl";
  int data = 0;
  void Updated(const RecipesData& chosen);
  void OnEnsure();
  void OnClose() { Close(); }
  void OnCreate() override;
};

// Asks the open research screen to list a copy map's recipes.
void EmitUpdateToggle(int map_id);

}  // namespace ss
