// What draws: scene renderers sorted by layer and order, and UI graphics drawn in the order of their canvas's
// tree.
#pragma once

#include <glm/mat4x4.hpp>

#include "platform/render/camera.h"  // Canvas::RemapRefs needs Camera complete
#include "platform/render/color.h"
#include "platform/render/draw_list.h"
#include "platform/scene/node.h"

namespace ss {

class Camera;

// A point of the node's plane (z = 0) through a matrix: the x and y of the whole product, the same sums in
// the same order, without working out its z and w. Every corner a frame draws goes through here.
inline glm::vec2 OnPlane(const glm::mat4& m, glm::vec2 p) {
  return {m[0][0] * p.x + m[1][0] * p.y + m[3][0], m[0][1] * p.x + m[1][1] * p.y + m[3][1]};
}

// Handed to every drawable. `to_pixels` takes the node's local coordinates to target pixels.
struct DrawContext {
  DrawList& list;
  glm::mat4 to_pixels{1};
  float alpha = 1;            // the product of the canvas groups above
  float pixels_per_unit = 1;  // target pixels per local unit at this node, for sharp text
  // Of the nodes above in motion (Node::ScaleToRest), from their scales now to those they rest at: text is
  // rendered at pixels_per_unit times this, and drawn scaled to its size now.
  float to_rest = 1;
};

// A drawable in the scene: a sprite, a world-space label, a figure. Subclasses that override OnEnable or
// OnDisable call these too. Drawn by each camera that sees its layer,
// in rising sorting layer, then sorting order, then from far to near, then in the order they were enabled.
class SceneRenderer : public Component {
 public:
  int sorting_layer = 0;
  int sorting_order = 0;

  virtual void Draw(DrawContext& context) = 0;
  // World-space bounds (min x, min y, max x, max y), for culling; infinite by default.
  virtual glm::vec4 WorldBounds() const;
  // Whether it reaches into a camera's world view (x0, y0, x1, y1): by its bounds, unless it can tell sooner.
  virtual bool InView(const glm::vec4& view) const { return Camera::Reaches(view, WorldBounds()); }

  void OnEnable() override;
  void OnDisable() override;

 protected:
  SceneRenderer() = default;
  SceneRenderer(const SceneRenderer& other);

 private:
  friend class RenderSystem;
  uint32_t enable_serial_ = 0;
};

// A drawable on a canvas: images, labels, UI figures, the spotlight mask. Drawn in tree order.
class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycast_target = true;

  virtual void Draw(DrawContext& context) = 0;
  // Whether a point in the node's local coordinates takes the tap. By default: inside the rectangle.
  virtual bool HitTest(glm::vec2 local_point) const;

 protected:
  Graphic() = default;
  Graphic(const Graphic&) = default;
};

// A canvas: the root of a UI tree. An overlay canvas draws over the scene in canvas pixels; a camera canvas
// is placed in front of its camera so that UI and scene share world coordinates, and sorts with the scene
// renderers by its order. A nested canvas with `override_sorting` draws apart, at its own order (the talk
// window).
class Canvas final : public Component::Copyable<Canvas> {
 public:
  static constexpr std::string_view kTypeName = "Canvas";
  enum class Mode { kOverlay, kCamera, kWorld };

  Mode mode = Mode::kOverlay;
  int sorting_layer =
      0;  // before a camera, a root canvas and what it holds sort on this layer with the world
  int sorting_order = 0;
  bool override_sorting = false;
  Ref<Camera> camera;         // camera mode: the camera it faces (the main camera when unset)
  float plane_distance = 10;  // camera mode: world units in front of the camera

  bool IsRoot() const;   // no canvas above it
  Canvas& RootCanvas();  // the topmost canvas at or above this one
  // The camera that draws it: its own or the main camera in camera mode, nullptr for overlay.
  Camera* FacingCamera() const;
  // Puts a root canvas where its mode wants it: over the screen in canvas pixels (overlay), or in front of
  // its camera, scaled so that its 1334 pixels fill the camera's height (camera mode).
  void Place();
  void LateUpdate() override;  // a camera canvas follows its camera
  void OnEnable() override;
  void OnDisable() override;
  void RemapRefs(const CloneMap& map) override;

 private:
  friend class RenderSystem;
  uint32_t enable_serial_ = 0;
};

// Fades a UI subtree; a group that does not block raycasts lets taps through all of it. `interactable` is for
// the controls inside to read.
class CanvasGroup final : public Component::Copyable<CanvasGroup> {
 public:
  static constexpr std::string_view kTypeName = "CanvasGroup";
  float alpha = 1;
  bool interactable = true;
  bool blocks_raycasts = true;
};

// Clips the subtree to this node's rectangle (scroll views).
class RectClip final : public Component::Copyable<RectClip> {
 public:
  static constexpr std::string_view kTypeName = "RectClip";
};

}  // namespace ss
