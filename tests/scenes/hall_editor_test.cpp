// Furnishing the hall by taps, as a player would: the build button, single pieces, a chair dropped on the
// drop cell, dragged onto the floor, confirmed and saved; undo, delete all and what a restart keeps.
#include <gtest/gtest.h>

#include <algorithm>

#include "framework/screens/ui_mgr.h"
#include "legacy/support/log_capture.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/physics_2d.h"
#include "platform/render/screen.h"
#include "platform/render/sprite_renderer.h"
#include "platform/text/label.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_space.h"
#include "scenes/builder/placement_panel.h"
#include "scenes/builder/single_furniture.h"
#include "scenes/kit/scene_item_parent.h"
#include "scenes/restaurant/game_map_scene_ctl.h"
#include "scenes/restaurant/main_ui.h"
#include "scenes/support/map_fixture.h"
#include "state/models/guide_for_beginner_model.h"
#include "state/models/hall_furniture_model.h"
#include "support/log_watch.h"

namespace ss::test {
namespace {

class HallEditorTest : public MapFixture {
 protected:
  void SetUp() override {
    MapFixture::SetUp();
    PastTheBuildGuide();
  }

  // Presses the picked piece until it may be dragged, then drags it onto a floor cell.
  void DragPicked(Node& piece, int x, int y) {
    glm::vec3 target = UtilScene::getBottomGridPos(x, y) + glm::vec3(-11.9f, 11.4f, 0);
    Input::Get().MouseDown(ScreenOf(piece.WorldPosition()));
    Step();
    Seconds(0.8);
    Drag(ScreenOf(piece.WorldPosition()), ScreenOf(target));
  }

