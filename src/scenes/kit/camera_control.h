// The map camera's control: one finger pans (the world point first touched stays under the finger), two
// fingers zoom, within the limits of the stage shown. After every pan or pinch step it tells the placement
// panels where the camera is ("ops_update", "hoom_ops_update"), so that they follow their piece.
//
// The game manager puts it on the main camera at start and gives it each stage's six limits. Map code
// switches it off while a finger drags a piece of furniture.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <string_view>
#include <vector>

#include "platform/scene/node.h"

namespace ss {

class Camera;

class CameraControl final : public Component::Copyable<CameraControl> {
 public:
  static constexpr std::string_view kTypeName = "CameraControl";
  static constexpr float kPinchRate = 0.2f;  // size steps per pixel of finger spread, before the 0.1 below
  static constexpr float kZoomStep = 0.1f;
  static constexpr double kGoToSeconds = 0.5;
  static constexpr std::string_view kOpsUpdate = "ops_update";
  static constexpr std::string_view kHoomOpsUpdate = "hoom_ops_update";

  // The limits: largest x, smallest x, largest y, smallest y, smallest and largest view size.
  std::vector<float> moveList;
  bool isMove = false;
  glm::vec3 m_oneFingerDragStartPos{0};
  float m_twoFingerLastDistance = -1;

  // The control on the main camera, or nullptr (no camera, no control yet).
  static CameraControl* Find();

  // A new stage: its limits, fully zoomed out, at the middle.
  void AmendCamera(const std::vector<float>& limits);
  // Glides to a point in half a second, limits not applied (a new piece brought into view). The pictures
  // the camera will see there and does not see yet are made ready during the glide
  // (Renderer::ReadyAheadFromNextFrame), from the frame after this call's.
  void GoToPos(glm::vec3 position);
  // Zooms out to the stage's widest view at once, resizing the placement panel as a pinch would.
  void ZoomOutFully();
  // Forgets a pinch under way; true switches the control off, false on again.
  void ShutDown(bool shut);
  // Zooms as a pinch step whose fingers spread by `distance` would, then keeps the centre inside the
  // limits; announces nothing.
  void HandleMouseScrollWheel(float distance);
  glm::vec3 GetWorldPos(glm::vec2 screen) const;
  bool IsPointerOverUIObject() const;
  // The camera centre kept inside the limits at the current size.
  glm::vec3 Clamped(glm::vec3 position) const;

  void OnCreate() override;
  void Update() override;

 private:
  void Pan(glm::vec2 screen);
  void Pinch(float distance);
  void Zoom(float scale);
  void Announce();
  void ReadyWhatComesIntoView(glm::vec3 position);

  Ref<Camera> m_cam;
};

}  // namespace ss
