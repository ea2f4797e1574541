/*
 * Builds the edit grids, keeps track of taken cells, and puts furniture into the hall and the home
 * and takes it out again. The init functions fill the tables of editable cells and create their
 * markers; the occupancy tables hold blocked cells and those that placed pieces have marked.
 * Placing runs through PlacePiece or OneKeyPiece, with a Site naming the grid, layers and list of
 * the hall or the home, and ClearList undoes it. The tables are shared state, and a hall grid has
 * to be cleared before it is built again. Depth order comes last: pieces first, then guests.
 */
#include "scenes/kit/util_scene.h"

#include <fmt/format.h>

#include <cmath>

#include "framework/pools/pool_manager.h"
#include "framework/screens/ui_mgr.h"
#include "framework/tables/game_config_db.h"
#include "platform/assets/asset.h"
#include "platform/core/log.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene.h"
#include "platform/scene/template.h"
#include "scenes/kit/camera_control.h"
#include "scenes/kit/grid_cell.h"
#include "scenes/kit/scene_guests.h"
#include "scenes/kit/scene_item_parent.h"
#include "state/data_mgr.h"
#include "state/models/hall_furniture_model.h"
#include "state/models/house_model.h"
#include "state/models/one_key_model.h"

namespace ss {
namespace {

// Rounds down to three decimals, also below zero: 1.2345 gives 1.234 and -1.2345 gives -1.235.
float Floor3(float v) { return std::floor(v * 1000.0f) / 1000.0f; }

bool InRect(int x, int y, const UtilScene::CellRect& r) {
  return x >= r.x0 && x <= r.x1 && y >= r.y0 && y <= r.y1;
}

bool InHallFloorArea(int x, int y) {
  for (const auto& rect : UtilScene::kHallFloorArea) {
    if (InRect(x, y, rect)) return true;
  }
  return false;
}

void Add(UtilScene::CellTable& table, const std::string& key) {
  // Throws when the key is already there, so the table must be emptied before its init function
  // runs again.
  if (!table.emplace(key, 1).second) throw DataError("grid cell added twice: " + key);
}

// The cells of a w x h footprint from a start cell (truncated towards zero).
template <typename F>
void EachCell(glm::vec2 size, glm::vec2 start, F&& each) {
  // A 2 x 1 footprint at (3.8, 4) visits (3, 4) and (4, 4); a size below 1 in either direction
  // visits nothing.
  int sx = static_cast<int>(start.x), sy = static_cast<int>(start.y);
  for (int i = 0; i < static_cast<int>(size.x); ++i) {
    for (int j = 0; j < static_cast<int>(size.y); ++j) each(sx + i, sy + j);
  }
}

// A cell counts as free when its key is missing or its value is 0 or less. Cells outside the grid
// are therefore free too, so the edit area has to be checked separately.
bool Free(const UtilScene::CellTable& filled, glm::vec2 size, glm::vec2 start) {
  bool free = true;
  EachCell(size, start, [&](int x, int y) {
    auto it = filled.find(UtilScene::Key(x, y));
    if (it != filled.end() && it->second > 0) free = false;
  });
  return free;
}

// Marks the free cells of the footprint and gives back their keys; taken ones are someone else's.
std::vector<std::string> Mark(UtilScene::CellTable& filled, glm::vec2 size, glm::vec2 start) {
  std::vector<std::string> marked;
  EachCell(size, start, [&](int x, int y) {
    std::string key = UtilScene::Key(x, y);
    auto it = filled.find(key);
    // Taken cells are left out of the result, so the piece that gets these keys later frees only
    // what it marked itself.
    if (it != filled.end() && it->second > 0) return;
    filled[key] = 1;
    marked.push_back(std::move(key));
  });
  return marked;
}

const Node* Template(std::string_view path) {
  auto asset = AssetLookup::Get<TemplateAsset>(path);
  if (!asset) throw MissingError("template", path);
  return &asset->prototype();
}

const Node& PieceTemplate(const FurnitureDataEntity& record) {
  return *Template(record.prefab + (record.prefab.ends_with(".prefab") ? "" : ".prefab"));
}

HallFurnitureModel& Furniture() { return *DataMgr::Instance().hallFurnitureModel; }

std::shared_ptr<const FurnitureDataEntity> RecordOf(int id) {
  return GameConfigDB::GetConfigData<FurnitureDataEntity>(std::to_string(id));
}

void Place(Node& node, glm::vec3 local) { node.SetLocalPosition(local); }

void GoTo(Node& node) {
  if (CameraControl* camera = CameraControl::Find()) {
    glm::vec3 at = node.WorldPosition();
    // Only x and y follow the piece; the camera keeps to its fixed depth.
    camera->GoToPos({at.x, at.y, UtilScene::kCameraZ});
  }
}

glm::vec3 Offset(glm::vec3 p) { return p + glm::vec3(Constant::OriOffset, 0); }

std::vector<FurnitureRef>* HoomLayout(int index) {
  // Rooms count from 1 and the model's layouts from 0, so room 3 reads layout 2; 0, which the
  // callers use for no home map, gives nullptr.
  if (index < 1 || index > 3) return nullptr;
  return &Furniture().HoomLayout(index - 1);
}

SpriteRenderer* Hall(SpriteRenderer* (HallMapSurfaces::*which)()) {
  // Answers nullptr while no restaurant map stands, which Show and UpdateHousePanel accept.
  return UtilScene::hall_map ? (UtilScene::hall_map->*which)() : nullptr;
}

void Show(SpriteRenderer* renderer, const std::shared_ptr<Sprite>& sprite) {
  if (renderer && sprite) renderer->sprite = sprite;
}

// The scene item type's name of a furniture kind, as the removal lines write it.
std::string_view SceneTypeName(int furniture_type) {
  switch (Constant::OldTypeToNew(furniture_type)) {
    case Constant::GSceneItemType::carpet:
      return "carpet";
    case Constant::GSceneItemType::pendant:
      return "pendant";
    case Constant::GSceneItemType::wall:
      return "wall";
    case Constant::GSceneItemType::floor:
      return "floor";
    default:
      return "item";
  }
}

}  // namespace

std::string UtilScene::Key(int x, int y) { return fmt::format("{},{}", x, y); }

// ---- Positions

glm::vec3 UtilScene::getBottomGridPos(float x, float y) {
  // Cell (0, 0) is the origin. x and y pull sideways in opposite directions and both go downwards,
  // which makes the diamond layout: (1, 1) lies gridOffsetY + gridIntervalY below the origin.
  return {gridIntervalX * x - gridOffsetX * y, -gridOffsetY * y - gridIntervalY * x, 0};
}

glm::vec3 UtilScene::getWallGridPos(float x, float y) {
  // Column 0 and up form the right wall, negative columns the left one, and both slope down away
  // from the corner. Cell (1, 2) sits at -0.93 - 0.22 = -1.15, and cell (-3, 1) at -0.66 - 0.465 +
  // 0.2 = -0.925.
  float step_y = wallGridIntervalY + 0.25f;  // 0.465 a row
  float slope = wallGridIntervalY + 0.005f;  // 0.22 a column
  if (x < 0) return {wallGridIntervalX * x, slope * x - step_y * y + 0.2f, 0};
  return {wallGridIntervalX * x, -step_y * y - slope * x, 0};
}

glm::vec3 UtilScene::getHoomBottomGridPos(float x, float y) {
  // Both axes use the same steps, so cells with equal x + y are level: (2, 1) and (1, 2) both lie
  // three steps down.
  return {hoomGridOffsetX * x - hoomGridOffsetX * y, -hoomGridOffsetY * y - hoomGridOffsetY * x, 0};
}

glm::vec3 UtilScene::getHoomWallGridPos(float x, float y) {
  constexpr float kStepX = 0.4196f, kStepY = 0.4643f, kSlope = 0.235f;
  // The + 1 makes the walls symmetric: columns -1 and 0 start at height 0, columns -2 and 1 at
  // -0.235.
  if (x < 0) return {kStepX * x, -kStepY * y + kSlope * (x + 1), 0};
  return {kStepX * x, -kStepY * y - kSlope * x, 0};
}

// ---- Grids

namespace {

void FillLookup(UtilScene::Lookup& table, float x, float y, glm::vec3 local) {
  // The key is the floored position, so a lookup must floor the same way: (0.4196, -0.2354) is
  // filed under "0.419,-0.236". Two cells falling on one key would hide each other, hence the
  // throw.
  glm::vec3 floored(Floor3(local.x), Floor3(local.y), 0);
  std::string key = fmt::format("{},{}", floored.x, floored.y);
  if (!table.emplace(key, GGridData{floored, {x, y}}).second)
    throw DataError("grid position added twice: " + key);
}

}  // namespace

void UtilScene::initGridsData(float leftDown, float rightDown) {
  // x runs along rightDown and y along leftDown, the reverse of the parameters' order: leftDown 2
  // and rightDown 3 give x 0 to 2 and y 0 to 1.
  for (int x = 0; x < rightDown; ++x) {
    for (int y = 0; y < leftDown; ++y) FillLookup(gridData, x, y, getBottomGridPos(x, y));
  }
}

void UtilScene::initGridsWallData(float left, float right) {
  for (int x = 0; x < right; ++x) {
    for (int y = 0; y < Constant::MaxWallY; ++y) FillLookup(gridWallData, x, y, getWallGridPos(x, y));
  }
  // The left wall starts at -1, as column 0 belongs to the right wall; left 2 and right 3 give
  // columns -2 to 2.
  for (int x = -1; x >= -left; --x) {
    for (int y = 0; y < Constant::MaxWallY; ++y) FillLookup(gridWallData, x, y, getWallGridPos(x, y));
  }
}

void UtilScene::initHoomGridsData(float leftDown, float rightDown) {
  for (int x = 0; x < rightDown; ++x) {
    for (int y = 0; y < leftDown; ++y) FillLookup(hoomGridData, x, y, getHoomBottomGridPos(x, y));
  }
}

void UtilScene::initHoomGridsWallData(float left, float right) {
  for (int x = 0; x < right; ++x) {
    for (int y = 0; y < Constant::MaxHoomWallY; ++y)
      FillLookup(hoomGridWallData, x, y, getHoomWallGridPos(x, y));
  }
  for (int x = -1; x >= -left; --x) {
    for (int y = 0; y < Constant::MaxHoomWallY; ++y)
      FillLookup(hoomGridWallData, x, y, getHoomWallGridPos(x, y));
  }
}

// Splits the floor in two: cells of the furniture area become editable, the rest are entered as
// taken from the start, so PosIsNotFilled refuses a footprint that reaches into them.
void UtilScene::initBottomGrids() {
  for (int x = 0; x < Constant::MaxRoomX; ++x) {
    for (int y = 0; y < Constant::MaxRoomY; ++y) Add(InHallFloorArea(x, y) ? grids : grids_fill, Key(x, y));
  }
  genBottomGrids(grids, Constant::GridParent.TryGet());
}

void UtilScene::initWallGrids() {
  for (int x = 0; x < Constant::MaxWallXRight; ++x) {
    for (int y = 0; y < Constant::MaxWallY; ++y) Add(wallGrids, Key(x, y));
  }
  for (int i = 1; i <= Constant::MaxWallXLeft; ++i) {
    for (int y = 0; y < Constant::MaxWallY; ++y) {
      if (i <= kHallWallLeftEditable) Add(wallGrids, Key(-i, y));
    }
  }
  genWallGrids(wallGrids, Constant::WallGridParent.TryGet());
  LogInfo("初始化墙壁 {}", wallGrids.size());
}

void UtilScene::initHoomBottomGrids() {
  // Emptied here because ClearGrid leaves this table alone. The blocked cells below are written
  // with [], so running this again does not throw on them.
  room_grid.clear();
  for (int x = 0; x < Constant::MaxHoomX2; ++x) {
    for (int y = 0; y < Constant::MaxHoomY2; ++y) {
      bool editable = x <= kHoomFloorLast && y <= kHoomFloorLast;
      if (editable) {
        Add(room_grid, Key(x, y));
      } else {
        room_grids_fill[Key(x, y)] = 1;
      }
    }
  }
  genHoomBottomGrids(room_grid, Constant::HoomGridParent.TryGet());
}

void UtilScene::initHoomWallGrids() {
  room_wallGrids.clear();
  for (int x = 0; x < Constant::MaxHoomWallXRight; ++x) {
    for (int y = 0; y < Constant::MaxHoomWallY; ++y) {
      if (x <= kHoomWallLast) {
        Add(room_wallGrids, Key(x, y));
      } else {
        room_wallGrids_fill[Key(x, y)] = 1;
      }
    }
  }
  for (int i = 1; i <= Constant::MaxHoomWallXLeft; ++i) {
    for (int y = 0; y < Constant::MaxHoomWallY; ++y) {
      // The left wall counts from 1 and the right from 0, so the + 1 gives both the same width:
      // with a last column of 4 they are -1 to -5 and 0 to 4.
      if (i <= kHoomWallLast + 1) {
        Add(room_wallGrids, Key(-i, y));
      } else {
        room_wallGrids_fill[Key(-i, y)] = 1;
      }
    }
  }
  genHoomWallGrids(room_wallGrids, Constant::HoomWallGridParent.TryGet());
}

void UtilScene::genGrids(const CellTable& table, Node* parent, Markers& registry,
                         std::string_view template_key, bool wall, bool home) {
  // Emptied even when no parent stands and no marker is made, so no entry of an earlier grid
  // lingers.
  registry.clear();
  if (!parent) return;
  const Node* prototype = Template(Constant::TemplatePaths.at(std::string(template_key)));
  Scene& scene = parent->scene();
  for (const auto& [key, value] : table) {
    // Reads the cell back from its key: "-3,2" gives x -3 and y 2, and the marker is named "-3_2".
    auto comma = key.find(',');
    float x = std::stof(key.substr(0, comma));
    float y = std::stof(key.substr(comma + 1));
    Node& marker = scene.Instantiate(*prototype, parent);
    GridCell* cell = nullptr;
    if (wall) {
      cell = home ? static_cast<GridCell*>(marker.Add<hoom_grid_wall>()) : marker.Add<grid_wall>();
    } else {
      cell = home ? static_cast<GridCell*>(marker.Add<hoom_grid>()) : marker.Add<grid>();
    }
    cell->init(x, y, Constant::GGridType::white);
    glm::vec3 local = wall ? (home ? getHoomWallGridPos(x, y) : getWallGridPos(x, y))
                           : (home ? getHoomBottomGridPos(x, y) : getBottomGridPos(x, y));
    marker.SetLocalPosition(local);
    if (wall) {
      glm::vec3 scale = marker.LocalScale();
      // Left wall markers are mirrored; abs keeps the result independent of the sign the template
      // came with.
      scale.x = x < 0 ? -std::abs(scale.x) : std::abs(scale.x);
      marker.SetLocalScale(scale);
    }
    marker.SetName(fmt::format("{}_{}", x, y));
    registry[key] = Ref<GridCell>(cell);
  }
}

void UtilScene::initStreetGrids() {
  LogInfo("初始化街道");
  for (int x = 0; x < kStreetColumns; ++x) {
    for (int y = 0; y < kStreetRows; ++y) Add(streetGrids, Key(x, y));
  }
  genStreetGrids(streetGrids);
}

void UtilScene::genStreetGrids(const CellTable& table) {
  Node* parent = Constant::StreetFixedNode.TryGet();
  if (!parent) return;
  const Node* prototype = Template(Constant::TemplatePaths.at("grid"));
  for (const auto& [key, value] : table) {
    auto comma = key.find(',');
    float x = std::stof(key.substr(0, comma));
    float y = std::stof(key.substr(comma + 1));
    Node& marker = parent->scene().Instantiate(*prototype, parent);
    marker.Add<grid>()->init(x, y, Constant::GGridType::white);
    marker.SetLocalPosition(getBottomGridPos(x, y));
  }
}

void UtilScene::initBottomGrids2() {
  for (int x = 0; x < Constant::MaxRoomX2; ++x) {
    for (int y = 0; y < Constant::MaxRoomY2; ++y) Add(grids2, Key(x, y));
  }
  // Shares grid_obj_dic with initBottomGrids: genBottomGrids empties it, so afterwards it holds
  // these markers and not the earlier ones.
  genBottomGrids(grids2, Constant::GridParent2.TryGet());
}

void UtilScene::ClearGrid() {
  // room_grid and room_wallGrids are not listed, as their init functions empty them; lookups and
  // marker registries stay too.
  for (CellTable* table :
       {&grids, &wallGrids, &grids_fill, &room_grids_fill, &wallGrids_fill, &room_wallGrids_fill})
    table->clear();
}

void UtilScene::UpdateGridsColor() {
  // Walks the editable cells, so the blocked ones outside the furniture area are skipped. Markers
  // are only turned red here: a cell freed since the last call keeps its colour.
  for (const auto& [key, value] : grids) {
    auto taken = grids_fill.find(key);
    if (taken == grids_fill.end() || taken->second <= 0) continue;
    auto marker = grid_obj_dic.find(key);
    if (marker == grid_obj_dic.end()) continue;
    if (GridCell* cell = marker->second.TryGet()) cell->UpdateColor(Constant::GGridType::red);
  }
}

void UtilScene::genBottomGrids(const CellTable& table, Node* p_trans) {
  genGrids(table, p_trans, grid_obj_dic, "grid", false, false);
}
void UtilScene::genWallGrids(const CellTable& table, Node* p_trans) {
  genGrids(table, p_trans, gridw_obj_dic, "grid_wall", true, false);
}
void UtilScene::genHoomBottomGrids(const CellTable& table, Node* p_trans) {
  genGrids(table, p_trans, room_grid_obj_dic, "grid", false, true);
}
void UtilScene::genHoomWallGrids(const CellTable& table, Node* p_trans) {
  genGrids(table, p_trans, room_gridw_obj_dic, "grid_wall", true, true);
}

// Empties lookups, tables and marker registries together, so the hall can be built anew without a
// key being added twice. The marker objects themselves are not destroyed here.
void UtilScene::ClearHallGrids() {
  gridData.clear();
  gridWallData.clear();
  grids.clear();
  grids_fill.clear();
  wallGrids.clear();
  wallGrids_fill.clear();
  grid_obj_dic.clear();
  gridw_obj_dic.clear();
}

void UtilScene::ClearHoomGrids() {
  hoomGridData.clear();
  hoomGridWallData.clear();
  room_grid.clear();
  room_grids_fill.clear();
  room_wallGrids.clear();
  room_wallGrids_fill.clear();
  room_grid_obj_dic.clear();
  room_gridw_obj_dic.clear();
}

bool UtilScene::InEditArea(glm::vec2 pos) {
  // The cast cuts towards zero, so (-0.5, 2.9) is tested as cell (0, 2).
  return grids.contains(Key(static_cast<int>(pos.x), static_cast<int>(pos.y)));
}
bool UtilScene::WallInEditArea(glm::vec2 pos) {
  return wallGrids.contains(Key(static_cast<int>(pos.x), static_cast<int>(pos.y)));
}
bool UtilScene::WallInHoomEditArea(glm::vec2 pos) {
  return room_wallGrids.contains(Key(static_cast<int>(pos.x), static_cast<int>(pos.y)));
}
bool UtilScene::InHoomEditArea(glm::vec2 pos) {
  return room_grid.contains(Key(static_cast<int>(pos.x), static_cast<int>(pos.y)));
}

namespace {

BottomGridOutBorder OutBorder(int x, int y, glm::vec2 size, int max_x, int max_y) {
  BottomGridOutBorder result;
  float fx = static_cast<float>(x), fy = static_cast<float>(y);
  if (fx >= 0 && fx <= max_x - size.x && fy >= 0 && fy <= max_y - size.y) return result;
  result.res = false;
  // How far the footprint sticks out past the far edge: x 19 with width 2 on a grid 20 wide gives
  // 2 + 19 - 20 = 1. Below 0 the answer is still res false, but with offset 0.
  result.offset.x = fx > max_x - size.x ? size.x + fx - max_x : 0;
  result.offset.y = fy > max_y - size.y ? size.y + fy - max_y : 0;
  return result;
}

}  // namespace

BottomGridOutBorder UtilScene::isBottomGridOutBorder(int realX, int realY, glm::vec2 itemSize) {
  return OutBorder(realX, realY, itemSize, Constant::MaxRoomX, Constant::MaxRoomY);
}
BottomGridOutBorder UtilScene::isHoomBottomGridOutBorder(int realX, int realY, glm::vec2 itemSize) {
  return OutBorder(realX, realY, itemSize, Constant::MaxHoomX2, Constant::MaxHoomY2);
}

// ---- Occupancy

namespace {
constexpr std::string_view kWallTaken = "当前位置已经有家具放置";
void WallTakenToast() {
  if (UIMgr::HasInstance()) UIMgr::Instance().InstantiateWarning(nullptr, kWallTaken);
}
}  // namespace

bool UtilScene::PosIsNotFilled(glm::vec2 itemSize, glm::vec2 startPoint) {
  return Free(grids_fill, itemSize, startPoint);
}
bool UtilScene::WallPosIsNotFilled(glm::vec2 itemSize, glm::vec2 startPoint) {
  // Unlike the floor's test this one tells the player with a toast, so each call on a taken place
  // can show one.
  bool free = Free(wallGrids_fill, itemSize, startPoint);
  if (!free) WallTakenToast();
  return free;
}
bool UtilScene::HoomPosIsNotFilled(glm::vec2 itemSize, glm::vec2 startPoint) {
  return Free(room_grids_fill, itemSize, startPoint);
}
bool UtilScene::HoomWallPosIsNotFilled(glm::vec2 itemSize, glm::vec2 startPoint) {
  bool free = Free(room_wallGrids_fill, itemSize, startPoint);
  if (!free) WallTakenToast();
  return free;
}

std::vector<std::string> UtilScene::FillPos(glm::vec2 itemSize, glm::vec2 startPoint) {
  // A new piece waits unconfirmed on the drop cell, in the rows that never take furniture.
  if (startPoint == kHallDropCell) {
    LogInfo("初始位置不处理");
    return {};
  }
  return Mark(grids_fill, itemSize, startPoint);
}
std::vector<std::string> UtilScene::WallFillPos(glm::vec2 itemSize, glm::vec2 startPoint) {
  return Mark(wallGrids_fill, itemSize, startPoint);
}
// The home's drop cell lies inside the edit area, so a piece confirmed there is marked like any other:
// otherwise a second piece could be confirmed on the same cell.
std::vector<std::string> UtilScene::HoomFillPos(glm::vec2 itemSize, glm::vec2 startPoint) {
  return Mark(room_grids_fill, itemSize, startPoint);
}
std::vector<std::string> UtilScene::HoomWallFillPos(glm::vec2 itemSize, glm::vec2 startPoint) {
  return Mark(room_wallGrids_fill, itemSize, startPoint);
}

// ---- Layers

Node* UtilScene::getParentByType(Constant::GSceneItemType type) {
  // An item, and any kind without a case of its own, goes to the item layer. The result is nullptr
  // while the layer's node is gone.
  switch (type) {
    case Constant::GSceneItemType::carpet:
      return Constant::CarpetParent.TryGet();
    case Constant::GSceneItemType::pendant:
      return Constant::PendantParent.TryGet();
    case Constant::GSceneItemType::wall:
      return Constant::WallFixedNode.TryGet();
    case Constant::GSceneItemType::floor:
      return Constant::FloorFixedNode.TryGet();
    default:
      return Constant::ItemParent.TryGet();
  }
}

Node* UtilScene::getHoomFurnitureParentByType(Constant::GSceneItemType type) {
  switch (type) {
    case Constant::GSceneItemType::carpet:
      return Constant::HoomCarpetParent.TryGet();
    case Constant::GSceneItemType::pendant:
      return Constant::HoomPendantParent.TryGet();
    case Constant::GSceneItemType::wall:
      return Constant::HoomWallFixedNode.TryGet();
    case Constant::GSceneItemType::floor:
      return Constant::HoomFloorFixedNode.TryGet();
    default:
      return Constant::HoomItemParent.TryGet();
  }
}

// ---- Rebuilding rooms

void UtilScene::viewRoomBySavedData() {
  // The old pieces leave first, which frees their cells; Mark passes over taken cells, so the new
  // pieces would otherwise miss their footprint.
  ClearAllItems();
  for (const auto& piece : std::vector<FurnitureRef>(Furniture().saveFurnitureDic))
    InitFurnitureByData(piece, false);
  orderSceneItemNodeChildren(Constant::ItemParent.TryGet());
}

void UtilScene::editRoomCachedData() {
  // The copy has to come before the loop, which builds the room from the cached list.
  Furniture().CopySavedToCached();
  ClearAllItems();
  for (const auto& piece : std::vector<FurnitureRef>(Furniture().cachedFurnitureDic))
    InitFurnitureByData(piece, false);
  orderSceneItemNodeChildren(Constant::ItemParent.TryGet());
}

void UtilScene::initRoomBySuitId(const std::string& suit_num) {
  // Places no furniture: it counts the suit's rows for the log and sorts the pieces already there.
  // The suit is the text before the first bar, so "12|3" counts for suit "12".
  int count = 0;
  for (const auto& row : GameConfigDB::GetConfigDatas<FurnitureDataEntity>()) {
    if (row->eff != 1 || row->st != 1) continue;
    if (row->suit_num.substr(0, row->suit_num.find('|')) == suit_num) ++count;
  }
  LogInfo("suit_num是 {}\n房间内道具的数量是 {}\n", suit_num, count);
  orderSceneItemNodeChildren(Constant::ItemParent.TryGet());
}

void UtilScene::viewHoomBySavedData() {
  ClearHoomAllItems();
  // Without a home map the index is 0, HoomLayout gives nullptr and the room stays empty.
  int index = hoom_map ? hoom_map->HoomIndex() : 0;
  std::vector<FurnitureRef>* layout = HoomLayout(index);
  if (!layout) {
    LogError("传入的房间index有误");
    return;
  }
  for (const auto& piece : std::vector<FurnitureRef>(*layout)) InitHoomFurnitureByData(piece, false);
  orderHoomItemNodeChildren(Constant::HoomItemParent.TryGet());
}

void UtilScene::editHoomCachedData() {
  if (!hoom_map) {
    LogInfo("房间mapctl为null");
    return;
  }
  // Each room has its own saved layout, but all three are edited in the one cached list.
  switch (hoom_map->HoomIndex()) {
    case 1:
      Furniture().CopyHoomSavedToCached();
      break;
    case 2:
      Furniture().CopyHoom02SavedToCached();
      break;
    case 3:
      Furniture().CopyHoom03SavedToCached();
      break;
    default:
      LogInfo("传入的hoom_index有误");
      break;
  }
  ClearHoomAllItems();
  for (const auto& piece : std::vector<FurnitureRef>(Furniture().cachedFurnitureDic)) {
    InitHoomFurnitureByData(piece, false);
  }
  orderHoomItemNodeChildren(Constant::HoomItemParent.TryGet());
}

// ---- Placing

std::shared_ptr<Sprite> UtilScene::SurfaceSprite(const FurnitureDataEntity& record) {
  return UIMgr::GetSprite2(std::string(kFurniturePictures) + record.img_path + "_0", record.ratio);
}

void UtilScene::PaintHallSurface(const FurnitureDataEntity& record, std::string_view wall_line,
                                 std::string_view floor_line) {
  // The picture is remembered even when no map stands to show it. A wall ignores the room; a floor
  // goes by it, 1001 to the first floor and 1002 to the second, and any other room paints nothing.
  if (record.type == static_cast<int>(FurnitureBaseType::wall)) {
    LogInfo("{}", wall_line);
    last_wall_sp = SurfaceSprite(record);
    Show(Hall(&HallMapSurfaces::SecondFloorWall), last_wall_sp);
    return;
  }
  if (!floor_line.empty()) LogInfo("{}", floor_line);
  if (record.room == 1001) {
    last_first_floor_sp = SurfaceSprite(record);
    Show(Hall(&HallMapSurfaces::FirstFloorGround), last_first_floor_sp);
  } else if (record.room == 1002) {
    last_second_floor_sp = SurfaceSprite(record);
    Show(Hall(&HallMapSurfaces::SecondFloorGround), last_second_floor_sp);
  }
}

void UtilScene::PaintHoomSurface(const FurnitureDataEntity& record) {
  if (record.type == static_cast<int>(FurnitureBaseType::wall)) {
    LogInfo("处理墙------------------");
    last_hoom_wall_sp = SurfaceSprite(record);
    Show(hoom_map ? hoom_map->Wall() : nullptr, last_hoom_wall_sp);
  } else {
    last_hoom_floor_sp = SurfaceSprite(record);
    Show(hoom_map ? hoom_map->FloorGround() : nullptr, last_hoom_floor_sp);
  }
}

Node* UtilScene::MakePieceNode(const FurnitureRef& piece, const FurnitureDataEntity& record, Node* layer) {
  (void)piece;
  const Node* prototype = &PieceTemplate(record);
  // May hand back a used object, so name, position and scale are all set again below.
  Node* node = poolManager::Instance().getNode(*prototype, layer, true);
  if (!node) throw DataError("furniture object not made: " + record.name);
  LogDebug("-----s加载资源1---{} type--- {}", record.prefab, record.type);
  // In the room a piece goes by its record's name; it takes its template's name again when it goes back to
  // the pool (scene_item_parent), which keeps objects under that name.
  node->SetName(record.name);
  node->SetLocalPosition(glm::vec3(0));
  node->SetLocalScale(glm::vec3(1));
  return node;
}

// What placing a piece differs in between the hall and the home: the grids' positions, the tables a piece
// marks, the layers, the placed list and the drop cells. The home has no sign of its own and no second bar
// counter: a new bar counter or a suit's there sets the restaurant's sign, a stored one does not.
struct UtilScene::Site {
  bool home;
  glm::vec3 (*floor_pos)(float, float);
  glm::vec3 (*wall_pos)(float, float);
  void (GISceneItemParent::*fill)();
  void (GISceneItemParent::*wall_fill)();
  Node* (*layer)(Constant::GSceneItemType);
  std::vector<Ref<Node>>* items;
  glm::vec2 drop, pendant_drop;
};

const UtilScene::Site& UtilScene::HallSite() {
  // Holds pointers to the functions and to the live list, so pieces added through the Site appear
  // in Constant::AllItems itself.
  static const Site hall{false,
                         &getBottomGridPos,
                         &getWallGridPos,
                         &GISceneItemParent::FillPos,
                         &GISceneItemParent::WallFillPos,
                         &getParentByType,
                         &Constant::AllItems,
                         kHallDropCell,
                         kHallPendantDropCell};
  return hall;
}

const UtilScene::Site& UtilScene::HoomSite() {
  static const Site home{true,
                         &getHoomBottomGridPos,
                         &getHoomWallGridPos,
                         &GISceneItemParent::HoomFillPos,
                         &GISceneItemParent::HoomWallFillPos,
                         &getHoomFurnitureParentByType,
                         &Constant::HoomAllItems,
                         kHoomDropCell,
                         kHoomPendantDropCell};
  return home;
}

void UtilScene::PaintSurface(const Site& site, const FurnitureDataEntity& record) {
  if (site.home) {
    PaintHoomSurface(record);
  } else {
    PaintHallSurface(record, "处理墙------------------", "");
  }
}

// Needs curGridPoint and type set by one of the init methods. It moves the object to the cell,
// marks the footprint and enters the object in the placed list, where ClearList looks for it.
Node* UtilScene::StandPiece(const Site& site, GISceneItemParent& piece, Node& node) {
  if (piece.OnWall()) {
    Place(node, site.wall_pos(piece.curGridPoint.x, piece.curGridPoint.y));
    (piece.*site.wall_fill)();
  } else {
    Place(node, Offset(site.floor_pos(piece.curGridPoint.x, piece.curGridPoint.y)));
    (piece.*site.fill)();
  }
  site.items->push_back(node.ref());
  return &node;
}

// Three ways through: wallpaper and flooring only change a picture and return nullptr; a stored
// piece stands on the cell initByConfigTable found; a new one, isInit true, goes to the drop cell,
// or to its row's cell if it is a bar counter.
Node* UtilScene::PlacePiece(const Site& site, const FurnitureRef& p_row, bool isInit) {
  auto record = RecordOf(p_row->ID);
  if (record->type == static_cast<int>(FurnitureBaseType::wall) ||
      record->type == static_cast<int>(FurnitureBaseType::floor)) {
    PaintSurface(site, *record);
    // A repaint from a stored layout leaves the model as it is; only a new surface is switched
    // there.
    if (isInit) Furniture().SwitchWallOrFloor(p_row);
    return nullptr;
  }
  Constant::GSceneItemType scene_type = Constant::OldTypeToNew(record->type);
  Node* node = MakePieceNode(p_row, *record, site.layer(scene_type));
  GISceneItemParent* piece = setSceneNodeScript(*node);
  piece->pool_name = PieceTemplate(*record).name();
  piece->initByConfigTable(p_row, isInit);
  bool bar = record->type == static_cast<int>(FurnitureBaseType::bar);
  if (!isInit) {
    if (piece->OnWall()) {
      LogDebug("挂件");
    } else {
      LogDebug("道具和地毯");
    }
    if (bar && !site.home) UpdateADPanel(record);
    return StandPiece(site, *piece, *node);
  }
  if (bar) {
    // A new bar counter stands on its row's cell at once, in place of the old one.
    LogInfo("添加了柜台");
    UpdateADPanel(record);
    // Must precede StandPiece: it frees the old counter's cells for the new one, and the new one
    // is not yet in the list, so it is not removed along with the old.
    if (!site.home) ClearBar();
    StandPiece(site, *piece, *node);
  } else {
    // Any other new piece waits unconfirmed on the drop cell, unmarked, until the player places it.
    piece->curGridPoint = piece->OnWall() ? site.pendant_drop : site.drop + Constant::OriOffset;
    Place(*node, piece->OnWall() ? site.wall_pos(piece->curGridPoint.x, piece->curGridPoint.y)
                                 : site.floor_pos(piece->curGridPoint.x, piece->curGridPoint.y));
    site.items->push_back(node->ref());
  }
  GoTo(*node);
  // Only a new piece is reported to the model; a stored one came from a layout already.
  Furniture().GetFurniturePackToCached(p_row, true);
  return node;
}

Node* UtilScene::OneKeyPiece(const Site& site, const OneKeyData& p_row) {
  auto record = RecordOf(p_row.Fid);
  HallFurnitureModel& model = Furniture();
  if (record->type == static_cast<int>(FurnitureBaseType::wall) ||
      record->type == static_cast<int>(FurnitureBaseType::floor)) {
    FurnitureRef piece = model.OneKeyGetWallOrFloorData(p_row);
    if (!piece) {
      LogError("OneKeyFurnitureByData 墙纸地板数据为空 {}", p_row.Id);
      return nullptr;
    }
    if (site.home) {
      PaintHoomSurface(*record);
    } else {
      PaintHallSurface(*record, fmt::format("onekey处理墙------------------{}", piece->name),
                       fmt::format("onkey处理地板------------------{}", piece->name));
    }
    model.OneKeySwitchWallOrFloor(piece);
    return nullptr;
  }
  FurnitureRef piece = model.PackCachedToSceneScacheBy(p_row);
  bool bar = record->type == static_cast<int>(FurnitureBaseType::bar);
  // Points at the suit's entry until the fallback counter replaces it, since initOneKey takes cell
  // and face from the entry.
  const OneKeyData* entry = &p_row;
  if (!piece) {
    LogInfo("OneKeyFurnitureByData 家具数据为空{}", record->name);
    // The hall always has a bar: without the suit's own, the one-key table's fallback counter stands.
    if (site.home || !bar) return nullptr;
    auto& fallback = DataMgr::Instance().onekeyModel->onekey_data_bar;
    if (!fallback) {
      if (UIMgr::HasInstance()) UIMgr::Instance().InstantiateWarning(nullptr, "系统错误，请联系GM");
      return nullptr;
    }
    const auto& pack = model.cachedFurnituresInfo;
    auto kind = pack.find(fallback->Fid);
    bool has_kind = kind != pack.end() && !kind->second.empty();
    LogInfo("找到了onkey {} {} {}", fallback->name, has_kind ? kind->second.size() : 0,
            has_kind && kind->second.front()->is_zero);
    // From here piece, record and entry all change to the fallback together; a mix would build one
    // counter's template on another's cell.
    piece = model.PackCachedToSceneScacheBy(*fallback);
    if (!piece) return nullptr;
    record = RecordOf(fallback->Fid);
    entry = fallback.get();
  }
  Constant::GSceneItemType scene_type = Constant::OldTypeToNew(record->type);
  Node* node = MakePieceNode(piece, *record, site.layer(scene_type));
  GISceneItemParent* item = setSceneNodeScript(*node);
  item->pool_name = PieceTemplate(*record).name();
  item->initOneKey(piece, *entry);
  // A suit's bar counter sets the restaurant's sign, from the home too.
  if (bar) UpdateADPanel(record);
  return StandPiece(site, *item, *node);
}

Node* UtilScene::InitFurnitureByData(const FurnitureRef& p_row, bool isInit) {
  return PlacePiece(HallSite(), p_row, isInit);
}
Node* UtilScene::InitHoomFurnitureByData(const FurnitureRef& p_row, bool isInit) {
  return PlacePiece(HoomSite(), p_row, isInit);
}
Node* UtilScene::OneKeyFurnitureByData(const OneKeyData& p_row) { return OneKeyPiece(HallSite(), p_row); }
Node* UtilScene::OneKeyHoomFurnitureByData(const OneKeyData& p_row) { return OneKeyPiece(HoomSite(), p_row); }

// ---- Taking off

void UtilScene::ClearList(std::vector<Ref<Node>>& list, bool home, bool to_backpack, bool keep_bar,
                          bool bars_only) {
  // i moves on only past entries that stay; erase draws the next entry into place i. Of [A, B, C]
  // with A removed, i stays 0 and meets B.
  for (size_t i = 0; i < list.size();) {
    Node* node = list[i].TryGet();
    GISceneItemParent* piece = node ? getSceneNodeScript(node) : nullptr;
    if (!piece) {
      ++i;  // a gone entry stays
      continue;
    }
    int type = piece->row ? piece->row->type : 0;
    bool surface = type == static_cast<int>(FurnitureBaseType::wall) ||
                   type == static_cast<int>(FurnitureBaseType::floor);
    bool bar = type == static_cast<int>(FurnitureBaseType::bar);
    // The pool names nodes by template, so the lines name the piece by its record.
    const std::string& name = piece->furnitureData ? piece->furnitureData->name : node->name();
    if (to_backpack && !bars_only) LogDebug("{} type=> {}", name, SceneTypeName(type));
    // What stays: wall and floor pieces of the hall when emptying to the backpack, the counter
    // under keep_bar, and everything but the counter under bars_only.
    if ((to_backpack && !home && surface) || (keep_bar && bar) || (bars_only && !bar)) {
      ++i;
      continue;
    }
    if (to_backpack) {
      LogDebug("{} 拥有", name);
      if (bars_only) {
        LogDebug("删除了吧台 {}", name);
      } else {
        LogDebug("删除了 {}", name);
      }
    }
    // Holds the shared record beyond the removal, after which the piece belongs to the pool and
    // may be bound to another.
    FurnitureRef record = piece->furnitureData;
    if (home) {
      piece->RemoveFromHoom();
    } else {
      piece->RemoveFromScene();
    }
    if (to_backpack && record) Furniture().AddFurnitureToCached(record);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void UtilScene::ClearAllItems() { ClearList(Constant::AllItems, false, false, false, false); }
void UtilScene::ClearHoomAllItems() { ClearList(Constant::HoomAllItems, true, false, false, false); }
void UtilScene::ClearAllItems2() {
  LogDebug("Constant.AllItems.Count=>{}", Constant::AllItems.size());
  ClearList(Constant::AllItems, false, true, false, false);
}
void UtilScene::ClearAllItems3() {
  LogDebug("Constant.AllItems.Count=>{}", Constant::AllItems.size());
  ClearList(Constant::AllItems, false, true, true, false);
}
void UtilScene::ClearHoomAllItems2() {
  LogDebug("Constant.HoomAllItems.Count=>{}", Constant::HoomAllItems.size());
  ClearList(Constant::HoomAllItems, true, true, false, false);
}
void UtilScene::ClearBar() { ClearList(Constant::AllItems, false, true, false, true); }

// ---- The sign

void UtilScene::UpdateADPanel(const std::shared_ptr<const FurnitureDataEntity>& p_row) {
  // Remembered before the sign is looked up, so a later UpdateHousePanel can show it once a
  // restaurant map stands.
  last_bar_data = p_row;
  UpdateHousePanel();
}

void UtilScene::UpdateHousePanel() {
  if (!last_bar_data) return;
  SpriteRenderer* sign = Hall(&HallMapSurfaces::WallHang);
  if (!sign) return;
  sign->sprite = UIMgr::GetSprite2(std::string(kFurniturePictures) + last_bar_data->img_path + "_2",
                                   last_bar_data->ratio);
}

GISceneItemParent* UtilScene::setSceneNodeScript(Node& node) {
  // A pooled object may already have the component; adding a second would leave two pieces on one
  // object.
  if (auto* piece = node.Get<scene_item_parent>()) return piece;
  return node.Add<scene_item_parent>();
}

GISceneItemParent* UtilScene::getSceneNodeScript(Node* node) {
  if (!node) return nullptr;
  if (auto* piece = node->Get<scene_item_parent>()) return piece;
  LogError("场景脚本绑定错误，请修改----!! {}", node->name());
  return nullptr;
}

// ---- Depth order

glm::vec2 UtilScene::getGridBottomPoint(glm::vec2 size, glm::vec2 curPoint) {
  // Adds half the footprint away from zero, so it works for left wall columns too: size (2, 1) at
  // (3, 4) gives (4, 4.5), and at (-3, 0) gives (-4, 0.5).
  auto s = [](float v) { return v < 0 ? -1.0f : 1.0f; };
  return {curPoint.x + 0.5f * size.x * s(curPoint.x), curPoint.y + 0.5f * size.y * s(curPoint.y)};
}

float UtilScene::getSortVal2(const Node& a, const Node& b) {
  // Negative when a stands higher on the screen than b.
  return b.WorldPosition().y - a.WorldPosition().y;
}

float UtilScene::getSortVal(const GISceneItemParent& a, const GISceneItemParent& b) {
  auto bottom = [](const GISceneItemParent& p) { return getGridBottomPoint(p.itemSize, p.curGridPoint); };
  // A piece counts as long when one side is at least 2.5 times the other: 3 x 1 does, 2 x 1 does
  // not.
  auto wide = [](const GISceneItemParent& p) { return p.itemSize.x / p.itemSize.y >= 2.5f; };
  auto tall = [](const GISceneItemParent& p) { return p.itemSize.y / p.itemSize.x >= 2.5f; };
  auto gap_ok = [](float g) {
    float m = std::abs(g);
    return m == 2 || m == 3 || m == 4;
  };
  glm::vec2 ab = bottom(a), bb = bottom(b);
  float dx = a.curGridPoint.x - b.curGridPoint.x, dy = a.curGridPoint.y - b.curGridPoint.y;
  // Two wide pieces 2 to 4 columns apart compare by row, with the column gap taken out. For 3 x 1
  // pieces at (2, 5) and (5, 4) the bottoms sum to 9 and 11 and dx is -3, so |9 + 3| - 11 = 1 and
  // a is in front; the plain sums would give -2.
  if (wide(a) && wide(b) && gap_ok(dx)) return std::abs(ab.x + ab.y - dx) - std::abs(bb.x + bb.y);
  // The same for two tall pieces, with the row gap taken out on b's side: 1 x 3 at (5, 2) and (4,
  // 5) give 9 - |11 - 3| = 1.
  if (tall(a) && tall(b) && gap_ok(dy)) return std::abs(ab.x + ab.y) - std::abs(bb.x + bb.y + dy);
  // Otherwise the smaller sum lies further back: 1 x 1 at (2, 3) and (4, 4) give 6 - 9 = -3, a
  // behind b.
  return std::abs(ab.x + ab.y) - std::abs(bb.x + bb.y);
}

namespace {

// An insertion sort: the comparison truncates, so it is no strict order, and a plain insertion sort stays
// well defined whatever it answers. Layers hold a few dozen pieces.
template <typename T, typename Before>
void InsertionSort(std::vector<T>& items, Before&& before) {
  for (size_t i = 1; i < items.size(); ++i) {
    T moving = items[i];
    size_t j = i;
    // Stops at the first neighbour it need not pass, so items that compare equal keep their order.
    while (j > 0 && before(moving, items[j - 1])) {
      items[j] = items[j - 1];
      --j;
    }
    items[j] = moving;
  }
}

SceneRenderer* FirstRenderer(Node& node) {
  if (auto* own = node.Get<SceneRenderer>()) return own;
  return node.GetInChildren<SceneRenderer>();
}

}  // namespace

void UtilScene::orderSceneItemNodeChildren(Node* node) {
  if (!node) return;
  std::vector<scene_item_parent*> pieces = node->GetAllInChildren<scene_item_parent>();
  InsertionSort(pieces, [](scene_item_parent* a, scene_item_parent* b) {
    // The cast drops fractions: -0.5 becomes 0, and two pieces less than 1 apart are left in their
    // present order.
    return static_cast<int>(getSortVal(*a, *b)) < 0;
  });
  for (size_t i = 0; i < pieces.size(); ++i) {
    if (SpriteRenderer* sprite = pieces[i]->VisibleSprite()) {
      // testOrder gives guests the order just above or below a piece's, so kOrderStep has to keep
      // such places between two pieces.
      sprite->sorting_order = kItemOrderBase + kOrderStep * static_cast<int>(i);
    }
  }
}

// Call it after orderSceneItemNodeChildren, as testOrder reads the order the pieces have by then.
// Guests higher on the screen come first and so are drawn behind.
void UtilScene::orderGuest(Node* node) {
  if (!node) return;
  std::vector<Component*> guests;
  for (Component* c : node->GetAllInChildren<Component>()) {
    if (dynamic_cast<SortableGuest*>(c)) guests.push_back(c);
  }
  InsertionSort(guests, [](Component* a, Component* b) {
    return a->node().WorldPosition().y > b->node().WorldPosition().y;
  });
  for (size_t i = 0; i < guests.size(); ++i) {
    SceneRenderer* renderer = FirstRenderer(guests[i]->node());
    if (!renderer) continue;
    if (dynamic_cast<SortableGuest*>(guests[i])->AtBar()) {
      renderer->sorting_order = kBarGuestOrder;
      continue;
    }
    // A provisional order by height, which testOrder replaces when a piece is near.
    renderer->sorting_order = kGuestOrderBase + kOrderStep * static_cast<int>(i);
    testOrder(guests[i]->node(), *renderer);
  }
}

// Looks for the piece nearest in height, x not considered, and puts the guest just before or
// behind it. With no piece less than 2 units away the order set by orderGuest stays.
void UtilScene::testOrder(Node& guest, SceneRenderer& renderer) {
  Node* layer = Constant::ItemParent.TryGet();
  if (!layer) return;
  float best = 99;
  float gy = guest.WorldPosition().y;
  for (scene_item_parent* piece : layer->GetAllInChildren<scene_item_parent>()) {
    float py = piece->node().WorldPosition().y;
    float d = std::abs(py - gy);
    if (d < 2 && d < best) {
      SpriteRenderer* sprite = piece->VisibleSprite();
      int order = sprite ? sprite->sorting_order : 0;
      // With the guest at 1.0, a piece at 0.8 lies above 0.5 and the guest is drawn over it, order
      // 40 becoming 41; a piece at 0.3 gives 39.
      renderer.sorting_order = py > gy - 0.5f ? order + 1 : order - 1;
      best = d;
    }
  }
}

}  // namespace ss
