// The scene kit's rules without a screen: cell positions, which cells take furniture, the occupancy a
// piece marks and frees, the floor's bounds and the depth order of pieces.
#include <gtest/gtest.h>

#include "framework/support/scene_fixture.h"
#include "framework/support/test_assets.h"
#include "platform/render/sprite_renderer.h"
#include "scenes/kit/grid_cell.h"
#include "scenes/kit/scene_guests.h"
#include "scenes/kit/scene_item_parent.h"
#include "scenes/kit/util_scene.h"

namespace ss {
namespace {

void ExpectNear(glm::vec3 got, glm::vec2 want) {
  EXPECT_NEAR(got.x, want.x, 1e-4f);
  EXPECT_NEAR(got.y, want.y, 1e-4f);
}

TEST(GridPositions, FollowTheFourGridsFormulas) {
  ExpectNear(UtilScene::getBottomGridPos(1, 0), {0.405f, -0.22f});
  ExpectNear(UtilScene::getBottomGridPos(0, 1), {-0.405f, -0.22f});
  ExpectNear(UtilScene::getBottomGridPos(28, 30), {-0.81f, -12.76f});
  ExpectNear(UtilScene::getWallGridPos(0, 0), {0, 0});
  ExpectNear(UtilScene::getWallGridPos(1, 0), {0.401f, -0.22f});
  ExpectNear(UtilScene::getWallGridPos(-1, 0), {-0.401f, -0.02f});
  ExpectNear(UtilScene::getWallGridPos(-24, 1), {-9.624f, -5.545f});
  ExpectNear(UtilScene::getHoomWallGridPos(-20, 1), {-8.392f, -4.9293f});
  EXPECT_EQ(UtilScene::getHoomWallGridPos(-1, 0).y, UtilScene::getHoomWallGridPos(0, 0).y);
  ExpectNear(UtilScene::getHoomBottomGridPos(1, 0), {0.39875f, -0.22405f});
}

class GridTables : public ::testing::Test {
 protected:
  void SetUp() override {
    UtilScene::ClearHallGrids();
    UtilScene::ClearHoomGrids();
    // No marker parents stand here: the tables are built, no markers spawned.
    UtilScene::initGridsData(Constant::MaxRoomY, Constant::MaxRoomX);
    UtilScene::initGridsWallData(Constant::MaxWallXLeft, Constant::MaxWallXRight);
    UtilScene::initBottomGrids();
    UtilScene::initWallGrids();
    UtilScene::initHoomGridsData(Constant::MaxHoomX2, Constant::MaxHoomY2);
    UtilScene::initHoomGridsWallData(Constant::MaxHoomWallXLeft, Constant::MaxHoomWallXLeft);
    UtilScene::initHoomBottomGrids();
    UtilScene::initHoomWallGrids();
  }
  void TearDown() override {
    UtilScene::ClearHallGrids();
    UtilScene::ClearHoomGrids();
  }
  static bool Taken(const UtilScene::CellTable& table, int x, int y) {
    auto it = table.find(UtilScene::Key(x, y));
    return it != table.end() && it->second > 0;
  }
};

TEST_F(GridTables, HoldTheEditAreasAndThePreOccupiedCells) {
  EXPECT_EQ(UtilScene::gridData.size(), 1950u);
  EXPECT_EQ(UtilScene::gridWallData.size(), 280u);
  EXPECT_EQ(UtilScene::hoomGridData.size(), 900u);
  EXPECT_EQ(UtilScene::hoomGridWallData.size(), 500u);
  EXPECT_EQ(UtilScene::grids.size(), 580u);
  struct Case {
    int x, y;
    bool editable;
  };
  for (Case c : {Case{13, 21, true},
                 {14, 0, false},
                 {20, 27, false},
                 {21, 26, true},
                 {48, 17, true},
                 {28, 30, false},
                 {0, 38, false}}) {
    EXPECT_EQ(UtilScene::InEditArea({c.x, c.y}), c.editable) << c.x << "," << c.y;
    EXPECT_EQ(Taken(UtilScene::grids_fill, c.x, c.y), !c.editable) << c.x << "," << c.y;
  }
  EXPECT_TRUE(UtilScene::WallInEditArea({-18, 6}));
  EXPECT_FALSE(UtilScene::WallInEditArea({-19, 0}));
  EXPECT_TRUE(UtilScene::InEditArea({-0.5f, 3.7f}));  // truncated to (0, 3)
  EXPECT_FALSE(Taken(UtilScene::room_grids_fill, 18, 18));
  EXPECT_TRUE(Taken(UtilScene::room_grids_fill, 19, 18));
  EXPECT_TRUE(UtilScene::WallInHoomEditArea({17, 9}));
  EXPECT_TRUE(UtilScene::WallInHoomEditArea({-18, 9}));
  EXPECT_TRUE(Taken(UtilScene::room_wallGrids_fill, 18, 0));
  EXPECT_TRUE(Taken(UtilScene::room_wallGrids_fill, -19, 0));
  // The lookup keeps three decimals, floored.
  EXPECT_TRUE(UtilScene::hoomGridData.contains("0.398,-0.225"));
}

TEST_F(GridTables, AFillMarksOnlyFreeCellsAndNamesThem) {
  using Keys = std::vector<std::string>;
  EXPECT_EQ(UtilScene::FillPos({2, 1}, {0, 0}), (Keys{"0,0", "1,0"}));
  EXPECT_TRUE(Taken(UtilScene::grids_fill, 1, 0));
  EXPECT_FALSE(UtilScene::PosIsNotFilled({1, 1}, {1, 0}));
  // Half on another piece's cell, half on a never-placeable row: only the free cell is the new piece's.
  EXPECT_EQ(UtilScene::FillPos({1, 2}, {1, 0}), Keys{"1,1"});
  EXPECT_EQ(UtilScene::FillPos({1, 2}, {30, 28}), Keys{"30,28"});
  EXPECT_TRUE(UtilScene::FillPos({1, 1}, UtilScene::kHallDropCell).empty());  // a new piece waits unmarked
  EXPECT_EQ(UtilScene::WallFillPos({1, 1}, {-1, 0}), Keys{"-1,0"});
  EXPECT_TRUE(UtilScene::PosIsNotFilled({0, 3}, {0, 38}));  // a size of 0 tests nothing
}

TEST_F(GridTables, TheHomesDropCellIsMarkedWhenConfirmed) {
  EXPECT_EQ(UtilScene::HoomFillPos({1, 1}, UtilScene::kHoomDropCell).size(), 1u);
  EXPECT_FALSE(UtilScene::HoomPosIsNotFilled({1, 1}, UtilScene::kHoomDropCell));
}

// The grids no map builds: the street's 88 x 6 cells and the second hall floor's 15 x 23, each a white
// marker; the street's stand unnamed and unregistered, the second floor's take over the hall floor's
// registry. Clearing empties the edit areas and the occupied tables, and the colour pass turns red only the
// edit-area markers whose cells are taken.
class UnbuiltGrids : public test::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    assets.PutTemplate("UI/UIPrefab/Map/Game/grid.prefab", R"(<template kind="scene"><node name="grid">
      <node name="green"/><node name="red"/><node name="shadow"/><node name="white"/><node name="label"/>
      </node></template>)");
    UtilScene::ClearHallGrids();
    UtilScene::streetGrids.clear();
    UtilScene::grids2.clear();
  }
  void TearDown() override {
    UtilScene::ClearHallGrids();
    UtilScene::streetGrids.clear();
    UtilScene::grids2.clear();
    Constant::StreetFixedNode = Ref<Node>();
    Constant::GridParent2 = Ref<Node>();
    SceneFixture::TearDown();
  }
  static bool Shows(Node& marker, std::string_view colour) {
    for (const auto& child : marker.children()) {
      if (child->active_self() && child->name() != colour) return false;
    }
    return marker.At(colour).active_self();
  }
  test::TestAssets assets;
};