  // The first cell of the picker that shows a seat.
  Node* SeatCell() {
    UICtl* picker = Screen("SingleFurnitureUI");
    Node& content = picker->View("btmcon/svlist/Content");
    for (const auto& cell : content.children()) {
      if (!cell->active_self()) continue;
      auto* item = cell->Get<FurnitureCell>();
      if (item && item->itemData && item->itemData->type == 3 && item->unused > 0) return cell.get();
    }
    return nullptr;
  }
};

TEST_F(HallEditorTest, AChairIsTakenDraggedConfirmedAndSaved) {
  EnterRestaurant();
  GameMapSceneCtl& map = *GameMapSceneCtl::Instance;
  TapNode(map.Hud()->View("btnbuild"));
  Seconds(0.6);
  ASSERT_NE(Screen("BuilderTopBtnUI"), nullptr);
  ASSERT_NE(Screen("BuilderOverViewUI"), nullptr);
  EXPECT_EQ(map.editMode, EditMode::Edit);
  Shot("builder_overview");

  TapNode(At("BuilderOverViewUI", "btmcon/bg/itemcon/item2"));
  Seconds(0.3);
  ASSERT_NE(Screen("SingleFurnitureUI"), nullptr);
  Shot("builder_single");
  Node* seat = SeatCell();
  ASSERT_NE(seat, nullptr) << "the first run's backpack holds a seat";
  size_t before = Constant::AllItems.size();
  TapNode(*seat->Find("btn"));
  Seconds(0.6);
  ASSERT_EQ(Constant::AllItems.size(), before + 1);
  Node& chair = *Constant::AllItems.back();
  auto* piece = chair.Get<scene_item_parent>();
  EXPECT_EQ(piece->curGridPoint, glm::vec2(28, 30));
  EXPECT_TRUE(map.curFurnitureObj);

  // Tap it: picked, on the never-placeable drop cell, so confirm does nothing.
  TapAt(ScreenOf(chair.WorldPosition()));
  ASSERT_EQ(map.editMode, EditMode::Edit_Move);
  PlacementPanel* panel = map.Panel();
  ASSERT_NE(panel, nullptr);
  Shot("builder_picked");
  panel->sureHandler();
  EXPECT_EQ(map.editMode, EditMode::Edit_Move);

  // Drag it onto the ground floor and confirm.
  DragPicked(chair, 30, 20);
  EXPECT_EQ(piece->curGridPoint, glm::vec2(30, 20));
  Shot("builder_dragged");
  TapNode(panel->View("ops/ok"));
  Seconds(0.5);
  EXPECT_EQ(map.editMode, EditMode::Edit);
  EXPECT_FALSE(map.curFurnitureObj);
  EXPECT_FALSE(UtilScene::PosIsNotFilled({1, 1}, {30, 20}));

  TapNode(At("BuilderTopBtnUI", "btnsave"));
  auto& saved = data->hallFurnitureModel->saveFurnitureDic;
  bool found = false;
  for (const auto& record : saved)
    found = found || (record->type == 3 && record->action_pos == glm::vec2(30, 20));
  EXPECT_TRUE(found);

  // Close: the camera pans again and the hall is in view mode with the chair.
  TapNode(At("BuilderTopBtnUI", "btnclose"));
  Seconds(1.5);
  EXPECT_EQ(Screen("BuilderTopBtnUI"), nullptr);
  EXPECT_EQ(map.editMode, EditMode::View);
  EXPECT_TRUE(camera_control->enabled());
  Shot("builder_closed");
}

// Pieces of every kind in the edit: standing in the hall plus waiting in the edit backpack.
int EditPieces(HallFurnitureModel& model) {
  int n = static_cast<int>(model.cachedFurnitureDic.size());
  for (const auto& [kind, list] : model.cachedFurnituresInfo) {
    for (const auto& piece : list) n += piece->is_zero ? 0 : 1;
  }
  return n;
}

class HallEditorFaults : public HallEditorTest {
 protected:
  GameMapSceneCtl& OpenBuilder() {
    EnterRestaurant();
    GameMapSceneCtl& map = *GameMapSceneCtl::Instance;
    TapNode(map.Hud()->View("btnbuild"));
    Seconds(0.6);
    TapNode(At("BuilderOverViewUI", "btmcon/bg/itemcon/item2"));
    Seconds(0.3);
    return map;
  }
  Node& TakeSeat() {
    TapNode(*SeatCell()->Find("btn"));
    Seconds(0.6);
    return *Constant::AllItems.back();
  }
};

TEST_F(HallEditorFaults, DeleteAllWithAPickedNewPieceNeitherMakesNorLosesOne) {
  GameMapSceneCtl& map = OpenBuilder();
  HallFurnitureModel& model = *data->hallFurnitureModel;
  int pieces = EditPieces(model);
  Node& chair = TakeSeat();
  TapAt(ScreenOf(chair.WorldPosition()));
  ASSERT_EQ(map.editMode, EditMode::Edit_Move);
  TapNode(At("BuilderTopBtnUI", "bg/btndelete"));
  EXPECT_FALSE(map.selItemNode);
  EXPECT_FALSE(map.curFurnitureObj);
  EXPECT_EQ(EditPieces(model), pieces);
  // Saving and closing work at once, and no second bagging follows.
  Seconds(0.4);
  TapNode(At("BuilderTopBtnUI", "btnsave"));
  EXPECT_EQ(EditPieces(model), pieces);
}

// A piece's picture is drawn with room around it for its cell; on its card the piece itself fills the
// picture's box across or up, the stool as much as the bar counter: on the cards the list opens with, and on
// those that scroll into sight after.
TEST_F(HallEditorFaults, EveryPieceFillsThePictureBoxOnItsCard) {
  OpenBuilder();
  Node& content = Screen("SingleFurnitureUI")->View("btmcon/svlist/Content");
  std::set<std::string> pieces;
  auto check_cards = [&] {
    for (const auto& cell : content.children()) {
      auto* piece = cell->Get<FurnitureCell>();
      if (!cell->active_self() || !piece || !piece->itemData) continue;
      EXPECT_GE(CardFill(*cell), 0.99f) << piece->itemData->name;
      pieces.insert(piece->itemData->name);
    }
  };
  check_cards();
  EXPECT_GE(pieces.size(), 2u) << "too few cards to judge";
  const size_t first = pieces.size();
  Node& list = Screen("SingleFurnitureUI")->View("btmcon/svlist");
  const glm::vec4 r = list.LocalRect();
  const glm::vec2 middle(list.TransformPoint({r.x + r.z / 2, r.y + r.w / 2, 0}));
  for (int i = 0; i < 4; ++i) {
    Drag(middle + glm::vec2(200, 0), middle - glm::vec2(200, 0));
    Seconds(0.5);
    check_cards();
  }
  EXPECT_GT(pieces.size(), first) << "no card scrolled into sight";
}

// The hall as the builder draws it: the screen rectangle of its grid's cells, floor and walls, each marker
// taken by its place (a cell's first corner).
struct ScreenBox {
  float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
};

// Wherever the map was panned to, the builder opens with the hall's cells in the middle of the screen across
// and in the middle of what its top bar and catalogue panel leave up and down. The hall is wider than the
// widest view, so both its ends stand as far outside the screen; panning reaches each end whole.
TEST_F(HallEditorFaults, TheBuilderOpensWithTheHallInTheMiddleAndPansToEachEnd) {
  EnterRestaurant();
  GameMapSceneCtl& map = *GameMapSceneCtl::Instance;
  auto hall = [&] {
    ScreenBox box;
    for (const Ref<Node>* grid : {&Constant::GridParent, &Constant::WallGridParent}) {
      for (const auto& marker : (*grid)->children()) {
        glm::vec2 at = ScreenOf(marker->WorldPosition());
        box.left = std::min(box.left, at.x);
        box.right = std::max(box.right, at.x);
        box.bottom = std::min(box.bottom, at.y);
        box.top = std::max(box.top, at.y);
      }
    }
    return box;
  };
  // The band between the builder's bars, in canvas points from the bottom.
  const float band_middle = (restaurant::kBuilderPanelHeight + 1334 - restaurant::kBuilderTopBarHeight) / 2;
  for (float pan : {-4000.0f, 4000.0f}) {
    glm::vec3 eye = camera->node().LocalPosition();
    camera->node().SetLocalPosition(camera_control->Clamped(eye + glm::vec3(pan, 0, 0)));
    TapNode(map.Hud()->View("btnbuild"));
    Seconds(0.8);
    ASSERT_EQ(map.editMode, EditMode::Edit);
    ScreenBox box = hall();
    ASSERT_GT(box.right, box.left) << "no grid cells drawn";
    // A cell is about 18 points across: the markers stand on first corners, the camera on whole cells.
    EXPECT_NEAR((box.left + box.right) / 2, 375, 20)
        << "the hall from " << box.left << " to " << box.right << " after a pan of " << pan;
    EXPECT_NEAR((box.bottom + box.top) / 2, band_middle, 20)
        << "the hall from " << box.bottom << " up to " << box.top << " after a pan of " << pan;
    for (float drag : {1.0f, -1.0f}) {
      for (int i = 0; i < 4; ++i) Drag(glm::vec2(375 - drag * 300, 700), glm::vec2(375 + drag * 300, 700));
      Seconds(0.2);
      box = hall();
      if (drag > 0) {
        EXPECT_GE(box.left, 0) << "the hall's left end is out of reach";
      } else {
        EXPECT_LE(box.right, 750) << "the hall's right end is out of reach";
      }
    }
    TapNode(At("BuilderTopBtnUI", "btnclose"));
    Seconds(1.5);
    ASSERT_EQ(map.editMode, EditMode::View);
  }
}

// The hall is wider than the widest view, so each side of the screen that it goes on past carries a sign,
// and only such a side: at rest both ends are out of sight, at either end that end's sign goes, and with the
// camera as far right as it goes, past the hall's right end, only the left sign points back to it. The
// signs take no taps: a drag that starts on one pans the hall.
TEST_F(HallEditorFaults, TheBuilderSignsEachSideTheHallGoesOnPast) {
  EnterRestaurant();
  GameMapSceneCtl& map = *GameMapSceneCtl::Instance;
  TapNode(map.Hud()->View("btnbuild"));
  Seconds(0.8);
  ASSERT_EQ(map.editMode, EditMode::Edit);
  auto hall_ends = [&] {
    const RoomOnScreen seen = RoomSeen({&Constant::GridParent, &Constant::WallGridParent});
    return std::pair(seen.low.x, seen.high.x);
  };
  Node& left_sign = At("BuilderTopBtnUI", "moreleft");
  Node& right_sign = At("BuilderTopBtnUI", "moreright");
  auto drag_from_sign = [&](Node& sign, float by) {
    glm::vec2 from = ScreenOf(sign.WorldPosition());
    for (int i = 0; i < 5; ++i) Drag(from, from + glm::vec2(by, 0));
    Seconds(0.2);
  };
  struct Case {
    const char* where;
    bool left, right;
  };
  // A cell's first corner stands up to a cell (about 18 points) inside the hall's edge.
  auto check = [&](const Case& c) {
    auto [left, right] = hall_ends();
    ASSERT_EQ(left < -18, c.left) << c.where << ": the hall's cells from " << left << " to " << right;
    ASSERT_EQ(right > 750 + 18, c.right) << c.where << ": the hall's cells from " << left << " to " << right;
    EXPECT_EQ(left_sign.ActiveInHierarchy(), c.left) << c.where;
    EXPECT_EQ(right_sign.ActiveInHierarchy(), c.right) << c.where;
  };
  check({"at rest", true, true});
  drag_from_sign(left_sign, 300);
  check({"at the left end", false, true});
  drag_from_sign(right_sign, -300);
  check({"as far right as the camera goes", true, false});
  // Back towards the middle: both again.
  camera->node().SetLocalPosition(restaurant::BuilderView(camera->size));
  Seconds(0.1);
  check({"back in the middle", true, true});
}

// In play too the hall is wider than the widest view: the HUD signs each side of the screen that cuts
// the hall, as the restaurant opens and zoomed in on it, and none while the hall is out of sight along the
// street or down on the lawn.
// The hall laid out again from its saved layout, outside any builder: the same pieces on the same cells.
// The count of a suit's pieces placed by marks places nothing and only tells what it counted: the table's
// rows whose piece count (before the "|") is the one asked, among those marked for placing.
TEST_F(HallEditorTest, TheSavedHallStandsAgainAndTheSuitCountPlacesNothing) {
  EnterRestaurant();
  auto cells = [] {
    std::vector<std::pair<int, glm::vec2>> placed;
    for (const Ref<Node>& item : Constant::AllItems) {
      auto* piece = item->Get<scene_item_parent>();
      placed.emplace_back(piece->id, piece->curGridPoint);
    }
    std::sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) {
      return std::tie(a.first, a.second.x, a.second.y) < std::tie(b.first, b.second.x, b.second.y);
    });
    return placed;
  };
  const auto before = cells();
  ASSERT_FALSE(before.empty());
  UtilScene::initHallRoom();
  EXPECT_EQ(cells(), before);

