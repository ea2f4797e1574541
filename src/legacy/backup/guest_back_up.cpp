/*
 * Carries one guest through its visit as a state machine. SetData puts it on the street, and each
 * Step hands the current state to one handler, which tests whether the figure has reached its
 * target point and then advances cur_pt_index or enters the next state. A guest that gets in
 * passes the bar and the order, eats on the spot or by way of the lift upstairs, and walks out to
 * be destroyed. State, point list and index belong together, so Enter sets all three. The meal is
 * the exception to stepping: a timer ends it, pays the price and starts the way out.
 */
#include "legacy/backup/guest_back_up.h"

#include <glm/geometric.hpp>

#include <algorithm>

#include "framework/events/event_mgr.h"
#include "framework/screens/ui_mgr.h"
#include "framework/timers/timer_mgr.h"
#include "guests/street/guest.h"
#include "guests/street/guest_mgr.h"
#include "guests/street/guest_skin.h"
#include "guests/street/guest_state_icons.h"
#include "platform/animation/puppet.h"
#include "platform/animation/puppet_renderer.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/scene/scene.h"
#include "platform/tween/tweens.h"
#include "scenes/kit/open_screen.h"
#include "scenes/restaurant/map_ti_root.h"
#include "state/constant.h"
#include "state/data_mgr.h"
#include "state/models/recipe_model.h"
#include "state/records/cuisine_data.h"
#include "state/records/guests_data.h"
#include "state/reward_mgr.h"

