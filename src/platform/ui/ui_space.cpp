/*
 * Converts points between the screen, the world and a node's own coordinates. The node's outermost
 * canvas decides the camera; an overlay canvas uses none, so its world x and y are screen
 * coordinates. A screen point has no depth, so it takes the node's z.
 */
#include "platform/ui/ui_space.h"

#include <glm/common.hpp>
#include <glm/mat4x4.hpp>

#include <cmath>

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
  // Also serves nodes outside any canvas.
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

glm::vec2 CanvasPoint(const Node& node, glm::vec2 screen) {
  // Points taken through different nodes of one canvas can be compared, as all are in its root's
  // coordinates.
  const Canvas* root = RootCanvas(node);
  return ScreenToLocal(root ? root->node() : node, screen);
}

glm::vec2 LocalToScreen(const Node& node, glm::vec2 local) {
  return WorldToScreen(node, node.TransformPoint(glm::vec3(local, 0)));
}

glm::vec2 ScreenCenter(const Node& node) {
  glm::vec4 r = node.LocalRect();
  return LocalToScreen(node, glm::vec2(r.x + r.z / 2, r.y + r.w / 2));
}

// Returns the lower and upper corners, not a corner and a size as LocalRect does. All four corners
// are transformed, since rotation can make any of them the outermost: a 100 by 100 square turned
// by 45 degrees gives a box about 141 wide.
glm::vec4 RectIn(const Node& node, const Node& space) {
  glm::vec4 r = node.LocalRect();
  glm::mat4 to_space = space.WorldToLocal() * node.LocalToWorld();
  glm::vec2 lo(INFINITY), hi(-INFINITY);
  for (glm::vec2 corner : {glm::vec2(r.x, r.y), glm::vec2(r.x + r.z, r.y), glm::vec2(r.x, r.y + r.w),
                           glm::vec2(r.x + r.z, r.y + r.w)}) {
    glm::vec2 p(to_space * glm::vec4(corner, 0, 1));
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return {lo, hi};
}

}  // namespace ss
