// The cell markers of the edit grids: one component that shows one of four colours ("green", "red",
// "shadow", "white" children of the marker's template) and carries the cell's label. The hall's floor and
// wall and the home's floor and wall each have their own name for it.
#pragma once

#include <array>
#include <string_view>

#include "platform/scene/node.h"
#include "state/constant.h"

namespace ss {

class GridCell : public Component {
 public:
  float x = 0;
  float y = 0;
  Constant::GGridType gridType = Constant::GGridType::white;
  Ref<Node> green, red, shadow, white, label;

  // Binds the marker to its cell and shows the colour.
  void init(float p_x, float p_y, Constant::GGridType type);
  // Shows another colour.
  void UpdateColor(Constant::GGridType type) { ShowOnly(type); }
  // A line in the debug log naming the cell; nothing calls it.
  void clickGrid();

  static std::string_view ColorName(Constant::GGridType type);

 protected:
  GridCell() = default;

 private:
  void ShowOnly(Constant::GGridType type);
};

class grid final : public Component::Copyable<grid, GridCell> {
 public:
  static constexpr std::string_view kTypeName = "grid";
};
class grid_wall final : public Component::Copyable<grid_wall, GridCell> {
 public:
  static constexpr std::string_view kTypeName = "grid_wall";
};
class hoom_grid final : public Component::Copyable<hoom_grid, GridCell> {
 public:
  static constexpr std::string_view kTypeName = "hoom_grid";
};
class hoom_grid_wall final : public Component::Copyable<hoom_grid_wall, GridCell> {
 public:
  static constexpr std::string_view kTypeName = "hoom_grid_wall";
};

}  // namespace ss
