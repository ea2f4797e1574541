// The prototype shop map and its guest: the floors it lays, the paths it builds, its obstacles and coins,
// and a guest's whole visit from three taps on the street to the walk out.
#include <gtest/gtest.h>

#include <algorithm>

#include "framework/screens/ui_mgr.h"
#include "guests/coins/gold.h"
#include "guests/talk/talk_ui.h"
#include "legacy/prototype/indoor.h"
#include "legacy/support/proto_map.h"
#include "platform/animation/animator.h"
#include "platform/physics/collider_2d.h"
#include "platform/scene/scene.h"
#include "platform/text/label.h"
#include "platform/tween/tweens.h"
#include "platform/ui/image.h"
#include "state/models/map_data_model.h"
#include "state/models/recipe_model.h"
#include "state/records/guest_data_entity.h"
#include "state/records/guest_level_data.h"
#include "state/records/guests_data.h"
#include "state/records/map_data.h"
#include "state/saves.h"
#include "support/log_watch.h"

namespace ss::test {
namespace {

class PrototypeMapTest : public ProtoMapFixture {};

// Goes from coordinates to the cell's node and asks the grid about it. The lookup uses at, so
// coordinates off the floor throw instead of reading as free.
bool Blocked(const GameMapCtl& map, int x, int y) {
  return GridManager::Instance->IsBlocked(map.downstairDic.at({x, y}).TryGet());
}

TEST_F(PrototypeMapTest, LaysItsFloorsObstaclesSeatsAndHouse) {
  GameMapCtl& map = StandMap();
  // 336 is 12 by 28: x runs from 0 to 11 and y from 0 to 27.
  EXPECT_EQ(map.downstairDic.size(), 336u);
  EXPECT_EQ(map.upstairDic.size(), 273u);
  EXPECT_EQ(map.node().At("grid3Parent").child_count(), 70u);
  EXPECT_EQ(map.node().At("grid4Parent").child_count(), 98u);
  for (auto [x, y] : {std::pair{11, 0}, {0, 27}, {5, 2}}) EXPECT_TRUE(Blocked(map, x, y)) << x << "," << y;
  for (auto [x, y] : {std::pair{2, 3}, {3, 4}}) EXPECT_FALSE(Blocked(map, x, y)) << x << "," << y;
  EXPECT_EQ(map.downstairDic.at({3, 5})->name(), "x:3y:5");
  EXPECT_EQ(map.downstairDic.at({0, 0})->LocalPosition(), glm::vec3(-0.22f, 0.015f, 0));
  // One step in x moves a cell by (0.135, 0.08): -0.22 + 0.135 is -0.085 and 0.015 + 0.08 is
  // 0.095. The sums are floats, hence the tolerance.
  glm::vec3 one_zero = map.downstairDic.at({1, 0})->LocalPosition();
  EXPECT_NEAR(one_zero.x, -0.085f, 1e-5);
  EXPECT_NEAR(one_zero.y, 0.095f, 1e-5);
  // The bar's cells are toggled (and mirrored), the hidden ones are not.
  EXPECT_EQ(map.oneObstacleList.size(), 6u + 3u * 8u);
  ASSERT_EQ(map.hallSeatList.size(), 3u);
  EXPECT_EQ(map.hallSeatList[1].TryGet(), map.downstairDic.at({7, 19}).TryGet());
  EXPECT_TRUE(map.Map_obj);
  EXPECT_TRUE(UIMgr::Instance().Find("MainUI"));
  // The counters' labels sit under their anchors; the stamina icon's renderer is kept.
  ASSERT_TRUE(map.tipTextMesh && map.tlTextMesh);
  EXPECT_EQ(map.tipTextMesh->sorting_order, 267);
  EXPECT_EQ(map.tlTextMesh->sorting_order, 278);
  EXPECT_EQ(map.tlMaterial.TryGet(), map.tlPos->Get<SpriteRenderer>());
  EXPECT_NE(map.tlMaterial.TryGet(), nullptr);
}

TEST_F(PrototypeMapTest, EnablingAgainKeepsOneSetOfFarmFields) {
  GameMapCtl& map = StandMap();
  // Switching the node off and on runs its enable work a second time, which must not add a second
  // set of fields.
  map.node().SetActive(false);
  map.node().SetActive(true);
  Step();
  size_t fields = 0;
  // The comparison is a bool, so each matching child adds 1 and the others 0.
  for (const auto& child : map.node().children()) fields += child->name().starts_with("FarmFields");
  EXPECT_EQ(fields, 1u);
}

TEST_F(PrototypeMapTest, PathsLeadInAndReachTheSeat) {
  GameMapCtl& map = StandMap();
  EXPECT_EQ(map.CreateOneFloorPath().first.size(), 2u);  // no free seat: the lead-in alone
  EXPECT_FALSE(map.CreateTwoFloorPath());
  // The seat cell is blocked like other furniture, and a search cannot end on a blocked cell.
  // Building the path therefore has to free it for the search and block it again.
  Node& seat = AddSeat(map, 2, 10);
  auto path = map.CreateOneFloorPath();
  ASSERT_GT(path.first.size(), 3u);
  // The two lists run in step: second holds the nodes, first their points. Entries 0 and 1 are the
  // lead-in, and the grid route begins at entry 2 with cell (0, 6).
  EXPECT_EQ(path.second[0].TryGet(), map.pos1.TryGet());
  EXPECT_EQ(path.second[1].TryGet(), map.pos3.TryGet());
  EXPECT_EQ(path.second[2].TryGet(), map.downstairDic.at({0, 6}).TryGet());
  EXPECT_FLOAT_EQ(path.first[2].y, map.downstairDic.at({0, 6})->WorldPosition().y + 0.3f);
  EXPECT_EQ(path.second.back().TryGet(), &seat);
  EXPECT_TRUE(GridManager::Instance->IsBlocked(&seat));  // blocked again afterwards
  // The counter's path leads the same way to the first counter seat, which stays blocked.
  auto counter = map.CreateBarCounterPath();
  ASSERT_GT(counter.first.size(), 3u);
  EXPECT_EQ(counter.second[2].TryGet(), map.downstairDic.at({0, 6}).TryGet());
  EXPECT_EQ(counter.second.back().TryGet(), map.downstairDic.at({7, 17}).TryGet());
  EXPECT_TRUE(Blocked(map, 7, 17));
}

TEST_F(PrototypeMapTest, ObstacleFootprintsToggleInOrder) {
  GameMapCtl& map = StandMap();
  // The map already has obstacles of its own once it stands, so the new ones are counted from
  // here.
  size_t before = map.oneObstacleList.size();
  map.SetOneFloorObstacle(5, 10, 2, 3, true);
  ASSERT_EQ(map.oneObstacleList.size(), before + 6);
  // x runs fastest and y falls from the given corner: both cells of row 10, then 9, then 8.
  const std::pair<int, int> order[] = {{5, 10}, {6, 10}, {5, 9}, {6, 9}, {5, 8}, {6, 8}};
  for (size_t i = 0; i < 6; ++i)
    EXPECT_EQ(map.oneObstacleList[before + i].TryGet(), map.downstairDic.at(order[i]).TryGet()) << i;
  map.SetOneFloorObstacle(5, 10, 2, 3, false);
  EXPECT_EQ(map.oneObstacleList.size(), before);
  ExpectError expect("捕捉异常");
  // (11, 27) is the last cell of the floor and goes through. The expected error comes from the
  // next call, where x 12 is one too far.
  map.SetOneFloorObstacle(11, 27, 1, 1, true);
  map.SetOneFloorObstacle(12, 0, 1, 1, true);  // off the floor
}

TEST_F(PrototypeMapTest, AShortTapOnADoorSendsTheHudAwayAndADraggedTouchDoesNot) {
  GameMapCtl& map = StandMap();
  Node& door = scene.CreateNode("clothdoor", &map.node());
  door.SetWorldPosition({-1, -2, 0});  // clear of the HUD
  door.Add<Collider2D>()->SetBox({1, 2});
  Animator* hud = map.main_ui->Get<Animator>();
  ASSERT_NE(hud, nullptr);
  glm::vec2 at = ScreenOf({-1, -2, 0});
  Input::Get().MouseDown(at);
  Step();
  for (int i = 1; i <= 9; ++i) {  // moving for more than a tenth of a second
    // The touch swings by a single pixel, so it stays on the door throughout. What rules it out as
    // a tap is not where it ends.
    Input::Get().MouseMove(at + glm::vec2(i % 2, 0));
    Step();
  }
  Input::Get().MouseUp(at);
  Step();
  EXPECT_NE(hud->GetFloat("speed"), -1);
  // The same point, tapped briefly, does send the HUD away. This also proves that the drag above
  // was on the door and did not simply miss it.
  TapAt(at);
  EXPECT_EQ(hud->GetFloat("speed"), -1);
}

TEST_F(PrototypeMapTest, GuestInvitedByThreeTapsEatsDropsACoinAndWalksOut) {
  GameMapCtl& map = StandMap();
  Node& seat = AddSeat(map, 2, 10);
  StaffKitchen(2);
  // A reference into the live record, so it shows later changes; the next line copies the value to
  // compare with.
  auto& experience = data->MapInfo.at(1001)->experience;
  float experience_before = experience;
  GuestEvent& guest = AddGuest(map, {-4, -2, 0}, {-8, -2, 0});
  // The Ref turns empty when the node is destroyed, so it can still be asked after the guest has
  // gone. The guest reference cannot.
  Ref<Node> figure = guest.node().ref();

  for (int tap = 0; tap < 3; ++tap) {
    // The guest is moving, so its position is read anew for each tap. The 0.8 lifts the tap from
    // its feet onto the figure.
    TapWorld(figure->WorldPosition() + glm::vec3(0, 0.8f, 0));
    EXPECT_EQ(guest.count, tap + 1);
  }
  // The third tap costs one stamina, 30 to 29, and takes the seat out of the free list.
  EXPECT_EQ(data->tlNum, 29);
  EXPECT_TRUE(map.seatList.empty());
  EXPECT_TRUE(guest.node().At("goeat").active_self());
  // selfPaths holds the way in at this point. It is replaced for the way out, so the second walk
  // is timed afresh further down.
  double walk = GuestEvent::WalkSeconds(guest.selfPaths.size());

  Seconds(walk + 0.1);
  EXPECT_TRUE(guest.isHalling);  // past the third way point: inside
  // The guest stops 0.3 above the seat's position, the same raise that the path points get.
  EXPECT_NEAR(
      glm::distance(glm::vec2(figure->WorldPosition()), glm::vec2(seat.WorldPosition()) + glm::vec2(0, 0.3f)),
      0, 0.05);
  EXPECT_TRUE(guest.isCooking);
  // The kitchen was staffed with 2, and ordering one meal leaves 1.
  EXPECT_EQ(data->CuisineInfo.front()->cuisine_num, 1);
  EXPECT_NEAR(experience, experience_before + 0.01f, 1e-4);
  // Both are saved as they are taken.
  auto saved_maps = store->Load<decltype(data->MapInfo)>(kDefaultSave, MapDataModel::kMapKey);
  EXPECT_NEAR(saved_maps.at(1001)->experience, experience, 1e-6);
  auto saved_dishes =
      store->Load<decltype(data->CuisineInfo)>(save_files::kRecipes, RecipeModel::kRecipeUseKey);
  ASSERT_FALSE(saved_dishes.empty());
  EXPECT_EQ(saved_dishes.front()->cuisine_num, 1);
  Seconds(3.1);
  EXPECT_TRUE(guest.isEat);
  Shot("legacy_prototype_guest_eating");
  Seconds(15);
  EXPECT_FALSE(guest.isEat);
  ASSERT_EQ(map.dropGoldsList.size(), 1u);
  EXPECT_EQ(map.seatList.size(), 1u);  // the seat is free again
  // Taken now because PickupGold removes the list entry, while the coin's node has to be followed
  // for longer.
  Ref<Node> coin = map.dropGoldsList[0].goldObj;
  Seconds(GuestEvent::WalkSeconds(guest.selfPaths.size()) + 0.5);
  EXPECT_FALSE(figure);  // out of the door and gone
  // The drop's hop collected nothing: the coin waits and is picked up.
  ASSERT_TRUE(coin);
  // Coins are picked up by the place they dropped at. The entry goes at once; the node is checked
  // after a further 1.2 seconds.
  map.PickupGold(map.dropGoldsList[0].dropPos);
  EXPECT_TRUE(map.dropGoldsList.empty());
  Seconds(1.2);
  EXPECT_FALSE(coin);
}

TEST_F(PrototypeMapTest, AThirdTapWithoutStaminaTakesNoSeatAndTheWindowRunsOut) {
  GameMapCtl& map = StandMap();
  AddSeat(map, 2, 10);
  data->tlNum = 0;
  GuestEvent& guest = AddGuest(map, {-4, -2, 0}, {-8, -2, 0});
  // Calls the handler directly, so neither the screen position nor the touch timing plays a part.
  for (int tap = 0; tap < 3; ++tap) guest.ClickEvent(guest.node().name());
  EXPECT_EQ(map.seatList.size(), 1u);
  EXPECT_TRUE(guest.isPause);
  // The toast floats under the restaurant HUD.
  UICtl* hud = UIMgr::Instance().Find("MainUI");
  ASSERT_NE(hud, nullptr);
  // Counts the toasts under the HUD. A child without a txt node, or whose txt has no label, adds
  // 0.
  int toasts = 0;
  for (const auto& child : hud->node().children()) {
    Node* text = child->FindChild("txt");
    Label* label = text ? text->Get<Label>() : nullptr;
    toasts += label && label->text() == "体力不足";
  }
  EXPECT_EQ(toasts, 1);
  // The refused tap leaves the icon's second picture.
  ASSERT_TRUE(guest.progress->sprite);
  EXPECT_EQ(guest.progress->sprite->texture,
            UIMgr::GetSprite("UI/UIRes/Talk/Map_Talk/Guest_Progress_02")->texture);
  Seconds(2.1);
  // The pause and the count end together, a little over two seconds after the last tap.
  EXPECT_FALSE(guest.isPause);
  EXPECT_EQ(guest.count, 0);  // a new count starts at the next tap
}

TEST_F(PrototypeMapTest, NoFreeSeatSendsTheGuestAway) {
  GameMapCtl& map = StandMap();
  GuestEvent& guest = AddGuest(map, {-4, -2, 0}, {-8, -2, 0});
  Ref<Node> figure = guest.node().ref();
  for (int tap = 0; tap < 3; ++tap) guest.ClickEvent(guest.node().name());
  // No seat was added, so the guest is turned away before any stamina is spent.
  EXPECT_EQ(data->tlNum, 30);
  Seconds(GuestEvent::kWalkAwaySeconds + 0.2);
  EXPECT_FALSE(figure);
}

TEST_F(PrototypeMapTest, TalkThenMealTakesAndGivesBackEachSeatOnce) {
  GameMapCtl& map = StandMap();
  StaffKitchen(3);
  Node& talk_seat = *map.downstairDic.at({2, 8});
  // This seat is set up by hand and not through AddSeat, so it is missing from the free list, as a
  // seat in use would be.
  talk_seat.SetLayer(kFirstFloorLayer);
  Node& eating_seat = AddSeat(map, 2, 12);
  GuestEvent& guest = AddGuest(map, talk_seat.WorldPosition(), talk_seat.WorldPosition());
  // Stops the walk the guest was given, so that it stays put while the state of a talk in progress
  // is set by hand.
  Tweens::Kill(&guest.node());
  guest.isTalk = true;
  guest.start = talk_seat.ref();
  guest.FinshTalkGoEat();
  // The call gives back the talk seat and takes the eating seat, so the count stays at one but the
  // entry is a different seat.
  ASSERT_EQ(map.seatList.size(), 1u);
  EXPECT_EQ(map.seatList[0].TryGet(), &talk_seat);
  // The walk, then about 3 seconds of waiting for the dish and 15 of eating, each with a small
  // margin. The eating seat then joins the list behind the talk seat.
  Seconds(GuestEvent::WalkSeconds(guest.selfPaths.size()) + 3.2 + 15.1);
  ASSERT_EQ(map.seatList.size(), 2u);
  EXPECT_EQ(map.seatList[1].TryGet(), &eating_seat);
  // Long enough for the guest to leave; its departure must not put either seat in the list a
  // second time.
  Seconds(20);
  EXPECT_EQ(map.seatList.size(), 2u);
}

TEST_F(PrototypeMapTest, IndoorFavourGrowsToItsTargetThenTheGuestLeavesALetter) {
  GameMapCtl& map = StandMap();
  GuestEvent& guest = AddGuest(map, {0, 0, 0}, {0, 0, 0});
  Tweens::Kill(&guest.node());
  Ref<Node> figure = guest.node().ref();
  struct Case {
    int favour, target;
  };
  // The target is the next goal strictly above the favour, so exactly 100 already aims at 200, and
  // 300 aims at 500.
  for (Case c : {Case{0, 100}, {100, 200}, {250, 300}, {300, 500}}) {
    // Cleared before each case so that a target left by the previous one cannot pass for the
    // answer.
    guest.targetFavor = 0;
    guest.AddFavor(c.favour);
    EXPECT_EQ(guest.targetFavor, c.target) << c.favour;
  }
  guest.targetFavor = 0;
  guest.AddFavor(500);
  EXPECT_EQ(guest.targetFavor, 0);  // past the last goal: unchanged
  // Just 3 above the record's 200, so the growth has an end that is not one of the goals.
  guest.targetFavor = 203;
  auto record = std::make_shared<GuestsData>();
  record->ID = 1001001;
  record->level_data = std::make_shared<GuestLevelData>();
  record->level_data->cur_favor = 200;
  guest.guestsData = record;
  Node& letter = scene.CreateNode("letter");
  letter.SetActive(false);
  // The letter is reached through the Indoor singleton, so the test puts its own inactive node
  // there to see it switched on.
  Indoor::Instance().letter = letter.ref();
  guest.refreshTime = 0.05f;  // the hour is nearly over
  Seconds(0.1);
  EXPECT_EQ(record->level_data->cur_favor, 203);
  // Compares pointers: the saved entry is this very record, and the shared pointer keeps it
  // readable after the guest is destroyed.
  EXPECT_EQ(data->GuestsInfo.at(1001001), record);
  EXPECT_FALSE(figure);
  EXPECT_TRUE(letter.active_self());
}

TEST_F(PrototypeMapTest, AStoryGuestsFirstTapOpensTheTalkWithItsPortraitCleared) {
  GameMapCtl& map = StandMap();
  GuestEvent& guest = AddGuest(map, {-4, -2, 0}, {-8, -2, 0});
  auto record = std::make_shared<GuestsData>();
  record->ID = 1001001;
  record->isFirst = 1;
  guest.guestsData = record;
  auto row = std::make_shared<GuestDataEntity>();
  row->Id = 1001001;
  guest.guestDataEntity = row;
  guest.havetalk->node().SetActive(true);
  guest.ClickEvent(guest.node().name());
  EXPECT_EQ(record->isFirst, 0);
  // The tap clears isFirst and files the record under its ID, so the talk does not count as a
  // first one again.
  EXPECT_EQ(data->GuestsInfo.at(1001001), record);
  // The cast gives null both when no such screen is open and when it is of another type; the
  // assertion covers the two cases.
  auto* talk = dynamic_cast<TalkUI_UICtl*>(UIMgr::Instance().Find("TalkUI"));
  ASSERT_NE(talk, nullptr);
  auto* portrait = talk->npcPos->Get<Image>();
  ASSERT_NE(portrait, nullptr);
  EXPECT_EQ(portrait->color.a, 0);
  EXPECT_EQ(talk->guestEvent.TryGet(), &guest);  // the talk knows who opened it
  EXPECT_EQ(guest.count, 1);                     // the tap also counts toward its invitation
}

TEST(PrototypeGuestRules, TipsWalksAndDialogues) {
  struct TipCase {
    float bonus;
    int k, tip;
  };
  // The tip is 30 for each k, raised by bonus percent, with the fraction dropped: 7 * 30 * 1.10 is
  // 231, and 3 * 30 * 1.05 is 94.5, which gives 94.
  for (TipCase c : {TipCase{0, 0, 0}, {0, 10, 300}, {0, 7, 210}, {10, 7, 231}, {5, 3, 94}})
    EXPECT_EQ(GuestEvent::Tip(c.bonus, c.k), c.tip) << c.bonus << " " << c.k;
  // More points do not mean a longer walk: 4 take 10 seconds and 5 take 6.5. Ask WalkSeconds
  // instead of scaling a known time.
  EXPECT_DOUBLE_EQ(GuestEvent::WalkSeconds(4), 10);
  EXPECT_DOUBLE_EQ(GuestEvent::WalkSeconds(5), 6.5);
  GuestDataEntity row;
  row.talk_1 = "一";
  row.talk_2 = "二";
  row.talk_3 = "三";
  // Null means there is no dialogue yet, so check the result before reading it. The upper bound
  // belongs to the lower line: 300 still gives the second, 301 the third.
  EXPECT_EQ(GuestEvent::DialogueFor(row, 100), nullptr);
  EXPECT_EQ(*GuestEvent::DialogueFor(row, 200), "一");
  EXPECT_EQ(*GuestEvent::DialogueFor(row, 300), "二");
  EXPECT_EQ(*GuestEvent::DialogueFor(row, 301), "三");
}

}  // namespace
}  // namespace ss::test
