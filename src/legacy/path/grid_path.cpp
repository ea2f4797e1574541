/*
 * Keeps a floor's cells in a row-by-column array and finds walks between two of them. A cell
 * registers itself through Init; a path request then comes as two OnClickGrid calls, the second of
 * which builds a fresh MoveMap, runs the copy's one shared RoutingT over it and appends the route
 * to the manager's path lists. The manager must exist and have its size before its cells are
 * initialised, since both Init and the search reach it through the static Instance. A search
 * writes its scores and directions on the cells themselves, over those of the search before.
 */
#include "legacy/path/grid_path.h"

#include <algorithm>
#include <cstdlib>

#include "platform/core/error.h"

namespace ss {

// X is the row and Y the column. Without a manager, or with a position outside its size, this
// throws after x and y have been written.
template <class Copy>
void GridCellT<Copy>::Init(int X, int Y) {
  x = X;
  y = Y;
  GridManagerT<Copy>* manager = GridManagerT<Copy>::Instance;
  if (!manager) throw MissingError("grid manager", Copy::kManager);
  manager->SetGridArray(this->node(), X, Y);
}

// ---- Search

template <class Copy>
bool RoutingT<Copy>::Contains(const std::vector<RoutingObject*>& list, const RoutingObject* node) const {
  return std::find(list.begin(), list.end(), node) != list.end();
}

// Manhattan distance: from (2,3) to (5,1) it is 3 + 2 = 5. A null on either side counts as 0.
template <class Copy>
int RoutingT<Copy>::GetDistance(const RoutingObject* a, const RoutingObject* b) const {
  if (!a || !b) {
    if constexpr (Copy::kLogsMissingCell) {
      if (!a) {
        LogError("start为空");
      } else {
        LogError("end为空");
      }
    }
    return 0;
  }
  return std::abs(a->x - b->x) + std::abs(a->y - b->y);
}

// The lists are emptied first because the instance is shared by all searches of this copy. True
// means a route with at least one cell, so a start that is also the end gives false: the route
// leaves out the start and nothing remains.
template <class Copy>
bool RoutingT<Copy>::IsRouting(RoutingObject& start, RoutingObject& end, const MoveMap<Copy>& mapArray) {
  open.clear();
  closed.clear();
  route.clear();
  map = mapArray;
  Explore(start, end);
  return !route.empty();
}

// Each turn closes one cell, opens its free neighbours and moves to the best open one. A cell
// already in either list is passed over, so its direction is written once per search and
// ReturnRoute can trust it. The loop ends at the goal or when open runs out, and then route stays
// empty.
template <class Copy>
void RoutingT<Copy>::Explore(RoutingObject& start, RoutingObject& end) {
  const GridManagerT<Copy>* grid = GridManagerT<Copy>::Instance;
  if (!grid) throw MissingError("grid manager", Copy::kManager);
  const int columns = grid->mapColumnCount, rows = grid->mapRowCount;
  RoutingObject* center = &start;
  for (;;) {
    closed.push_back(center);
    if (auto it = std::find(open.begin(), open.end(), center); it != open.end()) open.erase(it);
    if (center == &end) {
      ReturnRoute(end, start);
      return;
    }
    struct Step {
      int dx, dy;
      Direction direction;
      bool inside;
    };
    // Up and down change y, the column; left and right change x, the row. Hence y is held against
    // columns and x against rows.
    const Step steps[] = {
        {0, -1, Direction::up, center->y - 1 >= 0},
        {0, 1, Direction::down, center->y + 1 < columns},
        {-1, 0, Direction::left, center->x - 1 >= 0},
        {1, 0, Direction::right, center->x + 1 < rows},
    };
    for (const Step& step : steps) {
      if (!step.inside) continue;
      RoutingObject* next = map.at(center->x + step.dx).at(center->y + step.dy);
      if (!next || Contains(closed, next) || Contains(open, next)) continue;
      // A blocked cell is closed without being entered, and this holds for the goal too: a blocked
      // end is never reached. The start is not tested.
      if (!next->isCanMove) {
        closed.push_back(next);
        continue;
      }
      next->direction = step.direction;
      next->moveDistance = GetDistance(next, center);
      next->targetDistance = GetDistance(next, &end);
      next->moveSum = next->moveDistance + next->targetDistance;
      open.push_back(next);
    }
    if (open.empty()) {
      LogInfo("没有找到目标点");
      return;
    }
    // The lowest score wins; among equal scores the cell opened first.
    center = open.front();
    for (RoutingObject* candidate : open) {
      if (candidate->moveSum < center->moveSum) center = candidate;
    }
  }
}

// Walks back from the end by undoing each cell's direction. A cell at (2,3) opened with up was
// reached from (2,4), so y grows by one.
template <class Copy>
void RoutingT<Copy>::ReturnRoute(RoutingObject& end, RoutingObject& start) {
  std::vector<RoutingObject*> collected;
  for (RoutingObject* cell = &end;;) {
    collected.push_back(cell);
    if (cell == &start) break;
    int px = cell->x, py = cell->y;
    switch (cell->direction) {
      case Direction::up:
        ++py;
        break;
      case Direction::down:
        --py;
        break;
      case Direction::left:
        ++px;
        break;
      case Direction::right:
        --px;
        break;
    }
    cell = map.at(px).at(py);
  }
  // The start was collected last, so reversing from rbegin() + 1 drops it: {C, B, A} with start A
  // becomes {B, C}.
  route.assign(collected.rbegin() + 1, collected.rend());
}

// ---- Grid manager

template <class Copy>
void GridManagerT<Copy>::OnCreate() {
  Instance = this;
  SetSize(mapRowCount, mapColumnCount);
}

// A manager created later may already hold Instance, and it must keep it.
template <class Copy>
void GridManagerT<Copy>::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

template <class Copy>
void GridManagerT<Copy>::SetSize(int rows, int columns) {
  mapRowCount = rows;
  mapColumnCount = columns;
  GridArray.assign(static_cast<size_t>(rows * columns), Ref<Node>());
}

template <class Copy>
void GridManagerT<Copy>::SetGridArray(Node& go, int x, int y) {
  if (x < 0 || y < 0 || x >= mapRowCount || y >= mapColumnCount) {
    throw MissingError("grid cell", std::to_string(x) + "," + std::to_string(y));
  }
  // Row by row: with 9 columns, cell (2,3) lies at 2 * 9 + 3 = 21.
  GridArray[static_cast<size_t>(x * mapColumnCount + y)] = go.ref();
}

template <class Copy>
Node* GridManagerT<Copy>::GetGridArray(int x, int y) const {
  if (x < 0 || y < 0 || x >= mapRowCount || y >= mapColumnCount) {
    throw MissingError("grid cell", std::to_string(x) + "," + std::to_string(y));
  }
  return GridArray[static_cast<size_t>(x * mapColumnCount + y)].TryGet();
}

template <class Copy>
bool GridManagerT<Copy>::IsBlocked(const Node* cell) const {
  return std::any_of(OccupyGridList.begin(), OccupyGridList.end(),
                     [cell](const Ref<Node>& blocked) { return blocked.TryGet() == cell; });
}

// Rebuilt for each request, so cells toggled since the last search count. A slot with no live cell
// stays null, which the search passes by.
template <class Copy>
MoveMap<Copy> GridManagerT<Copy>::GetMoveMap() {
  MoveMap<Copy> result(static_cast<size_t>(mapRowCount),
                       std::vector<RoutingObject*>(static_cast<size_t>(mapColumnCount), nullptr));
  for (int x = 0; x < mapRowCount; ++x) {
    for (int y = 0; y < mapColumnCount; ++y) {
      Node* cell = GetGridArray(x, y);
      auto* node = cell ? cell->Get<GridCellT<Copy>>() : nullptr;
      if (!node) continue;
      node->isCanMove = !IsBlocked(cell);
      result[x][y] = node;
    }
  }
  return result;
}

// selectGrid tells the two calls apart, and the second clears it whether or not a route was found.
// On failure both path lists are emptied, which callers read as no way through.
template <class Copy>
void GridManagerT<Copy>::OnClickGrid(Node& selectObj) {
  Node* selected = selectGrid.TryGet();
  if (!selected) {
    selectGrid = selectObj.ref();
    astarPaths = {selectObj.WorldPosition()};
    astarPathsObj = {selectObj.ref()};
    return;
  }
  MoveMap<Copy> moves = GetMoveMap();
  auto* from = selected->Get<GridCellT<Copy>>();
  auto* to = selectObj.Get<GridCellT<Copy>>();
  if (!from || !to) throw MissingError("grid cell component", from ? selectObj.name() : selected->name());
  RoutingT<Copy>& search = RoutingT<Copy>::Instance();
  if (search.IsRouting(*from, *to, moves)) {
    LogDebug("判断可以通过");
    MoveGrid(search.GetRoute());
  } else {
    LogError("不能移动到当前位置...");
    astarPaths.clear();
    astarPathsObj.clear();
  }
  selectGrid = Ref<Node>();
}

// Adds to both lists together, since AppendLiftedPath reads them by one index. The start is
// already in them from the first call.
template <class Copy>
void GridManagerT<Copy>::MoveGrid(const std::vector<RoutingObject*>& routeList) {
  for (const RoutingObject* step : routeList) {
    Node* cell = GetGridArray(step->x, step->y);
    glm::vec3 at = cell->WorldPosition();
    astarPaths.push_back({at.x, at.y, 0});
    astarPathsObj.push_back(cell->ref());
  }
}

template <class Copy>
void GridManagerT<Copy>::AddOccupyGridList(Node& go) {
  LogDebug("加入或移除障碍物");
  auto same = [&go](const Ref<Node>& entry) { return entry.TryGet() == &go; };
  SpriteRenderer* sprite = go.Get<SpriteRenderer>();
  if (auto it = std::find_if(OccupyGridList.begin(), OccupyGridList.end(), same);
      it != OccupyGridList.end()) {
    if (sprite) sprite->color = kFree;
    OccupyGridList.erase(it);
    if (mirrored) std::erase_if(*mirrored, same);
    return;
  }
  if (mirrored) mirrored->push_back(go.ref());
  if (sprite) sprite->color = kBlocked;
  OccupyGridList.push_back(go.ref());
}

template <class Copy>
void GridManagerT<Copy>::ClearFun() {
  LogDebug("清空所有格子的状态...");
  selectGrid = Ref<Node>();
  OccupyGridList.clear();
  for (const Ref<Node>& cell : GridArray) {
    if (Node* live = cell.TryGet()) {
      if (auto* sprite = live->Get<SpriteRenderer>()) sprite->color = kFree;
    }
  }
}

// The member bodies are visible only here and the header declares these instantiations extern, so
// a further copy needs its own three lines in both places to link.
template class GridCellT<Floor1Grid>;
template class GridCellT<Floor2Grid>;
template class GridCellT<IndoorGrid>;
template class GridManagerT<Floor1Grid>;
template class GridManagerT<Floor2Grid>;
template class GridManagerT<IndoorGrid>;
template class RoutingT<Floor1Grid>;
template class RoutingT<Floor2Grid>;
template class RoutingT<IndoorGrid>;

}  // namespace ss
