#include <gtest/gtest.h>

#include <functional>

#include "guests/coins/gold.h"
#include "guests/guests.h"
#include "guests/street/guest_common_move.h"
#include "guests/street/guest_state_icons.h"
#include "guests/street/host.h"
#include "guests/support/hall_fixture.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/physics_2d.h"
#include "platform/physics/rigid_body_2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "platform/text/label.h"
#include "scenes/kit/scene_guests.h"
#include "scenes/kit/util_scene.h"
#include "scenes/restaurant/map_ti_root.h"
#include "state/models/goal_events.h"
#include "state/models/guest_model.h"
#include "state/models/guide_for_beginner_model.h"
#include "state/models/hall_furniture_model.h"
#include "state/models/ice_model.h"
#include "state/models/map_data_model.h"
#include "state/records/recipes_data.h"
#include "support/log_watch.h"

namespace ss {
namespace {

class EventCounter final : public Component::Copyable<EventCounter> {
 public:
  static constexpr std::string_view kTypeName = "EventCounter";
  int count = 0;
  void On(const std::string&, const std::any&) { ++count; }
};

class StreetGuestTest : public test::HallFixture {
 protected:
  // Frames until the guest reaches `state` or `seconds` pass; whether it got there.
  bool RunUntil(const Ref<Guest>& guest, GGuestState state, double seconds, double dt = 1.0 / 30) {
    for (double t = 0; t < seconds; t += dt) {
      if (!guest || guest->state == state) break;
      Run(1, dt);
    }
    return guest && guest->state == state;
  }
  int Coins() const { return static_cast<int>(Constant::CoinRoot->GetAllInChildren<Gold>().size()); }
};

// The counts and the leave kept for a street queue that never came: guests on the street (101, 102), guests
// past the bar (above 301), a room of 10; a guest that leaves so is taken off the list and pooled. Closing
// the gate lets nobody in.
TEST_F(StreetGuestTest, TheQueuesCountsAndLeaveFollowTheGuestsStates) {
  Guest& walking = Spawn(GGuestState::left2right_street);
  Spawn(GGuestState::right2left_street);
  Guest& at_bar = Spawn();
  at_bar.SetState(GGuestState::bar);
  Guest& eating = Spawn();
  eating.SetState(GGuestState::floor1);
  EXPECT_EQ(mgr->getStreetGuestCnt(), 2);
  EXPECT_EQ(mgr->getRoomGuestCnt(), 1);
  EXPECT_EQ(GuestMgr::getRoomMaxGuests(), 10);
  size_t before = Constant::Guests.size();
  mgr->guestLeave(walking.node());
  EXPECT_EQ(Constant::Guests.size(), before - 1);
  EXPECT_EQ(mgr->getStreetGuestCnt(), 1);
  EXPECT_FALSE(walking.node().active_self());  // back in the pool
  EXPECT_TRUE(mgr->tempGuests.empty());
  mgr->can_enter = true;
  mgr->ResetEnterFlag();
  EXPECT_FALSE(mgr->can_enter);

  // A figure shown or hidden by itself, whether it has data with ID 0 or above, and the home's removal.
  at_bar.ShowGuest(false);
  EXPECT_FALSE(at_bar.is_show);
  EXPECT_FALSE(at_bar.node().active_self());
  for (auto [id, special] : {std::pair{-1, false}, std::pair{0, true}, std::pair{1001001, true}}) {
    at_bar.mdata->ID = id;
    EXPECT_EQ(at_bar.IsSpecialGuest(), special) << id;
  }
  at_bar.mdata->ID = -1;
  size_t listed = Constant::Guests.size();
  Ref<Guest> gone(&eating);
  eating.RemoveHoomGuest();
  Run(1);
  EXPECT_FALSE(gone);
  EXPECT_EQ(Constant::Guests.size(), listed - 1);
}

// The map marks its shop owner through the guests' hook: once, however often the house is rebuilt; a second
// owner is a fault that is logged, and the marker goes with its figure.
TEST_F(StreetGuestTest, TheShopOwnerIsMarkedOnce) {
  SceneGuestHooks kept = GuestHooks();
  InstallGuestHooks();
  Node& owner = scene.CreateNode("owner");
  GuestHooks().mark_host(owner);
  GuestHooks().mark_host(owner);
  int markers = 0;
  for (const auto& c : owner.components()) markers += dynamic_cast<shop::Host*>(c.get()) ? 1 : 0;
  EXPECT_EQ(markers, 1);
  EXPECT_EQ(shop::Host::Instance, owner.Get<shop::Host>());
  Node& other = scene.CreateNode("other");
  {
    test::ExpectError second("已经存在host");
    GuestHooks().mark_host(other);
  }
  EXPECT_EQ(shop::Host::Instance, other.Get<shop::Host>());
  Scene::Destroy(&other);
  EXPECT_EQ(shop::Host::Instance, nullptr);
  Scene::Destroy(&owner);
  GuestHooks() = kept;
}

// The stamina sign counts down what is left of the five minutes; a stamp ahead of the clock (set back) waits
// the longer, and one too far ahead for any clock set back counts a whole interval, as the catch-up restarts
// it. Before, a stamp past 68 years ahead overflowed the sign's seconds.
TEST(StaminaSign, CountsDownTheIntervalLeftAndNeverPastWhatItsSecondsHold) {
  const DateTime now = *DateTime::Parse("2026-01-05 10:00:00");
  const std::pair<std::string, std::string> cases[] = {
      {"", "00:00"},
      {"2026-01-05 09:56:30", "01:30"},
      {"2026-01-05 09:50:00", "00:00"},
      {"2026-01-05 11:00:00", "65:00"},
      {"2096-01-05 10:00:00", "05:00"},
      {"9999-12-31 23:59:59", "05:00"},
  };
  for (const auto& [stamp, shown] : cases) EXPECT_EQ(MapTiRoot::Countdown(stamp, now), shown) << stamp;
}

TEST_F(StreetGuestTest, AGuestThroughTheOpenGateSitsOrdersEatsPaysAndLeaves) {
  StockKitchen(5, "coin:20");
  test::TestSeat& chair = AddSeat({3, 5}, 21);
  // The sign by the door shows the jar's tips; it is set from the guest, not from the jar.
  Child(*Constant::GuestFeeRoot, "txtfee").Add<TextMesh>()->SetText("-");
  MapTiRoot* sign = Constant::PlayerTiRoot->Add<MapTiRoot>();
  data->total_guest_fee = 40;
  auto* served = scene.CreateNode("counter").Add<EventCounter>();
  EventMgr::Instance().AddListener(std::string(EventName(DailyTaskEvent::GUEST_TYPE1)), served,
                                   &EventCounter::On);
  mgr->can_enter = true;
  Ref<Guest> guest(&Spawn());
  ASSERT_TRUE(RunUntil(guest, GGuestState::wait, 20));
  EXPECT_FALSE(mgr->can_enter);  // one opening lets one guest in
  ASSERT_TRUE(RunUntil(guest, GGuestState::order_start, 20));
  EXPECT_EQ(chair.guestNode.TryGet(), guest.TryGet());
  EXPECT_NEAR(guest->node().WorldPosition().y, 5.4f, 1e-4);  // a 1 x 1 chair seats its guest a little higher
  EXPECT_FLOAT_EQ(guest->node().LocalScale().x, -0.6f);      // facing 1
  RunSeconds(Constant::Guest_Order_Time - 0.2);
  EXPECT_EQ(guest->state, GGuestState::order_start);
  RunSeconds(0.4);
  EXPECT_EQ(guest->state, GGuestState::eating1);
  EXPECT_EQ(data->CuisineInfo.front()->cuisine_num, 4);
  EXPECT_EQ(sign->txtfee->text(), "-");
  RunSeconds(Constant::Guest_Eat_Time + 0.2);
  ASSERT_TRUE(guest);
  EXPECT_TRUE(guest->state == GGuestState::leave1 || guest->state == GGuestState::cake);
  EXPECT_EQ(Coins(), 1);
  EXPECT_EQ(Constant::CoinRoot->GetInChildren<Gold>()->gold_num, 20);
  EXPECT_GE(data->total_guest_fee, 40);
  EXPECT_EQ(sign->txtfee->text(), std::to_string(static_cast<int>(data->total_guest_fee)));
  EXPECT_EQ(served->count, 1);
  if (guest->state == GGuestState::leave1) {
    EXPECT_FALSE(chair.guestNode);
    RunSeconds(30);
    EXPECT_FALSE(guest);
    EXPECT_TRUE(Constant::Guests.empty());
  }
}

// Two guests that bump into each other are sorted by depth at once, not only at the next sorting beat.
// The dish stands 0.7 beside the eating guest, on the side it faces, and 0.1 below it, at any figure scale.
TEST_F(StreetGuestTest, TheDishStandsBesideTheGuestOnTheSideItFaces) {
  assets.PutTemplate(std::string(Guest::kCuisinePrefab) + ".prefab",
                     R"(<template kind="scene"><node name="cuisine"><sprite/></node></template>)");
  StockKitchen(5, "coin:20", 1001001);
  assets.Put(data->RecipesInfo.at(1001001)->img_path + ".png",
             Texture::FromPixels("dish", 4, 4, std::vector<uint8_t>(4 * 4 * 4, 255)));
  Guest& guest = Spawn();
  guest.node().SetWorldPosition({2, 3, 0});
  guest.cuisinedata = data->CuisineInfo.front();
  for (float facing : {1.0f, -1.0f}) {
    SCOPED_TRACE(facing);
    guest.node().SetLocalScale(glm::vec3(0.6f * facing, 0.6f, 1));
    guest.AddCuisine();
    ASSERT_TRUE(guest.cuisine_obj);
    glm::vec3 at = guest.cuisine_obj->WorldPosition();
    EXPECT_NEAR(at.x, 2 - 0.7f * facing, 1e-4);
    EXPECT_NEAR(at.y, 3 - 0.1f, 1e-4);
  }
}

// Walking turns an open speech bubble with its guest: its scale becomes (1, 1, 1) facing left and (-1, 1, 1)
// facing right, whatever scale it stood at, so the bubble's own art carries its size.
TEST_F(StreetGuestTest, AnOpenBubbleTurnsWithItsGuestAtUnitScale) {
  Guest& guest = Spawn(GGuestState::right2left_street);
  ASSERT_TRUE(guest.talk_obj);
  guest.talk_obj->SetLocalScale(1.85f);
  guest.StartTalk("你好");
  Run(2, 1.0 / 30);
  EXPECT_EQ(guest.talk_obj->LocalScale(), glm::vec3(1, 1, 1));  // right of its waypoint: faces left
  guest.SetState(GGuestState::left2right_street);
  Run(2, 1.0 / 30);
  EXPECT_EQ(guest.talk_obj->LocalScale(), glm::vec3(-1, 1, 1));
  guest.talk_obj->SetActive(false);
  guest.talk_obj->SetLocalScale(1.85f);
  guest.SetState(GGuestState::right2left_street);
  Run(2, 1.0 / 30);
  EXPECT_EQ(guest.talk_obj->LocalScale(), glm::vec3(1.85f));  // a closed bubble is left alone
}

// A meal's counters tell the two kinds of guest apart, and only an ordinary guest tips.
TEST_F(StreetGuestTest, AStoryGuestsMealPaysNoTipAndCountsAsAStoryGuest) {
  std::map<std::string, EventCounter*> counted;
  for (std::string_view name :
       {EventName(DailyTaskEvent::GUEST_TYPE1), EventName(DailyTaskEvent::GUEST_TYPE2),
        EventName(AchieveEvent::Guest), EventName(AchieveEvent::Special_Guest)}) {
    auto* counter = scene.CreateNode(std::string(name)).Add<EventCounter>();
    EventMgr::Instance().AddListener(std::string(name), counter, &EventCounter::On);
    counted[std::string(name)] = counter;
  }
  CuisineData dish;
  dish.price = "coin:20";
  dish.cuisine_num = 1;
  EXPECT_FALSE(Guest::ChargeAndReportMeal(false, dish));
  EXPECT_FLOAT_EQ(data->total_guest_fee, 0);
  EXPECT_EQ(counted[std::string(EventName(DailyTaskEvent::GUEST_TYPE2))]->count, 1);
  EXPECT_EQ(counted[std::string(EventName(AchieveEvent::Special_Guest))]->count, 1);
  EXPECT_EQ(counted[std::string(EventName(DailyTaskEvent::GUEST_TYPE1))]->count, 0);
  EXPECT_TRUE(Guest::ChargeAndReportMeal(true, dish));
  EXPECT_GT(data->total_guest_fee, 0);
  EXPECT_EQ(counted[std::string(EventName(DailyTaskEvent::GUEST_TYPE1))]->count, 1);
  EXPECT_EQ(counted[std::string(EventName(AchieveEvent::Guest))]->count, 1);
}

TEST_F(StreetGuestTest, GuestsThatBumpAreSortedByDepthAtOnce) {
  Guest& front = Spawn();
  Guest& behind = Spawn();
  for (Guest* g : {&front, &behind}) {
    g->node().Add<SpriteRenderer>();
    g->node().Add<Collider2D>()->SetBox({1, 1});
    g->node().Add<RigidBody2D>();
  }
  front.node().SetWorldPosition({0, 0, 0});
  behind.node().SetWorldPosition({0.5f, 0.5f, 0});
  Physics2D::Step();
  EXPECT_EQ(behind.node().Get<SpriteRenderer>()->sorting_order, UtilScene::kGuestOrderBase);
  EXPECT_EQ(front.node().Get<SpriteRenderer>()->sorting_order,
            UtilScene::kGuestOrderBase + UtilScene::kOrderStep);
}

// Only a guest going to its bar seat or seated there is lifted above the hall; on the bar path it still
// walks among the furniture.
TEST_F(StreetGuestTest, OnlyGuestsAtABarSeatDrawAboveTheHall) {
  struct Case {
    GGuestState state;
    int order;
  };
  for (const Case& c : {Case{GGuestState::bar, UtilScene::kGuestOrderBase},
                        Case{GGuestState::ordering, UtilScene::kGuestOrderBase},
                        Case{GGuestState::find_bar_seat, UtilScene::kBarGuestOrder},
                        Case{GGuestState::sit_in_bar, UtilScene::kBarGuestOrder}}) {
    Guest& guest = Spawn();
    guest.node().Add<SpriteRenderer>();
    guest.state = c.state;
    mgr->orderGuests();
    EXPECT_EQ(guest.node().Get<SpriteRenderer>()->sorting_order, c.order) << StateValue(c.state);
    guest.RemoveGuest();
  }
}

TEST_F(StreetGuestTest, AChairOnColumnThirteenSeatsOnTheSecondFloorAndLeavesByItsWay) {
  StockKitchen();
  AddSeat({-3, 5}, 13).itemSize = {2, 1};
  mgr->can_enter = true;
  Ref<Guest> guest(&Spawn());
  ASSERT_TRUE(RunUntil(guest, GGuestState::floor2, 20));
  ASSERT_TRUE(RunUntil(guest, GGuestState::eating2, 30));
  EXPECT_NEAR(guest->node().WorldPosition().y, 5.0f, 1e-4);  // no raise on a 2 x 1 chair
  Random::Seed(3);  // a draw that sends the guest out rather than into a cake wish
  mgr->is_make_cake = true;
  ASSERT_TRUE(RunUntil(guest, GGuestState::leave2, 15));
  RunSeconds(40);
  EXPECT_FALSE(guest);
}

// A guest stays where it sat through a cake wish, when its mover steps again: the chair's own point, which
// it walked to before being raised onto a small chair, is no waypoint any more.
TEST_F(StreetGuestTest, AGuestOnASmallChairStaysPutThroughACakeWish) {
  StockKitchen();
  struct Case {
    Constant::GCurFace face;
    glm::vec2 size;
    float y, scale_x;
  };
  for (const Case& c : {Case{Constant::GCurFace::face3, {1, 1}, 5.4f, -0.6f},
                        Case{Constant::GCurFace::face2, {1, 1}, 5.4f, 0.6f},
                        Case{Constant::GCurFace::face4, {2, 1}, 5.0f, 0.6f}}) {
    SCOPED_TRACE(static_cast<int>(c.face));
    test::TestSeat& chair = AddSeat({3, 5}, 21);
    chair.itemSize = c.size;
    chair.setFace(c.face);
    mgr->can_enter = true;
    Ref<Guest> guest(&Spawn());
    ASSERT_TRUE(RunUntil(guest, GGuestState::order_start, 40));
    glm::vec3 seated = guest->node().WorldPosition();
    EXPECT_NEAR(seated.y, c.y, 1e-4);
    EXPECT_FLOAT_EQ(guest->node().LocalScale().x, c.scale_x);
    guest->state = GGuestState::cake;  // a wish runs the mover's step, unlike the meal
    mgr->is_make_cake = true;
    mgr->start_wait_cake_time = WallClock::GetNow();
    RunSeconds(1);
    EXPECT_EQ(guest->node().WorldPosition(), seated);
    EXPECT_FLOAT_EQ(guest->node().LocalScale().x, c.scale_x);
    guest->RemoveGuest();
    Scene::Destroy(&SeatNode(chair));
    Run(1);
  }
}

TEST_F(StreetGuestTest, LongFramesNeverCarryAGuestPastItsWaypoint) {
  StockKitchen();
  AddSeat({3, 5}, 21);
  mgr->can_enter = true;
  mgr->is_make_cake = true;  // every finishing guest leaves
  Ref<Guest> guest(&Spawn());
  // Half-second frames: a step of a whole unit would overshoot every short leg without the clamp.
  ASSERT_TRUE(RunUntil(guest, GGuestState::order_start, 60, 0.5));
  for (int i = 0; i < 200 && guest; ++i) Run(1, 0.5);
  EXPECT_FALSE(guest);
}

TEST_F(StreetGuestTest, TheThirdTapBringsAStreetGuestInForOneStaminaEvenWithTheGateShut) {
  AddSeat({3, 5}, 21);
  Guest& guest = Spawn();
  Ref<Guest> ref(&guest);
  int stamina = data->physical;
  guest.CheckClick();
  EXPECT_EQ(guest.stateIcons->Shown()->name(), "Progress");
  guest.CheckClick();
  EXPECT_EQ(data->physical, stamina);
  guest.CheckClick();
  EXPECT_EQ(data->physical, stamina - 1);
  EXPECT_FALSE(data->last_physical_time.empty());
  guest.CheckClick();
  EXPECT_EQ(data->physical, stamina - 1);
  RunSeconds(0.6);
  EXPECT_EQ(ref->state, GGuestState::wait);
}

TEST_F(StreetGuestTest, WithoutStaminaATapOnlyToastsAndIsNotCounted) {
  data->physical = 0;
  Guest& guest = Spawn();
  guest.CheckClick();
  EXPECT_EQ(guest.enter_num, 0);
  EXPECT_EQ(guest.stateIcons->Shown(), nullptr);
  EXPECT_EQ(ui->canvas->child_count(), 1u);  // the toast
}

TEST_F(StreetGuestTest, AGuestWithNoDishInStockLeavesUnhappyAndPaysNothing) {
  AddSeat({3, 5}, 21);
  mgr->can_enter = true;
  Ref<Guest> guest(&Spawn());
  ASSERT_TRUE(RunUntil(guest, GGuestState::leave1, 40));
  EXPECT_EQ(guest->stateIcons->Shown()->name(), "xinqing_bad");
  EXPECT_EQ(Coins(), 0);
  EXPECT_FLOAT_EQ(data->total_guest_fee, 0);
}

TEST_F(StreetGuestTest, SevenSeatChecksWithoutAChairSendTheGuestOut) {
  mgr->can_enter = true;
  Ref<Guest> guest(&Spawn());
  ASSERT_TRUE(RunUntil(guest, GGuestState::wait, 20));
  ASSERT_TRUE(RunUntil(guest, GGuestState::leave1, 30));
  EXPECT_EQ(guest->commonMove->cur_pt_index, 2);  // the first leave waypoint is skipped
}

TEST_F(StreetGuestTest, AGuestPassingAShutGateWalksOnToTheEndOfTheStreet) {
  Ref<Guest> guest(&Spawn());
  RunSeconds(25);
  EXPECT_FALSE(guest);
  EXPECT_TRUE(Constant::Guests.empty());
}

TEST_F(StreetGuestTest, TheGateOpensAfterTheMapsIntervalLessDuringBonusesAndRush) {
  EXPECT_FLOAT_EQ(GuestMgr::GateThreshold(32, false, false), 32);
  EXPECT_FLOAT_EQ(GuestMgr::GateThreshold(32, true, false), 30);
  EXPECT_FLOAT_EQ(GuestMgr::GateThreshold(32, true, true), 5);
  data->mapDataModel->guest_gen_interval = 32;
  for (int step = 1; step < 64; ++step) mgr->GateStep();
  EXPECT_FALSE(mgr->can_enter);
  mgr->GateStep();
  EXPECT_TRUE(mgr->can_enter);
  EXPECT_FLOAT_EQ(mgr->gen_counter, 0);
}

TEST_F(StreetGuestTest, RemovingACakeWishingGuestEndsTheWish) {
  Guest& guest = Spawn();
  guest.state = GGuestState::cake;
  mgr->is_make_cake = true;
  mgr->is_accept = true;
  mgr->cake_list[0] = 3;
  data->iceModel->ensure_cake_list[0] = 3;
  guest.RemoveGuest();
  EXPECT_FALSE(mgr->is_make_cake);
  EXPECT_FALSE(mgr->is_accept);
  EXPECT_TRUE(mgr->cake_list.empty());
  EXPECT_TRUE(data->iceModel->ensure_cake_list.empty());
}

TEST_F(StreetGuestTest, ClearingTheMapEndsTheWishAndFreesAStoryGuestsEntries) {
  data->guideModel->guide_data.special_guest_guide = false;
  StockKitchen(5, "coin:20", GuestMgr::kFirstStoryGuest);  // the first story guest comes for its dish
  mgr->GenSpecialGuest();
  ASSERT_EQ(Constant::Guests.size(), 1u);
  Guest& story = *Constant::Guests.back()->Get<Guest>();
  ASSERT_TRUE(data->GuestsOnMapInfo.contains(GuestMgr::kFirstStoryGuest));
  data->GuestBarKey[story.mdata->level_data->Id] = 1;
  story.state = GGuestState::cake;
  mgr->is_make_cake = true;
  mgr->Pause();
  EXPECT_FALSE(mgr->is_make_cake);
  EXPECT_FALSE(data->GuestsOnMapInfo.contains(GuestMgr::kFirstStoryGuest));
  EXPECT_TRUE(data->GuestBarKey.empty());
  EXPECT_TRUE(Constant::Guests.empty());
}

TEST_F(StreetGuestTest, AStoryGuestAtTheDoorTakesABarSlotAndSitsThere) {
  AddSeat({-3, 1}, 20, kBarSeatType);
  data->guideModel->guide_data.special_guest_guide = false;
  StockKitchen(5, "coin:20", GuestMgr::kFirstStoryGuest);  // the first story guest comes for its dish
  mgr->GenSpecialGuest();
  Ref<Guest> guest(Constant::Guests.back()->Get<Guest>());
  guest->SetState(GGuestState::left2right_street);
  ASSERT_TRUE(RunUntil(guest, GGuestState::bar, 20));
  EXPECT_EQ(data->GuestBarKey.size(), 1u);
  ASSERT_TRUE(RunUntil(guest, GGuestState::sit_in_bar, 20));
  EXPECT_EQ(guest->node().WorldPosition(), data->guestModel->bar_pos_list[0]->WorldPosition());
  EXPECT_EQ(guest->stateIcons->Shown()->name(), "waittalk");
  guest->CheckClick();  // the talk screen is not part of this hall: nothing opens
  RunSeconds(1);
  EXPECT_EQ(guest->state, GGuestState::sit_in_bar);
}

// A quit after the story guest's talk was saved but before the story-guest guide ended: the guest still
// sits down at the bar, so that its talk and then the guide can run again; once the guide is done, a guest
// whose talk is done no longer asks for the bar.
TEST_F(StreetGuestTest, ATalkedStoryGuestReturnsToTheBarWhileItsGuideIsUnfinished) {
  AddSeat({-3, 1}, 20, kBarSeatType);
  data->guideModel->guide_data.special_guest_guide = false;
  StockKitchen(5, "coin:20", GuestMgr::kFirstStoryGuest);
  data->GuestsInfo.at(GuestMgr::kFirstStoryGuest)->level_data->is_talk_done = 5;
  mgr->GenSpecialGuest();
  Ref<Guest> guest(Constant::Guests.back()->Get<Guest>());
  ASSERT_EQ(guest->mdata->ID, GuestMgr::kFirstStoryGuest);
  guest->SetState(GGuestState::left2right_street);
  EXPECT_TRUE(RunUntil(guest, GGuestState::bar, 20));
  data->guideModel->guide_data.special_guest_guide = true;
  EXPECT_FALSE(guest->WantsBarTalk());
  guest->mdata->level_data->is_talk_done = 0;
  EXPECT_TRUE(guest->WantsBarTalk());
}

// A story guest walking inside at full favour walks on after a tap; the toast says "wait for next time"
// unless it stands on its last level and its talk there was heard.
TEST_F(StreetGuestTest, ATapOnAStoryGuestAtFullFavourLetsItWalkOnWithItsToast) {
  struct Case {
    int favor, talk_done;
    std::string toast;
  };
  for (const Case& c : {Case{0, 2, "好感度已经足够高啦!"}, Case{0, 1, "好感度已经足够高啦!等下次见面吧"},
                        Case{100, 5, "好感度已经足够高啦!等下次见面吧"}}) {
    SCOPED_TRACE(c.favor * 10 + c.talk_done);
    data->guideModel->guide_data.special_guest_guide = false;
    data->CuisineInfo.clear();
    data->GuestsOnMapInfo.clear();
    StockKitchen(5, "coin:20", GuestMgr::kFirstStoryGuest);
    mgr->GenSpecialGuest();
    Ref<Guest> guest(Constant::Guests.back()->Get<Guest>());
    ASSERT_EQ(guest->mdata->ID, GuestMgr::kFirstStoryGuest);
    auto& level = *guest->mdata->level_data;
    level.favor = c.favor;
    level.cur_favor = c.favor;
    level.is_talk_done = c.talk_done;
    guest->state = GGuestState::floor1;
    guest->CheckClick();
    EXPECT_FALSE(guest->is_stop);
    EXPECT_FALSE(guest->is_showui);
    ASSERT_GT(ui->canvas->child_count(), 0u);
    Node* toast = ui->canvas->child(ui->canvas->child_count() - 1)->FindChild("txt");
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->Get<Label>()->text(), c.toast);
    guest->RemoveGuest();
  }
}

TEST_F(StreetGuestTest, AStoryGuestWhoseDishIsNotFirstInStockSendsAnOrdinaryGuest) {
  data->guideModel->guide_data.special_guest_guide = false;
  StockKitchen(5, "coin:20", 1001);
  mgr->GenSpecialGuest();
  ASSERT_EQ(Constant::Guests.size(), 1u);
  EXPECT_LT(Constant::Guests.back()->Get<Guest>()->mdata->ID, 0);
  EXPECT_TRUE(data->GuestsOnMapInfo.empty());
}

// A story guest comes only when it is free to: not on a map without story guests, not while it lives in
// the first occupied home room, not twice. Each time an ordinary guest comes instead.
TEST_F(StreetGuestTest, AStoryGuestThatCannotComeSendsAnOrdinaryGuest) {
  const int first = GuestMgr::kFirstStoryGuest;
  struct Case {
    const char* why;
    std::function<void()> arrange;
  };
  const Case cases[] = {
      {"no story guest on this map",
       [&] {
         data->guideModel->guide_data.special_guest_guide = true;
         data->curMapId = "3001";
       }},
      {"at home in the first occupied room",
       [&] { data->hallFurnitureModel->hoom_guest_info[201] = data->GuestsInfo.at(first); }},
      {"already in the scene", [&] { data->GuestsOnMapInfo[first] = data->GuestsInfo.at(first); }},
  };
  StockKitchen(5, "coin:20", first);
  for (const Case& c : cases) {
    data->guideModel->guide_data.special_guest_guide = false;
    data->curMapId = "1001";
    data->hallFurnitureModel->hoom_guest_info[201] = nullptr;
    data->GuestsOnMapInfo.clear();
    c.arrange();
    size_t before = Constant::Guests.size();
    mgr->GenSpecialGuest();
    ASSERT_EQ(Constant::Guests.size(), before + 1) << c.why;
    EXPECT_LT(Constant::Guests.back()->Get<Guest>()->mdata->ID, 0) << c.why;
  }
}

TEST_F(StreetGuestTest, HiddenGuestsStandStillButTheirMealsStillEndAndPay) {
  StockKitchen();
  AddSeat({3, 5}, 21);
  mgr->can_enter = true;
  mgr->is_make_cake = true;
  Ref<Guest> guest(&Spawn());
  ASSERT_TRUE(RunUntil(guest, GGuestState::eating1, 40));
  mgr->ShowGuests(false);
  RunSeconds(Constant::Guest_Eat_Time + 1);
  EXPECT_EQ(guest->state, GGuestState::leave1);
  EXPECT_EQ(Coins(), 1);
  glm::vec3 at = guest->node().WorldPosition();
  RunSeconds(2);
  EXPECT_EQ(guest->node().WorldPosition(), at);
  mgr->ShowGuests(true);
  RunSeconds(30);
  EXPECT_FALSE(guest);
}

}  // namespace
}  // namespace ss
