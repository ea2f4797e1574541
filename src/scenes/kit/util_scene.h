// The scene kit: the isometric edit grids of the hall and the home (cells, their scene positions, which
// cells take furniture and which are taken), the placing of furniture from the layouts, and the depth order
// of furniture and guests. Its state is shared by the restaurant and the home: the map controllers build
// their grids when their map is made and clear them when it goes.
//
// Cells are pairs of integers. On a floor x and y run along the two isometric axes (x down to the right,
// y down to the left); on a wall x runs along the walls (x < 0 the left-hand wall, x >= 0 the right-hand
// one) and y down from the top row. A cell's key is "x,y".
#pragma once

#include <tsl/ordered_map.h>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <memory>
#include <string>
#include <vector>

#include "scenes/kit/map_surfaces.h"
#include "state/constant.h"
#include "state/records/furniture_data.h"
#include "state/records/furniture_data_entity.h"

namespace ss {

class GISceneItemParent;
class GridCell;
class Node;
struct OneKeyData;
struct Sprite;

// One entry of a position lookup: a cell's local position (floored to three decimals) and the cell.
struct GGridData {
  glm::vec3 wps{0};
  glm::vec2 point{0};
};

// Whether a piece fits on a floor, and by how much it reaches past the far edges when not.
struct BottomGridOutBorder {
  bool res = true;
  glm::vec2 offset{0, 0};
};

class UtilScene {
 public:
  using CellTable = tsl::ordered_map<std::string, int>;
  using Lookup = tsl::ordered_map<std::string, GGridData>;
  using Markers = tsl::ordered_map<std::string, Ref<GridCell>>;

  // The restaurant's edit area: five rectangles of the hall floor (x0, x1, y0, y1, inclusive).
  struct CellRect {
    int x0, x1, y0, y1;
  };
  static constexpr CellRect kHallFloorArea[] = {
      {0, 13, 0, 21}, {25, 37, 17, 28}, {38, 49, 21, 28}, {48, 49, 17, 21}, {21, 24, 26, 28}};
  static constexpr int kHallWallLeftEditable = 18;  // left-wall columns -1..-18 take furniture
  static constexpr int kStreetColumns = 88, kStreetRows = 6;
  static constexpr int kHoomFloorLast = 18;  // home floor cells 0..18 each way
  static constexpr int kHoomWallLast = 17;   // home right wall 0..17, left wall -1..-18
  // Where a new piece is dropped before the player moves it.
  static constexpr glm::vec2 kHallDropCell{28, 30};
  static constexpr glm::vec2 kHallPendantDropCell{-24, 1};
  static constexpr glm::vec2 kHoomDropCell{18, 18};
  static constexpr glm::vec2 kHoomPendantDropCell{-20, 1};
  static constexpr float kCameraZ = -31;

  // Depth orders: furniture from 203 in steps of 3, guests from 303, bar guests 500, a picked piece 1999.
  static constexpr int kItemOrderBase = 203;
  static constexpr int kGuestOrderBase = 303;
  static constexpr int kOrderStep = 3;
  static constexpr int kBarGuestOrder = 500;
  static constexpr int kPickedOrder = 1999;

  static constexpr std::string_view kFurniturePictures = "UI/UIRes/_fruniture/";

  // ---- Grids (floor steps per cell, wall steps)
  static constexpr float gridIntervalX = 0.405f, gridOffsetX = 0.405f;
  static constexpr float gridIntervalY = 0.22f, gridOffsetY = 0.22f;
  static constexpr float wallGridIntervalX = 0.401f, wallGridIntervalY = 0.215f;
  static constexpr float hoomGridOffsetX = 0.39875f, hoomGridOffsetY = 0.22405f;

  static inline Lookup gridData, gridWallData, hoomGridData, hoomGridWallData;
  static inline CellTable grids, wallGrids, grids_fill, wallGrids_fill;
  static inline CellTable room_grid, room_wallGrids, room_grids_fill, room_wallGrids_fill;
  static inline Markers grid_obj_dic, gridw_obj_dic, room_grid_obj_dic, room_gridw_obj_dic;
  // The street grid and the second hall floor grid, which no map builds.
  static inline CellTable streetGrids, grids2;

