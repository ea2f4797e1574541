/*
 * Registers the controllers of the elf screens with UIMgr, each under a string that spells its
 * class name. The sixteen controllers come from ten headers, because small popups share a header
 * with a related screen.
 */
#include "elves/elves.h"

#include "elves/eggs/choose_egg_ui.h"
#include "elves/eggs/egg_or_sprite_view_ui.h"
#include "elves/expedition/finish_explor_ui.h"
#include "elves/expedition/special_explorer_thing_ui.h"
#include "elves/expedition/special_thing_ui.h"
#include "elves/expedition/sprites_explorer_ui.h"
#include "elves/release/free_animals_ui.h"
#include "elves/release/release_popups.h"
#include "elves/rest_house/sprite_rest_ui.h"
#include "elves/work_sheet/work_sheet_ui.h"
#include "framework/screens/ui_mgr.h"

namespace ss {

// A new elf screen needs its line here, and a renamed class needs its string changed with it,
// since the compiler does not compare the two. Cells are not listed: the egg chooser, for one,
// adds ChooseEggItem to each cell itself.
void RegisterElfScreens() {
  UIMgr::RegisterController<WorkSheetUI_UICtl>("WorkSheetUI_UICtl");
  UIMgr::RegisterController<SpriteRestUI_UICtl>("SpriteRestUI_UICtl");
  UIMgr::RegisterController<SpriteRestRuleUI_UICtl>("SpriteRestRuleUI_UICtl");
  UIMgr::RegisterController<ChooseEggUI_UICtl>("ChooseEggUI_UICtl");
  UIMgr::RegisterController<EggOrSpriteViewUI_UICtl>("EggOrSpriteViewUI_UICtl");
  UIMgr::RegisterController<SpritesExplorerUI_UICtl>("SpritesExplorerUI_UICtl");
  UIMgr::RegisterController<SpecialExplorerThingUI_UICtl>("SpecialExplorerThingUI_UICtl");
  UIMgr::RegisterController<SpecialThingUI_UICtl>("SpecialThingUI_UICtl");
  UIMgr::RegisterController<WithdrawExUI_UICtl>("WithdrawExUI_UICtl");
  UIMgr::RegisterController<FinishExplorUI_UICtl>("FinishExplorUI_UICtl");
  UIMgr::RegisterController<FreeAnimalsUI_UICtl>("FreeAnimalsUI_UICtl");
  UIMgr::RegisterController<FreeAnimalsEnsureUI_UICtl>("FreeAnimalsEnsureUI_UICtl");
  UIMgr::RegisterController<WithdrawFreeAnimalsUI_UICtl>("WithdrawFreeAnimalsUI_UICtl");
  UIMgr::RegisterController<FreeAnimalsRuleUI_UICtl>("FreeAnimalsRuleUI_UICtl");
  UIMgr::RegisterController<FreeAnimalFinishUI_UICtl>("FreeAnimalFinishUI_UICtl");
  UIMgr::RegisterController<FreeAnimalUnFinishUI_UICtl>("FreeAnimalUnFinishUI_UICtl");
}

}  // namespace ss