  LogCapture log;
  UtilScene::initRoomBySuitId("12");
  EXPECT_EQ(cells(), before);
  // Most of the table's pieces belong to twelve-piece suits, but no row carries both placing marks.
  EXPECT_TRUE(log.Has("suit_num是 12\n房间内道具的数量是 0\n"));
}

TEST_F(HallEditorTest, TheHudSignsEachSideOfTheScreenThatCutsTheHall) {
  EnterRestaurant();
  ASSERT_EQ(GameMapSceneCtl::Instance->editMode, EditMode::View);
  Node& left_sign = At("MainUI", "moreleft");
  Node& right_sign = At("MainUI", "moreright");
  const float nearest = camera_control->moveList[4], widest = camera_control->moveList[5];
  const glm::vec3 opened = camera->node().LocalPosition(), middle = restaurant::HallMiddle();
  struct Case {
    const char* where;
    float size;
    glm::vec2 at;
    bool left, right;
  };
  const Case cases[] = {
      {"as the restaurant opens", widest, glm::vec2(opened), true, false},
      {"zoomed in on the hall's middle", nearest, glm::vec2(middle), true, true},
      {"far along the street", widest, glm::vec2(21, 0), false, false},
      {"zoomed in, down on the lawn below the hall", nearest, glm::vec2(middle.x, -12.9f), false, false},
  };
  for (const Case& c : cases) {
    camera->size = c.size;
    camera->node().SetLocalPosition(glm::vec3(c.at, opened.z));
    Seconds(0.1);
    const RoomOnScreen seen = RoomSeen({&Constant::GridParent, &Constant::WallGridParent});
    ASSERT_EQ(seen.cut_left(), c.left)
        << c.where << ": the hall's cells from " << seen.low.x << " to " << seen.high.x;
    ASSERT_EQ(seen.cut_right(), c.right)
        << c.where << ": the hall's cells from " << seen.low.x << " to " << seen.high.x;
    EXPECT_EQ(left_sign.ActiveInHierarchy(), c.left) << c.where;
    EXPECT_EQ(right_sign.ActiveInHierarchy(), c.right) << c.where;
  }
  // When the HUD slides away before a screen opens over the map, the sign goes with it, off the screen.
  camera->size = widest;
  camera->node().SetLocalPosition(opened);
  Seconds(0.1);
  ASSERT_TRUE(left_sign.ActiveInHierarchy());
  GameMapSceneCtl::Instance->HudExit();
  Seconds(0.6);
  const glm::vec4 r = left_sign.LocalRect();
  EXPECT_LE(left_sign.TransformPoint({r.x + r.z, r.y, 0}).x, 0) << "the left sign's right edge";
}

