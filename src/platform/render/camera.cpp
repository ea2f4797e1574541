/*
 * Converts between world, screen and target pixels for an orthographic camera, and draws a
 * camera's view into its own picture. The conversions share the node's world position as the
 * view's centre and half_extent as its reach, which in turn depends on ScreenSize through the
 * aspect. Enabling and disabling adds the camera to RenderSystem and removes it.
 */
#include "platform/render/camera.h"

#include "platform/core/error.h"
#include "platform/render/render_system.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"
#include "platform/render/texture.h"
#include "platform/scene/scene.h"

namespace ss {

Camera* Camera::Main() { return RenderSystem::Get().MainCamera(); }

glm::vec2 Camera::ScreenSize() const {
  // A target without a size yet falls back to the canvas, which keeps aspect from dividing by
  // zero.
  if (target && target->width() > 0 && target->height() > 0) return target->size();
  return {Viewport::kWidth, Viewport::kHeight};
}

float Camera::aspect() const {
  glm::vec2 screen = ScreenSize();
  return screen.x / screen.y;
}

glm::vec3 Camera::WorldToScreen(glm::vec3 world) const {
  glm::vec3 eye = node().WorldPosition();
  glm::vec2 half = half_extent();
  // The view maps to 0..1 on each axis, with the eye at 0.5; ScreenToWorld undoes these steps in
  // reverse.
  glm::vec2 unit = (glm::vec2(world) - glm::vec2(eye)) / (2.0f * half) + 0.5f;
  return {unit * ScreenSize(), world.z};
}

glm::vec3 Camera::ScreenToWorld(glm::vec2 screen, float world_z) const {
  glm::vec3 eye = node().WorldPosition();
  glm::vec2 half = half_extent();
  glm::vec2 world = glm::vec2(eye) + (screen / ScreenSize() - 0.5f) * 2.0f * half;
  return {world, world_z};
}

glm::mat4 Camera::WorldToPixels(glm::vec2 pixel_size, glm::vec2 pixel_offset) const {
  glm::vec3 eye = node().WorldPosition();
  glm::vec2 half = half_extent();
  glm::mat4 m(1);
  m[0][0] = pixel_size.x / (2 * half.x);
  m[1][1] = -pixel_size.y / (2 * half.y);
  // The shift puts the eye at the target's centre: with eye.x 10, half.x 5, width 100 and no
  // offset, the scale is 10 and the shift 50 - 100 = -50, so world x 10 lands on pixel 50.
  m[3][0] = pixel_offset.x + pixel_size.x * 0.5f - eye.x * m[0][0];
  m[3][1] = pixel_offset.y + pixel_size.y * 0.5f - eye.y * m[1][1];
  return m;
}

void Camera::Render() {
  if (!target) throw MissingError("camera target picture", node().Path());
  Renderer* renderer = Renderer::Active();
  if (!renderer) throw MissingError("renderer", "for " + node().Path());
  DrawList list;
  RenderSystem::Get().BuildCamera(node().scene(), *this, target->size(), list);
  renderer->DrawToTarget(*target, list, background);
}

void Camera::OnEnable() { RenderSystem::Get().Add(this); }
void Camera::OnDisable() { RenderSystem::Get().Remove(this); }

glm::vec4 Camera::WorldView() const {
  const glm::vec3 eye = node().WorldPosition();
  const glm::vec2 half = half_extent();
  return {eye.x - half.x, eye.y - half.y, eye.x + half.x, eye.y + half.y};
}

}  // namespace ss
