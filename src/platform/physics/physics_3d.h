// Ray casts against the 3D box colliders of active nodes.
#pragma once

#include <glm/vec3.hpp>

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

namespace ss {

class BoxCollider3D;

struct RaycastHit3D {
  BoxCollider3D* collider = nullptr;
  glm::vec3 point{0, 0, 0};
  float distance = 0;
};

class Physics3D {
 public:
  // The nearest box along the ray.
  static std::optional<RaycastHit3D> Raycast(glm::vec3 origin, glm::vec3 direction,
                                             float distance = std::numeric_limits<float>::infinity(),
                                             uint32_t layer_mask = ~0u);
  static void Register(BoxCollider3D* collider);
  static void Unregister(BoxCollider3D* collider);
};

}  // namespace ss
