/*
 * Chains tweens without end: each completion callback starts the next slide from the position
 * stored in OnStart.
 */
#include "framework/util/bg_moving.h"

#include "platform/tween/tweens.h"

namespace ss {

void BGMoving::OnStart() {
  is_anim_done = false;
  orgionPos = node().LocalPosition();
  Slide();
}

void BGMoving::Slide() {
  node().SetLocalPosition(orgionPos);
  // The callback may outlive the component, so it holds a Ref and asks it before sliding on.
  Ref<BGMoving> self(this);
  Tweens::LocalMove(node(), orgionPos + kSlide, kSlideSeconds).SetEase(Ease::kLinear).OnComplete([self] {
    if (BGMoving* moving = self.TryGet()) moving->Slide();
  });
}

}  // namespace ss