TEST_F(UnbuiltGrids, StandWithTheirCellsAndTheColourPassReddensTakenEditCells) {
  Node& street = scene.CreateNode("street");
  Node& second = scene.CreateNode("gridParent2");
  Constant::StreetFixedNode = street.ref();
  Constant::GridParent2 = second.ref();
  UtilScene::initStreetGrids();
  EXPECT_EQ(UtilScene::streetGrids.size(), 88u * 6u);
  EXPECT_TRUE(UtilScene::streetGrids.contains("87,5"));
  ASSERT_EQ(street.child_count(), 88u * 6u);
  EXPECT_EQ(street.child(0)->name(), "grid(Clone)");  // not named by its cell
  EXPECT_TRUE(Shows(*street.child(0), "white"));
  EXPECT_TRUE(UtilScene::grid_obj_dic.empty());

  UtilScene::initBottomGrids2();
  EXPECT_EQ(UtilScene::grids2.size(), 15u * 23u);
  EXPECT_FALSE(UtilScene::grids2.contains("15,0"));
  EXPECT_EQ(second.child_count(), 15u * 23u);
  ASSERT_EQ(UtilScene::grid_obj_dic.size(), 15u * 23u);
  GridCell& taken = *UtilScene::grid_obj_dic.at("3,4");
  GridCell& free = *UtilScene::grid_obj_dic.at("4,4");
  EXPECT_EQ(taken.node().LocalPosition(), UtilScene::getBottomGridPos(3, 4));

  UtilScene::grids = UtilScene::grids2;  // the edit area the colour pass reads
  UtilScene::grids_fill["3,4"] = 1;
  UtilScene::grids_fill["4,4"] = 0;
  UtilScene::UpdateGridsColor();
  EXPECT_TRUE(Shows(taken.node(), "red"));
  EXPECT_TRUE(Shows(free.node(), "white"));
  free.UpdateColor(Constant::GGridType::green);
  EXPECT_TRUE(Shows(free.node(), "green"));

  UtilScene::room_grid["1,1"] = 1;
  EXPECT_TRUE(UtilScene::InHoomEditArea({1.7f, 1.2f}));
  EXPECT_FALSE(UtilScene::InHoomEditArea({2, 1}));
  UtilScene::wallGrids["0,0"] = 1;
  UtilScene::wallGrids_fill["0,0"] = 1;
  UtilScene::room_grids_fill["0,0"] = 1;
  UtilScene::room_wallGrids_fill["0,0"] = 1;
  UtilScene::ClearGrid();
  for (const UtilScene::CellTable* table :
       {&UtilScene::grids, &UtilScene::wallGrids, &UtilScene::grids_fill, &UtilScene::room_grids_fill,
        &UtilScene::wallGrids_fill, &UtilScene::room_wallGrids_fill})
    EXPECT_TRUE(table->empty());
  EXPECT_FALSE(UtilScene::room_grid.empty());
  UtilScene::room_grid.clear();
}