namespace ss {
namespace {

void Toast(std::string_view text) {
  if (UIMgr::HasInstance()) UIMgr::Instance().InstantiateWarning(nullptr, text);
}

}  // namespace

void GuestBackUp::OnCreate() {
  // The children are matched by index, and Show uses an Icon value as that same index, so
  // kChildren and the enum must keep one order. A child that is absent leaves an empty ref, which
  // Show skips.
  for (size_t i = 0; i < icons.size(); ++i) {
    if (Node* child = node().FindChild(GuestStateIcons::kChildren[i])) icons[i] = child->ref();
  }
  if (auto* figure = node().Get<PuppetRenderer>()) {
    anim = Ref<PuppetRenderer>(figure);
    if (figure->puppet().HasAnimation("zoulu")) figure->puppet().Play(0, "zoulu", true);
  }
}

// A guest with no data counts as an ordinary one, as does an ID of zero or less.
bool GuestBackUp::IsStory() const { return mdata && mdata->ID > 0; }

// Gives null when the index is outside the list or the point's node is gone. Walk then reports no
// arrival, and the guest stays in its state.
Node* GuestBackUp::Target() const {
  if (cur_pt_index < 0 || cur_pt_index >= static_cast<int>(paths_trans.size())) return nullptr;
  return paths_trans[cur_pt_index].TryGet();
}

void GuestBackUp::Show(Icon icon, bool shown) {
  if (Node* live = icons[icon].TryGet()) live->SetActive(shown);
}

void GuestBackUp::HideAllStateIcons() {
  for (const Ref<Node>& icon : icons) {
    if (Node* live = icon.TryGet(); live && live->active_self()) live->SetActive(false);
  }
}

void GuestBackUp::SetData(std::shared_ptr<GuestsData> data) {
  mdata = std::move(data);
  // Each call adds an entry to the shared list, so a guest should get its data once; RemoveGuest
  // takes the entry out again.
  Constant::Guests.push_back(node().ref());
  if (Random::Range(-1.0f, 1.0f) >= 0) {
    Enter(GGuestState::left2right_street, Constant::left2right_street_pts);
  } else {
    Enter(GGuestState::right2left_street, Constant::right2left_street_pts);
  }
  HideAllStateIcons();
  // Enter has set the index to 1, so the guest is put on the list's second point. If it is still
  // there at the first street check, it counts as arrived and goes on to index 2.
  if (Node* first = Target()) node().SetWorldPosition(first->WorldPosition());
}

void GuestBackUp::ShowGuest(bool show) {
  is_show = show;
  node().SetActive(show);
}

void GuestBackUp::SetNormalRandomSkin() {
  if (PuppetRenderer* figure = anim.TryGet()) DrawRandomGuestLook(*figure);
}

void GuestBackUp::Enter(GGuestState next, const std::vector<Ref<Node>>& points) {
  state = next;
  paths_trans = points;
  // Point 0 is not a goal. A list therefore needs at least two points, or Target gives null and
  // the walk cannot end.
  cur_pt_index = 1;
}

bool GuestBackUp::Walk(const std::vector<Ref<Node>>& own, bool walk_animation) {
  isMoving = true;
  // The handler's own list is only a fallback for an empty path. A path set by Enter is kept, and
  // the index is not touched here.
  if (paths_trans.empty()) paths_trans = own;
  if (PuppetRenderer* figure = anim.TryGet(); walk_animation && figure) {
    // Play is called only on a change of animation, so a walk in progress is not started again on
    // each step.
    if (figure->puppet().CurrentAnimation(0) != "zoulu" && figure->puppet().HasAnimation("zoulu"))
      figure->puppet().Play(0, "zoulu", true);
  }
  Node* target = Target();
  return target && glm::distance(node().WorldPosition(), target->WorldPosition()) < kArrived;
}

void GuestBackUp::AtEnd(GGuestState next, const std::vector<Ref<Node>>& points) {
  if (LastPoint()) {
    Enter(next, points);
  } else {
    ++cur_pt_index;
  }
}

void GuestBackUp::Step() {
  // States without a case wait here: Ordering leaves its own state within the same call, and the
  // two eating states end by the timer in StartMeal.
  switch (state) {
    case GGuestState::left2right_street:
    case GGuestState::right2left_street:
      CheckStreet();
      break;
    case GGuestState::bar:
      CheckBar();
      break;
    case GGuestState::order_start:
      Ordering();
      break;
    case GGuestState::floor1:
      CheckFloor1();
      break;
    case GGuestState::lift:
      CheckLift();
      break;
    case GGuestState::floor2:
      CheckFloor2();
      break;
    case GGuestState::leave1:
      CheckLeave1();
      break;
    case GGuestState::leave2:
      CheckLeave2();
      break;
    default:
      break;
  }
}

void GuestBackUp::CheckStreet() {
  if (!Walk(Constant::left2right_street_pts, false)) return;
  // Index 2 is where the guest may turn in. can_enter admits one guest: whoever takes it clears
  // it. With the gate shut on a five-point street the index goes 2, 3, 4, and at 4 the guest is
  // removed. The jump to 3 has no end test, so a street needs at least four points.
  if (cur_pt_index == 2) {
    bool gate = GuestMgr::HasInstance() && GuestMgr::Instance().can_enter;
    if (gate) {
      is_enter = true;
      GuestMgr::Instance().can_enter = false;
      Enter(GGuestState::bar, Constant::bar_pts);
    } else {
      cur_pt_index = 3;
    }
    return;
  }
  if (LastPoint()) {
    RemoveGuest();
  } else {
    ++cur_pt_index;
  }
}

void GuestBackUp::CheckBar() {
  if (!Walk(Constant::bar_pts, true)) return;
  Show(kGoEat, true);
  if (LastPoint()) {
    HideAllStateIcons();
    // Only the state changes; the bar's points stay in paths_trans until a later Enter replaces
    // them.
    state = GGuestState::order_start;
  } else {
    ++cur_pt_index;
  }
}

void GuestBackUp::Ordering() {
  if (state != GGuestState::order_start) return;
  HideAllStateIcons();
  // Leaving order_start before the dish is fetched makes a repeated call return at the guard
  // above.
  state = GGuestState::ordering;
  cuisinedata = DataMgr::Instance().recipeModel->GetOneCuisine();
  if (!cuisinedata) {
    Enter(GGuestState::leave1, Constant::leave1_pts);
    Show(kBad, true);
    Toast("厨房没菜，客人不满意的离开了。");
    return;
  }
  // About half of the guests eat where they stand; the others go through floor1, lift and floor2
  // first.
  if (Random::Range(-1.0f, 1.0f) < 0) {
    StartMeal(GGuestState::eating1);
  } else {
    Enter(GGuestState::floor1, Constant::floor1_pts);
  }
}

void GuestBackUp::CheckFloor1() {
  if (Walk(Constant::floor1_pts, false)) AtEnd(GGuestState::lift, Constant::lift_pts);
}

void GuestBackUp::CheckLift() {
  if (Walk(Constant::lift_pts, false)) AtEnd(GGuestState::floor2, Constant::floor2_pts);
}

void GuestBackUp::CheckFloor2() {
  if (!Walk(Constant::floor2_pts, false)) return;
  if (LastPoint()) {
    StartMeal(GGuestState::eating2);
  } else {
    ++cur_pt_index;
  }
}

void GuestBackUp::CheckLeave1() { WalkOut(Constant::leave1_pts); }

void GuestBackUp::CheckLeave2() { WalkOut(Constant::leave2_pts); }

void GuestBackUp::WalkOut(const std::vector<Ref<Node>>& exit) {
  if (!Walk(exit, true)) return;
  if (LastPoint()) {
    RemoveGuest();
  } else {
    ++cur_pt_index;
  }
}

void GuestBackUp::StartMeal(GGuestState meal) {
  state = meal;
  // The hop is a step in the world, whatever the parent's scale.
  glm::vec3 at = node().WorldPosition();
  Tweens::Move(node(), at + glm::vec3(Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f), 0),
               kMealStepSeconds)
      .SetTarget(&node());
  Show(kEating, true);
  isMoving = false;
  if (PuppetRenderer* figure = anim.TryGet(); figure && figure->puppet().HasAnimation("daiji"))
    figure->puppet().Play(0, "daiji", true);
  // The timer holds a Ref, not the bare pointer, so a guest removed during the meal is found gone
  // and nothing is paid.
  Ref<GuestBackUp> self(this);
  TimerMgr::Instance().ScheduleOnce(
      [self, meal] {
        GuestBackUp* me = self.TryGet();
        if (!me) return;
        // The meal's state picks the exit: leave1 for eating1, leave2 for eating2. It is captured
        // by value, so the choice does not depend on the state at the time the timer fires.
        if (meal == GGuestState::eating1) {
          me->HideAllStateIcons();
          me->Enter(GGuestState::leave1, Constant::leave1_pts);
        } else {
          me->Show(kEating, false);
          me->Enter(GGuestState::leave2, Constant::leave2_pts);
        }
        me->Show(kGood, true);
        if (me->cuisinedata) {
          RewardMgr::Instance().UpdateRewardbyStr(me->cuisinedata->price);
          me->CheckGuestFee(*me->cuisinedata);
        }
      },
      kMealSeconds);
}

