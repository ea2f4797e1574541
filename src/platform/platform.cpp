#include "platform/platform.h"

#include "platform/animation/animation.h"
#include "platform/scene/template.h"

namespace ss {

// Each module registers what it reads from bundles and templates. Called once, before anything is loaded.
void InitPlatform() {
  RegisterScene();
  RegisterAnimation();
}

}  // namespace ss