TEST(FloorBounds, PullAPieceBackByItsOvershoot) {
  struct Case {
    int x, y;
    glm::vec2 size;
    bool fits;
    glm::vec2 offset;
  };
  for (Case c : {Case{49, 10, {2, 2}, false, {1, 0}},
                 {-1, 38, {1, 2}, false, {0, 1}},
                 {48, 37, {2, 2}, true, {0, 0}}}) {
    BottomGridOutBorder r = UtilScene::isBottomGridOutBorder(c.x, c.y, c.size);
    EXPECT_EQ(r.res, c.fits) << c.x << "," << c.y;
    EXPECT_EQ(r.offset, c.offset) << c.x << "," << c.y;
  }
  EXPECT_FALSE(UtilScene::isHoomBottomGridOutBorder(29, 27, {3, 1}).res);
}

// Pieces as the depth order sees them: a cell and a footprint.
struct Piece : GISceneItemParent {
  Piece(glm::vec2 cell, glm::vec2 size) {
    curGridPoint = cell;
    itemSize = size;
  }
  void initByConfigTable(const FurnitureRef&, bool) override {}
  void initOneKey(const FurnitureRef&, const OneKeyData&) override {}
  Node* getCurIconNode() const override { return nullptr; }
  void rotateItem() override {}
  void setPendantFace() override {}
  void setFace(Constant::GCurFace) override {}
  void UpdateColliders() override {}
  void switchIcon(int) override {}
  void FillPos() override {}
  void HoomFillPos() override {}
  void ClearPos() override {}
  void HoomClearPos() override {}
  void WallFillPos() override {}
  void HoomWallFillPos() override {}
  void WallClearPos() override {}
  void HoomWallClearPos() override {}
  void SavePos() override {}
  void RemoveFromScene() override {}
  void RemoveFromHoom() override {}
};

TEST(DepthOrder, ComparesBottomPointsWithTheLongPieceCorrections) {
  EXPECT_FLOAT_EQ(UtilScene::getSortVal(Piece({0, 0}, {1, 1}), Piece({1, 0}, {1, 1})), -1);
  EXPECT_FLOAT_EQ(UtilScene::getSortVal(Piece({0, 0}, {1, 1}), Piece({0, 0}, {2, 1})), -0.5f);
  // Wide pair four cells apart: the first is drawn behind though its key is larger.
  EXPECT_FLOAT_EQ(UtilScene::getSortVal(Piece({4, 0}, {3, 1}), Piece({0, 3}, {3, 1})), -3);
  EXPECT_FLOAT_EQ(UtilScene::getSortVal(Piece({0, 4}, {1, 3}), Piece({3, 0}, {1, 3})), -3);
  // A gap of 5 uses the plain keys.
  EXPECT_FLOAT_EQ(UtilScene::getSortVal(Piece({5, 0}, {3, 1}), Piece({0, 3}, {3, 1})), 2);
}

