/*
 * Keeps the resident's figure moving: it idles from the start, and a repeating timer picks a
 * target, turns the figure and tweens it there, after which it idles again. Timer and tween
 * callbacks run later, so they hold a Ref and check it, and destruction cancels both.
 */
#include "scenes/home/hoom_guest.h"

#include <cmath>

#include "framework/screens/ui_mgr.h"
#include "framework/timers/timer_mgr.h"
#include "platform/animation/puppet_renderer.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/tween/tweens.h"
#include "scenes/kit/open_screen.h"

namespace ss {

void HoomGuest::Play(std::string_view animation) {
  auto* renderer = node().GetInChildren<PuppetRenderer>();
  if (!renderer || !renderer->puppet().data() || !renderer->puppet().HasAnimation(animation)) return;
  renderer->puppet().Play(0, animation, true);
}

void HoomGuest::OnStart() {
  Play("daiji");
  Ref<HoomGuest> self(this);
  walk_id = TimerMgr::Instance().Schedule(
      [self] {
        if (HoomGuest* guest = self.TryGet()) guest->Walk();
      },
      -1, kWalkEvery, 0);
}

// A repeated draw goes to the middle and clears the memory, so the same side is open again
// afterwards: draws 0, 0, 0 give left, middle, left.
glm::vec3 HoomGuest::NextTarget(int draw) {
  if (draw == last_index) {
    last_index = -1;
    return kCentre;
  }
  last_index = draw;
  return pos_ary[static_cast<size_t>(draw)];
}

void HoomGuest::Walk() {
  glm::vec3 target = NextTarget(Random::Range(0, 2));
  bool right = node().WorldPosition().x < target.x;
  // Unmirrored, the figure faces left, so a walk to the right negates x: from x = -2 to x = 2 the
  // scale becomes (-0.6, 0.6, 0.6).
  node().SetLocalScale(glm::vec3(right ? -kScale : kScale, kScale, kScale));
  Play("zoulu");
  Ref<HoomGuest> self(this);
  Tweens::Kill(&node());
  Tweens::Move(node(), target, kWalkSeconds).OnComplete([self] {
    if (HoomGuest* guest = self.TryGet()) guest->Play("daiji");
  });
}

void HoomGuest::Update() {
  // The speech bubble's text never reads mirrored, whichever way the figure faces.
  if (Node* text = node().Find("talk_framwork/Text")) {
    float s = node().LocalScale().x;
    text->SetLocalScale(glm::vec3(s < 0 ? -1.0f : 1.0f, 1, 1));
  }
}

void HoomGuest::OnDestroy() {
  if (walk_id >= 0 && TimerMgr::HasInstance()) TimerMgr::Instance().Unschedule(walk_id);
  walk_id = -1;
  Tweens::Kill(&node());
}

void HoomGuest::OnPointerDown(PointerEvent&) {
  LogDebug("测试一下客房客人");
  if (!m_data) return;
  UIMgr& ui = UIMgr::Instance();
  if (ui.Find("HoomGivePresentUI") || ui.Find("HoomBuilderTopBtnUI")) return LogDebug("存在ui了");
  OpenScreen(kPresentScreen);
}

}  // namespace ss
