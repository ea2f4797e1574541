/*
 * Keeps one program-wide list of 3D box colliders and answers ray casts by testing each listed box
 * in turn and keeping the nearest hit.
 */
#include "platform/physics/physics_3d.h"

#include <glm/geometric.hpp>

#include <algorithm>

#include "platform/physics/box_collider_3d.h"

namespace ss {
namespace {

// Holds plain pointers and owns none of them, so a collider must be unregistered before it is
// destroyed.
std::vector<BoxCollider3D*>& BoxColliders() {
  static std::vector<BoxCollider3D*> colliders;
  return colliders;
}

}  // namespace

void Physics3D::Register(BoxCollider3D* collider) {
  if (std::find(BoxColliders().begin(), BoxColliders().end(), collider) == BoxColliders().end())
    BoxColliders().push_back(collider);
}

void Physics3D::Unregister(BoxCollider3D* collider) { std::erase(BoxColliders(), collider); }

std::optional<RaycastHit3D> Physics3D::Raycast(glm::vec3 origin, glm::vec3 direction, float distance,
                                               uint32_t layer_mask) {
  if (glm::length(direction) == 0) return std::nullopt;
  // At unit length, t is a distance in world units and compares directly with the limit.
  glm::vec3 dir = glm::normalize(direction);
  std::optional<RaycastHit3D> best;
  for (BoxCollider3D* c : BoxColliders()) {
    int layer = c->node().layer();
    // The range test comes first because shifting a 32-bit value by a negative count or by 32 or
    // more is undefined.
    if (layer < 0 || layer >= 32 || !(layer_mask & (1u << layer))) continue;
    float t = c->RayDistance(origin, dir);
    if (t < 0 || t > distance || (best && t >= best->distance)) continue;
    best = RaycastHit3D{c, origin + t * dir, t};
  }
  return best;
}

}  // namespace ss
