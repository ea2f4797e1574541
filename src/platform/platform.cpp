#include "platform/platform.h"

namespace ss {

// Each module registers what it reads from bundles and templates. Called once, before anything is loaded.
void InitPlatform() {}

}  // namespace ss
