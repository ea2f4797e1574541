#include "platform/platform.h"

#include "platform/audio/audio.h"
#include "platform/physics/physics.h"
#include "platform/render/render_system.h"
#include "platform/scene/template.h"
#include "platform/text/label.h"
#include "platform/ui/ui.h"

namespace ss {

// Each module registers what it reads from bundles and templates. Called once, before anything is loaded.
void InitPlatform() {
  RegisterScene();
  RegisterRender();
  RegisterText();
  RegisterAudio();
  RegisterUi();
  RegisterPhysics();
}

}  // namespace ss