  // The maps being furnished; set by their controllers while their map stands, else null.
  static inline HallMapSurfaces* hall_map = nullptr;
  static inline HoomMapSurfaces* hoom_map = nullptr;

  // The last floor, wall and sign the editor put up, kept for the whole run.
  static inline std::shared_ptr<Sprite> last_first_floor_sp, last_second_floor_sp, last_wall_sp;
  static inline std::shared_ptr<Sprite> last_hoom_floor_sp, last_hoom_wall_sp;
  static inline std::shared_ptr<const FurnitureDataEntity> last_bar_data;

  static std::string Key(int x, int y);

  // ---- Cell -> local position under the grid's parent (z 0).
  static glm::vec3 getBottomGridPos(float x, float y);
  static glm::vec3 getWallGridPos(float x, float y);
  static glm::vec3 getHoomBottomGridPos(float x, float y);
  static glm::vec3 getHoomWallGridPos(float x, float y);

  // ---- Building the grids (the map controllers, in this order).
  static void initGridsData(float leftDown, float rightDown);
  static void initGridsWallData(float left, float right);
  static void initBottomGrids();
  static void initWallGrids();
  static void initHoomGridsData(float leftDown, float rightDown);
  static void initHoomGridsWallData(float left, float right);
  static void initHoomBottomGrids();
  static void initHoomWallGrids();
  // One white marker per cell of the table under the parent, registered by key (the registry emptied first).
  static void genBottomGrids(const CellTable& table, Node* p_trans);
  static void genWallGrids(const CellTable& table, Node* p_trans);
  static void genHoomBottomGrids(const CellTable& table, Node* p_trans);
  static void genHoomWallGrids(const CellTable& table, Node* p_trans);
  // The street grid: 88 x 6 cells, a white marker each under the street node, placed as the hall floor's,
  // unnamed and unregistered. The second hall floor grid: 15 x 23 cells under its own parent, whose markers
  // take over the hall floor's registry. No map builds either.
  static void initStreetGrids();
  static void genStreetGrids(const CellTable& table);
  static void initBottomGrids2();
  // Empties the hall's edit areas and every occupied table; no caller.
  static void ClearGrid();
  // Turns red the hall floor markers of edit-area cells marked occupied; no caller.
  static void UpdateGridsColor();
  // What a controller empties when its map goes.
  static void ClearHallGrids();
  static void ClearHoomGrids();

  // ---- Edit-area tests (the cell is truncated towards zero).
  static bool InEditArea(glm::vec2 pos);
  static bool WallInEditArea(glm::vec2 pos);
  static bool WallInHoomEditArea(glm::vec2 pos);
  static bool InHoomEditArea(glm::vec2 pos);
  static BottomGridOutBorder isBottomGridOutBorder(int realX, int realY, glm::vec2 itemSize);
  static BottomGridOutBorder isHoomBottomGridOutBorder(int realX, int realY, glm::vec2 itemSize);

  // ---- Occupancy: whether the w x h cells from the start cell are free, and marking them. A fill marks
  // only the free cells of the footprint and gives back their keys: the piece that asked frees those and no
  // others, so a piece never frees another's cells or the never-placeable ones. The hall's drop cell is
  // never marked (a new piece waits there unconfirmed); the home's lies in the edit area and is.
  static bool PosIsNotFilled(glm::vec2 itemSize, glm::vec2 startPoint);
  static bool WallPosIsNotFilled(glm::vec2 itemSize, glm::vec2 startPoint);
  static bool HoomPosIsNotFilled(glm::vec2 itemSize, glm::vec2 startPoint);
  static bool HoomWallPosIsNotFilled(glm::vec2 itemSize, glm::vec2 startPoint);
  static std::vector<std::string> FillPos(glm::vec2 itemSize, glm::vec2 startPoint);
  static std::vector<std::string> WallFillPos(glm::vec2 itemSize, glm::vec2 startPoint);
  static std::vector<std::string> HoomFillPos(glm::vec2 itemSize, glm::vec2 startPoint);
  static std::vector<std::string> HoomWallFillPos(glm::vec2 itemSize, glm::vec2 startPoint);

