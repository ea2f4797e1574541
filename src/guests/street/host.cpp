#include "guests/street/host.h"

#include "platform/core/log.h"

namespace ss::shop {

void Host::OnCreate() {
  // A second owner replaces the first; it is a fault of the map, so it is logged.
  if (Instance) LogError("已经存在host");
  Instance = this;
}

void Host::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

}  // namespace ss::shop
