// The backup restaurant controllers on the game's own restaurant map, put in the live controller's place by
// hand: they build the restaurant, take taps on its buildings and coins, and edit its furniture.
#include <gtest/gtest.h>

#include "framework/events/event_mgr.h"
#include "framework/screens/ui_mgr.h"
#include "legacy/backup/backup_map_ctl.h"
#include "legacy/support/legacy_restaurant.h"
#include "legacy/support/log_capture.h"
#include "platform/physics/collider_2d.h"
#include "platform/scene/scene.h"
#include "platform/text/label.h"
#include "scenes/builder/placement_panel.h"
#include "scenes/kit/scene_item_parent.h"
#include "scenes/restaurant/game_map_scene_ctl.h"
#include "state/models/elf_data_model.h"
#include "state/models/guest_model.h"
#include "state/models/guide_for_beginner_model.h"
#include "state/models/hall_furniture_model.h"
#include "state/records/elf_data.h"
#include "support/log_watch.h"

namespace ss::test {
namespace {

// Drives a hand-added backup map controller the way a player would: Stand() instantiates the map
// prefab and adds the controller, TapWorld() moves the camera over a target and presses the mouse
// there, and events switch the edit mode or add furniture. Results are read from the controller's
// fields, the fixture's shared player data and the placed list Constant::AllItems. Stand() has to
// come before any tap or event, because it puts the handling controller into the scene. Time
// passes only through Step(), Seconds() and Advance(), so the limits for taps, locks and visits
// are checked just before and just after they fall.
class BackupMapTest : public LegacyRestaurantFixture {
 protected:
  // Returns a reference to a component owned by the scene, so it must not outlive the fixture's
  // scene. The 1.2 seconds run before the return, which lets the controller's first frames pass
  // before a test looks at it.
  template <class Ctl>
  Ctl& Stand() {
    AmendCamera(*camera_control, kRestaurantBounds);
    auto prototype = AssetLookup::Get<TemplateAsset>("UI/UIPrefab/Map/Game/GameMap0001.prefab");
    Node& made = scene.Instantiate(prototype->prototype(), scene.Find("GameEntry"), "GameMap");
    Ctl* map = made.Add<Ctl>();
    Seconds(1.2);
    return *map;
  }