// The hall is wider than the widest view: the builder opens zoomed fully out, however far the player had
// zoomed in, so that as much of it as the limits allow is in sight.
// The builder's view is fixed in height while it pans along the hall, so a cloud that crosses its top edge
// stays cut there: each cloud of either planet's sky is out of that view or shows most of itself, never a
// sliver along the edge.
TEST_F(HallEditorFaults, NoCloudShowsOnlyASliverAlongTheBuildersTopEdge) {
  for (std::string_view planet :
       {"UI/UIPrefab/Map/Game/GameMap0001.prefab", "UI/UIPrefab/Map/Game/GameMap2001.prefab"}) {
    Node& street = EnterRestaurant(planet);
    TapNode(GameMapSceneCtl::Instance->Hud()->View("btnbuild"));
    Seconds(0.8);
    ASSERT_EQ(GameMapSceneCtl::Instance->editMode, EditMode::Edit) << planet;
    int clouds = 0;
    for (const auto& cloud : street.At("sky").children()) {
      auto* sprite = cloud->Get<SpriteRenderer>();
      if (!sprite) continue;
      ++clouds;
      const glm::vec4 box = sprite->WorldBounds();
      const float bottom = ScreenOf({box.x, box.y, 0}).y, top = ScreenOf({box.x, box.w, 0}).y;
      if (bottom >= Viewport::kHeight || top <= Viewport::kHeight) continue;
      EXPECT_GE((Viewport::kHeight - bottom) / (top - bottom), 0.4f)
          << planet << ": " << cloud->name() << " shows " << Viewport::kHeight - bottom << " of its "
          << top - bottom << " points below the top edge";
    }
    EXPECT_GT(clouds, 0) << planet;
    TapNode(At("BuilderTopBtnUI", "btnclose"));
    Seconds(1.5);
    Scene::Destroy(&street);
    Seconds(0.1);
  }
}

