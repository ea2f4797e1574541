#include "scenes/kit/camera_control.h"

#include <glm/geometric.hpp>

#include "framework/events/event_mgr.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/render/renderer.h"
#include "platform/scene/scene.h"
#include "platform/tween/tweens.h"
#include "platform/ui/event_system.h"
#include "scenes/restaurant/game_map_scene_ctl.h"

namespace ss {
namespace {

constexpr float kCameraZ = -31;

// The placement panel grows as the camera comes closer, so its buttons stay a finger wide.
float PanelScale(float size) {
  if (size <= 9) return 2;
  if (size < 12) return 1.3f;
  return 1;
}

}  // namespace

CameraControl* CameraControl::Find() {
  Camera* camera = Camera::Main();
  return camera ? camera->node().Get<CameraControl>() : nullptr;
}

void CameraControl::OnCreate() {
  if (auto* camera = node().Get<Camera>()) m_cam = Ref<Camera>(camera);
}

void CameraControl::AmendCamera(const std::vector<float>& limits) {
  moveList = limits;
  isMove = true;
  if (Camera* camera = m_cam.TryGet(); camera && moveList.size() == 6) camera->size = moveList[5];
  node().SetLocalPosition(glm::vec3(0, 0, kCameraZ));
}

void CameraControl::GoToPos(glm::vec3 position) {
  Tweens::Kill(&node());
  Tweens::LocalMove(node(), position, kGoToSeconds);
  ReadyWhatComesIntoView(position);
}

void CameraControl::ReadyWhatComesIntoView(glm::vec3 position) {
  Camera* camera = m_cam.TryGet();
  Renderer* renderer = Renderer::Active();
  if (!camera || !renderer) return;
  // Of the street's large grounds, a whole column comes into view in one frame of the glide (the builder's
  // zoomed-out view of the whole hall): made ready a picture or so a frame, they are held when it shows them.
  const glm::vec2 half = camera->half_extent();
  const glm::vec4 there{position.x - half.x, position.y - half.y, position.x + half.x, position.y + half.y};
  // The frame that asked for the glide has the screens it opens to make; the glide's own frames make
  // ready what it brings into view.
  renderer->ReadyAheadFromNextFrame(
      RenderSystem::Get().SpritesComingIntoView(node().scene(), *camera, camera->WorldView(), there));
}

void CameraControl::ZoomOutFully() {
  Camera* camera = m_cam.TryGet();
  if (!camera || moveList.size() != 6) return;
  // A zoom step of this scale takes the size from where it is to the largest one exactly.
  Zoom((camera->size - moveList[5]) / kZoomStep);
}

void CameraControl::ShutDown(bool shut) {
  m_twoFingerLastDistance = -1;
  SetEnabled(!shut);
}

void CameraControl::HandleMouseScrollWheel(float distance) {
  if (moveList.size() != 6) return;
  float scale = distance * kPinchRate;
  if (scale != 0) Zoom(scale);
  node().SetLocalPosition(Clamped(node().LocalPosition()));
}

glm::vec3 CameraControl::GetWorldPos(glm::vec2 screen) const {
  Camera* camera = m_cam.TryGet();
  return camera ? camera->ScreenToWorld(screen, 0) : glm::vec3(screen, 0);
}

bool CameraControl::IsPointerOverUIObject() const {
  const Input& input = Input::Get();
  glm::vec2 at = input.touch_count() > 0 ? input.touch(0).position : input.pointer_position();
  return EventSystem::Get().IsOverUi(node().scene(), at);
}

glm::vec3 CameraControl::Clamped(glm::vec3 p) const {
  if (moveList.size() != 6) return p;
  Camera* camera = m_cam.TryGet();
  float s = moveList[5] - (camera ? camera->size : moveList[5]);
  if (p.x > moveList[0] + s / 2) p.x = moveList[0] + s / 2;
  if (p.x < moveList[1] - s / 2) p.x = moveList[1] - s / 2;
  if (p.y > moveList[2] + s) p.y = moveList[2] + s;
  if (p.y < moveList[3] - s) p.y = moveList[3] - s;
  return p;
}

void CameraControl::Update() {
  const Input& input = Input::Get();
  isMove = input.touch_count() > 0 && !IsPointerOverUIObject();
  if (!isMove || moveList.size() != 6) return;
  if (input.touch_count() == 2) {
    const Touch& a = input.touch(0);
    const Touch& b = input.touch(1);
    if (a.phase != TouchPhase::kBegan && b.phase != TouchPhase::kBegan) {
      if (a.phase == TouchPhase::kMoved || b.phase == TouchPhase::kMoved) {
        Pinch(glm::distance(a.position, b.position));
      }
    } else {
      m_twoFingerLastDistance = -1;
    }
    return;
  }
  if (input.touch_count() == 1) {
    const Touch& t = input.touch(0);
    if (t.phase == TouchPhase::kBegan) m_oneFingerDragStartPos = GetWorldPos(t.position);
    if (t.phase == TouchPhase::kMoved) Pan(t.position);
  }
  m_twoFingerLastDistance = -1;
}

void CameraControl::Pan(glm::vec2 screen) {
  glm::vec3 w = GetWorldPos(screen);
  glm::vec3 at = node().LocalPosition();
  glm::vec3 next(m_oneFingerDragStartPos.x - w.x + at.x, m_oneFingerDragStartPos.y - w.y + at.y, at.z);
  node().SetLocalPosition(Clamped(next));
  Announce();
}

void CameraControl::Pinch(float distance) {
  // A pinch's first step only remembers the spread: the zoom follows how the fingers move from there.
  if (m_twoFingerLastDistance == -1) m_twoFingerLastDistance = distance;
  float scale = (distance - m_twoFingerLastDistance) * kPinchRate;
  if (scale != 0) Zoom(scale);
  m_twoFingerLastDistance = distance;
  node().SetLocalPosition(Clamped(node().LocalPosition()));
  Announce();
}

void CameraControl::Zoom(float scale) {
  Camera* camera = m_cam.TryGet();
  if (!camera) return;
  camera->size = std::clamp(camera->size - kZoomStep * scale, moveList[4], moveList[5]);
  if (GameMapSceneCtl* map = GameMapSceneCtl::Instance) {
    if (Node* ops = map->OpsNode()) {
      float s = PanelScale(camera->size);
      Tweens::Kill(ops);
      Tweens::Scale(*ops, glm::vec3(s, s, 1), 0.5);
    }
  }
}

void CameraControl::Announce() {
  glm::vec3 at = node().LocalPosition();
  EventMgr::Instance().Emit(std::string(kOpsUpdate), at);
  EventMgr::Instance().Emit(std::string(kHoomOpsUpdate), at);
}

}  // namespace ss
