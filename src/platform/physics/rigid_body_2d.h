// Marks a node's colliders as a body. Dynamic and kinematic bodies move and report collisions with the
// colliders they touch; static ones never move. There is no simulation: game code moves bodies itself.
#pragma once

#include <string_view>

#include "platform/scene/node.h"

namespace ss {

class RigidBody2D final : public Component::Copyable<RigidBody2D> {
 public:
  static constexpr std::string_view kTypeName = "RigidBody2D";
  enum class Kind { kDynamic, kKinematic, kStatic };
  Kind kind = Kind::kDynamic;

  bool moves() const { return kind != Kind::kStatic; }
};

}  // namespace ss
