// The physics module's start-up: registers the template readers of colliders and bodies.
#pragma once

namespace ss {

void RegisterPhysics();

}  // namespace ss
