/*
 * Walks one guest along a list of waypoints. SetState picks the list and the starting index for a
 * state, Update moves the node one step a frame toward the current point, and the per-state
 * handlers react once that point is reached, either advancing the index or asking the Guest for
 * its next state. The two halves meet only in paths_trans and cur_pt_index, and Update does not
 * call the handlers itself. The handlers dereference guest without a check, so it must be bound
 * before they act.
 */
#include "guests/street/guest_common_move.h"

#include <glm/geometric.hpp>

#include <algorithm>

#include "framework/timers/timer_mgr.h"
#include "guests/street/guest.h"
#include "guests/street/guest_mgr.h"
#include "guests/street/guest_seat.h"
#include "guests/street/guest_skin.h"
#include "guests/street/guest_state_icons.h"
#include "platform/animation/puppet_renderer.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/render/sprite_renderer.h"
#include "state/data_mgr.h"
#include "state/models/guest_model.h"
#include "state/records/guests_data.h"

namespace ss {
namespace {

// Update divides by the distance to get a direction, so anything this close to zero is skipped to
// avoid a NaN position.
constexpr float kNoMoveDistance = 0.00001f;

// A null point gives an empty path; Target() then returns nullptr and the guest stays where it is.
std::vector<Ref<Node>> OnePoint(Node* point) {
  std::vector<Ref<Node>> path;
  if (point) path.emplace_back(point);
  return path;
}

}  // namespace

// Looks up only what is still unset. SetState and Update call it too, so neither depends on
// OnStart having run.
void GuestCommonMove::Bind() {
  if (!guest) guest = node().Get<Guest>();
  if (!skin) skin = node().Get<GuestSkin>();
}

void GuestCommonMove::OnStart() { Bind(); }

// The list and the index are set separately, so the index is checked on each call: index 1 on a
// one-point path gives nullptr.
Node* GuestCommonMove::Target() const {
  if (cur_pt_index < 0 || cur_pt_index >= static_cast<int>(paths_trans.size())) return nullptr;
  return paths_trans[static_cast<size_t>(cur_pt_index)].TryGet();
}

// Having no target counts as not arrived, which keeps the handlers from advancing along an empty
// path.
bool GuestCommonMove::Arrived() const {
  Node* target = Target();
  return target && glm::distance(node().WorldPosition(), target->WorldPosition()) < kArriveDistance;
}

// Loads the route for a state but does not write guest->state; handlers that want a new state go
// through guest->SetState. States without a case here, such as sit_in_bar and order_start, leave
// the path and index as they are.
void GuestCommonMove::SetState(GGuestState state) {
  Bind();
  Guest* g = guest.TryGet();
  switch (state) {
    case GGuestState::left2right_street:
    case GGuestState::right2left_street:
      paths_trans = state == GGuestState::left2right_street ? Constant::left2right_street_pts
                                                            : Constant::right2left_street_pts;
      cur_pt_index = 1;
      // Standing on point 1 from the start makes the first arrival check pass, so the guest heads
      // straight for point 2, where UpdateStreet decides whether it comes in.
      if (Node* start = Target()) node().SetWorldPosition(start->WorldPosition());
      break;
    case GGuestState::wait: {
      paths_trans = Constant::wait_pts;
      cur_pt_index = 1;
      if (g && g->stateIcons) g->stateIcons->ShowState(GuestIconsState::GO_EAT);
      // Cancels the timer of an earlier wait, whose callback would otherwise hide the new icon too
      // soon.
      CheckTimer();
      Ref<GuestCommonMove> self(this);
      timerId = TimerMgr::Instance().ScheduleOnce(
          [self] {
            if (!self) return;
            if (self->guest && self->guest->stateIcons) self->guest->stateIcons->HideAllStateIcons();
            self->timerId = -1;
          },
          kIconSeconds);
      break;
    }
    case GGuestState::bar:
      paths_trans = Constant::bar_pts;
      cur_pt_index = 1;
      break;
    case GGuestState::find_bar_seat:
      // A one-point path needs index 0; the index 1 used for the longer routes would be out of
      // range.
      paths_trans = OnePoint(g ? g->targetBarSeatPos.TryGet() : nullptr);
      cur_pt_index = 0;
      if (g && g->BoundSeat()) {
        // Draws the guest just in front of the counter: a seat sprite at order 12 puts the guest
        // at 13.
        if (PuppetRenderer* renderer = g->Renderer())
          renderer->sorting_order = SeatOrder(*g->BoundSeat()) + 1;
      }
      break;
    case GGuestState::floor1:
      paths_trans = Constant::floor1_pts;
      cur_pt_index = 1;
      break;
    case GGuestState::floor2:
      paths_trans = Constant::floor2_pts;
      cur_pt_index = 1;
      break;
    case GGuestState::findseat:
      paths_trans = OnePoint(g && g->BoundSeat() ? &SeatNode(*g->BoundSeat()) : nullptr);
      cur_pt_index = 0;
      break;
    case GGuestState::leave1:
    case GGuestState::leave2:
      paths_trans = state == GGuestState::leave1 ? Constant::leave1_pts : Constant::leave2_pts;
      cur_pt_index = 1;
      if (g) {
        g->ReleaseSeat();
        // Only the value of a matching slot is reset, its key stays; CheckBarSeat looks for such
        // an empty value when it needs a free slot.
        if (state == GGuestState::leave1 && DataMgr::Instance().guestModel) {
          auto& slots = DataMgr::Instance().guestModel->bar_guest_list;
          for (auto it = slots.begin(); it != slots.end(); ++it) {
            if (it->second.TryGet() == &node()) it.value().Reset();
          }
        }
      }
      break;
    default:
      break;
  }
}

void GuestCommonMove::CheckFace() {
  Node* target = Target();
  if (!target) return;
  float x = node().WorldPosition().x;
  float to = target->WorldPosition().x;
  // On a purely vertical stretch the guest keeps the facing it had.
  if (x == to) return;
  bool right_of_target = x > to;
  glm::vec3 scale = node().LocalScale();
  // A negative x scale mirrors the figure. At x 5 with a target at x 2 the scale is 0.6; with the
  // target at x 8 it is -0.6.
  node().SetLocalScale(glm::vec3(right_of_target ? kFigureScale : -kFigureScale, kFigureScale, scale.z));
  if (guest) guest->SetTalkScale(right_of_target ? 1.0f : -1.0f);
}

void GuestCommonMove::Update() {
  Bind();
  Guest* g = guest.TryGet();
  if (!g || g->is_stop) return;
  // Returning before CheckFace keeps the facing chosen when the guest sat down.
  if (g->state == GGuestState::eating1 || g->state == GGuestState::eating2 ||
      g->state == GGuestState::order_start) {
    return;
  }
  CheckFace();
  Node* target = Target();
  if (!target) return;
  glm::vec3 from = node().WorldPosition();
  glm::vec3 to = target->WorldPosition();
  float distance = glm::distance(from, to);
  if (distance < kNoMoveDistance) return;
  // Never step past the waypoint: a long frame would otherwise overshoot it and walk back and forth.
  float step = std::min(speed * static_cast<float>(FrameTime::Get().delta), distance);
  // At speed 2 and a 0.016 s frame the step is 0.032; with only 0.01 left it is 0.01 and lands on
  // the point.
  node().SetWorldPosition(from + (to - from) / distance * step);
}

void GuestCommonMove::CheckTimer() {
  if (timerId > 0) TimerMgr::Instance().Unschedule(timerId);
  timerId = -1;
}

// The fallback refills an empty path without touching the index. With four points and index 1,
// arrivals at 1 and 2 advance, and the arrival at 3 switches to at_end.
void GuestCommonMove::UpdatePath(const std::vector<Ref<Node>>& fallback, GGuestState at_end) {
  if (paths_trans.empty()) paths_trans = fallback;
  if (!Arrived()) return;
  if (cur_pt_index >= static_cast<int>(paths_trans.size()) - 1) {
    guest->SetState(at_end);
  } else {
    ++cur_pt_index;
  }
}

void GuestCommonMove::UpdateStreet() {
  Guest& g = *guest;
  if (paths_trans.empty()) {
    paths_trans = g.state == GGuestState::left2right_street ? Constant::left2right_street_pts
                                                            : Constant::right2left_street_pts;
  }
  if (!Arrived()) return;
  int last = static_cast<int>(paths_trans.size()) - 1;
  // Point 2 is the entrance decision. An ordinary guest needs the gate open; others need
  // CheckBarSeat, which binds the seat as it answers. A guest that does not go in falls through
  // and walks on to the end of the street.
  if (cur_pt_index == 2) {
    GuestMgr& mgr = GuestMgr::Instance();
    if (g.IsOrdinary()) {
      if (mgr.can_enter) {
        g.PrepareToWait();
        return;
      }
    } else if (mgr.CheckBarSeat(g)) {
      mgr.can_enter = false;
      if (g.WantsBarTalk()) {
        g.SetState(GGuestState::bar);
        return;
      }
    }
  }
  if (cur_pt_index >= last) {
    g.RemoveGuest();
    return;
  }
  ++cur_pt_index;
}

void GuestCommonMove::UpdateWait() {
  // Time spent walking between wait points counts too, but the seat search below runs only on an
  // arrival.
  cur_check_num += static_cast<float>(FrameTime::Get().delta);
  if (paths_trans.empty()) return;
  if (!Arrived()) return;
  int count = static_cast<int>(paths_trans.size());
  // The upper bound is exclusive, so four points give 1, 2 or 3; point 0 is never drawn here.
  cur_pt_index = count > 1 ? Random::Range(1, count) : 0;
  if (cur_check_num <= trigger_check_num) return;
  Guest& g = *guest;
  // CheckSeat has already bound the chair when it returns, so the findseat route can later read it
  // from the guest.
  if (GuestSeat* seat = GuestMgr::Instance().CheckSeat(g)) {
    LogInfo("{} 找到了x=> {}", SeatNode(*seat).name(), SeatColumn(*seat));
    g.SetState(OnFirstFloor(*seat) ? GGuestState::floor1 : GGuestState::floor2);
    check_count = 0;
    cur_check_num = 0;
    return;
  }
  ++check_count;
  cur_check_num = 0;
  if (check_count >= kSeatChecks) {
    g.SetState(GGuestState::leave1);
    // Must follow SetState, because loading the leave1 route puts the index at 1.
    cur_pt_index = 2;
    check_count = 0;
  }
}

void GuestCommonMove::UpdateBar() { UpdatePath(Constant::bar_pts, GGuestState::find_bar_seat); }

void GuestCommonMove::UpdateFindBar() {
  if (!Arrived()) return;
  Guest& g = *guest;
  // Arrival allows an offset of up to 0.1, so the figure is snapped exactly onto the seat.
  node().SetWorldPosition(Target()->WorldPosition());
  if (skin) skin->SetActState(GuestActState::ZUOXIA);
  g.SetState(GGuestState::sit_in_bar);
  node().SetLocalScale(glm::vec3(-kFigureScale, kFigureScale, 1));
  if (g.stateIcons) g.stateIcons->ShowState(GuestIconsState::WAITTALK);
}

void GuestCommonMove::UpdateFloor1() { UpdatePath(Constant::floor1_pts, GGuestState::findseat); }
void GuestCommonMove::UpdateFloor2() { UpdatePath(Constant::floor2_pts, GGuestState::findseat); }

void GuestCommonMove::UpdateFindSeat() {
  Guest& g = *guest;
  GuestSeat* seat = g.BoundSeat();
  if (!seat || !Arrived()) return;
  glm::vec3 at = SeatNode(*seat).WorldPosition();
  // A one-by-one chair lifts the sitter: a seat at y 2.0 puts the guest at 2.4.
  if (seat->itemSize == glm::vec2(1, 1)) at.y += kSmallChairRaise;
  node().SetWorldPosition(at);
  int face = SeatFace(*seat);
  node().SetLocalScale(glm::vec3(face == 1 || face == 3 ? -kFigureScale : kFigureScale, kFigureScale, 1));
  if (skin) skin->SetActState(GuestActState::ZUOXIA);
  // The figure now stands on its chair; stop walking toward the chair's own point.
  paths_trans.clear();
  g.SetState(GGuestState::order_start);
}

void GuestCommonMove::UpdateLeave(int inside_after) {
  Guest& g = *guest;
  if (paths_trans.empty()) {
    paths_trans = g.state == GGuestState::leave1 ? Constant::leave1_pts : Constant::leave2_pts;
  }
  if (!Arrived()) return;
  if (cur_pt_index >= static_cast<int>(paths_trans.size()) - 1) {
    g.RemoveGuest();
    return;
  }
  ++cur_pt_index;
  // Tested after the increment: with a limit of 1, reaching point 1 moves the index to 2 and marks
  // the guest as gone.
  if (cur_pt_index > inside_after) g.has_left = true;
}

void GuestCommonMove::UpdateLeave1() { UpdateLeave(kLeave1Inside); }
void GuestCommonMove::UpdateLeave2() { UpdateLeave(kLeave2Inside); }

}  // namespace ss