TEST_F(HallEditorFaults, TheBuilderOpensZoomedFullyOut) {
  EnterRestaurant();
  GameMapSceneCtl& map = *GameMapSceneCtl::Instance;
  ASSERT_EQ(camera_control->moveList.size(), 6u);
  const float widest = camera_control->moveList[5];
  for (float zoomed : {camera_control->moveList[4], 9.0f}) {
    camera->size = zoomed;
    TapNode(map.Hud()->View("btnbuild"));
    Seconds(0.8);
    ASSERT_EQ(map.editMode, EditMode::Edit);
    EXPECT_FLOAT_EQ(camera->size, widest) << "zoomed in to " << zoomed;
    TapNode(At("BuilderTopBtnUI", "btnclose"));
    Seconds(1.5);
    ASSERT_EQ(map.editMode, EditMode::View);
  }
}

// Picked at any edge of the screen, the ring keeps every button whole on it once the piece is at rest;
// while a finger is down it stays on the piece, so that no button comes under the finger of a drag.
TEST_F(HallEditorFaults, ARingAtTheScreensEdgeIsWholeAtRestAndOnThePieceWhileAFingerIsDown) {
  GameMapSceneCtl& map = OpenBuilder();
  Node& chair = TakeSeat();
  TapAt(ScreenOf(chair.WorldPosition()));
  ASSERT_EQ(map.editMode, EditMode::Edit_Move);
  PlacementPanel& panel = *map.Panel();
  Node& ops = panel.View("ops");
  const Node* canvas = &ops;
  while (canvas->parent()) canvas = canvas->parent();
  const glm::vec4 screen = RectIn(*canvas, *canvas);
  auto whole = [&](glm::vec2 piece) {
    for (const char* button : {"rot", "ok", "ok2", "cancel"}) {
      glm::vec4 box = RectIn(ops.At(button), *canvas);
      EXPECT_TRUE(box.x >= screen.x && box.y >= screen.y && box.z <= screen.z && box.w <= screen.w)
          << button << " of a piece at " << piece.x << "," << piece.y << " reaches " << box.x << "," << box.y
          << " to " << box.z << "," << box.w;
    }
  };
  for (glm::vec2 corner : {glm::vec2(4, 4), glm::vec2(746, 1330), glm::vec2(746, 4), glm::vec2(4, 1330)}) {
    // The camera moved so that the piece stands at the corner, as a pan leaves it.
    glm::vec3 under = camera->ScreenToWorld(corner);
    glm::vec3 eye = camera->node().LocalPosition();
    glm::vec3 at = chair.WorldPosition();
    camera->node().SetLocalPosition({eye.x + at.x - under.x, eye.y + at.y - under.y, eye.z});
    glm::vec2 piece = ScreenOf(chair.WorldPosition());
    ASSERT_LT(glm::distance(piece, corner), 2.0f);
    panel.UpdateOpsPosition();
    whole(piece);

    // A finger down away from the ring: the ring follows the piece itself, and comes back whole when the
    // finger lifts.
    glm::vec2 finger(375, 667);
    Input::Get().MouseDown(finger);
    Step();
    panel.UpdateOpsPosition();
    glm::vec2 held = ScreenOf(chair.WorldPosition());
    EXPECT_LT(glm::distance(glm::vec2(ops.WorldPosition()), held), 0.5f) << "held at " << corner.x;
    Input::Get().MouseUp(finger);
    Step();
    Step();
    ASSERT_TRUE(map.selItemNode);
    whole(ScreenOf(chair.WorldPosition()));
  }
}

