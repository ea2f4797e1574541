/*
 * Scene renderers and canvases enter the render system's lists when enabled and leave them when
 * disabled, and a root canvas fits its node to the window or to its camera. Only enabled canvases
 * count in the walks up the tree, so switching one above can change which canvas is the root.
 * Placement runs on enable, in each late update and again before the render system builds a frame
 * or looks for hits. It can therefore run several times a frame, and must cost little when nothing
 * has moved.
 */
#include "platform/render/graphic.h"

#include <limits>

#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/render/screen.h"

namespace ss {

// ---------------------------------------------------------------- SceneRenderer

SceneRenderer::SceneRenderer(const SceneRenderer& other)
    : Component(other), sorting_layer(other.sorting_layer), sorting_order(other.sorting_order) {}

glm::vec4 SceneRenderer::WorldBounds() const {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  return {-kInf, -kInf, kInf, kInf};
}

void SceneRenderer::OnEnable() { RenderSystem::Get().Add(this); }
void SceneRenderer::OnDisable() { RenderSystem::Get().Remove(this); }

// ---------------------------------------------------------------- Graphic

bool Graphic::HitTest(glm::vec2 local_point) const {
  glm::vec4 r = node().LocalRect();
  return local_point.x >= r.x && local_point.y >= r.y && local_point.x <= r.x + r.z &&
         local_point.y <= r.y + r.w;
}

// ---------------------------------------------------------------- Canvas

bool Canvas::IsRoot() const {
  for (Node* n = node().parent(); n; n = n->parent()) {
    if (Canvas* above = n->Get<Canvas>(); above && above->enabled()) return false;
  }
  return true;
}

// The climb goes on past the first canvas it meets, so the last enabled one found, the topmost,
// wins. With none above, the canvas is its own root.
Canvas& Canvas::RootCanvas() {
  Canvas* root = this;
  for (Node* n = node().parent(); n; n = n->parent()) {
    if (Canvas* above = n->Get<Canvas>(); above && above->enabled()) root = above;
  }
  return *root;
}

// World mode gets a camera here as well. The result is also nullptr when no camera is set and
// there is no main camera, so callers must check it.
Camera* Canvas::FacingCamera() const {
  if (mode == Mode::kOverlay) return nullptr;
  if (Camera* own = camera.TryGet()) return own;
  return Camera::Main();
}

void Canvas::Place() {
  // World canvases and nested ones keep the transform they were given.
  if (mode == Mode::kWorld || !IsRoot()) return;
  Node& n = node();
  glm::vec3 position(Viewport::kWidth / 2, Viewport::kHeight / 2, 0);
  glm::vec2 size(Viewport::kWidth, Viewport::kHeight);
  float scale = 1;
  if (mode == Mode::kCamera) {
    Camera* cam = FacingCamera();
    if (!cam) return;
    position = cam->node().WorldPosition() + glm::vec3(0, 0, plane_distance);
    // The camera's size is half its view's height in world units. With a size of 6.67 and a canvas
    // height of 1334, the scale is 13.34 / 1334 = 0.01, so the canvas spans the view from bottom
    // to top.
    scale = 2 * cam->size / Viewport::kHeight;
    // The height stays fixed and the width follows the camera: an aspect of 0.5 gives 667 by 1334.
    size = {Viewport::kHeight * cam->aspect(), Viewport::kHeight};
  }
  // Only what changed is set, so that a still canvas keeps its cached layouts.
  if (!n.HasRect() || n.RectSize() != size || n.rect().pivot != glm::vec2(0.5f)) {
    n.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    n.SetPivot({0.5f, 0.5f});
    n.SetSizeDelta(size);
  }
  if (n.LocalScale() != glm::vec3(scale)) n.SetLocalScale(scale);
  if (n.LocalRotation() != glm::quat(1, 0, 0, 0)) n.SetLocalRotation(glm::quat(1, 0, 0, 0));
  if (n.WorldPosition() != position) n.SetWorldPosition(position);
}

void Canvas::LateUpdate() { Place(); }

void Canvas::RemapRefs(const CloneMap& map) { map.Remap(camera); }

void Canvas::OnEnable() {
  RenderSystem::Get().Add(this);
  Place();
}

void Canvas::OnDisable() { RenderSystem::Get().Remove(this); }

}  // namespace ss
