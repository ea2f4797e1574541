// Templates: any text builds a tree of nodes with the game's component readers, or is refused.
#include <cstdint>
#include <string_view>

#include "platform/platform.h"
#include "platform/scene/scene.h"
#include "platform/scene/template.h"
#include "readers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = [] {
    ss::InitPlatform();
    return true;
  }();
  (void)ready;
  std::string_view xml(reinterpret_cast<const char*>(data), size);
  ss::Scene scene;
  ss::Scene::SetCurrent(&scene);
  ss::fuzz::Refused([&] { ss::BuildFromXml(scene, xml, "fuzzed"); });
  ss::Scene::SetCurrent(nullptr);
  return 0;
}
