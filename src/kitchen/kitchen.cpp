/*
 * Gives the screen manager a string name for each kitchen controller class, so that a screen can
 * be asked for by name and its controller built without the caller knowing how. The string repeats
 * the class name, and for the ice-cream screens it equals their kTypeName. Nothing is built or
 * shown here. Callers such as the pancake board then fetch a screen by name and cast it to the
 * class they expect.
 */
#include "kitchen/kitchen.h"

#include "framework/screens/ui_mgr.h"
#include "kitchen/cake/cake_ui.h"
#include "kitchen/decor/decor_ui.h"
#include "kitchen/dishes/cook_cuisine_ui.h"
#include "kitchen/dishes/cook_entry_ui.h"
#include "kitchen/dishes/cooking_ui.h"
#include "kitchen/ice_cream/icecream_ui.h"
#include "kitchen/pancake/pancake_board_ui.h"
#include "kitchen/pancake/pancake_frame_ui.h"
#include "kitchen/recipe_book/level_up_ui.h"
#include "kitchen/recipe_book/recipe_book_ui.h"
#include "kitchen/research/ectype_recipe_ui.h"

namespace ss {

// Adding a screen takes its header above and one line here. The type and the string on a line must
// agree, since a caller's dynamic_cast relies on that pairing.
void RegisterKitchenScreens() {
  UIMgr::RegisterController<CookingUI_UICtl>("CookingUI_UICtl");
  UIMgr::RegisterController<CookEntryUI_UICtl>("CookEntryUI_UICtl");
  UIMgr::RegisterController<CookCuisineUI_UICtl>("CookCuisineUI_UICtl");
  UIMgr::RegisterController<CookOverviewUI_UICtl>("CookOverviewUI_UICtl");
  UIMgr::RegisterController<CookSingleItemUI_UICtl>("CookSingleItemUI_UICtl");
  UIMgr::RegisterController<CookThemeUI_UICtl>("CookThemeUI_UICtl");
  UIMgr::RegisterController<CookThemeItemUI_UICtl>("CookThemeItemUI_UICtl");
  UIMgr::RegisterController<CookBuyItemUI_UICtl>("CookBuyItemUI_UICtl");
  UIMgr::RegisterController<ShipuUI_UICtl>("ShipuUI_UICtl");
  UIMgr::RegisterController<ShowRecipeUI_UICtl>("ShowRecipeUI_UICtl");
  UIMgr::RegisterController<ShipuRuleUI_UICtl>("ShipuRuleUI_UICtl");
  UIMgr::RegisterController<ChangeMenuUI_UICtl>("ChangeMenuUI_UICtl");
  UIMgr::RegisterController<LevelUpUI_UICtl>("LevelUpUI_UICtl");
  UIMgr::RegisterController<CakeUI_UICtl>("CakeUI_UICtl");
  UIMgr::RegisterController<GuestCakeUI_UICtl>("GuestCakeUI_UICtl");
  UIMgr::RegisterController<EctypeRecipeUI_UICtl>("EctypeRecipeUI_UICtl");
  UIMgr::RegisterController<EctypeRecipeEarningUI_UICtl>("EctypeRecipeEarningUI_UICtl");
  UIMgr::RegisterController<IcecreamUI_UICtl>("IcecreamUI_UICtl");
  UIMgr::RegisterController<BuyIceBaseUI_UICtl>("BuyIceBaseUI_UICtl");
  UIMgr::RegisterController<IcecreamDoneUI_UICtl>("IcecreamDoneUI_UICtl");
  UIMgr::RegisterController<IceHistoryUI_UICtl>("IceHistoryUI_UICtl");
  UIMgr::RegisterController<LeadOutlineIconUI_UICtl>("LeadOutlineIconUI_UICtl");
  UIMgr::RegisterController<CongbaohuiUI_UICtl>("CongbaohuiUI_UICtl");
  UIMgr::RegisterController<CongbaohuiEntryUI_UICtl>("CongbaohuiEntryUI_UICtl");
  UIMgr::RegisterController<GamerulesUI_UICtl>("GamerulesUI_UICtl");
  // The pancake board casts this popup to a reference, which throws std::bad_cast if another class
  // is paired with the name.
  UIMgr::RegisterController<ScoreandphysicalUI_UICtl>("ScoreandphysicalUI_UICtl");
}

}  // namespace ss
