/*
 * Measures and places a row or a column with the same code, by indexing vectors with a main axis
 * (along the children) and a cross axis. MeasureLayout reports the group's own size: the sum along
 * main, the largest child along cross. Arrange measures the children afresh, hands out the surplus
 * and places them one after another.
 */
#include "platform/ui/linear_layout.h"

namespace ss {

void LinearLayout::AddSettings(Fingerprint& print) const {
  print.Add(spacing);
  // Each flag has its own bit, so no two combinations hash alike: a column that controls width and
  // expands height gives 1 + 2 + 16 = 19.
  print.Add(static_cast<uint64_t>(vertical_) | control_width << 1 | control_height << 2 | expand_width << 3 |
            expand_height << 4);
}

float LinearLayout::ChildSize(const Node& child, const LayoutSizes& sizes, int axis) const {
  bool control = axis == 0 ? control_width : control_height;
  return control ? sizes.preferred[axis] : child.RectSize()[axis];
}

LayoutSizes LinearLayout::MeasureLayout() const {
  int main = vertical_ ? 1 : 0, cross = 1 - main;
  LayoutSizes out;
  const auto& children = Children();
  float along = 0, across = 0, along_min = 0, across_min = 0;
  for (Node* child : children) {
    LayoutSizes sizes = MeasureForLayout(*child);
    along += ChildSize(*child, sizes, main);
    along_min += (main == 0 ? control_width : control_height) ? sizes.min[main] : child->RectSize()[main];
    across = std::max(across, ChildSize(*child, sizes, cross));
    across_min =
        std::max(across_min,
                 (cross == 0 ? control_width : control_height) ? sizes.min[cross] : child->RectSize()[cross]);
  }
  // With no children, size() - 1 would wrap round to a huge unsigned number.
  float gaps = children.empty() ? 0 : spacing * static_cast<float>(children.size() - 1);
  glm::vec2 pad(padding.left + padding.right, padding.top + padding.bottom);
  out.preferred[main] = along + gaps + pad[main];
  out.preferred[cross] = across + pad[cross];
  out.min[main] = along_min + gaps + pad[main];
  out.min[cross] = across_min + pad[cross];
  return out;
}

void LinearLayout::Arrange() {
  const int main = vertical_ ? 1 : 0, cross = 1 - main;
  const bool control[2] = {control_width, control_height};
  const bool expand[2] = {expand_width, expand_height};
  const std::vector<Node*> children =
      Children();  // a copy: placing may not change it, but measuring refills it
  if (children.empty()) return;
  glm::vec2 size = node().RectSize();
  glm::vec2 start(padding.left, padding.top);
  glm::vec2 inner(size.x - padding.left - padding.right, size.y - padding.top - padding.bottom);
  glm::vec2 align = AlignmentFactor();

  float used = spacing * static_cast<float>(children.size() - 1);
  float flex_total = 0;
  std::vector<LayoutSizes> measured;
  measured.reserve(children.size());
  for (Node* child : children) {
    measured.push_back(MeasureForLayout(*child));
    LayoutSizes& m = measured.back();
    if (expand[main]) m.flexible[main] = std::max(m.flexible[main], 1.0f);
    used += ChildSize(*child, m, main);
    flex_total += m.flexible[main];
  }
  // Two children preferring 50 and 100 in a room of 300 with spacing 10 use 160 and leave 140.
  // Controlled with flexible 1 each, they become 120 and 170; uncontrolled but expanding, each
  // gets a slot 70 longer than itself. A negative surplus shrinks nothing: the children start at
  // the padding and run over the far end.
  float surplus = inner[main] - used;
  float pos = start[main];
  float slot_extra = 0;
  if (surplus > 0) {
    if (control[main] && flex_total > 0) {
      // shared out below
    } else if (expand[main]) {
      slot_extra = surplus / static_cast<float>(children.size());
    } else {
      pos += surplus * align[main];
    }
  }
  for (size_t i = 0; i < children.size(); ++i) {
    Node& child = *children[i];
    const LayoutSizes& m = measured[i];
    glm::vec2 child_size;
    child_size[main] = ChildSize(child, m, main);
    if (control[main] && surplus > 0 && flex_total > 0)
      child_size[main] += surplus * m.flexible[main] / flex_total;
    if (control[cross]) {
      child_size[cross] = expand[cross] || m.flexible[cross] > 0 ? inner[cross] : m.preferred[cross];
    } else {
      child_size[cross] = child.RectSize()[cross];
    }
    glm::vec2 at;
    at[main] = pos + slot_extra * align[main];
    // An oversized child makes the difference negative: 140 centred in 100 starts at -20 and
    // sticks out equally on both sides.
    at[cross] = start[cross] + (inner[cross] - child_size[cross]) * align[cross];
    Place(child, at, child_size, glm::bvec2(control[0], control[1]));
    pos += child_size[main] + slot_extra + spacing;
  }
}

}  // namespace ss
