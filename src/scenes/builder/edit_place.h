// Where furniture is edited: the restaurant hall or a home room. Both are edited the same way; a place
// names what differs: the grids and their origins, the layers and the placed list, the events of the edit
// protocol ("edit_mode" and its "hoom_" twins) and the placement panel's screen.
#pragma once

#include <any>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "scenes/kit/util_scene.h"

namespace ss {

class GISceneItemParent;
class Node;

// The furniture edit mode; the payload of "edit_mode" and "hoom_edit_mode".
enum class EditMode { View = 0, Edit = 1, Edit_Move = 2 };
// The mode in a payload: an EditMode, or its number (the game manager sends a plain int).
EditMode EditModeOf(const std::any& payload);
std::string_view EditModeName(EditMode mode);

// The object at a path below a map's root; a map without it is a broken template.
Ref<Node> MapNodeAt(Node& root, std::string_view path);

struct EditPlace {
  bool home = false;
  // The edit protocol.
  std::string_view edit_mode, add_furniture, save_edit, ops_ok, ops_bag, ops_update, update_ficon;
  std::string_view panel_path, panel_name;
  // The builder's top bar and the map's HUD, which carry the signs that the room goes on past an edge.
  std::string_view top_bar_name, hud_name;
  // Grids: origins, floor size, wall columns on each side and rows.
  glm::vec2 floor_origin, wall_origin;
  int max_x, max_y, wall_left, wall_right, wall_rows;

  const UtilScene::Lookup& FloorLookup() const;
  const UtilScene::Lookup& WallLookup() const;
  const UtilScene::CellTable& FloorFill() const;
  const UtilScene::CellTable& WallFill() const;
  // The cells that take furniture, floor and walls.
  const UtilScene::CellTable& FloorCells() const;
  const UtilScene::CellTable& WallCells() const;
  glm::vec3 FloorPos(glm::vec2 cell) const;
  glm::vec3 WallPos(glm::vec2 cell) const;
  bool WallInArea(glm::vec2 cell) const;
  BottomGridOutBorder OutBorder(int x, int y, glm::vec2 size) const;
  Node* FloorGridParent() const;
  Node* WallGridParent() const;
  Node* ItemLayer() const;
  std::vector<Ref<Node>>& Items() const;

  // The piece's footprint on its own grid.
  bool IsFree(GISceneItemParent& piece) const;
  void Fill(GISceneItemParent& piece) const;
  void Clear(GISceneItemParent& piece) const;
  // Off the scene and out of the placed list (the record is the caller's affair).
  void Remove(GISceneItemParent& piece, Node& node) const;
  void SortDepth() const;
  // Puts the layers at the grid origins: the floor's grid, pieces and carpets (in the hall also the
  // footprint shadows and the guests) and the wall's grid, fixed pieces and hangings.
  void PlaceLayers() const;
  // Binds the grid parents and the furniture layers to the map's nodes under "SceneObjs".
  void BindLayers(Node& root) const;

  static const EditPlace& Hall();
  static const EditPlace& Hoom();
};

}  // namespace ss
