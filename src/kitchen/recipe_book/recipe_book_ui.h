// The recipe book ("ChangeRecipeMenu/ShipuUI") of the map the restaurant serves: the map's picture, kind,
// experience and recipes along a snake path, the fragments to unlock the next one, and the levels of the
// three shop upgrades. A recipe's detail ("ChangeRecipeMenu/ShowRecipeUI") and the rules
// ("ChangeRecipeMenu/ShipuRuleUI") pop over it.
#pragma once

#include <memory>
#include <string_view>

#include "framework/screens/popup.h"

namespace ss {

struct RecipesData;

class ShipuUI_UICtl final : public Component::Copyable<ShipuUI_UICtl, Popup> {
 public:
  static constexpr std::string_view kTypeName = "ShipuUI_UICtl";
  static constexpr std::string_view kPath = "ChangeRecipeMenu/ShipuUI";
  static constexpr std::string_view kCellPrefab = "UI/UIPrefab/ChangeRecipeMenu/RecipeRender";

  Ref<Node> case_level_up_obj, close_mask_obj, svlist;
  // The header, the fragment counter and the three upgrade levels.
  Ref<Node> menuimg, ex_progress_img, menuname, menutype, progressText, totalText, desc, piecese_num;
  Ref<Node> caselevel, outlinelevel, guestlevel, havenum, totalnum;

  void InitMenuMessage();
  void InitListContent();
  void InitAttribute();
  void OpenLevelUpUI(int index);
  void OpenChangeMenuUI();
  void OnClose();
  // Whether the book's guide gate holds: the recipe lesson, or map 2001's own, is not done.
  static bool GuideHolds();

  void OnCreate() override;
  void OnStart() override;

 private:
  bool leaving_ = false;
};

class RecipeRender final : public Component::Copyable<RecipeRender, UICtl> {
 public:
  static constexpr std::string_view kTypeName = "RecipeRender";

  std::shared_ptr<RecipesData> data;
  int state_key = 0;
  Ref<Node> rl_group, recipeimg, nametext;  // the path segments, the dish and its name

  void Updated(std::shared_ptr<RecipesData> _data, int _state_key, int obj_index);
  void OnClick();
  void UnLockRecipe();

  void OnCreate() override;
};

class ShowRecipeUI_UICtl final : public Component::Copyable<ShowRecipeUI_UICtl, Popup> {
 public:
  static constexpr std::string_view kTypeName = "ShowRecipeUI_UICtl";
  void Updated(const RecipesData& _data, int state_key);
  void OnCreate() override;
};

class ShipuRuleUI_UICtl final : public Component::Copyable<ShipuRuleUI_UICtl, Popup> {
 public:
  static constexpr std::string_view kTypeName = "ShipuRuleUI_UICtl";
  void OnCreate() override;
};

}  // namespace ss
