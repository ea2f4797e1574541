/*
 * Binds one marker of an edit grid to its cell and shows one of its coloured children by name.
 * init has to come first: it finds the children and sets cell and colour, while later colour
 * changes go through ShowOnly alone.
 */
#include "scenes/kit/grid_cell.h"

#include <fmt/format.h>

#include "platform/core/log.h"
#include "platform/text/label.h"

namespace ss {

std::string_view GridCell::ColorName(Constant::GGridType type) {
  switch (type) {
    case Constant::GGridType::green:
      return "green";
    case Constant::GGridType::red:
      return "red";
    case Constant::GGridType::shadow:
      return "shadow";
    case Constant::GGridType::white:
      return "white";
  }
  return "white";
}

void GridCell::init(float p_x, float p_y, Constant::GGridType type) {
  Node& self = node();
  green = self.FindChild("green");
  red = self.FindChild("red");
  shadow = self.FindChild("shadow");
  white = self.FindChild("white");
  label = self.FindChild("label");
  x = p_x;
  y = p_y;
  ShowOnly(type);
  // The label starts hidden; its text is the cell counted from Constant::OriOffset, so an offset
  // of (2, 1) would turn cell (5, 4) into "3,3".
  if (Node* text = label.TryGet()) {
    text->SetActive(false);
    if (auto* mesh = text->Get<TextMesh>()) {
      mesh->SetText(fmt::format("{},{}", x - Constant::OriOffset.x, y - Constant::OriOffset.y));
    }
  }
}

void GridCell::clickGrid() {
  glm::vec3 at = node().WorldPosition();
  LogDebug("------点击grid格子-- x:{} y:{}({}, {}, {})", x, y, at.x, at.y, at.z);
}

void GridCell::ShowOnly(Constant::GGridType type) {
  gridType = type;
  std::string_view shown = ColorName(type);
  for (const auto& child : node().children()) {
    // The label is passed over and keeps the state init gave it.
    if (child->name() == "label") continue;
    child->SetActive(child->name() == shown);
  }
}

}  // namespace ss
