/*
 * Answers point, circle, pair and ray tests for a box, circle or polygon in world space. Each
 * public test first calls Refresh, which rebuilds the cached world shape if the node, its pose,
 * the offset or the shape has changed; the setters therefore only store values and bump a version.
 * Boxes and polygons share one path as outlines of world points, while circles branch off to a
 * centre and radius. The cache is mutable, so even const tests may write to it.
 */
#include "platform/physics/collider_2d.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <limits>

#include "platform/core/error.h"
#include "platform/physics/physics_2d.h"

namespace ss {
namespace {

float Cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

// Even-odd rule: counts the edges crossed to the right of p. For the square (0,0) to (2,2) and p
// (1,1), only the edge at x = 2 counts, so p is inside. Horizontal edges fail the first
// comparison, which also keeps the division from meeting zero.
bool InsidePolygon(const std::vector<glm::vec2>& poly, glm::vec2 p) {
  bool inside = false;
  for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    glm::vec2 a = poly[i], b = poly[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
  glm::vec2 ab = b - a;
  float len2 = glm::dot(ab, ab);
  // An edge of zero length has no direction to project on, so the distance is taken to a.
  float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return glm::distance(p, a + t * ab);
}

float PolygonDistance(const std::vector<glm::vec2>& poly, glm::vec2 p) {
  float best = std::numeric_limits<float>::infinity();
  for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++)
    best = std::min(best, SegmentDistance(p, poly[j], poly[i]));
  return best;
}

bool SegmentsCross(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d) {
  float d1 = Cross(b - a, c - a), d2 = Cross(b - a, d - a), d3 = Cross(d - c, a - c),
        d4 = Cross(d - c, b - c);
  // Collinear segments give four zeros and so do not count as crossing, even when they overlap.
  return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0));
}

// Distance along a unit ray to segment ab, or a negative number.
float RaySegment(glm::vec2 origin, glm::vec2 dir, glm::vec2 a, glm::vec2 b) {
  glm::vec2 e = b - a;
  float denom = Cross(dir, e);
  if (std::abs(denom) < 1e-12f) return -1;
  glm::vec2 ao = a - origin;
  // Solves origin + t * dir = a + u * e. From (0,0) along (1,0) to the edge (3,-1)-(3,1), denom is
  // 2, t is 3 and u is 0.5.
  float t = Cross(ao, e) / denom;
  float u = Cross(ao, dir) / denom;
  return (t >= 0 && u >= 0 && u <= 1) ? t : -1;
}

}  // namespace

void Collider2D::SetBox(glm::vec2 size) {
  shape_ = Shape::kBox;
  size_ = size;
  ++shape_version_;
}

void Collider2D::SetCircle(float radius) {
  shape_ = Shape::kCircle;
  radius_ = radius;
  ++shape_version_;
}

void Collider2D::SetPolygon(std::vector<glm::vec2> points) {
  // Checked before anything is assigned, so a throw leaves the previous shape in place.
  if (points.size() < 3)
    throw DataError(fmt::format("a polygon collider needs three points, not {}", points.size()));
  shape_ = Shape::kPolygon;
  points_ = std::move(points);
  ++shape_version_;
}

void Collider2D::OnEnable() { Physics2D::Register(this); }
void Collider2D::OnDisable() { Physics2D::Unregister(this); }

