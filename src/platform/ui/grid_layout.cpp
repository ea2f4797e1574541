/*
 * Places children in equally sized cells. GridShape turns a child count into columns and rows, and
 * both MeasureLayout and Arrange go through it, so the size asked for and the placement rest on
 * the same shape. In flexible mode the shape follows the node's current size, so the measure
 * changes with it.
 */
#include "platform/ui/grid_layout.h"

#include <cmath>

namespace ss {

void GridLayout::AddSettings(Fingerprint& print) const {
  for (float v : {cell_size.x, cell_size.y, spacing.x, spacing.y}) print.Add(v);
  // Each enum value fits in four bits, so the fields do not overlap; the count takes bit 12
  // upwards.
  print.Add(static_cast<uint64_t>(start_corner) | static_cast<uint64_t>(start_axis) << 4 |
            static_cast<uint64_t>(constraint) << 8 | static_cast<uint64_t>(constraint_count) << 12);
}

glm::ivec2 GridLayout::GridShape(int count) const {
  if (count <= 0) return {0, 0};
  // At least 1, since it divides below: 7 children in 3 fixed columns take (7 + 2) / 3 = 3 rows.
  int fixed = std::max(1, constraint_count);
  auto up = [](int a, int b) { return (a + b - 1) / b; };
  switch (constraint) {
    case Constraint::kFixedColumns:
      return {std::min(fixed, count), up(count, fixed)};
    case Constraint::kFixedRows:
      return {up(count, fixed), std::min(fixed, count)};
    case Constraint::kFlexible:
      break;
  }
  glm::vec2 size = node().RectSize();
  if (start_axis == Axis::kHorizontal) {
    float inner = size.x - padding.left - padding.right;
    // n cells have n - 1 gaps, so one spacing is added before dividing: 320 wide with cells of 100
    // and gaps of 10 gives 330 / 110 = 3. The 0.001 keeps rounding from losing a column that fits
    // exactly.
    int cols =
        std::max(1, static_cast<int>(std::floor((inner + spacing.x + 0.001f) / (cell_size.x + spacing.x))));
    cols = std::min(cols, count);
    return {cols, up(count, cols)};
  }
  float inner = size.y - padding.top - padding.bottom;
  int rows =
      std::max(1, static_cast<int>(std::floor((inner + spacing.y + 0.001f) / (cell_size.y + spacing.y))));
  rows = std::min(rows, count);
  return {up(count, rows), rows};
}

LayoutSizes GridLayout::MeasureLayout() const {
  glm::ivec2 shape = GridShape(static_cast<int>(Children().size()));
  glm::vec2 cells(static_cast<float>(shape.x), static_cast<float>(shape.y));
  glm::vec2 gaps = glm::max(cells - 1.0f, glm::vec2(0)) * spacing;
  LayoutSizes out;
  out.preferred =
      cells * cell_size + gaps + glm::vec2(padding.left + padding.right, padding.top + padding.bottom);
  out.min = out.preferred;
  return out;
}

void GridLayout::Arrange() {
  const auto& children = Children();
  int count = static_cast<int>(children.size());
  if (count == 0) return;
  glm::ivec2 shape = GridShape(count);
  glm::vec2 size = node().RectSize();
  glm::vec2 inner(size.x - padding.left - padding.right, size.y - padding.top - padding.bottom);
  glm::vec2 needed = glm::vec2(shape) * cell_size + glm::max(glm::vec2(shape) - 1.0f, glm::vec2(0)) * spacing;
  // The room left over is negative when the grid is too big; a centred grid then sticks out
  // equally on both sides.
  glm::vec2 start = glm::vec2(padding.left, padding.top) + (inner - needed) * AlignmentFactor();
  bool from_right = start_corner == Corner::kUpperRight || start_corner == Corner::kLowerRight;
  bool from_bottom = start_corner == Corner::kLowerLeft || start_corner == Corner::kLowerRight;
  for (int i = 0; i < count; ++i) {
    int x, y;
    if (start_axis == Axis::kHorizontal) {
      x = i % shape.x;
      y = i / shape.x;
    } else {
      x = i / shape.y;
      y = i % shape.y;
    }
    // Mirrored within the whole shape, so a part-filled last row leaves its gap on the far side:
    // in 3 columns, child 6 goes from column 0 to 2.
    if (from_right) x = shape.x - 1 - x;
    if (from_bottom) y = shape.y - 1 - y;
    glm::vec2 at = start + glm::vec2(static_cast<float>(x), static_cast<float>(y)) * (cell_size + spacing);
    Place(*children[i], at, cell_size, glm::bvec2(true, true));
  }
}

}  // namespace ss