// The touch steps write what they found: in view mode the release and the tap; in edit mode the mode of
// each press and release, and a piece picked and made ready to drag.
TEST_F(HallEditorFaults, TouchesLogTheModeAndThePieceTheyFind) {
  EnterRestaurant();
  Seconds(0.5);
  {
    LogCapture view;
    TapAt(ScreenOf(UtilScene::getBottomGridPos(6, 6) + glm::vec3(-11.9f, 11.4f, 0)));
    std::string text = view.Text();
    for (const char* line : {"TouchPreStartUpdate===editMode View", "==Button up 4", "==Button up int"}) {
      EXPECT_NE(text.find(line), std::string::npos) << line;
    }
  }
  GameMapSceneCtl& map = *GameMapSceneCtl::Instance;
  TapNode(map.Hud()->View("btnbuild"));
  Seconds(0.6);
  TapNode(At("BuilderOverViewUI", "btmcon/bg/itemcon/item2"));
  Seconds(0.3);
  Node& chair = TakeSeat();
  LogCapture edit;
  TapAt(ScreenOf(chair.WorldPosition()));
  ASSERT_EQ(map.editMode, EditMode::Edit_Move);
  // Held on the picked piece, the press turns to the arrow state.
  glm::vec2 on = ScreenOf(chair.WorldPosition());
  Input::Get().MouseDown(on);
  Step();
  Seconds(0.3);
  Input::Get().MouseUp(on);
  Step();
  // The hall's panel writes what it does with the piece.
  map.Panel()->rotateHandler();
  map.Panel()->toBagHandler();  // the hall's bag writes the confirm's line
  std::string text = edit.Text();
  for (const char* line :
       {"TouchPreStartUpdate===editMode Edit", "TouchStartUpdate===editMode Edit", "===点击到了建筑",
        "===Edit_Move", "点击到了场景道具-GTouchState.touchBuildingReady",
        "TouchPreStartUpdate===点击到了建筑", "==============进入了touchBuildingArrow", "OnOpsOK", "picked ",
        "rotate fits ", "turned to face ", "to the bag "}) {
    EXPECT_NE(text.find(line), std::string::npos) << line;
  }
}

