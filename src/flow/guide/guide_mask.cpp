/*
 * Drives the SpotlightMask on its own node: it places a hole, shrinks a circle frame by frame and
 * keeps the area that lets taps through on the target. ShowGuideMask activates the node and then
 * runs the set-up code; Update does the shrinking, follows the target and calls back;
 * CloseGuideMask drops the hole, the pass area and the pending work.
 */
#include "flow/guide/guide_mask.h"

#include <glm/geometric.hpp>

#include <algorithm>

#include "platform/core/clock.h"
#include "platform/core/error.h"
#include "platform/core/log.h"
#include "platform/ui/spotlight_mask.h"
#include "platform/ui/ui_space.h"

namespace ss {
namespace {

Ref<GuideMask>& Current() {
  static Ref<GuideMask> current;
  return current;
}

}  // namespace

GuideMask* GuideMask::Instance() { return Current().TryGet(); }

void GuideMask::OnCreate() {
  Current() = this;
  LogInfo("找到了guide");
  // Hidden until a step shows it, whatever its template says. A mask first made by being shown (its node
  // started hidden) stays shown.
  if (!showing_) node().SetActive(false);
}

void GuideMask::OnDestroy() {
  CloseGuideMask();
  // Clears the slot only while this mask holds it, so a newer mask stays current when an older one
  // is destroyed after it.
  if (Current().TryGet() == this) Current().Reset(nullptr);
}

SpotlightMask& GuideMask::Spot() const {
  SpotlightMask* spot = node().Get<SpotlightMask>();
  if (!spot) throw MissingError("SpotlightMask on", node().Path());
  return *spot;
}

void GuideMask::ShowGuideMask(const std::function<void()>& done) {
  // Stops a shrink left from an earlier circle, which would otherwise draw its circle over a new
  // rectangle. CreateCircleMask turns it on again in its set-up.
  ShowTween = false;
  showing_ = true;
  node().SetActive(true);
  showing_ = false;
  if (done) done();
}

void GuideMask::CreateCircleMask(glm::vec2 centre, float rad, Node* pass_target) {
  ShowGuideMask([&] {
    ShowTween = true;
    target = pass_target ? pass_target->ref() : Ref<Node>();
    CurRadNum = rad;
    centre_ = centre;
    // A radius of 100 starts at 1100, one of 30 at 1080.
    radius_ = (rad < kSmallRadius ? kSmallStart : rad) + kStartBeyond;
    Spot().SetCircleHole(centre_, radius_);
    UpdatePassArea();
  });
}

void GuideMask::UpdatePassArea() {
  if (Node* live = target.TryGet()) {
    // Measured on the screen, from where the target's own position is drawn: the pass circle is as wide in
    // pixels at any window size.
    const glm::vec2 at = WorldToScreen(*live, live->WorldPosition());
    const glm::vec2 centre = ScreenToLocal(node(), at);
    const float radius = glm::distance(ScreenToLocal(node(), at + glm::vec2(kPassRadius, 0)), centre);
    Spot().SetPassArea(centre, radius);
  } else {
    Spot().SetPassArea({0, 0}, 0);
  }
}

glm::vec2 GuideMask::TargetCorner(const Node& around, glm::vec2 corner) const {
  // Through the screen: a map object lives in the camera's world, not in the canvas's.
  glm::vec4 r = around.LocalRect();
  // The rectangle is x, y, width, height, and `corner` a fraction of it: (-50, -20, 100, 40) with
  // corner (1, 1) gives the local point (50, 20).
  glm::vec3 world = around.TransformPoint(glm::vec3(r.x + corner.x * r.z, r.y + corner.y * r.w, 0));
  return ScreenToLocal(node(), WorldToScreen(around, world));
}

glm::vec2 GuideMask::GetTargetCenter(const Node& around) const {
  return (TargetCorner(around, {0, 0}) + TargetCorner(around, {1, 1})) / 2.0f;
}

glm::vec2 GuideMask::VerticalSpan(const Node& around) const {
  float a = TargetCorner(around, {0, 0}).y, b = TargetCorner(around, {1, 1}).y;
  // Sorted, because a flipped or turned node can have its second corner lower than its first.
  return {std::min(a, b), std::max(a, b)};
}

float GuideMask::GetTargetRad(const Node& around) const {
  return glm::distance(TargetCorner(around, {0, 0}), TargetCorner(around, {1, 1})) / 2;
}

void GuideMask::CreateCircleMaskoffset(Node* around, float offset, std::function<void()> done,
                                       glm::vec2 offset_pos) {
  if (!around) return;
  if (!around->HasRect()) around->MakeRect();  // the circle stands about the target's rectangle
  CreateCircleMask(GetTargetCenter(*around) + offset_pos, GetTargetRad(*around) + offset, around);
  // Set after the mask is shown, yet in time, since it is called from Update only. A null `done`
  // also clears the callback of an earlier mask.
  Tweencallback = std::move(done);
}

void GuideMask::CreateRectangleMask(Node* around, std::function<void()> done, float corner) {
  glm::vec2 lo(0), hi(0);
  if (around) {
    lo = TargetCorner(*around, {0, 0});
    hi = TargetCorner(*around, {1, 1});
  }
  ShowGuideMask([&] {
    callback = true;
    target = around ? around->ref() : Ref<Node>();
    Spot().SetRectHole((lo + hi) / 2.0f, glm::abs(hi - lo), corner);
    UpdatePassArea();
  });
  Tweencallback = std::move(done);
}

float GuideMask::radius() const { return radius_; }

void GuideMask::Update() {
  UpdatePassArea();
  if (ShowTween) {
    if (radius_ > CurRadNum + kSettled) {
      // Each frame covers a share of the distance left: with a 0.02 s frame the share is 0.3, so
      // 1100 shrinks towards 100 by 300, to 800. The clamp keeps a long frame from overshooting.
      // The hole comes to rest up to kSettled wider than CurRadNum.
      float step = std::clamp(static_cast<float>(FrameTime::Get().delta) * kShrinkRate, 0.0f, 1.0f);
      radius_ += (CurRadNum - radius_) * step;
      Spot().SetCircleHole(centre_, radius_);
    } else {
      ShowTween = false;
      if (Tweencallback) Tweencallback();
      return;
    }
  }
  if (callback) {
    // Cleared before the call, so that a rectangle reports once.
    callback = false;
    if (Tweencallback) Tweencallback();
  }
}

void GuideMask::CloseGuideMask() {
  ShowTween = false;
  callback = false;
  // Asks for the component itself and not through Spot(), which throws: OnDestroy comes here too,
  // when the component may already be gone.
  if (SpotlightMask* spot = node().Get<SpotlightMask>()) {
    spot->ClearHole();
    spot->ClearPassArea();
  }
  node().SetActive(false);
}

}  // namespace ss
