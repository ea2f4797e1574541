// A box in a node's local space for the older 3D code paths: only ray casts see it.
#pragma once

#include <glm/vec3.hpp>

#include <string_view>

#include "platform/scene/node.h"

namespace ss {

class BoxCollider3D final : public Component::Copyable<BoxCollider3D> {
 public:
  static constexpr std::string_view kTypeName = "BoxCollider3D";
  glm::vec3 center{0, 0, 0};
  glm::vec3 size{1, 1, 1};

  // Distance along the world ray (unit direction) to where it enters the box, or a negative number.
  float RayDistance(glm::vec3 origin, glm::vec3 direction) const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace ss
