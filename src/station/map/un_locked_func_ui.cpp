/*
 * Fills the unlock popup and chains to the next: confirming removes this view and, after a delay,
 * has the station look for another due popup, so buildings opened together are announced one by
 * one.
 */
#include "station/map/un_locked_func_ui.h"

#include "framework/screens/ui_mgr.h"
#include "framework/timers/timer_mgr.h"
#include "platform/text/label.h"
#include "platform/ui/image.h"
#include "station/map/space_station_map_ctl.h"
#include "station/map/station_rules.h"

namespace ss {

void UnLockedFuncUI_UICtl::OnCreate() {
  Popup::OnCreate();
  AddButtonListener("group/btnensure", [this] { OnEnsure(); });
}

void UnLockedFuncUI_UICtl::Updated(int index) {
  auto art = UnlockArtOf(index);
  if (!art) return;
  ViewGet<Label>("group/txt").SetText(std::string(art->caption));
  UIMgr::Instance().SetImage(&ViewGet<Image>("group/img"), art->picture, true);
}

void UnLockedFuncUI_UICtl::OnEnsure() {
  // A press while the popup is closing is dropped, so it cannot schedule a further follow-up.
  if (closing()) return;
  // The next due popup follows once this one is gone; a station left meanwhile shows none.
  TimerMgr::Instance().ScheduleOnce(
      [] {
        if (SpaceStationMapCtl* station = SpaceStationMapCtl::Instance.TryGet()) station->PlayUnLockAni();
      },
      kNextPopupDelay);
  UIMgr::Instance().RemoveUIView(kPath);
}

}  // namespace ss
