// Rectangles of UI nodes compared across spaces: where one node stands in another's.
#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/scene/node.h"

namespace ss::test {

// A node's rectangle in another node's space: x, y of its lower left corner, then its upper right.
inline glm::vec4 BoxIn(const Node& space, const Node& node) {
  const glm::vec4 r = node.LocalRect();
  const glm::vec3 a = space.InverseTransformPoint(node.TransformPoint({r.x, r.y, 0}));
  const glm::vec3 b = space.InverseTransformPoint(node.TransformPoint({r.x + r.z, r.y + r.w, 0}));
  return {a.x, a.y, b.x, b.y};
}

// Whether one such rectangle lies wholly inside another, allowing for rounding.
inline bool Inside(glm::vec4 inner, glm::vec4 outer) {
  constexpr float kSlack = 0.01f;
  return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack && inner.z <= outer.z + kSlack &&
         inner.w <= outer.w + kSlack;
}

// Whether two such rectangles share any area.
inline bool Overlap(glm::vec4 a, glm::vec4 b) { return a.x < b.z && b.x < a.z && a.y < b.w && b.y < a.w; }

}  // namespace ss::test
