#include "platform/platform.h"

#include "platform/audio/audio.h"

namespace ss {

// Each module registers what it reads from bundles and templates. Called once, before anything is loaded.
void InitPlatform() { RegisterAudio(); }

}  // namespace ss