void Collider2D::Refresh() const {
  const Node& n = node();
  if (seen_node_ == &n && seen_version_ == n.pose_version() && seen_shape_ == shape_version_ &&
      seen_offset_ == offset)
    return;
  seen_node_ = &n;
  seen_version_ = n.pose_version();
  seen_shape_ = shape_version_;
  seen_offset_ = offset;
  const glm::mat4& m = n.LocalToWorld();
  auto world = [&m](glm::vec2 p) { return glm::vec2(m * glm::vec4(p, 0, 1)); };
  world_points_.clear();
  if (shape_ == Shape::kCircle) {
    world_center_ = world(offset);
    // The first two columns are the local axes in world space. The longer one scales the radius,
    // so the shape stays a circle: radius 0.5 under a scale of 2 by 3 becomes 1.5.
    glm::vec2 sx = glm::vec2(m[0]), sy = glm::vec2(m[1]);
    world_radius_ = radius_ * std::max(glm::length(sx), glm::length(sy));
    world_bounds_ = {world_center_ - world_radius_, world_center_ + world_radius_};
    return;
  }
  if (shape_ == Shape::kBox) {
    glm::vec2 h = size_ / 2.0f;
    for (glm::vec2 corner :
         {glm::vec2(-h.x, -h.y), glm::vec2(h.x, -h.y), glm::vec2(h.x, h.y), glm::vec2(-h.x, h.y)})
      world_points_.push_back(world(offset + corner));
  } else {
    for (glm::vec2 p : points_) world_points_.push_back(world(offset + p));
  }
  glm::vec2 lo(std::numeric_limits<float>::infinity()), hi(-std::numeric_limits<float>::infinity());
  for (glm::vec2 p : world_points_) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  world_bounds_ = {lo, hi};
}

glm::vec4 Collider2D::WorldBounds() const {
  Refresh();
  return world_bounds_;
}

bool Collider2D::OverlapPoint(glm::vec2 p) const {
  Refresh();
  if (shape_ == Shape::kCircle) return glm::distance(p, world_center_) <= world_radius_;
  return InsidePolygon(world_points_, p);
}

bool Collider2D::OverlapCircle(glm::vec2 center, float radius) const {
  Refresh();
  if (shape_ == Shape::kCircle) return glm::distance(center, world_center_) <= world_radius_ + radius;
  // The inside test is needed because a small circle deep within the outline may be farther than
  // its radius from every edge.
  return InsidePolygon(world_points_, center) || PolygonDistance(world_points_, center) <= radius;
}

bool Collider2D::Overlaps(const Collider2D& other) const {
  Refresh();
  other.Refresh();
  const glm::vec4 a = world_bounds_, b = other.world_bounds_;
  if (a.z < b.x || b.z < a.x || a.w < b.y || b.w < a.y) return false;
  if (shape_ == Shape::kCircle) return other.OverlapCircle(world_center_, world_radius_);
  if (other.shape_ == Shape::kCircle) return OverlapCircle(other.world_center_, other.world_radius_);
  const auto& p = world_points_;
  const auto& q = other.world_points_;
  for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
    for (size_t k = 0, l = q.size() - 1; k < q.size(); l = k++) {
      if (SegmentsCross(p[j], p[i], q[l], q[k])) return true;
    }
  }
  // With no edges crossing, one outline may still lie wholly within the other, and then any single
  // corner tells.
  return InsidePolygon(q, p[0]) || InsidePolygon(p, q[0]);
}

float Collider2D::RayDistance(glm::vec2 origin, glm::vec2 dir, glm::vec2* normal) const {
  Refresh();
  if (shape_ == Shape::kCircle) {
    glm::vec2 oc = origin - world_center_;
    float b = glm::dot(oc, dir);
    float c = glm::dot(oc, oc) - world_radius_ * world_radius_;
    float disc = b * b - c;
    if (disc < 0) return -1;
    // The smaller root is the entry point: centre (5,0), radius 1 and a ray from (0,0) along (1,0)
    // give b = -5, c = 24, t = 4. From inside the circle it is negative, which reads as a miss; an
    // outline instead reports the edge where the ray leaves.
    float t = -b - std::sqrt(disc);
    if (t < 0) return -1;
    if (normal) *normal = glm::normalize(origin + t * dir - world_center_);
    return t;
  }
  float best = -1;
  for (size_t i = 0, j = world_points_.size() - 1; i < world_points_.size(); j = i++) {
    float t = RaySegment(origin, dir, world_points_[j], world_points_[i]);
    if (t >= 0 && (best < 0 || t < best)) {
      best = t;
      if (normal) {
        glm::vec2 e = world_points_[i] - world_points_[j];
        // The perpendicular's side depends on the winding of the points, so it is flipped to face
        // against the ray.
        glm::vec2 n = glm::normalize(glm::vec2(e.y, -e.x));
        *normal = glm::dot(n, dir) > 0 ? -n : n;
      }
    }
  }
  return best;
}

}  // namespace ss
