// Cameras: orthographic, looking down +z. The size is half the view's height in world units; the width
// follows the screen's aspect. A camera with a target picture draws only when asked (photos).
#pragma once

#include <glm/mat4x4.hpp>

#include <memory>

#include "platform/render/color.h"
#include "platform/scene/node.h"

namespace ss {

class Texture;

class Camera final : public Component::Copyable<Camera> {
 public:
  static constexpr std::string_view kTypeName = "Camera";

  float size = 6.67f;           // half the view's height, world units
  int depth = 0;                // cameras draw in rising depth
  uint32_t culling_mask = ~0u;  // layers it draws
  Color background = Color::Clear();
  bool clear = false;
  std::shared_ptr<Texture> target;  // drawn only by Render()

  // The camera tagged "MainCamera" that is active, or nullptr.
  static Camera* Main();

  float aspect() const;          // width / height of what it draws into
  glm::vec2 ScreenSize() const;  // the logical canvas (750 x 1334), or the target's pixels
  glm::vec2 half_extent() const { return {size * aspect(), size}; }
  // What the camera sees of the world (x0, y0, x1, y1): what lies wholly outside it is not drawn.
  glm::vec4 WorldView() const;
  // Whether a box of the world (x0, y0, x1, y1) reaches into such a view.
  static bool Reaches(glm::vec4 view, glm::vec4 box) {
    return box.z >= view.x && box.x <= view.z && box.w >= view.y && box.y <= view.w;
  }
  // World point -> screen point (logical pixels, y up; a target camera: target pixels, y up) and back; z of
  // the result is the world z.
  glm::vec3 WorldToScreen(glm::vec3 world) const;
  glm::vec3 ScreenToWorld(glm::vec2 screen, float world_z = 0) const;
  // World -> target pixels (y down) for a target of this pixel size.
  glm::mat4 WorldToPixels(glm::vec2 pixel_size, glm::vec2 pixel_offset) const;

  // Draws what this camera sees into its target picture now (synchronously).
  void Render();

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace ss
