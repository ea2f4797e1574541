// The grid path finder of the prototype maps: a floor of hand-laid cells, the cells that are blocked, and a
// greedy best-first search between two cells. Three grids can stand at once (the shop's first and second
// floors and the indoor room); each is a copy of the same classes with its own static instances, named
// as the maps know them (Grid/GridManager/Routing, Grid1/GridManager1/Routing1, InGrid/InGridManager/
// InRouting).
//
// The search scores a cell by 1 + its Manhattan distance to the goal and never by the way walked, so a
// route found can be longer than the shortest one. That is how the prototype guests walk; it is kept.
#pragma once

#include <glm/vec3.hpp>

#include <exception>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/error.h"
#include "platform/core/log.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/node.h"

namespace ss {

enum class Direction { up = 0, down = 1, left = 2, right = 3 };

// What differs between the three copies.
struct Floor1Grid {
  static constexpr std::string_view kCell = "Grid";
  static constexpr std::string_view kManager = "GridManager";
  static constexpr bool kLogsMissingCell = true;
};
struct Floor2Grid {
  static constexpr std::string_view kCell = "Grid1";
  static constexpr std::string_view kManager = "GridManager1";
  static constexpr bool kLogsMissingCell = false;
};
struct IndoorGrid {
  static constexpr std::string_view kCell = "InGrid";
  static constexpr std::string_view kManager = "InGridManager";
  static constexpr bool kLogsMissingCell = false;
};

// The search node: the fields a search writes on the cells it opens.
struct RoutingObject {
  int x = 0, y = 0;
  int targetDistance = 0;
  int moveDistance = 0;
  int moveSum = 0;
  bool isCanMove = true;
  Direction direction = Direction::up;
};

template <class Copy>
class GridManagerT;

// A cell of a grid: a scene object with a sprite and this component.
template <class Copy>
class GridCellT final : public Component::Copyable<GridCellT<Copy>>, public RoutingObject {
 public:
  static constexpr std::string_view kTypeName = Copy::kCell;
  // Keeps the coordinates and registers the cell's object in the grid manager's array.
  void Init(int X, int Y);
};

template <class Copy>
using MoveMap = std::vector<std::vector<RoutingObject*>>;  // [row][column]

// The search of one copy, made on first use and kept for the run.
template <class Copy>
class RoutingT {
 public:
  static RoutingT& Instance() {
    static RoutingT instance;
    return instance;
  }
  // Searches from start to end over the map; true when a route was found.
  bool IsRouting(RoutingObject& start, RoutingObject& end, const MoveMap<Copy>& map);
  // The cells after the start up to and including the end.
  const std::vector<RoutingObject*>& GetRoute() const { return route; }

 private:
  void Explore(RoutingObject& start, RoutingObject& end);
  void ReturnRoute(RoutingObject& end, RoutingObject& start);
  int GetDistance(const RoutingObject* a, const RoutingObject* b) const;
  bool Contains(const std::vector<RoutingObject*>& list, const RoutingObject* node) const;

  MoveMap<Copy> map;
  std::vector<RoutingObject*> open, closed, route;
};

// One grid: its cells, the blocked ones and the last path.
template <class Copy>
class GridManagerT final : public Component::Copyable<GridManagerT<Copy>> {
 public:
  static constexpr std::string_view kTypeName = Copy::kManager;
  static constexpr Color kBlocked{0, 0, 0, 1};
  static constexpr Color kFree{1, 1, 1, 1};

  static inline GridManagerT* Instance = nullptr;  // the one created last

  std::vector<glm::vec3> astarPaths;
  std::vector<Ref<Node>> astarPathsObj;
  int mapColumnCount = 9, mapRowCount = 9;
  std::vector<Ref<Node>> OccupyGridList;
  // The owner map's list of the cells blocked through the toggle (none for the indoor grid). The owner
  // sets it and clears it before it goes.
  std::vector<Ref<Node>>* mirrored = nullptr;
  Ref<Node> selectGrid;

  void OnCreate() override;
  void OnDestroy() override;

  // A new array of rows x columns, for an owner that sets the size before it builds its cells.
  void SetSize(int rows, int columns);
  void SetGridArray(Node& go, int x, int y);
  Node* GetGridArray(int x, int y) const;
  bool IsBlocked(const Node* cell) const;
  MoveMap<Copy> GetMoveMap();
  // The two-call path request: the first call selects a start, the second searches to the cell given.
  void OnClickGrid(Node& selectObj);
  // Toggles a cell's occupancy (blocked black and in the lists, or free white and out of them).
  void AddOccupyGridList(Node& go);
  void ClearFun();

 private:
  void MoveGrid(const std::vector<RoutingObject*>& routeList);
  std::vector<Ref<Node>> GridArray;  // [row * mapColumnCount + column]
};

// A floor's cells by (row, column), as the maps that build them keep them.
using CellTable = std::map<std::pair<int, int>, Ref<Node>>;

// Appends the grid's last path to a walk: each point raised by `lift` in y and put at z 0, with its cell.
template <class Copy>
void AppendLiftedPath(const GridManagerT<Copy>& grid, float lift, std::vector<glm::vec3>& points,
                      std::vector<Ref<Node>>& cells) {
  for (size_t i = 0; i < grid.astarPaths.size(); ++i) {
    const glm::vec3& at = grid.astarPaths[i];
    points.push_back({at.x, at.y + lift, 0});
    cells.push_back(grid.astarPathsObj[i]);
  }
}

// Toggles a footprint's cells (x + j, y - i), j below size_x and i below size_y, through the grid's toggle.
// A cell off the floor (or no grid) ends it with "捕捉异常" and what is missing; the cells toggled before
// stay toggled.
template <class Copy>
void ToggleFootprint(const CellTable& cells, GridManagerT<Copy>* grid, int x, int y, int size_x, int size_y) {
  try {
    if (!grid) throw MissingError("grid manager", Copy::kManager);
    for (int i = 0; i < size_y; ++i) {
      for (int j = 0; j < size_x; ++j) {
        auto it = cells.find({x + j, y - i});
        if (it == cells.end() || !it->second) {
          throw MissingError("floor cell", std::to_string(x + j) + "," + std::to_string(y - i));
        }
        grid->AddOccupyGridList(*it->second);
      }
    }
  } catch (const std::exception& error) {
    LogError("捕捉异常{}", error.what());
  }
}

using Grid = GridCellT<Floor1Grid>;
using Grid1 = GridCellT<Floor2Grid>;
using InGrid = GridCellT<IndoorGrid>;
using GridManager = GridManagerT<Floor1Grid>;
using GridManager1 = GridManagerT<Floor2Grid>;
using InGridManager = GridManagerT<IndoorGrid>;
// One node class serves the three copies: a search node holds nothing of its grid.
using RoutingObject1 = RoutingObject;
using InRoutingObject = RoutingObject;
using Routing = RoutingT<Floor1Grid>;
using Routing1 = RoutingT<Floor2Grid>;
using InRouting = RoutingT<IndoorGrid>;

extern template class GridCellT<Floor1Grid>;
extern template class GridCellT<Floor2Grid>;
extern template class GridCellT<IndoorGrid>;
extern template class GridManagerT<Floor1Grid>;
extern template class GridManagerT<Floor2Grid>;
extern template class GridManagerT<IndoorGrid>;
extern template class RoutingT<Floor1Grid>;
extern template class RoutingT<Floor2Grid>;
extern template class RoutingT<IndoorGrid>;

}  // namespace ss