// A group tab (wall and floor, decoration) opens its types beside it and chooses the first; its types stay
// there to choose from until a filter outside the group is chosen. The filters write their switches.
TEST_F(HallEditorFaults, AGroupTabKeepsItsTypesOpenUntilAnotherFilterIsChosen) {
  OpenBuilder();
  auto* picker = dynamic_cast<SingleFurniturePicker*>(Screen("SingleFurnitureUI"));
  ASSERT_NE(picker, nullptr);
  const std::string tabs = "btmcon/Scroll ViewTop/Viewport/Content/";
  auto tab = [&](std::string_view name) -> Toggle& {
    return picker->ViewGet<Toggle>(tabs + std::string(name));
  };
  auto shown = [&](std::string_view name) { return picker->View(tabs + std::string(name)).active_self(); };
  LogCapture log;
  tab("tg4_Show2").SetIsOn(true);
  EXPECT_EQ(picker->cur_type, 9);
  EXPECT_TRUE(tab("tg5").is_on());
  EXPECT_TRUE(shown("tg5") && shown("tg6"));
  tab("tg6").SetIsOn(true);
  EXPECT_EQ(picker->cur_type, 10);
  EXPECT_TRUE(shown("tg5") && shown("tg6"));
  Seconds(0.5);
  Shot("builder_single_floors");
  // The chosen type stands whole in the strip, which slid to show it.
  const Node& strip = picker->View("btmcon/Scroll ViewTop/Viewport");
  const glm::vec4 inside = RectIn(strip, strip), floors = RectIn(picker->View(tabs + "tg6"), strip);
  EXPECT_GE(floors.x, inside.x);
  EXPECT_LE(floors.z, inside.z);
  tab("tg9_Show4").SetIsOn(true);
  EXPECT_EQ(picker->cur_type, 5);
  EXPECT_FALSE(shown("tg5") || shown("tg6"));
  for (std::string_view sub : {"tg8", "tg10", "tg11", "tg12", "tg13"}) EXPECT_TRUE(shown(sub)) << sub;
  tab("tg13").SetIsOn(true);
  EXPECT_EQ(picker->cur_type, 4);
  EXPECT_TRUE(shown("tg8"));
  tab("tg1").SetIsOn(true);
  EXPECT_EQ(picker->cur_type, 0);
  EXPECT_FALSE(shown("tg8") || shown("tg13"));
  std::string text = log.Text();
  for (const char* line : {"flag true", "flag false", "AllToggleFun true"}) {
    EXPECT_NE(text.find(line), std::string::npos) << line;
  }
}

TEST_F(HallEditorFaults, UndoPutsAMovedPieceBackOnItsSavedCell) {
  GameMapSceneCtl& map = OpenBuilder();
  Node& chair = TakeSeat();
  auto* piece = chair.Get<scene_item_parent>();
  glm::vec3 target = UtilScene::getBottomGridPos(30, 20) + glm::vec3(-11.9f, 11.4f, 0);
  TapAt(ScreenOf(chair.WorldPosition()));
  Input::Get().MouseDown(ScreenOf(chair.WorldPosition()));
  Step();
  Drag(ScreenOf(chair.WorldPosition()), ScreenOf(target));
  map.Panel()->sureHandler();
  Seconds(0.5);
  TapNode(At("BuilderTopBtnUI", "btnsave"));
  // Move it again and confirm, then undo: the saved cell, not the moved one.
  TapAt(ScreenOf(chair.WorldPosition()));
  glm::vec3 other = UtilScene::getBottomGridPos(33, 23) + glm::vec3(-11.9f, 11.4f, 0);
  Input::Get().MouseDown(ScreenOf(chair.WorldPosition()));
  Step();
  Drag(ScreenOf(chair.WorldPosition()), ScreenOf(other));
  ASSERT_EQ(piece->curGridPoint, glm::vec2(33, 23));
  map.Panel()->sureHandler();
  Seconds(0.5);
  TapNode(At("BuilderTopBtnUI", "bg/btnreverse"));
  bool back = false;
  for (const Ref<Node>& item : Constant::AllItems) {
    auto* p = item->Get<scene_item_parent>();
    back = back || (p->row->type == 3 && p->curGridPoint == glm::vec2(30, 20));
  }
  EXPECT_TRUE(back);
  EXPECT_TRUE(UtilScene::PosIsNotFilled({1, 1}, {33, 23}));
  EXPECT_FALSE(UtilScene::PosIsNotFilled({1, 1}, {30, 20}));
  Seconds(1.1);
  EXPECT_TRUE(camera_control->enabled());
}

