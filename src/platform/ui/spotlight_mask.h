// The beginner guide's mask: dims its rectangle (normally the whole screen) in its colour, except a hole, a
// circle or a rectangle, that shows what the guide points at. Taps inside the hole pass through to what lies
// below; taps anywhere else on the mask stop here. A pass area, when set, decides instead: taps within its
// radius pass, all others stop. The hole and the area move with their setters.
#pragma once

#include <glm/vec2.hpp>

#include <string_view>

#include "platform/render/graphic.h"

namespace ss {

class SpotlightMask final : public Component::Copyable<SpotlightMask, Graphic> {
 public:
  static constexpr std::string_view kTypeName = "SpotlightMask";
  static constexpr int kCircleSegments = 64;
  enum class Shape { kNone, kCircle, kRect };

  SpotlightMask() { color = Color{0, 0, 0, 0.7f}; }

  Shape shape() const { return shape_; }
  glm::vec2 hole_center() const { return center_; }  // in the mask's local coordinates
  float hole_radius() const { return radius_; }
  glm::vec2 hole_size() const { return size_; }

  void SetCircleHole(glm::vec2 center, float radius);
  void SetRectHole(glm::vec2 center, glm::vec2 size);
  // A hole over another node's rectangle, grown by `margin` on each side (a circle: around its corners).
  void SetHoleAround(const Node& target, Shape shape, float margin = 0);
  void ClearHole() { shape_ = Shape::kNone; }
  bool InHole(glm::vec2 local_point) const;
  // Taps within `radius` of `center` (local coordinates) pass; a radius of 0 lets none pass.
  void SetPassArea(glm::vec2 center, float radius);
  void ClearPassArea() { pass_radius_ = -1; }

  void Draw(DrawContext& context) override;
  bool HitTest(glm::vec2 local_point) const override;

 private:
  Shape shape_ = Shape::kNone;
  glm::vec2 center_{0, 0};
  float radius_ = 0;
  glm::vec2 size_{0, 0};
  glm::vec2 pass_center_{0, 0};
  float pass_radius_ = -1;  // below 0: no pass area, the hole decides
};

}  // namespace ss
