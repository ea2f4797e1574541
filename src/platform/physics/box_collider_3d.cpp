#include "platform/physics/box_collider_3d.h"

#include <glm/geometric.hpp>

#include <limits>

#include "platform/physics/physics_3d.h"

namespace ss {

void BoxCollider3D::OnEnable() { Physics3D::Register(this); }
void BoxCollider3D::OnDisable() { Physics3D::Unregister(this); }

float BoxCollider3D::RayDistance(glm::vec3 origin, glm::vec3 direction) const {
  // The slab test in the box's own space, where it is axis aligned.
  glm::mat4 to_local = node().WorldToLocal();
  glm::vec3 o = glm::vec3(to_local * glm::vec4(origin, 1));
  glm::vec3 d = glm::vec3(to_local * glm::vec4(direction, 0));
  glm::vec3 lo = center - size / 2.0f, hi = center + size / 2.0f;
  float t0 = 0, t1 = std::numeric_limits<float>::infinity();
  for (int axis = 0; axis < 3; ++axis) {
    if (std::abs(d[axis]) < 1e-12f) {
      if (o[axis] < lo[axis] || o[axis] > hi[axis]) return -1;
      continue;
    }
    float a = (lo[axis] - o[axis]) / d[axis], b = (hi[axis] - o[axis]) / d[axis];
    if (a > b) std::swap(a, b);
    t0 = std::max(t0, a);
    t1 = std::min(t1, b);
    if (t0 > t1) return -1;
  }
  // Back to world distance: the local direction may be scaled.
  glm::vec3 local_hit = o + t0 * d;
  glm::vec3 world_hit = node().TransformPoint(local_hit);
  return glm::distance(origin, world_hit);
}

}  // namespace ss
