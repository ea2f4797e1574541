// The prototype maps' path grids: the greedy search's routes, the two-call request, the occupancy toggle,
// and the indoor room's paths, targets and obstacles; and the older map table.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "framework/support/scene_fixture.h"
#include "legacy/path/grid_path.h"
#include "legacy/prototype/indoor.h"
#include "legacy/prototype/map_model.h"
#include "platform/render/sprite_renderer.h"
#include "support/log_watch.h"

namespace ss::test {
namespace {

using Cells = std::vector<std::pair<int, int>>;

// A grid of rows x columns cells, each a node with a picture, one unit apart.
template <class Copy>
class Floor {
 public:
  // The size goes to the manager before the cells are made. Init tells each cell its own
  // coordinates, which Route later reads back to name the steps.
  Floor(Scene& scene, int rows, int columns) {
    Node& root = scene.CreateNode("grid");
    manager = root.Add<GridManagerT<Copy>>();
    manager->SetSize(rows, columns);
    for (int x = 0; x < rows; ++x) {
      for (int y = 0; y < columns; ++y) {
        Node& cell = scene.CreateNode("x:" + std::to_string(x) + "y:" + std::to_string(y), &root);
        // One unit apart in x and y, all at z 5. The nonzero z lets a test tell a cell's full
        // position from a path point whose z was set to 0.
        cell.SetLocalPosition(glm::vec3(x, y, 5));
        cell.Add<SpriteRenderer>();
        cell.Add<GridCellT<Copy>>()->Init(x, y);
      }
    }
  }
  Node& At(int x, int y) const { return *manager->GetGridArray(x, y); }
  void Block(const Cells& cells) {
    // AddOccupyGridList is a toggle, so a cell listed twice in cells would end up free again.
    for (auto [x, y] : cells) manager->AddOccupyGridList(At(x, y));
  }
  // The route the two-call request leaves in the path lists, after the start.
  Cells Route(std::pair<int, int> from, std::pair<int, int> to) {
    // Emptying the selection makes the next call the first of a pair, whatever an earlier request
    // left behind. Otherwise the start could be taken as a goal.
    manager->selectGrid = Ref<Node>();
    manager->OnClickGrid(At(from.first, from.second));
    manager->OnClickGrid(At(to.first, to.second));
    Cells route;
    // Entry 0 is the start and is skipped. When the search fails the lists are empty, the loop
    // does not run and the route comes back empty.
    for (size_t i = 1; i < manager->astarPathsObj.size(); ++i) {
      auto* cell = manager->astarPathsObj[i]->template Get<GridCellT<Copy>>();
      route.push_back({cell->x, cell->y});
    }
    return route;
  }
  // Points at the component added to the grid's root node. Floor does not own it, so the scene has
  // to outlive any use of it.
  GridManagerT<Copy>* manager;
};

class PathTest : public SceneFixture {};

// One search and its expected result. The route leaves out the start and ends with the goal, as
// Floor::Route returns it.
struct RouteCase {
  const char* name;
  int rows, columns;
  Cells blocked;
  std::pair<int, int> from, to;
  Cells route;
};

TEST_F(PathTest, GreedySearchFindsTheseRoutes) {
  // In the walled case, (2, 3) and (1, 4) are both four cells from the goal (0, 1), and the search
  // takes (2, 3). That commits it to going round by y 0, although (1, 4), (0, 4), (0, 3), (0, 2),
  // (0, 1) is open.
  const RouteCase cases[] = {
      // Equal scores: the cell opened first wins, and "down" (y + 1) opens before "right" (x + 1).
      {"open 3x3", 3, 3, {}, {0, 0}, {2, 2}, {{0, 1}, {0, 2}, {1, 2}, {2, 2}}},
      // Greedy, not shortest: seven steps where five would do.
      {"wall in the way",
       3,
       5,
       {{1, 1}, {1, 2}, {1, 3}},
       {2, 4},
       {0, 1},
       {{2, 3}, {2, 2}, {2, 1}, {2, 0}, {1, 0}, {0, 0}, {0, 1}}},
      {"next cell", 2, 2, {}, {0, 0}, {1, 0}, {{1, 0}}},
  };
  for (const RouteCase& c : cases) {
    Scene scene_of_case;
    // Every case gets a scene of its own, made current before its grid is built. The fixture's
    // scene is made current again at the end of the pass, while the case's scene still exists.
    Scene::SetCurrent(&scene_of_case);
    Floor<Floor1Grid> floor(scene_of_case, c.rows, c.columns);
    floor.Block(c.blocked);
    EXPECT_EQ(floor.Route(c.from, c.to), c.route) << c.name;
    Scene::SetCurrent(&scene);
  }
}

TEST_F(PathTest, NoRouteLogsAndLeavesThePathListsEmpty) {
  Floor<Floor1Grid> floor(scene, 3, 3);
  // These two are the neighbours of the corner (0, 0). Steps run along x or y and not diagonally,
  // so the start is shut in.
  floor.Block({{0, 1}, {1, 0}});
  ExpectError expect("不能移动到当前位置...");
  EXPECT_TRUE(floor.Route({0, 0}, {2, 2}).empty());
  // Route skips entry 0, so its empty result would also fit a list holding just the start. These
  // two checks show that the start is gone as well.
  EXPECT_TRUE(floor.manager->astarPaths.empty());
  EXPECT_TRUE(floor.manager->astarPathsObj.empty());
}

TEST_F(PathTest, ABlockedGoalIsNeverReachedAndTheSameCellTwiceIsNoRoute) {
  Floor<Floor2Grid> floor(scene, 3, 3);
  floor.Block({{2, 2}});
  // Two errors are expected, one for each Route call below.
  ExpectError expect("不能移动到当前位置...", 2);
  // A search does not enter a blocked cell even when it is the goal, so a caller that wants a path
  // to an occupied seat has to free the seat for the search.
  EXPECT_TRUE(floor.Route({0, 0}, {2, 2}).empty());
  EXPECT_TRUE(floor.Route({1, 1}, {1, 1}).empty());
}

TEST_F(PathTest, FirstCallSelectsAndSecondFillsTheListsFromTheStart) {
  Floor<Floor1Grid> floor(scene, 3, 3);
  GridManager& grid = *floor.manager;
  grid.OnClickGrid(floor.At(0, 0));
  ASSERT_EQ(grid.astarPaths.size(), 1u);
  EXPECT_EQ(grid.astarPaths[0], glm::vec3(0, 0, 5));  // the selected cell's full position
  EXPECT_EQ(grid.astarPathsObj[0].TryGet(), &floor.At(0, 0));
  grid.OnClickGrid(floor.At(2, 2));
  ASSERT_EQ(grid.astarPaths.size(), 5u);  // the start and four steps
  // The cells stand at z 5, yet the steps carry z 0. The start alone keeps its depth.
  for (size_t i = 1; i < grid.astarPaths.size(); ++i) EXPECT_EQ(grid.astarPaths[i].z, 0) << i;
  // The second call ends the request by clearing the selection, so a third would choose a new
  // start.
  EXPECT_FALSE(grid.selectGrid);
}

TEST_F(PathTest, ToggleBlocksAndFreesAndClearLeavesTheOwnersList) {
  Floor<Floor1Grid> floor(scene, 2, 2);
  std::vector<Ref<Node>> mirrored;
  // The manager is handed a pointer to a list that belongs to the caller, and each toggle adds the
  // cell there or takes it out.
  floor.manager->mirrored = &mirrored;
  Node& cell = floor.At(1, 1);
  floor.manager->AddOccupyGridList(cell);
  EXPECT_TRUE(floor.manager->IsBlocked(&cell));
  EXPECT_EQ(cell.Get<SpriteRenderer>()->color, GridManager::kBlocked);
  EXPECT_EQ(mirrored.size(), 1u);
  floor.manager->AddOccupyGridList(cell);
  EXPECT_FALSE(floor.manager->IsBlocked(&cell));
  EXPECT_EQ(cell.Get<SpriteRenderer>()->color, GridManager::kFree);
  EXPECT_TRUE(mirrored.empty());

  floor.manager->AddOccupyGridList(cell);
  floor.manager->ClearFun();
  EXPECT_TRUE(floor.manager->OccupyGridList.empty());
  EXPECT_EQ(cell.Get<SpriteRenderer>()->color, GridManager::kFree);
  EXPECT_EQ(mirrored.size(), 1u);  // the owner's list is the owner's
}

// Each GridManagerT instantiation has its own static Instance, so building one grid does not
// replace another's.
TEST_F(PathTest, TheThreeGridsStandAtOnce) {
  Floor<Floor1Grid> one(scene, 2, 2);
  Floor<Floor2Grid> two(scene, 3, 3);
  Floor<IndoorGrid> in(scene, 4, 4);
  EXPECT_EQ(GridManager::Instance, one.manager);
  EXPECT_EQ(GridManager1::Instance, two.manager);
  EXPECT_EQ(InGridManager::Instance, in.manager);
  EXPECT_EQ(two.Route({0, 0}, {2, 0}), (Cells{{1, 0}, {2, 0}}));
  // The floor-2 search kept its own route, each node opened by a step to x + 1.
  const std::vector<RoutingObject1*>& searched = Routing1::Instance().GetRoute();
  // The search's own route leaves out the start: two steps, two nodes.
  ASSERT_EQ(searched.size(), 2u);
  for (const RoutingObject1* node : searched) EXPECT_EQ(node->direction, Direction::right);
  EXPECT_EQ(searched.back()->moveSum, 1);  // 1 for the step, 0 left to the goal
}

// Indoor is a singleton that outlives a single test, so SetUp empties its lists and points its
// cell table at this test's floor.
class IndoorTest : public PathTest {
 protected:
  void SetUp() override {
    // The base set-up runs first, because the floor is built in the fixture's scene.
    PathTest::SetUp();
    floor = std::make_unique<Floor<IndoorGrid>>(scene, Indoor::kDrawRange, Indoor::kDrawRange);
    Indoor& room = Indoor::Instance();
    room.bottomObstacleList.clear();
    room.bottomStairDic.clear();
    for (int x = 0; x < Indoor::kDrawRange; ++x) {
      for (int y = 0; y < Indoor::kDrawRange; ++y) room.bottomStairDic[{x, y}] = floor->At(x, y).ref();
    }
  }
  std::unique_ptr<Floor<IndoorGrid>> floor;
};

TEST_F(IndoorTest, CreatePathRefillsTheRoomsOwnLists) {
  Indoor& room = Indoor::Instance();
  auto first = room.CreatePath(floor->At(0, 0), floor->At(0, 3));
  // The start and three steps. The next point is cell (0, 1), whose y of 1 becomes 1.3.
  EXPECT_EQ(first.first->size(), 4u);
  EXPECT_FLOAT_EQ((*first.first)[1].y, 1.3f);  // raised by 0.3
  auto second = room.CreatePath(floor->At(5, 5), floor->At(6, 5));
  // The result points at lists the room keeps, so a second call overwrites what the first
  // returned. Copy the points if they must last longer.
  EXPECT_EQ(second.first, first.first);
  EXPECT_EQ(second.second, first.second);
  ASSERT_EQ(second.first->size(), 2u);
  EXPECT_EQ((*second.second)[1].TryGet(), &floor->At(6, 5));
}

TEST_F(IndoorTest, TargetsAFreeCellAndNoneWhenEveryCellIsBlocked) {
  Indoor& room = Indoor::Instance();
  Node* target = room.GetTarget();
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(room.target.TryGet(), target);
  for (int x = 0; x < Indoor::kDrawRange; ++x) {
    for (int y = 0; y < Indoor::kDrawRange; ++y) {
      // Cells are blocked here through the room's obstacle list alone. The grid's occupancy is
      // untouched, and GetTarget still avoids them.
      if (x != 3 || y != 4) room.bottomObstacleList.push_back(floor->At(x, y).ref());
    }
  }
  EXPECT_EQ(room.GetTarget(), &floor->At(3, 4));
  room.bottomObstacleList.push_back(floor->At(3, 4).ref());
  EXPECT_EQ(room.GetTarget(), nullptr);
}

TEST_F(IndoorTest, AFootprintToggledTwiceIsAsItWasAndOneOffTheFloorStopsWhereItLeaves) {
  Indoor& room = Indoor::Instance();
  // The footprint is two cells along x and three along falling y: x 2 to 3, y 5 to 3. So (3, 3) is
  // its far corner.
  room.SetIndoorFloorObstacle(2, 5, 2, 3, true);
  EXPECT_EQ(floor->manager->OccupyGridList.size(), 6u);
  EXPECT_TRUE(floor->manager->IsBlocked(&floor->At(3, 3)));
  room.SetIndoorFloorObstacle(2, 5, 2, 3, false);
  EXPECT_TRUE(floor->manager->OccupyGridList.empty());
  ExpectError expect("捕捉异常");
  room.SetIndoorFloorObstacle(15, 0, 2, 1, true);  // (15, 0) toggles, (16, 0) is off the floor
  // The cell toggled before the failure stays blocked; the footprint is not rolled back.
  EXPECT_EQ(floor->manager->OccupyGridList.size(), 1u);
}

TEST(MapModelTest, HoldsTheThreeTracksAtLevelOneAndEmptyLists) {
  MapModel model;
  // Ten entries with first key 1 and last key 10 leave no gap between the levels when the keys are
  // ordered integers.
  for (const auto* track : {&model.max_case, &model.outline_earn, &model.guest_num}) {
    ASSERT_EQ(track->size(), 10u);
    EXPECT_EQ(track->begin()->first, 1);
    EXPECT_EQ(std::prev(track->end())->first, 10);
  }
  EXPECT_EQ(model.max_case.at(1), "0|500");
  EXPECT_EQ(model.outline_earn.at(10), "180|10%");
  EXPECT_EQ(model.guest_num.at(3), "40|30.5");
  EXPECT_EQ(model.max_case_level + model.outline_earn_level + model.guest_num_level, 3);
  EXPECT_TRUE(model.map_guest_id.empty() && model.first_guest_id.empty() && model.set_guest_id.empty());
  EXPECT_TRUE(model.cloth_suit_name.empty() && model.furniture_suit_name.empty() &&
              model.sprite_name.empty());
}

}  // namespace
}  // namespace ss::test
