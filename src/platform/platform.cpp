#include "platform/platform.h"

#include "platform/physics/physics.h"
#include "platform/ui/ui.h"

namespace ss {

// Each module registers what it reads from bundles and templates. Called once, before anything is loaded.
void InitPlatform() {
  RegisterUi();
  RegisterPhysics();
}

}  // namespace ss
