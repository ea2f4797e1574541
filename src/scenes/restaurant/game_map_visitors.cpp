// The restaurant's visitors: one special guest at a time, every fifteen minutes of time on the map, who
// stays three hours by the device's clock; the mermaid's two-minute guest rush; and the popup of the ice
// cream stand's offline earnings.
#include "framework/assets/res_mgr.h"
#include "framework/screens/ui_mgr.h"
#include "platform/animation/puppet.h"
#include "platform/animation/puppet_renderer.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/scene/scene.h"
#include "scenes/kit/flow_calls.h"
#include "scenes/kit/open_screen.h"
#include "scenes/kit/scene_guests.h"
#include "scenes/restaurant/game_map_scene_ctl.h"
#include "state/data_mgr.h"
#include "state/models/guest_model.h"
#include "state/models/ice_model.h"

namespace ss {
namespace {

void OpenOfflinePopup() {
  // The popup fills itself from the ice-cream model when it opens.
  OpenScreen(GameMapSceneCtl::kOfflinePopup);
}

}  // namespace

void GameMapSceneCtl::ShowOutlineCoinUI() {
  if (DataMgr::Instance().iceModel->timeout_coin <= 0) return;
  LogInfo("从start进");
  OpenOfflinePopup();
}

void GameMapSceneCtl::CheckOfflineCoins() {
  if (DataMgr::Instance().iceModel->timeout_coin <= 0) return;
  if (!FlowCalls().have_outline_coin || !FlowCalls().have_outline_coin()) return;
  if (UIMgr::Instance().ctls.size() != 1) return;  // only the HUD is open
  LogInfo("从update进");
  OpenOfflinePopup();
  if (FlowCalls().clear_outline_coin) FlowCalls().clear_outline_coin();
}

void restaurant::ShowVisitor(Node& pos) {
  if (pos.child_count() > 0) Scene::Destroy(pos.child(0));
  int index = DataMgr::Instance().guestModel->special_guest_index;
  if (index < 1 || index >= static_cast<int>(GuestModel::kVisitorFigures.size())) return;
  const Node* figure_template = ResMgr::InstanceObjFromPrefab(GuestModel::kVisitorFigures[index]);
  if (!figure_template) {
    LogWarning("no visitor figure {}", GuestModel::kVisitorFigures[index]);
    return;
  }
  Node& figure = pos.scene().Instantiate(*figure_template, &pos);
  if (index <= GuestModel::kMermaid && GuestHooks().add_visitor) GuestHooks().add_visitor(index, figure);
}

bool restaurant::VisitorArrives(float& clock, float dt, float every) {
  clock += dt;
  if (clock < every) return false;
  clock = 0;
  GuestModel& guests = *DataMgr::Instance().guestModel;
  guests.special_guest_come_time = WallClock::GetNow();
  guests.GetSpecialGuest();
  guests.SaveSpecialGuestData();
  return true;
}

void GameMapSceneCtl::InstantiateSpecialGuest() {
  if (Node* pos = specialGuest_pos.TryGet()) restaurant::ShowVisitor(*pos);
}

void GameMapSceneCtl::VisitorSchedule(float dt) {
  GuestModel& guests = *DataMgr::Instance().guestModel;
  Node* pos = specialGuest_pos.TryGet();
  if (guests.special_guest_index == GuestModel::kNoVisitor) {
    if (restaurant::VisitorArrives(guest_time, dt, kVisitorEverySeconds)) InstantiateSpecialGuest();
    return;
  }
  if (guests.special_guest_index < 0) return;
  if ((WallClock::GetNow() - guests.special_guest_come_time).TotalHours() > kVisitHours) {
    guest_time = 0;
    guests.special_guest_index = GuestModel::kNoVisitor;
    guests.SaveSpecialGuestData();
    // A figure without a visitor's behaviour stays until the next one replaces it.
    if (pos && pos->child_count() > 0 && GuestHooks().visitor_leave)
      GuestHooks().visitor_leave(*pos->child(0));
  } else if (pos && pos->child_count() == 0) {
    guest_time = 0;
    InstantiateSpecialGuest();
  }
}

void GameMapSceneCtl::MermaidRush() {
  GuestModel& guests = *DataMgr::Instance().guestModel;
  if (!guests.is_mry_add || guests.mry_add_start_time.empty()) return;
  auto start = DateTime::Parse(guests.mry_add_start_time);
  if (!start) return;
  Node* pos = specialGuest_pos.TryGet();
  Node* mermaid = pos && pos->child_count() > 0 ? pos->child(0) : nullptr;
  if ((WallClock::GetNow() - *start).TotalMinutes() >= kRushMinutes) {
    guest_time = 0;
    guests.is_mry_add = false;
    // No figure (the map was built anew meanwhile): nothing to send away.
    if (mermaid && GuestHooks().visitor_leave) GuestHooks().visitor_leave(*mermaid);
    return;
  }
  if (!mermaid) return;
  if (auto* figure = mermaid->GetInChildren<PuppetRenderer>()) {
    if (figure->puppet().CurrentAnimation(0) != "zhuangtai1") figure->puppet().Play(0, "zhuangtai1", true);
  }
}

}  // namespace ss
