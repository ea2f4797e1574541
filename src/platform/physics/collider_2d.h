// A 2D collider on a scene node: a box, a circle or a polygon in the node's local coordinates, moved by an
// offset. It takes part in the queries of Physics2D while its node is active and it is enabled. A trigger
// reports overlaps (enter, exit) instead of collisions.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <string_view>
#include <vector>

#include "platform/scene/node.h"

namespace ss {

class Collider2D final : public Component::Copyable<Collider2D> {
 public:
  static constexpr std::string_view kTypeName = "Collider2D";
  enum class Shape { kBox, kCircle, kPolygon };

  Shape shape() const { return shape_; }
  void SetBox(glm::vec2 size);
  void SetCircle(float radius);
  void SetPolygon(std::vector<glm::vec2> points);  // three or more, in order
  float radius() const { return radius_; }
  const std::vector<glm::vec2>& points() const { return points_; }

  glm::vec2 offset{0, 0};
  bool is_trigger = false;

  // World-space tests (x and y; z is ignored).
  bool OverlapPoint(glm::vec2 world) const;
  bool OverlapCircle(glm::vec2 center, float radius) const;
  bool Overlaps(const Collider2D& other) const;
  // Where a ray first meets the shape: the distance along `direction` (unit length), or a negative number.
  float RayDistance(glm::vec2 origin, glm::vec2 direction, glm::vec2* normal = nullptr) const;
  // World bounds: min x, min y, max x, max y.
  glm::vec4 WorldBounds() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  void Refresh() const;  // world shape from the node's pose, when it moved

  Shape shape_ = Shape::kBox;
  glm::vec2 size_{1, 1};
  float radius_ = 0.5f;
  std::vector<glm::vec2> points_;

  // The shape in world space: the outline (box and polygon) or the centre and radius (circle).
  mutable std::vector<glm::vec2> world_points_;
  mutable glm::vec2 world_center_{0, 0};
  mutable float world_radius_ = 0;
  mutable glm::vec4 world_bounds_{0, 0, 0, 0};
  mutable uint32_t seen_version_ = ~0u;
  mutable uint32_t seen_shape_ = ~0u;
  mutable glm::vec2 seen_offset_{0, 0};
  mutable const Node* seen_node_ = nullptr;  // a copy on another node starts afresh
  uint32_t shape_version_ = 0;
};

}  // namespace ss
