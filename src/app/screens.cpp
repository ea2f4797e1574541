/*
 * Ties five guide controllers to the names UIMgr knows them by, then lets the elf, guest, kitchen
 * and collection modules register theirs; StartUp calls it before it adds the GameEntry component,
 * and each string repeats its class name exactly.
 */
#include "app/screens.h"

#include "collections/collections.h"
#include "elves/elves.h"
#include "flow/guide/cut_ins.h"
#include "flow/guide/guide_talk_ui.h"
#include "framework/screens/ui_mgr.h"
#include "guests/guests.h"
#include "kitchen/kitchen.h"

namespace ss {

void RegisterScreens() {
  UIMgr::RegisterController<GuideTalkUI_UICtl>("GuideTalkUI_UICtl");
  UIMgr::RegisterController<StartGameGuideAniUI_UICtl>("StartGameGuideAniUI_UICtl");
  UIMgr::RegisterController<YDXGGuideAniUI_UICtl>("YDXGGuideAniUI_UICtl");
  UIMgr::RegisterController<SHJGuideAniUI_UICtl>("SHJGuideAniUI_UICtl");
  UIMgr::RegisterController<CookGuideUI_UICtl>("CookGuideUI_UICtl");
  RegisterElfScreens();
  RegisterGuestScreens();
  RegisterKitchenScreens();
  RegisterCollectionScreens();
}

}  // namespace ss