// The kit's measures beside the sort: a piece's bottom point is half its size out from its cell, away from
// the middle on a negative axis; its size does not change with its face; two nodes compare by their height.
TEST(DepthOrder, TheBottomPointTheSizeByFaceAndTheHeightGap) {
  EXPECT_EQ(UtilScene::getGridBottomPoint({1, 1}, {0, 0}), glm::vec2(0.5f, 0.5f));
  EXPECT_EQ(UtilScene::getGridBottomPoint({2, 3}, {4, 1}), glm::vec2(5, 2.5f));
  EXPECT_EQ(UtilScene::getGridBottomPoint({2, 1}, {-3, 2}), glm::vec2(-4, 2.5f));
  EXPECT_EQ(UtilScene::getGridBottomPoint({2, 4}, {0, -1}), glm::vec2(1, -3));
  for (auto face : {Constant::GCurFace::face1, Constant::GCurFace::face2, Constant::GCurFace::face4})
    EXPECT_EQ(UtilScene::getItemSize({2, 3}, face), glm::vec2(2, 3));
}

// The orders themselves, on a scene: furniture from 203 in steps of 3 by the sort; a guest within 2 units
// in y of a piece tucked just in front of or behind it; a guest at the bar above all.
class TestGuest final : public Component::Copyable<TestGuest>, public SortableGuest {
 public:
  static constexpr std::string_view kTypeName = "TestGuest";
  bool at_bar = false;
  bool AtBar() const override { return at_bar; }
};

class DepthScene : public test::SceneFixture {
 protected:
  void TearDown() override {
    Constant::ItemParent = Ref<Node>();
    SceneFixture::TearDown();
  }
  SpriteRenderer& PieceAt(Node& layer, glm::vec2 cell, float y) {
    Node& node = scene.CreateNode("piece", &layer);
    auto* sprite = scene.CreateNode("icon1", &node).Add<SpriteRenderer>();
    auto* piece = node.Add<scene_item_parent>();
    piece->curGridPoint = cell;
    node.SetWorldPosition({0, y, 0});
    return *sprite;
  }
  SpriteRenderer& GuestAt(Node& root, float y, bool at_bar = false) {
    Node& node = scene.CreateNode("guest", &root);
    node.Add<TestGuest>()->at_bar = at_bar;
    node.SetWorldPosition({0, y, 0});
    return *node.Add<SpriteRenderer>();
  }
};

TEST_F(DepthScene, TwoNodesCompareByTheSecondsHeightOverTheFirsts) {
  Node& low = scene.CreateNode("low");
  Node& high = scene.CreateNode("high");
  low.SetWorldPosition({3, -1.5f, 0});
  high.SetWorldPosition({-2, 4, 0});
  EXPECT_FLOAT_EQ(UtilScene::getSortVal2(low, high), 5.5f);
  EXPECT_FLOAT_EQ(UtilScene::getSortVal2(high, low), -5.5f);
}

TEST_F(DepthScene, PiecesTakeOrdersByTheirKeysAndGuestsTuckAroundTheNearestPiece) {
  Node& layer = scene.CreateNode("item");
  Constant::ItemParent = layer.ref();
  SpriteRenderer& second = PieceAt(layer, {1, 0}, 10);
  SpriteRenderer& first = PieceAt(layer, {0, 0}, 20);
  UtilScene::orderSceneItemNodeChildren(&layer);
  EXPECT_EQ(first.sorting_order, 203);
  EXPECT_EQ(second.sorting_order, 206);

  Node& guests = scene.CreateNode("guests");
  SpriteRenderer& in_front = GuestAt(guests, 9.7f);  // just below the piece at 10: drawn over it
  SpriteRenderer& behind = GuestAt(guests, 20.6f);   // above the piece at 20 by more than 0.5: under it
  SpriteRenderer& alone = GuestAt(guests, 15);       // 5 from either piece
  SpriteRenderer& at_bar = GuestAt(guests, 19.9f, true);
  UtilScene::orderGuest(&guests);
  EXPECT_EQ(in_front.sorting_order, 207);
  EXPECT_EQ(behind.sorting_order, 202);
  EXPECT_EQ(alone.sorting_order,
            UtilScene::kGuestOrderBase + 2 * UtilScene::kOrderStep);  // third from the top
  EXPECT_EQ(at_bar.sorting_order, UtilScene::kBarGuestOrder);
}

}  // namespace
}  // namespace ss
