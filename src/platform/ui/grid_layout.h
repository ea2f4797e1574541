// Children in cells of one size, filling rows (or columns) from a start corner. The number of columns is
// fixed, or follows from a fixed number of rows, or from how many cells fit in the width.
#pragma once

#include <string_view>

#include "platform/ui/layout_group.h"

namespace ss {

class GridLayout final : public Component::Copyable<GridLayout, LayoutGroup> {
 public:
  static constexpr std::string_view kTypeName = "GridLayout";
  enum class Corner { kUpperLeft, kUpperRight, kLowerLeft, kLowerRight };
  enum class Axis { kHorizontal, kVertical };  // filled first
  enum class Constraint { kFlexible, kFixedColumns, kFixedRows };

  glm::vec2 cell_size{100, 100};
  glm::vec2 spacing{0, 0};
  Corner start_corner = Corner::kUpperLeft;
  Axis start_axis = Axis::kHorizontal;
  Constraint constraint = Constraint::kFlexible;
  int constraint_count = 2;

  void Arrange() override;
  LayoutSizes MeasureLayout() const override;
  // Columns and rows that `count` children take.
  glm::ivec2 GridShape(int count) const;

 protected:
  void AddSettings(Fingerprint& print) const override;
};

}  // namespace ss
