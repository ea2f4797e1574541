/*
 * Lets one set of editing code serve two rooms. Hall and Hoom each give a constant EditPlace with
 * the room's event names, screens, origins and sizes, and the methods use its home flag to choose
 * between the twin tables and functions of UtilScene and the twin slots of Constant. The place
 * itself holds no furniture: the cell tables, layers and placed list are shared globals, so a
 * change made through one caller is seen by the next. BindLayers fills the layer slots from a map,
 * and PlaceLayers then moves those that are live to the grid origins.
 */
#include "scenes/builder/edit_place.h"

#include <algorithm>

#include "platform/core/error.h"
#include "platform/scene/node.h"
#include "scenes/kit/scene_item_parent.h"

namespace ss {

// any_cast matches the exact type and converts nothing, so a sender must pass an EditMode or a
// plain int. Another number type, or an empty payload, ends in the DataError.
EditMode EditModeOf(const std::any& payload) {
  if (const auto* mode = std::any_cast<EditMode>(&payload)) return *mode;
  // The number is taken as it stands: 1 becomes Edit, 2 becomes Edit_Move. Senders must keep to 0
  // to 2.
  if (const auto* number = std::any_cast<int>(&payload)) return static_cast<EditMode>(*number);
  throw DataError(std::string("edit mode payload of type ") + payload.type().name());
}

std::string_view EditModeName(EditMode mode) {
  switch (mode) {
    case EditMode::View:
      return "View";
    case EditMode::Edit:
      return "Edit";
    case EditMode::Edit_Move:
      return "Edit_Move";
  }
  // Reached by a value outside the enum, which a cast from int can produce.
  return "View";
}

// Built on the first call and shared from then on. The values are matched to the fields by
// position, and the strings and numbers stand in long runs of one type. Reordering the fields in
// the struct would therefore still compile but swap, say, ops_ok and ops_bag, so both lists must
// change with it.
const EditPlace& EditPlace::Hall() {
  static const EditPlace hall{false,
                              "edit_mode",
                              "add_furniture",
                              "save_edit",
                              "ops_ok",
                              "ops_bag",
                              "ops_update",
                              "update_ficon",
                              "Builder/BuildOptionUI",
                              "BuildOptionUI",
                              "BuilderTopBtnUI",
                              "MainUI",
                              Constant::gridParentOriPos,
                              Constant::wallGridParentOriPos,
                              Constant::MaxRoomX,
                              Constant::MaxRoomY,
                              Constant::MaxWallXLeft,
                              Constant::MaxWallXRight,
                              Constant::MaxWallY};
  return hall;
}

// Follows the same field order as Hall. The event names differ from the hall's one by one, which
// keeps an event for one room from reaching the other room's map.
const EditPlace& EditPlace::Hoom() {
  static const EditPlace hoom{true,
                              "hoom_edit_mode",
                              "add_hoom_furniture",
                              "save_hoom_edit",
                              "hoom_ops_ok",
                              "hoom_ops_bag",
                              "hoom_ops_update",
                              "update_hoom_ficon",
                              "Hoom/HoomOptionUI",
                              "HoomOptionUI",
                              "HoomBuilderTopBtnUI",
                              "HoomMainUI",
                              Constant::hoomGridParentOriPos,
                              Constant::hoomWallGridParentOriPos,
                              Constant::MaxHoomX2,
                              Constant::MaxHoomY2,
                              Constant::MaxHoomWallXLeft,
                              Constant::MaxHoomWallXRight,
                              Constant::MaxHoomWallY};
  return hoom;
}

// The table getters return references to the shared tables, so a caller sees later changes and
// must not keep iterators across them.
const UtilScene::Lookup& EditPlace::FloorLookup() const {
  return home ? UtilScene::hoomGridData : UtilScene::gridData;
}
const UtilScene::Lookup& EditPlace::WallLookup() const {
  return home ? UtilScene::hoomGridWallData : UtilScene::gridWallData;
}
const UtilScene::CellTable& EditPlace::FloorFill() const {
  return home ? UtilScene::room_grids_fill : UtilScene::grids_fill;
}
const UtilScene::CellTable& EditPlace::WallFill() const {
  return home ? UtilScene::room_wallGrids_fill : UtilScene::wallGrids_fill;
}
const UtilScene::CellTable& EditPlace::FloorCells() const {
  return home ? UtilScene::room_grid : UtilScene::grids;
}
const UtilScene::CellTable& EditPlace::WallCells() const {
  return home ? UtilScene::room_wallGrids : UtilScene::wallGrids;
}
// The result is relative to the grid: callers such as RoomBounds and DragPicked add floor_origin
// to get a world point. WallPos works the same way with wall_origin.
glm::vec3 EditPlace::FloorPos(glm::vec2 c) const {
  return home ? UtilScene::getHoomBottomGridPos(c.x, c.y) : UtilScene::getBottomGridPos(c.x, c.y);
}
glm::vec3 EditPlace::WallPos(glm::vec2 c) const {
  return home ? UtilScene::getHoomWallGridPos(c.x, c.y) : UtilScene::getWallGridPos(c.x, c.y);
}
bool EditPlace::WallInArea(glm::vec2 c) const {
  return home ? UtilScene::WallInHoomEditArea(c) : UtilScene::WallInEditArea(c);
}
BottomGridOutBorder EditPlace::OutBorder(int x, int y, glm::vec2 size) const {
  return home ? UtilScene::isHoomBottomGridOutBorder(x, y, size)
              : UtilScene::isBottomGridOutBorder(x, y, size);
}
// The node getters give null while the slot is unbound or its node is gone, so callers have to
// test the result.
Node* EditPlace::FloorGridParent() const {
  return (home ? Constant::HoomGridParent : Constant::GridParent).TryGet();
}
Node* EditPlace::WallGridParent() const {
  return (home ? Constant::HoomWallGridParent : Constant::WallGridParent).TryGet();
}
Node* EditPlace::ItemLayer() const {
  return (home ? Constant::HoomItemParent : Constant::ItemParent).TryGet();
}
// The place is const but the list is not: the caller gets the shared list itself and can change
// it.
std::vector<Ref<Node>>& EditPlace::Items() const {
  return home ? Constant::HoomAllItems : Constant::AllItems;
}

// Tests the footprint itemSize at curGridPoint on the wall's or the floor's grid. The cell is read
// from the piece, so a move must be stored in curGridPoint before asking.
bool EditPlace::IsFree(GISceneItemParent& piece) const {
  if (piece.OnWall()) {
    return home ? UtilScene::HoomWallPosIsNotFilled(piece.itemSize, piece.curGridPoint)
                : UtilScene::WallPosIsNotFilled(piece.itemSize, piece.curGridPoint);
  }
  return home ? UtilScene::HoomPosIsNotFilled(piece.itemSize, piece.curGridPoint)
              : UtilScene::PosIsNotFilled(piece.itemSize, piece.curGridPoint);
}

void EditPlace::Fill(GISceneItemParent& piece) const {
  if (piece.OnWall()) {
    home ? piece.HoomWallFillPos() : piece.WallFillPos();
  } else {
    home ? piece.HoomFillPos() : piece.FillPos();
  }
}

// Uses the same OnWall test as Fill, so a piece is cleared from the kind of grid it was filled on.
void EditPlace::Clear(GISceneItemParent& piece) const {
  if (piece.OnWall()) {
    home ? piece.HoomWallClearPos() : piece.WallClearPos();
  } else {
    home ? piece.HoomClearPos() : piece.ClearPos();
  }
}

void EditPlace::Remove(GISceneItemParent& piece, Node& node) const {
  std::vector<Ref<Node>>& items = Items();
  // After the removal the node may already be out of use, so its address is compared and not
  // followed.
  Node* gone = &node;
  home ? piece.RemoveFromHoom() : piece.RemoveFromScene();
  // Keeps the order of the remaining entries. A piece listed twice loses both entries, and one
  // that is not listed changes nothing.
  items.erase(
      std::remove_if(items.begin(), items.end(), [gone](const Ref<Node>& r) { return r.TryGet() == gone; }),
      items.end());
}

void EditPlace::SortDepth() const { UtilScene::orderSceneItemNodeChildren(ItemLayer()); }

void EditPlace::PlaceLayers() const {
  // Takes pointers to the slots so that one list can name several layers. Slots without a live
  // node are skipped, which lets this run on a map that lacks some of them.
  auto at = [](std::initializer_list<Ref<Node>*> layers, glm::vec2 origin) {
    for (Ref<Node>* layer : layers) {
      if (Node* live = layer->TryGet()) live->SetWorldPosition(glm::vec3(origin, 0));
    }
  };
  if (home) {
    at({&Constant::HoomGridParent, &Constant::HoomItemParent, &Constant::HoomCarpetParent}, floor_origin);
    at({&Constant::HoomWallGridParent, &Constant::HoomWallFixedNode, &Constant::HoomPendantParent},
       wall_origin);
    return;
  }
  at({&Constant::GridParent, &Constant::ItemParent, &Constant::CarpetParent, &Constant::ShadowGridParent,
      &Constant::GuestFixedNode},
     floor_origin);
  at({&Constant::WallGridParent, &Constant::WallFixedNode, &Constant::PendantParent}, wall_origin);
}

void EditPlace::BindLayers(Node& root) const {
  // MapNodeAt throws at the first missing path, so the slots before it are already rebound and
  // those after it keep their former nodes.
  auto bind = [&root](Ref<Node>& slot, std::string_view path) { slot = MapNodeAt(root, path); };
  bind(home ? Constant::HoomWallGridParent : Constant::WallGridParent, "SceneObjs/wallGridParent");
  bind(home ? Constant::HoomGridParent : Constant::GridParent, "SceneObjs/gridParent");
  bind(home ? Constant::HoomItemParent : Constant::ItemParent, "SceneObjs/buildingParent/item");
  bind(home ? Constant::HoomPendantParent : Constant::PendantParent, "SceneObjs/buildingParent/pendant");
  bind(home ? Constant::HoomCarpetParent : Constant::CarpetParent, "SceneObjs/buildingParent/carpet");
  bind(home ? Constant::HoomWallFixedNode : Constant::WallFixedNode, "SceneObjs/buildingParent/wall");
  // Bound here but not moved by PlaceLayers: the fixed floor stays where the map has it.
  bind(home ? Constant::HoomFloorFixedNode : Constant::FloorFixedNode, "SceneObjs/buildingParent/floor");
}

// Throws instead of returning an empty reference, so a wrong template shows up at binding with its
// path and not later as a layer that does nothing.
Ref<Node> MapNodeAt(Node& root, std::string_view path) {
  Node* found = root.Find(path);
  if (!found) throw MissingError("map node", path);
  return found->ref();
}

}  // namespace ss