  // ---- Rebuilding rooms from their layouts.
  static void viewRoomBySavedData();
  static void editRoomCachedData();
  static void viewHoomBySavedData();
  static void editHoomCachedData();
  static void initHallRoom() { viewRoomBySavedData(); }
  // Counts the pieces of the table marked for placing whose suit has suit_num pieces, and says so; it
  // places nothing.
  static void initRoomBySuitId(const std::string& suit_num);

  // ---- Placing one piece: its node, or null for wall paper, floors and refused pieces.
  static Node* InitFurnitureByData(const FurnitureRef& p_row, bool isInit);
  static Node* InitHoomFurnitureByData(const FurnitureRef& p_row, bool isInit);
  static Node* OneKeyFurnitureByData(const OneKeyData& p_row);
  static Node* OneKeyHoomFurnitureByData(const OneKeyData& p_row);

  // ---- Taking pieces off.
  static void ClearAllItems();       // the hall's pieces leave the scene; layouts untouched
  static void ClearHoomAllItems();   // the same in the home
  static void ClearAllItems2();      // every hall piece but wall paper and floors into the edit backpack
  static void ClearAllItems3();      // the same, keeping the bar counter
  static void ClearHoomAllItems2();  // every home piece into the edit backpack
  static void ClearBar();            // the hall's bar counters into the edit backpack

  // ---- The bar's sign.
  static void UpdateADPanel(const std::shared_ptr<const FurnitureDataEntity>& p_row);
  static void UpdateHousePanel();

  static GISceneItemParent* setSceneNodeScript(Node& node);
  static GISceneItemParent* getSceneNodeScript(Node* node);

  // ---- Depth order.
  static void orderSceneItemNodeChildren(Node* node);
  static void orderHoomItemNodeChildren(Node* node) { orderSceneItemNodeChildren(node); }
  static float getSortVal(const GISceneItemParent& a, const GISceneItemParent& b);
  // The corner a piece of this size stands on, half its size out from its cell, away from the middle on
  // a negative axis.
  static glm::vec2 getGridBottomPoint(glm::vec2 size, glm::vec2 curPoint);
  static float getSortVal2(const Node& a, const Node& b);  // b's height over a's
  // A piece keeps its size for each face itself.
  static glm::vec2 getItemSize(glm::vec2 size, Constant::GCurFace) { return size; }
  static void orderGuest(Node* node);
  static void testOrder(Node& guest, class SceneRenderer& renderer);

  // The layer of a scene item type in the hall and in the home.
  static Node* getParentByType(Constant::GSceneItemType type);
  static Node* getHoomFurnitureParentByType(Constant::GSceneItemType type);

 private:
  struct Site;
  static const Site& HallSite();
  static const Site& HoomSite();
  static Node* PlacePiece(const Site& site, const FurnitureRef& p_row, bool isInit);
  static Node* OneKeyPiece(const Site& site, const OneKeyData& p_row);
  static Node* StandPiece(const Site& site, GISceneItemParent& piece, Node& node);
  static void PaintSurface(const Site& site, const FurnitureDataEntity& record);
  static void genGrids(const CellTable& table, Node* parent, Markers& registry, std::string_view template_key,
                       bool wall, bool home);
  static Node* MakePieceNode(const FurnitureRef& piece, const FurnitureDataEntity& record, Node* layer);
  static std::shared_ptr<Sprite> SurfaceSprite(const FurnitureDataEntity& record);
  // Wall paper logs its line; a floor covering logs its own when it has one.
  static void PaintHallSurface(const FurnitureDataEntity& record, std::string_view wall_line,
                               std::string_view floor_line);
  static void PaintHoomSurface(const FurnitureDataEntity& record);
  static void ClearList(std::vector<Ref<Node>>& list, bool home, bool to_backpack, bool keep_bar,
                        bool bars_only);
};

}  // namespace ss
