// The beginner guide's mask: dims its rectangle (normally the whole screen) in its colour, except a hole, a
// circle or a rounded rectangle, that shows what the guide points at. The dimming fades in over `feather`
// units outside the hole, so that the light has a soft edge, as a lamp's would. Taps inside the hole pass
// through to what lies below; taps anywhere else on the mask stop here. A pass area, when set, decides
// instead: taps within its radius pass, all others stop. The hole and the area move with their setters.
#pragma once

#include <glm/vec2.hpp>

#include <string_view>

#include "platform/render/graphic.h"

namespace ss {

class SpotlightMask final : public Component::Copyable<SpotlightMask, Graphic> {
 public:
  static constexpr std::string_view kTypeName = "SpotlightMask";
  static constexpr int kCircleSegments = 64;
  static constexpr int kCornerSegments = 8;  // rays through each rounded corner, on both edges of the fade
  enum class Shape { kNone, kCircle, kRect };

  SpotlightMask() { color = Color{0, 0, 0, 0.7f}; }

  // How far outside the hole the dimming takes to reach its full colour (local units; 0: a hard edge).
  float feather = 0;

  Shape shape() const { return shape_; }
  glm::vec2 hole_center() const { return center_; }  // in the mask's local coordinates
  float hole_radius() const { return radius_; }
  glm::vec2 hole_size() const { return size_; }
  float hole_corner() const { return corner_; }

  void SetCircleHole(glm::vec2 center, float radius);
  // A rectangle whose corners are rounded by `corner` (at most half its shorter side).
  void SetRectHole(glm::vec2 center, glm::vec2 size, float corner = 0);
  // A hole over another node's rectangle, grown by `margin` on each side (a circle: around its corners).
  void SetHoleAround(const Node& target, Shape shape, float margin = 0, float corner = 0);
  void ClearHole() { shape_ = Shape::kNone; }
  bool InHole(glm::vec2 local_point) const;
  // How much of the colour covers a point, 0 in the hole to 1 beyond its soft edge (the drawing's measure).
  float Cover(glm::vec2 local_point) const;
  // Taps within `radius` of `center` (local coordinates) pass; a radius of 0 lets none pass.
  void SetPassArea(glm::vec2 center, float radius);
  void ClearPassArea() { pass_radius_ = -1; }

  void Draw(DrawContext& context) override;
  bool HitTest(glm::vec2 local_point) const override;

 private:
  // The hole as a rounded rectangle: half its size and its corners' radius (a circle is all corner).
  glm::vec2 HalfSize() const;
  float Corner() const;
  // How far the point lies outside the hole (0 or less: inside).
  float Outside(glm::vec2 local_point) const;
  Shape shape_ = Shape::kNone;
  glm::vec2 center_{0, 0};
  float radius_ = 0;
  glm::vec2 size_{0, 0};
  float corner_ = 0;
  glm::vec2 pass_center_{0, 0};
  float pass_radius_ = -1;  // below 0: no pass area, the hole decides
};

}  // namespace ss
