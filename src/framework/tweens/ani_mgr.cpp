#include "framework/tweens/ani_mgr.h"

#include <cmath>

#include "platform/core/error.h"
#include "platform/tween/tweens.h"
#include "platform/ui/image.h"

namespace ss {
namespace {

Image& ImageOf(Node& obj) {
  Image* image = obj.Get<Image>();
  if (!image) throw MissingError("image on", obj.name());
  return *image;
}

void NeedRect(const Node& obj) {
  if (!obj.HasRect()) throw MissingError("rectangle on", obj.name());
}

}  // namespace

void AniMgr::AniPlay(AniType ani, float value, float duringtime, float waittime, Node& obj, Ease ease,
                     std::function<void()> action) {
  StartRoutine(DelayAni(ani, value, duringtime, waittime, obj.ref(), ease, std::move(action)));
}

Routine AniMgr::DelayAni(AniType ani, float value, float duringtime, float waittime, Ref<Node> obj, Ease ease,
                         std::function<void()> action) {
  if (waittime != 0) {
    co_await WaitSeconds{waittime};
  } else {
    co_await WaitFixedStep{};
  }
  // A list closed during its cells' pop-in took them along: the tween has nothing left to play on.
  Node* target = obj.TryGet();
  if (!target) co_return;
  Play(ani, value, duringtime, *target, ease, std::move(action));
}

void AniMgr::Play(AniType ani, float value, float duringtime, Node& obj, Ease ease,
                  std::function<void()> action) {
  Tween tween;
  switch (ani) {
    case AniType::localmovex:
      NeedRect(obj);
      tween = Tweens::LocalMoveX(obj, value, duringtime);
      break;
    case AniType::localmovey:
      NeedRect(obj);
      tween = Tweens::LocalMoveY(obj, value, duringtime);
      break;
    case AniType::scale:
      NeedRect(obj);
      tween = Tweens::Scale(obj, value, duringtime);
      break;
    case AniType::fade:
      tween = Tweens::GraphicAlpha(ImageOf(obj), value, duringtime);
      break;
    case AniType::fillamount: {
      Image& image = ImageOf(obj);
      tween = Tweens::Float(
          &image, [&image] { return image.fill_amount(); }, [&image](float v) { image.SetFillAmount(v); },
          value, duringtime);
      break;
    }
    case AniType::localrotate: {
      NeedRect(obj);
      // The shortest way round from where it stands.
      glm::vec3 now = obj.LocalEuler();
      float turn = std::fmod(value - now.z, 360.0f);
      if (turn > 180) turn -= 360;
      if (turn < -180) turn += 360;
      tween = Tweens::Rotate(obj, glm::vec3(0, 0, now.z + turn), duringtime);
      break;
    }
    default:
      return;  // no such kind: nothing plays, and the action is never called
  }
  tween.SetEase(ease);
  if (action) tween.OnComplete(std::move(action));
}

}  // namespace ss
