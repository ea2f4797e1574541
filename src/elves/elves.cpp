#include "elves/elves.h"

#include "elves/eggs/choose_egg_ui.h"
#include "elves/eggs/egg_or_sprite_view_ui.h"
#include "elves/rest_house/sprite_rest_ui.h"
#include "elves/work_sheet/work_sheet_ui.h"
#include "framework/screens/ui_mgr.h"

namespace ss {

void RegisterElfScreens() {
  UIMgr::RegisterController<WorkSheetUI_UICtl>("WorkSheetUI_UICtl");
  UIMgr::RegisterController<SpriteRestUI_UICtl>("SpriteRestUI_UICtl");
  UIMgr::RegisterController<SpriteRestRuleUI_UICtl>("SpriteRestRuleUI_UICtl");
  UIMgr::RegisterController<ChooseEggUI_UICtl>("ChooseEggUI_UICtl");
  UIMgr::RegisterController<EggOrSpriteViewUI_UICtl>("EggOrSpriteViewUI_UICtl");
}

}  // namespace ss
