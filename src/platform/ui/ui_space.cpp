#include "platform/ui/ui_space.h"

#include "platform/render/camera.h"
#include "platform/render/graphic.h"
#include "platform/scene/node.h"

namespace ss {
namespace {

// The outermost canvas above the node, or nullptr.
const Canvas* RootCanvas(const Node& node) {
  const Canvas* root = nullptr;
  for (const Node* n = &node; n; n = n->parent()) {
    if (const Canvas* c = n->Get<Canvas>()) root = c;
  }
  return root;
}

const Camera* CameraFor(const Node& node) {
  const Canvas* canvas = RootCanvas(node);
  if (canvas && canvas->mode == Canvas::Mode::kOverlay) return nullptr;
  if (canvas && canvas->camera) return canvas->camera.TryGet();
  return Camera::Main();
}

}  // namespace

glm::vec3 ScreenToWorld(const Node& node, glm::vec2 screen) {
  float z = node.WorldPosition().z;
  const Camera* camera = CameraFor(node);
  if (!camera) return {screen, z};
  return camera->ScreenToWorld(screen, z);
}

glm::vec2 WorldToScreen(const Node& node, glm::vec3 world) {
  const Camera* camera = CameraFor(node);
  if (!camera) return glm::vec2(world);
  return glm::vec2(camera->WorldToScreen(world));
}

glm::vec2 ScreenToLocal(const Node& node, glm::vec2 screen) {
  return glm::vec2(node.InverseTransformPoint(ScreenToWorld(node, screen)));
}

glm::vec2 LocalToScreen(const Node& node, glm::vec2 local) {
  return WorldToScreen(node, node.TransformPoint(glm::vec3(local, 0)));
}

glm::vec2 ScreenCenter(const Node& node) {
  glm::vec4 r = node.LocalRect();
  return LocalToScreen(node, glm::vec2(r.x + r.z / 2, r.y + r.w / 2));
}

}  // namespace ss
