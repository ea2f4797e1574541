// The guide's spotlight: the dimming over the whole screen with a circle or rectangle left clear around the
// thing to tap. A circle closes in from far outside and then tells its callback once; a rectangle is drawn at
// once and tells its callback on the next frame. Taps within kPassRadius screen pixels of where the target's
// position is drawn go through to what lies below (wherever the hole is); with no target, none do. The mask
// hides itself when it is made.
#pragma once

#include <functional>
#include <string_view>

#include <glm/vec2.hpp>

#include "platform/core/ref.h"
#include "platform/scene/node.h"

namespace ss {

class SpotlightMask;

class GuideMask final : public Component::Copyable<GuideMask> {
 public:
  static constexpr std::string_view kTypeName = "GuideMask";
  static constexpr float kStartBeyond = 1000;  // a circle starts this far outside its final radius
  static constexpr float kSmallRadius = 50;    // below this, it starts from kSmallStart instead
  static constexpr float kSmallStart = 80;
  static constexpr float kSettled = 25;  // the shrinking stops this close to the final radius
  static constexpr float kShrinkRate = 15;
  static constexpr float kPassRadius = 180;  // screen pixels around the target that let taps through

  static GuideMask* Instance();

  bool ShowTween = false;
  float CurRadNum = 0;
  std::function<void()> Tweencallback;
  bool callback = false;
  Ref<Node> target;

  // A circle about `centre` (canvas units) that shrinks to `radius`.
  void CreateCircleMask(glm::vec2 centre, float radius, Node* pass_target);
  // A circle about a target's rectangle: its centre plus `offset_pos`, half its diagonal plus `offset`.
  void CreateCircleMaskoffset(Node* around, float offset, std::function<void()> done,
                              glm::vec2 offset_pos = {});
  // A rectangle over a target's rectangle (a zero one without a target), its corners rounded by `corner`.
  void CreateRectangleMask(Node* around, std::function<void()> done, float corner = 0);
  void ShowGuideMask(const std::function<void()>& done);
  void CloseGuideMask();
  // Where a node's rectangle lies in the mask's own coordinates.
  glm::vec2 GetTargetCenter(const Node& node) const;
  float GetTargetRad(const Node& node) const;
  // The lowest and highest y of a node's rectangle in the mask's own coordinates.
  glm::vec2 VerticalSpan(const Node& node) const;
  float radius() const;  // the circle's radius now

  void OnCreate() override;
  void Update() override;
  void OnDestroy() override;

 private:
  SpotlightMask& Spot() const;
  glm::vec2 TargetCorner(const Node& node, glm::vec2 corner) const;
  // Follows the target with the pass area (it may move, or be gone: then nothing passes).
  void UpdatePassArea();
  float radius_ = 0;
  glm::vec2 centre_{0, 0};
  bool showing_ = false;  // inside ShowGuideMask's activation
};

}  // namespace ss
