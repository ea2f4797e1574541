/*
 * Answers the room's questions about its floor, all of them on the one shared InGridManager.
 * CreatePath replays two cell clicks on the grid and copies the raised route into the room's own
 * lists, while GetTarget draws cells against bottomObstacleList. Both throw when no grid manager
 * stands, whereas Reset then returns without touching the list.
 */
#include "legacy/prototype/indoor.h"

#include <algorithm>
#include "legacy/path/grid_path.h"
#include "platform/core/clock.h"
#include "platform/core/error.h"

namespace ss {
namespace {

InGridManager& IndoorGridOf() {
  if (!InGridManager::Instance) throw MissingError("grid manager", InGridManager::kTypeName);
  return *InGridManager::Instance;
}

}  // namespace

std::pair<std::vector<glm::vec3>*, std::vector<Ref<Node>>*> Indoor::CreatePath(Node& start, Node& end) {
  paths.clear();
  pathsObj.clear();
  InGridManager& grid = IndoorGridOf();
  // The grid keeps its selection and route between calls; both are emptied so that the two clicks
  // count as a fresh start and end.
  grid.selectGrid = Ref<Node>();
  grid.astarPaths.clear();
  grid.OnClickGrid(start);
  grid.OnClickGrid(end);
  AppendLiftedPath(grid, kPathLift, paths, pathsObj);
  return {&paths, &pathsObj};
}

Node* Indoor::GetTarget() {
  InGridManager& grid = IndoorGridOf();
  auto blocked = [this](const Node* cell) {
    return std::any_of(bottomObstacleList.begin(), bottomObstacleList.end(),
                       [cell](const Ref<Node>& entry) { return entry.TryGet() == cell; });
  };
  // Drawing on with every cell blocked would never end: then there is no target.
  bool any_free = false;
  for (int x = 0; x < kDrawRange && !any_free; ++x) {
    for (int y = 0; y < kDrawRange && !any_free; ++y) any_free = !blocked(grid.GetGridArray(x, y));
  }
  if (!any_free) {
    target = Ref<Node>();
    return nullptr;
  }
  // At least one of the 256 cells is free here, so drawing again ends: with 64 free cells it takes
  // four draws on average. The target is overwritten at each draw and ends as the returned cell.
  for (;;) {
    int x = Random::Range(0, kDrawRange), y = Random::Range(0, kDrawRange);
    Node* cell = grid.GetGridArray(x, y);
    target = cell ? cell->ref() : Ref<Node>();
    if (!blocked(cell)) return cell;
  }
}

void Indoor::SetIndoorFloorObstacle(int x, int y, int size_x, int size_y, bool) {
  ToggleFootprint(bottomStairDic, InGridManager::Instance, x, y, size_x, size_y);
}

void Indoor::Reset() {
  if (!InGridManager::Instance) return;
  InGridManager::Instance->ClearFun();
  bottomObstacleList.clear();
}

}  // namespace ss
