// What a node asks of the layout group above it. Sizes below 0 are unset and leave the node's own measure:
// that of a component implementing LayoutSource on it (a layout group, a label), else zero. A flexible size
// shares out the room left over, in proportion.
#pragma once

#include <glm/vec2.hpp>

#include <string_view>

#include "platform/scene/node.h"

namespace ss {

struct LayoutSizes {
  glm::vec2 min{0, 0};
  glm::vec2 preferred{0, 0};
  glm::vec2 flexible{0, 0};
};

// Implemented by components whose content has a natural size.
class LayoutSource {
 public:
  virtual LayoutSizes MeasureLayout() const = 0;

 protected:
  ~LayoutSource() = default;
};

class LayoutElement final : public Component::Copyable<LayoutElement> {
 public:
  static constexpr std::string_view kTypeName = "LayoutElement";
  float min_width = -1, min_height = -1;
  float preferred_width = -1, preferred_height = -1;
  float flexible_width = -1, flexible_height = -1;
  bool ignore_layout = false;  // the groups above leave this node alone
};

// The node's sizes for layout, LayoutElement first, then its LayoutSource.
LayoutSizes MeasureForLayout(const Node& node);
// Active, and not marked to be left out.
bool TakesPartInLayout(const Node& node);

}  // namespace ss
