// Queries over the enabled 2D colliders of active nodes, in world units. Of several hits, the one drawn on
// top comes first: by RenderSystem::TopSceneDraw of the collider's node, then (a node that draws nothing, or
// the same renderer) the node later in tree order, depth first.
#pragma once

#include <glm/vec2.hpp>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

namespace ss {

class Collider2D;

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  glm::vec2 point{0, 0};
  glm::vec2 normal{0, 0};
  float distance = 0;
};

class Physics2D {
 public:
  static constexpr uint32_t kAllLayers = ~0u;

  // Every collider containing the point, topmost first.
  static std::vector<Collider2D*> OverlapPointAll(glm::vec2 point, uint32_t layer_mask = kAllLayers);
  // The topmost one, or nullptr.
  static Collider2D* OverlapPoint(glm::vec2 point, uint32_t layer_mask = kAllLayers);
  static std::vector<Collider2D*> OverlapCircleAll(glm::vec2 center, float radius,
                                                   uint32_t layer_mask = kAllLayers);
  static Collider2D* OverlapCircle(glm::vec2 center, float radius, uint32_t layer_mask = kAllLayers);
  // The nearest collider along the ray (triggers included), not counting one that contains the origin.
  static std::optional<RaycastHit2D> Raycast(glm::vec2 origin, glm::vec2 direction,
                                             float distance = std::numeric_limits<float>::infinity(),
                                             uint32_t layer_mask = kAllLayers);

  // Finds the contacts of moving bodies and triggers, and calls enter and exit on both sides. Once a frame.
  static void Step();

  // Orders hits as the queries do: whether a is drawn above b.
  static bool DrawnAbove(const Collider2D& a, const Collider2D& b);

  // How many times Step has told whether a kind of component is a body, for tests.
  static size_t types_told();

  // The colliders taking part now. Collider2D registers itself.
  static const std::vector<Collider2D*>& colliders();
  static void Register(Collider2D* collider);
  static void Unregister(Collider2D* collider);
};

}  // namespace ss
