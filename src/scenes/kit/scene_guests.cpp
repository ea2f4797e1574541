/*
 * Keeps both call tables in function-local statics, built empty at the first call.
 */
#include "scenes/kit/scene_guests.h"

#include "scenes/kit/flow_calls.h"

namespace ss {

SceneGuestHooks& GuestHooks() {
  static SceneGuestHooks hooks;
  return hooks;
}

SceneFlowCalls& FlowCalls() {
  static SceneFlowCalls calls;
  return calls;
}

}  // namespace ss