void GuestBackUp::CheckGuestFee(const CuisineData& dish) {
  DataMgr& data = DataMgr::Instance();
  // The sign is refreshed only when the charge reports success. The cast drops a fraction, so a
  // total of 12.9 would show as 12.
  if (!Guest::ChargeAndReportMeal(!IsStory(), dish)) return;
  if (Node* sign = Constant::PlayerTiRoot.TryGet()) {
    if (auto* ti = sign->Get<MapTiRoot>()) ti->SetFee(std::to_string(static_cast<int>(data.total_guest_fee)));
  }
}

void GuestBackUp::CheckClick() {
  DataMgr& data = DataMgr::Instance();
  if (data.physical <= 0) {
    Toast("体力不足，无法招揽顾客");
    return;
  }
  if (is_enter) {
    Toast("客人已经被招待.");
    return;
  }
  // Each tap flips a story guest between stopped and released. Without ReleaseFromUI, taps 1 and 3
  // stop it and ask for the panel, while taps 2 and 4 let it go and count toward kTapsToEnter.
  if (IsStory()) {
    is_stop = !is_stop;
    is_showui = false;
  }
  if (is_stop) {
    Toast("特殊客人UI打开测试代码");
    bool open = UIMgr::Instance().Find("GivePresentUI") != nullptr;
    if (!is_showui && !open) {
      if (UICtl* screen = OpenScreen("GivePresents/GivePresentUI")) cur_ui = Ref<Component>(screen);
      is_showui = true;
    }
    return;
  }
  ++enter_num;
  if (enter_num == 1) Show(kProgress, true);
  if (enter_num < kTapsToEnter) return;
  // Only an empty time is filled in, so spending more stamina later does not move a time already
  // recorded.
  if (data.last_physical_time.empty()) data.last_physical_time = WallClock::GetNow().ToString();
  data.AddPhysical(-1);
  if (Node* sign = Constant::PlayerTiRoot.TryGet()) {
    if (auto* ti = sign->Get<MapTiRoot>()) ti->SetTi(data.physical);
  }
  Show(kProgress, false);
  Show(kGoEat, true);
  is_enter = true;
  Enter(GGuestState::bar, Constant::bar_pts);
}

// Lets a story guest go on and forgets the panel; closing the screen is left to the caller.
void GuestBackUp::ReleaseFromUI() {
  is_showui = false;
  is_stop = false;
  cur_ui = Ref<Component>();
}

void GuestBackUp::CheckFace() {
  Node* target = Target();
  if (!target) return;
  float x = node().WorldPosition().x, tx = target->WorldPosition().x;
  // A positive x scale is used for a target to the left, a negative one mirrors the figure for the
  // right. With equal x the last facing stays.
  if (x > tx) node().SetLocalScale(glm::vec3(kFacingScale, kFacingScale, 1));
  if (x < tx) node().SetLocalScale(glm::vec3(-kFacingScale, kFacingScale, 1));
}

void GuestBackUp::RemoveGuest() {
  Node* me = &node();
  // The entry is dropped before the node is destroyed, while its ref can still be matched against
  // this node.
  std::erase_if(Constant::Guests, [me](const Ref<Node>& guest) { return guest.TryGet() == me; });
  Scene::Destroy(me);
}

void GuestBackUp::Bumped(Collider2D&) {
  LogDebug("id {}发生了碰撞", mdata ? mdata->ID : 0);
  if (GuestMgr::HasInstance()) GuestMgr::Instance().orderGuests();
}

}  // namespace ss
