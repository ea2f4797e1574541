/*
 * Turns the bar's buttons into operations on the room being edited and ties the room's edit mode
 * to the bar's life. place() decides between hall and home for the event names, the clearing calls
 * and the EditableMap that is looked up. Saving is handed over by event, while delete and undo
 * first end the current pick on the map. Closing is a timed sequence: the exit animations start at
 * once, the HUD returns after half a second, and after one second the screens and the bar itself
 * are removed. OnDestroy then reloads the saved furniture and announces View.
 */
#include "scenes/builder/builder_top_bar.h"

#include "framework/assets/res_mgr.h"
#include "framework/events/event_mgr.h"
#include "framework/screens/ui_mgr.h"
#include "framework/timers/timer_mgr.h"
#include "platform/animation/animator.h"
#include "platform/core/log.h"
#include "platform/tween/tweens.h"
#include "platform/ui/button.h"
#include "scenes/builder/editable_map.h"
#include "scenes/kit/flow_calls.h"
#include "state/data_mgr.h"
#include "state/models/guide_for_beginner_model.h"

namespace ss {
namespace {

constexpr std::string_view kConfirmFirst = "请先确认家具位置";
constexpr std::string_view kPlaceFirst = "请完成家具摆放后保存";
constexpr std::string_view kGuideFirst = "请先完成新手教程";
constexpr std::string_view kButtons[] = {"btnclose", "btnsave", "bg/btndelete", "bg/btnreverse"};

void Toast(std::string_view text) { UIMgr::Instance().InstantiateWarning(nullptr, text); }

}  // namespace

// Read from the guide's data at the time of the call, so the answer can change while the bar is
// open.
bool BuilderTopBtnUI_UICtl::GuideHolds() const {
  return !DataMgr::Instance().guideModel->guide_data.build_guide;
}

void BuilderTopBar::OnCreate() {
  UICtl::OnCreate();
  saveBtn = View("btnsave").ref();
  btnclose = View("btnclose").ref();
  AddButtonListener("btnclose", [this] { OnClose(); });
  AddButtonListener("btnsave", [this] { OnSave(); });
  AddButtonListener("bg/btndelete", [this] { OnDeleteAll(); });
  AddButtonListener("bg/btnreverse", [this] { OnUndo(); });
  EventMgr::Instance().Emit(std::string(place().edit_mode), EditMode::Edit);
  if (GuideHolds()) {
    // The lesson starts with these four buttons dead; OnSave gives btnclose back.
    for (std::string_view path : kButtons) ViewGet<Button>(path).interactable = false;
  }
}

void BuilderTopBar::OnSave() {
  EditableMap* map = EditableMap::Of(place());
  // No map counts as unsettled here, since nobody would answer the save event. OnClose differs:
  // without a map it goes ahead.
  if (!map || !map->SettledInEdit()) return Toast(kConfirmFirst);
  // Unlocked before the finger is sent to it below, so the player is pointed at a button that
  // responds.
  if (GuideHolds()) ViewGet<Button>("btnclose").interactable = true;
  EventMgr::Instance().Emit(std::string(place().save_edit));
  if (GuideHolds() && FlowCalls().point_at) FlowCalls().point_at(*btnclose, {0, 0}, false, false);
}

void BuilderTopBar::OnDeleteAll() {
  if (GuideHolds()) return ResMgr::Instance().InstantiateWarning(&node(), kGuideFirst);
  LogInfo("删除了场上道具");
  // A picked piece goes back first, as undo does: otherwise the bag would take its record twice.
  if (EditableMap* map = EditableMap::Of(place())) map->EndPick();
  if (place().home) {
    UtilScene::ClearHoomAllItems2();
  } else {
    UtilScene::ClearAllItems3();
  }
  EventMgr::Instance().Emit(std::string(place().update_ficon));
}

void BuilderTopBar::OnUndo() {
  if (GuideHolds()) return ResMgr::Instance().InstantiateWarning(&node(), kGuideFirst);
  if (EditableMap* map = EditableMap::Of(place())) {
    // The pick ends before the undo, because UndoToSaved clears the placed pieces and the panel
    // must not hold on to one of them.
    map->EndPick();
    map->UndoToSaved();
  }
  EventMgr::Instance().Emit(std::string(place().update_ficon));
}

void BuilderTopBar::OnClose() {
  // Stops a second tap during the closing second from scheduling the removals again. The flag is
  // set after the two refusals, so a refused close can be tried again.
  if (closing_) return;
  EditableMap* map = EditableMap::Of(place());
  if (map && !map->SettledInEdit()) return Toast(kConfirmFirst);
  if (map && map->curFurnitureObj) return Toast(kPlaceFirst);
  closing_ = true;
  if (auto* animator = node().Get<Animator>()) {
    // Starting the entry state at its end (time 1) with speed -1 makes it serve as the exit.
    animator->SetFloat("speed", -1);
    animator->Play("BuilderTopBtnUI", 0, 1);
  }
  UIMgr& ui = UIMgr::Instance();
  std::string_view overview = OwnAnimatedOverview();
  for (std::string_view path : Screens()) {
    UICtl* screen = ui.Find(UIMgr::ShortName(path));
    if (!screen) continue;
    // The hall names no such overview, so the empty name matches no path and its overview slides
    // down with the others.
    if (UIMgr::ShortName(path) == overview) {
      // The home's overview leaves by its own entry animation, played backwards from its end.
      if (auto* animator = screen->node().Get<Animator>()) {
        // Switched on first, since a disabled animator would not play the exit.
        animator->SetEnabled(true);
        animator->SetFloat("speed", -1);
        animator->Play("BuilderOverViewUI", 0, 1);
      }
      continue;
    }
    if (Node* bottom = screen->node().Find("btmcon")) {
      if (bottom->HasRect()) Tweens::AnchorPosY(*bottom, kSlideTo, kSlideSeconds);
    }
  }
  // Only the hall's builder carries a lesson; the home's leaves the guide's finger alone.
  if (!place().home && FlowCalls().close_finger) FlowCalls().close_finger();
  // Both timers capture copies and not this, because the bar may be gone by the time they run.
  std::string hud(HudName()), state(HudState());
  TimerMgr::Instance().ScheduleOnce(
      [hud, state] {
        UICtl* shown = UIMgr::Instance().Find(hud);
        Animator* animator = shown ? shown->node().Get<Animator>() : nullptr;
        if (!animator) return;
        animator->SetFloat("speed", 1);
        animator->Play(state, 0, 0);
      },
      kHudBackSeconds);
  std::vector<std::string> screens;
  for (std::string_view path : Screens()) screens.emplace_back(path);
  std::string own = place().home ? "Hoom/HoomBuilderTopBtnUI" : "Builder/BuilderTopBtnUI";
  // Taken now for the later callback, which removes the bar: the guide moves on if the lesson was
  // still open when close was tapped.
  bool guide = GuideHolds();
  bool home = place().home;
  TimerMgr::Instance().ScheduleOnce(
      [screens, own, guide, home] {
        if (!home) EventMgr::Instance().Emit("rm_furniture_cache");
        UIMgr& ui = UIMgr::Instance();
        for (const std::string& path : screens) ui.RemoveUIView(path);
        ui.RemoveUIView(own);
        if (guide && FlowCalls().advance_guide) FlowCalls().advance_guide();
      },
      kScreensGoSeconds);
}

void BuilderTopBar::OnDestroy() {
  // At shutdown the singletons may be gone before the bar, and then there is no room left to
  // restore.
  if (!DataMgr::HasInstance() || !EventMgr::HasInstance()) return;
  if (place().home) {
    DataMgr::Instance().LoadHoomHallFurniture();
  } else {
    DataMgr::Instance().LoadHallFurniture();
  }
  // Announced after the reload, so that whatever the map does on View finds the saved records.
  // With no live map there is no mode to reset.
  if (EditableMap::Of(place())) EventMgr::Instance().Emit(std::string(place().edit_mode), EditMode::View);
}

}  // namespace ss