// With nothing picked, a tap on the hall beside every piece gives the camera back at once and arms no drag.
TEST_F(HallEditorFaults, ATapBesideThePiecesWithNothingPickedGivesTheCameraBack) {
  GameMapSceneCtl& map = OpenBuilder();
  UIMgr::Instance().RemoveUIView("Builder/SingleFurnitureUI");
  Step();
  glm::vec2 beside(-1);
  for (int x = 0; x <= 50 && beside.x < 0; x += 5) {
    for (int y = 0; y <= 28 && beside.x < 0; y += 4) {
      glm::vec3 at = UtilScene::getBottomGridPos(x, y) + glm::vec3(-11.9f, 11.4f, 0);
      glm::vec2 screen = ScreenOf(at);
      bool on_screen = screen.x > 40 && screen.x < 710 && screen.y > 200 && screen.y < 1100;
      if (on_screen && Physics2D::OverlapPointAll(glm::vec2(at)).empty() &&
          !EventSystem::Get().IsOverUi(scene, screen))
        beside = screen;
    }
  }
  ASSERT_GE(beside.x, 0) << "a free spot of the hall in sight";
  ASSERT_EQ(map.editMode, EditMode::Edit);
  ASSERT_FALSE(map.selItemNode);
  camera_control->SetEnabled(false);
  map.canMoveBuilding = true;
  TapAt(beside);
  EXPECT_TRUE(camera_control->enabled());
  EXPECT_FALSE(map.canMoveBuilding);
  EXPECT_FALSE(map.selItemNode);
}

// A confirm gives the camera back a second later, as the bag does. The drag that moved the piece held the
// view; a confirm whose release falls on a screen (the ring over the top bar or the HUD) gives the map no
// release, and with nothing picked a press on the map would not give the view back before its finger lifts.
TEST_F(HallEditorFaults, AConfirmGivesTheCameraBackASecondLater) {
  GameMapSceneCtl& map = OpenBuilder();
  Node& chair = TakeSeat();
  TapAt(ScreenOf(chair.WorldPosition()));
  ASSERT_EQ(map.editMode, EditMode::Edit_Move);
  DragPicked(chair, 30, 20);
  ASSERT_EQ(chair.Get<scene_item_parent>()->curGridPoint, glm::vec2(30, 20));
  ASSERT_FALSE(camera_control->enabled()) << "the drag holds the view";
  map.Panel()->View("ops/ok").Get<Button>()->Click();
  ASSERT_FALSE(map.selItemNode);
  Seconds(0.9);
  EXPECT_FALSE(camera_control->enabled());
  Seconds(0.2);
  EXPECT_TRUE(camera_control->enabled());
}

TEST_F(HallEditorFaults, APieceTakenOffFreesOnlyTheCellsItMarked) {
  GameMapSceneCtl& map = OpenBuilder();
  Node& first = TakeSeat();
  TapAt(ScreenOf(first.WorldPosition()));
  glm::vec3 target = UtilScene::getBottomGridPos(30, 20) + glm::vec3(-11.9f, 11.4f, 0);
  Input::Get().MouseDown(ScreenOf(first.WorldPosition()));
  Step();
  Drag(ScreenOf(first.WorldPosition()), ScreenOf(target));
  map.Panel()->sureHandler();
  Seconds(0.5);
  // A second chair dragged onto the first one's cell, then sent to the bag: the first keeps its cell.
  Node& second = TakeSeat();
  TapAt(ScreenOf(second.WorldPosition()));
  Input::Get().MouseDown(ScreenOf(second.WorldPosition()));
  Step();
  Drag(ScreenOf(second.WorldPosition()), ScreenOf(target));
  ASSERT_EQ(second.Get<scene_item_parent>()->curGridPoint, glm::vec2(30, 20));
  map.Panel()->sureHandler();  // refused: the cell is taken
  EXPECT_EQ(map.editMode, EditMode::Edit_Move);
  map.Panel()->toBagHandler();
  EXPECT_FALSE(UtilScene::PosIsNotFilled({1, 1}, {30, 20}));
}

}  // namespace
}  // namespace ss::test
