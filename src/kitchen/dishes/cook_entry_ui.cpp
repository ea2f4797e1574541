#include "kitchen/dishes/cook_entry_ui.h"

#include "flow/guide/guide.h"
#include "framework/screens/ui_mgr.h"
#include "framework/timers/timer_mgr.h"
#include "guests/street/guest_mgr.h"
#include "kitchen/common/kitchen_screen.h"
#include "kitchen/dishes/cooking_ui.h"
#include "platform/animation/animator.h"
#include "state/data_mgr.h"
#include "state/models/guide_for_beginner_model.h"

namespace ss {
namespace {

GuideForBeginnerModel& Guide() { return *DataMgr::Instance().guideModel; }

}  // namespace

void CookEntryUI_UICtl::OnCreate() {
  UICtl::OnCreate();
  btnclose = View("btnclose").ref();
  AddButtonListener("btnclose", [this] { OnClose(); });
  AddButtonListener("btnchange", [this] { OpenOver("CookingUI/CookOverviewUI"); });
  AddButtonListener("btnworker", [this] { OpenOver("WorkSheet/WorkSheetUI"); });
  guide::Publish("CookEntryUI.btnclose", *btnclose);
  if (!Guide().guide_data.cook_guide) {
    Ref<CookEntryUI_UICtl> self(this);
    TimerMgr::Instance().ScheduleOnce(
        [self] {
          CookEntryUI_UICtl* frame = self.TryGet();
          if (!frame || frame->closing_ || Guide().guide_data.cook_guide) return;
          if (auto* animator = frame->node().Get<Animator>()) animator->SetEnabled(false);
          kitchen::SetButton(*frame->btnclose, false);
        },
        1);
  }
}

void CookEntryUI_UICtl::OpenOver(std::string_view path) {
  if (!Guide().guide_data.cook_guide) return;
  // The kitchen's cook button may have an open under way too: one screen at a time goes over the kitchen.
  if (kitchen::KitchenBusy() || UIMgr::Instance().Find(UIMgr::ShortName(path))) return;
  kitchen::EntryFrameAway();
  OpenLater(std::string(path), 0.5);
}

void CookEntryUI_UICtl::OnClose() {
  // A second tap, or a tap while this frame or the kitchen waits to open a screen, is ignored: the screen
  // would open over a kitchen that is gone.
  if (kitchen::KitchenBusy()) return;
  closing_ = true;
  guide::CloseFinger();
  kitchen::SetButton(*btnclose, false);
  kitchen::EntryFrameAway();
  if (CookingUI_UICtl* kitchen_ui = kitchen::Kitchen()) {
    kitchen_ui->fruit_pool.clear();
    kitchen::PlayBackwards(kitchen_ui->node(), "CookingUI");
    if (kitchen_ui->FilledStands() < 4) kitchen::Toast(node(), kFourElves);
  }
  Invoke("Leave", kCloseSeconds, [] {
    kitchen::HudForward("MainUITopAni", "top_speed");
    UIMgr& ui = UIMgr::Instance();
    ui.RemoveUIView("CookingUI");
    ui.RemoveUIView("CookEntryUI");
    GuideForBeginnerModel& guide = Guide();
    if (guide.guide_data.cook_guide) return;
    guide.guide_data.cook_guide = true;
    guide.SaveGuideForBeginnerData();
    // The talk resumes at the guests' lesson and the street comes alive.
    TimerMgr::Instance().ScheduleOnce(
        [] {
          // The kitchen's last step ran its action (the finger on this close button) and was never passed.
          guide::DropPendingAction();
          guide::Start(5, 0, 3);
          GuestMgr::Instance().GenGuestOnStreet();
        },
        0.5);
  });
}

}  // namespace ss
