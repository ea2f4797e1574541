// One tween of a small set of kinds on a UI object, after a delay, with an optional action at its end. List
// cells pop in one after another this way (each from scale 0 to 1, later for later cells).
//
// The wait belongs to AniMgr, not to the object: a 0 wait means the next fixed step, never the same frame.
// An object destroyed during the wait is passed over quietly (a list closed while its cells pop in); one
// without what the kind needs (a rectangle; an image for fade and fill) fails the step with a logged error.
// Either way nothing plays and the action is not called.
#pragma once

#include <functional>

#include "framework/singleton/scene_singleton.h"
#include "platform/scene/routine.h"
#include "platform/tween/ease.h"

namespace ss {

enum class AniType { localmovex = 0, localmovey = 1, scale = 2, fade = 3, fillamount = 4, localrotate = 5 };

class AniMgr final : public SceneSingleton<AniMgr> {
 public:
  static constexpr std::string_view kTypeName = "AniMgr";

  void AniPlay(AniType ani, float value, float duringtime, float waittime, Node& obj, Ease ease,
               std::function<void()> action = {});
  // The step that AniPlay starts on this component; others may start it on their own.
  Routine DelayAni(AniType ani, float value, float duringtime, float waittime, Ref<Node> obj, Ease ease,
                   std::function<void()> action);

  // Starts the tween at once (what the step does after its wait).
  static void Play(AniType ani, float value, float duringtime, Node& obj, Ease ease,
                   std::function<void()> action);
};

}  // namespace ss