  // Looks at a world point and taps it, holding the press `hold` seconds.
  void TapWorld(glm::vec3 at, double hold = 0) {
    // The camera must move before ScreenOf() is asked, since the screen point depends on where the
    // camera stands.
    camera->node().SetLocalPosition({at.x, at.y, -31});
    Step();
    glm::vec2 screen = ScreenOf(at);
    Input::Get().MouseDown(screen);
    Step();
    // With no hold the press still lasts the one Step() above, so down and up fall in different
    // frames.
    if (hold > 0) Seconds(hold);
    Input::Get().MouseUp(screen);
    Step();
    Step();
  }
  Node& Named(std::string_view name) {
    Node* found = scene.FindActiveByName(name);
    if (!found) throw MissingError("map node", name);
    return *found;
  }
  // Taps aim at the middle of the collider, because a node's origin can lie outside it. Bounds of
  // (1, 2, 3, 6) give (2, 4, 0); a node without a collider falls back to its own position.
  glm::vec3 MiddleOf(Node& node) {
    auto* box = node.Get<Collider2D>();
    if (!box) return node.WorldPosition();
    glm::vec4 b = box->WorldBounds();  // left, bottom, right, top
    return {(b.x + b.z) / 2, (b.y + b.w) / 2, 0};
  }
  // The placed bar counter.
  Node* Bar() {
    for (const auto& entry : Constant::AllItems) {
      // Entries are references that may have gone empty, hence TryGet() and the null check before
      // the component is asked for.
      Node* node = entry.TryGet();
      auto* piece = node ? node->Get<scene_item_parent>() : nullptr;
      if (piece && piece->IsBar()) return node;
    }
    return nullptr;
  }
  // A chair from the edit backpack, put on the drop cell as the catalogue puts it.
  Node* NewChair() {
    // The new piece is taken to be the last in the placed list. When the controller refuses the
    // event, the same line returns whatever was last before, so a refusal has to be checked by the
    // list's size and not by this result.
    EventMgr::Instance().Emit("add_furniture", BackpackChair());
    Step();
    return Constant::AllItems.empty() ? nullptr : Constant::AllItems.back().TryGet();
  }
  void Edit() {
    EventMgr::Instance().Emit("edit_mode", EditMode::Edit);
    Step();
  }
};

TEST_F(BackupMapTest, BuildsTheRestaurantInTheLiveControllersPlace) {
  GameMapSceneCtlBK2& map = Stand<GameMapSceneCtlBK2>();
  EXPECT_EQ(GameMapSceneCtlBK2::Instance, &map);
  EXPECT_EQ(GameMapSceneCtl::Instance, nullptr);
  EXPECT_TRUE(map.Map_obj && map.main_ui && map.wall_hang);
  EXPECT_EQ(map.editMode, EditMode::View);
  ASSERT_NE(map.Panel(), nullptr);
  EXPECT_FALSE(map.Panel()->node().active_self());
  EXPECT_FALSE(Constant::AllItems.empty());
  EXPECT_EQ(UtilScene::hall_map, static_cast<HallMapSurfaces*>(&map));
  Shot("backup_restaurant");
}

TEST_F(BackupMapTest, ABuildingTapLocksInputForTwoSecondsAndACoinTapDoesNot) {
  // Doors refuse taps until the first guide is done, so the flag is set before the door is tapped.
  data->guideModel->guide_data.first_period_guide = true;
  GameMapSceneCtlBK2& map = Stand<GameMapSceneCtlBK2>();
  TapWorld(MiddleOf(Named("kitchendoor")));
  EXPECT_TRUE(map.isclick);
  // The lock is tested from both sides of two seconds: still held after 1.9, gone after 2.1.
  Seconds(1.9);
  EXPECT_TRUE(map.isclick);
  Seconds(0.2);
  EXPECT_FALSE(map.isclick);
}

TEST_F(BackupMapTest, RefusalsBeforeTheGuideAndTheTipPot) {
  GameMapSceneCtlBK2& map = Stand<GameMapSceneCtlBK2>();
  TapWorld(MiddleOf(Named("backToMenu")));
  EXPECT_FALSE(map.isclick);  // refused, and no lock for this door
  data->guideModel->guide_data.first_period_guide = true;
  // The pot pays whole coins: 12.9 adds 12, and the pot goes to 0 with its fraction dropped.
  data->total_guest_fee = 12.9f;
  int gold = data->gold_coin;
  TapWorld(MiddleOf(Named("fee")));
  EXPECT_EQ(data->gold_coin, gold + 12);
  EXPECT_FLOAT_EQ(data->total_guest_fee, 0);
  // The wait outlasts a two-second input lock, so the unchanged purse below comes from the small
  // pot and not from a tap that was ignored.
  Seconds(2.1);
  // 0.6 holds no whole coin, so the tap adds nothing and the total stays at the first 12.
  data->total_guest_fee = 0.6f;
  TapWorld(MiddleOf(Named("fee")));
  EXPECT_EQ(data->gold_coin, gold + 12);
}

TEST_F(BackupMapTest, ATapIsShorterThanFourTenthsOfASecond) {
  data->guideModel->guide_data.first_period_guide = true;
  GameMapSceneCtlBK2& map = Stand<GameMapSceneCtlBK2>();
  // The long press goes first: had it counted as a tap, isclick would already be true. 0.45
  // seconds is over the limit and 0.3 is under it.
  TapWorld(MiddleOf(Named("icecreamhouse")), 0.45);
  EXPECT_FALSE(map.isclick);
  TapWorld(MiddleOf(Named("icecreamhouse")), 0.3);
  EXPECT_TRUE(map.isclick);
}

TEST_F(BackupMapTest, APressPicksAPieceWhichIsDraggedAndConfirmed) {
  GameMapSceneCtlBK2& map = Stand<GameMapSceneCtlBK2>();
  Edit();
  EXPECT_EQ(map.editMode, EditMode::Edit);
  Node* chair = NewChair();
  ASSERT_NE(chair, nullptr);
  auto* piece = chair->Get<scene_item_parent>();
  glm::vec2 from = piece->curGridPoint;
  glm::vec3 at = MiddleOf(*chair);
  camera->node().SetLocalPosition({at.x, at.y, -31});
  Step();
  Input::Get().MouseDown(ScreenOf(at));
  Step();
  EXPECT_EQ(map.editMode, EditMode::Edit_Move);  // picked as the press begins
  EXPECT_EQ(map.selItemNode.TryGet(), chair);
  ASSERT_TRUE(map.Panel()->node().active_self());
  EXPECT_EQ(from, glm::vec2(28, 30));
  glm::vec2 cell(30, 20);
  // The pointer goes to where the grabbed point will be once the piece stands on cell (30, 20):
  // the cell's floor position, plus the hall's floor origin, plus the offset between the piece's
  // own position and the point that was pressed. Without that last offset the piece could settle
  // on another cell.
  glm::vec3 target = UtilScene::getBottomGridPos(cell.x, cell.y) +
                     glm::vec3(EditPlace::Hall().floor_origin, 0) + (at - chair->WorldPosition());
  {
    LogCapture log;
    Seconds(0.25);  // held on the piece past 0.2 seconds
    EXPECT_EQ(map.touchState, EditableMap::GTouchState::touchBuildingArrow);
    EXPECT_TRUE(log.Has("==============进入了touchBuildingArrow"));
  }
  // The pointer travels in ten equal parts with a frame after each, so the drag is followed
  // through moves and not as one jump.
  for (int i = 1; i <= 10; ++i) {
    Input::Get().MouseMove(ScreenOf(at + (target - at) * (i / 10.0f)));
    Step();
  }
  Input::Get().MouseUp(ScreenOf(target));
  Step();
  EXPECT_EQ(piece->curGridPoint, cell);
  map.Panel()->sureHandler();
  Step();
  EXPECT_EQ(map.editMode, EditMode::Edit);
  EXPECT_FALSE(map.selItemNode);
  // PosIsNotFilled() being false means that the cells are taken: confirming is what leaves the
  // piece occupying them.
  EXPECT_FALSE(UtilScene::PosIsNotFilled(piece->itemSize, cell));
  Seconds(1.1);
  EXPECT_TRUE(camera_control->enabled());
}

TEST_F(BackupMapTest, ABarCounterPickedWithoutAPanelIsDroppedByATouchElsewhere) {
  GameMapSceneCtlBK2& map = Stand<GameMapSceneCtlBK2>();
  Edit();
  Node* bar = Bar();
  ASSERT_NE(bar, nullptr);
  TapWorld(MiddleOf(*bar), 0.1);  // held a moment: the camera is free again while it is held
  EXPECT_EQ(map.selItemNode.TryGet(), bar);
  EXPECT_EQ(map.editMode, EditMode::Edit_Move);
  EXPECT_FALSE(map.Panel()->node().active_self());
  EXPECT_TRUE(camera_control->enabled());
  TapWorld(MiddleOf(Named("icecreamhouse")));  // outside the hall, on no piece
  EXPECT_FALSE(map.selItemNode);
  EXPECT_EQ(map.editMode, EditMode::Edit);
}

TEST_F(BackupMapTest, AddingAPieceWhileOneIsPickedIsRefused) {
  GameMapSceneCtlBK2& map = Stand<GameMapSceneCtlBK2>();
  Edit();
  Node* chair = NewChair();
  ASSERT_NE(chair, nullptr);
  TapWorld(MiddleOf(*chair));
  ASSERT_TRUE(map.selItemNode);
  // The count is taken while the first chair is picked; the second add must leave both the count
  // and the current piece as they are.
  size_t pieces = Constant::AllItems.size();
  NewChair();
  EXPECT_EQ(Constant::AllItems.size(), pieces);
  EXPECT_EQ(map.curFurnitureObj.TryGet(), chair);
}

TEST_F(BackupMapTest, TheOlderCopyPicksOnALongPressAndItsVisitorsComeSoon) {
  data->guideModel->guide_data.first_period_guide = true;
  GameMapSceneCtlBK& map = Stand<GameMapSceneCtlBK>();
  Edit();
  Node* chair = NewChair();
  ASSERT_NE(chair, nullptr);
  TapWorld(MiddleOf(*chair));
  EXPECT_EQ(map.selItemNode.TryGet(), chair);
  EXPECT_FALSE(map.Panel()->node().active_self());  // a short touch opens no panel
  TapWorld(MiddleOf(*chair), 0.8);
  EXPECT_TRUE(map.Panel()->node().active_self());
  Shot("backup_older_pick");
  // Fifteen seconds are enough for this variant to bring a visitor, seen as an index above 0.
  Seconds(15);
  EXPECT_GT(data->guestModel->special_guest_index, 0);
}

TEST_F(BackupMapTest, TheExplorationCountdownShowsWhatIsLeftAndStopsAtTheEnd) {
  GameMapSceneCtlBK2& map = Stand<GameMapSceneCtlBK2>();
  ElfDataModel& elves = *data->elfDataModel;
  auto elf = std::make_shared<ElfData>();
  // An exploration lasts 10800 seconds, three hours. Starting it 7200.5 seconds ago leaves 3599.5,
  // shown as 00:59:59; the half second keeps the reading away from a change of digit while the
  // test runs.
  elf->time = (WallClock::GetNow() - TimeSpan::FromSeconds(10800 - 3599.5)).ToString();
  elves.ex_dic["1"] = elf;
  elves.isEx = true;
  map.ExTimeSpan();
  EXPECT_EQ(map.ex_time->At("Text").Get<TextMesh>()->text(), "00:59:59");
  Seconds(1.1);
  EXPECT_TRUE(map.IsInvoking("ExTimeSpan"));  // the bubbles saw the exploration and run the clock
  // With the full 10800 seconds gone nothing is left, and the repeating call must cancel itself.
  elf->time = (WallClock::GetNow() - TimeSpan::FromSeconds(10800)).ToString();
  Seconds(1.1);
  EXPECT_FALSE(map.IsInvoking("ExTimeSpan"));
}

TEST_F(BackupMapTest, BackToViewAPieceLeftUnconfirmedReturnsToTheBag) {
  GameMapSceneCtlBK2& map = Stand<GameMapSceneCtlBK2>();
  Edit();
  Node* chair = NewChair();
  ASSERT_NE(chair, nullptr);
  // The record is held apart from the piece, because it is needed after the controller has let the
  // piece go.
  FurnitureRef record = chair->Get<scene_item_parent>()->furnitureData;
  EventMgr::Instance().Emit("edit_mode", EditMode::View);
  Step();
  EXPECT_EQ(map.editMode, EditMode::View);
  EXPECT_FALSE(map.curFurnitureObj);
  EXPECT_GT(InBackpack(record), 0u);
}

TEST_F(BackupMapTest, AVisitorGoesThreeHoursAfterItCameAndTheClockStartsAgain) {
  data->guideModel->guide_data.first_period_guide = true;
  GameMapSceneCtlBK2& map = Stand<GameMapSceneCtlBK2>();
  GuestModel& guests = *data->guestModel;
  guests.special_guest_index = 1;
  // The visitor came three hours less two seconds ago, so it is still due to be shown; advancing
  // the clock by three seconds takes it one second past its time.
  guests.special_guest_come_time = WallClock::GetNow() - TimeSpan::FromSeconds(3 * 3600 - 2);
  Step();
  ASSERT_EQ(map.specialGuest_pos->child_count(), 1u);  // still here: shown again
  // A Ref turns empty when its node is destroyed, which is how the departure is seen below.
  Ref<Node> visitor = map.specialGuest_pos->child(0)->ref();
  Advance(TimeSpan::FromSeconds(3));
  Step();
  EXPECT_EQ(guests.special_guest_index, GuestModel::kNoVisitor);
  EXPECT_FALSE(visitor);
  EXPECT_LT(map.guest_time, 0.1f);
}

TEST_F(BackupMapTest, AMermaidBoostEndsAlsoWhenTheVisitorIsGone) {
  GameMapSceneCtlBK2& map = Stand<GameMapSceneCtlBK2>();
  GuestModel& guests = *data->guestModel;
  guests.special_guest_index = GuestModel::kMermaid;
  guests.is_mry_add = true;
  guests.mry_add_start_time = (WallClock::GetNow() - TimeSpan::FromMinutes(3)).ToString();
  // No visitor node stands on the map, so the end of the boost cannot depend on one. The boost
  // began three minutes ago, and a single frame clears the flag, the visitor index and the start
  // time together.
  ASSERT_EQ(map.specialGuest_pos->child_count(), 0u);
  Step();
  EXPECT_FALSE(guests.is_mry_add);
  EXPECT_EQ(guests.special_guest_index, GuestModel::kNoVisitor);
  EXPECT_TRUE(guests.mry_add_start_time.empty());
}

}  // namespace
}  // namespace ss::test
