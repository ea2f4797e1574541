/*
 * Holds the one shared set of hooks, built on first use, and switches the main camera's
 * CameraControl components, doing nothing without a main camera.
 */
#include "station/map/station_hooks.h"

#include "platform/render/camera.h"
#include "platform/scene/node.h"

namespace ss {

StationHooks& StationHooks::Get() {
  static StationHooks hooks;
  return hooks;
}

void SetCameraControlEnabled(bool enabled) {
  Camera* camera = Camera::Main();
  if (!camera) return;
  for (const auto& component : camera->node().components())
    if (component->TypeName() == "CameraControl") component->SetEnabled(enabled);
}

}  // namespace ss
