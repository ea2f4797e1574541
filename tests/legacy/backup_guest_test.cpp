// The backup guest driven as its driver would: each frame the step of its state, and a walk toward the
// point it heads for. Its street, taps, order, meal and payment.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "guests/street/guest_mgr.h"
#include "legacy/backup/guest_back_up.h"
#include "legacy/support/proto_map.h"
#include "platform/scene/scene.h"
#include "state/records/guests_data.h"

namespace ss::test {
namespace {

// Fixture for a guest walking a small made-up map. SetUp fills the shared path lists in Constant,
// Spawn puts one guest into the scene, and Drive and DriveUntil advance it frame by frame. The
// guest can be destroyed while being driven, so tests that follow it to the end hold a Ref, which
// turns false once it is gone, and must not touch the plain reference after that.
class BackupGuestTest : public ProtoMapFixture {
 protected:
  static constexpr float kSpeed = 6;

  void SetUp() override {
    ProtoMapFixture::SetUp();
    Node& paths = scene.CreateNode("paths");
    auto line = [&](const char* name, std::initializer_list<glm::vec3> points) {
      std::vector<Ref<Node>> list;
      Node& root = scene.CreateNode(name, &paths);
      for (glm::vec3 at : points) {
        Node& point = scene.CreateNode("p", &root);
        point.SetWorldPosition(at);
        list.push_back(point.ref());
      }
      return list;
    };
    // The two streets mirror each other, running inward from x = -9 and x = 9. Indoors the paths
    // join end to start: bar ends at (-5, -1), where floor1 and leave1 begin, floor1 leads to
    // lift, lift to floor2, and floor2 ends at (-1, 1), where leave2 begins.
    Constant::left2right_street_pts =
        line("l2r", {{-9, -4, 0}, {-8, -4, 0}, {-6, -4, 0}, {-4, -4, 0}, {-2, -4, 0}});
    Constant::right2left_street_pts =
        line("r2l", {{9, -4, 0}, {8, -4, 0}, {6, -4, 0}, {4, -4, 0}, {2, -4, 0}});
    Constant::bar_pts = line("bar", {{-6, -4, 0}, {-6, -2, 0}, {-5, -1, 0}});
    Constant::floor1_pts = line("floor1", {{-5, -1, 0}, {-3, -1, 0}});
    Constant::lift_pts = line("lift", {{-3, -1, 0}, {-3, 1, 0}});
    Constant::floor2_pts = line("floor2", {{-3, 1, 0}, {-1, 1, 0}});
    Constant::leave1_pts = line("leave1", {{-5, -1, 0}, {-7, -3, 0}, {-9, -5, 0}});
    Constant::leave2_pts = line("leave2", {{-1, 1, 0}, {-8, -5, 0}});
    // The list is static and outlives a test, so guests left from an earlier one would upset the
    // size checks.
    Constant::Guests.clear();
  }

  GuestBackUp& Spawn(int id) {
    auto prototype = AssetLookup::Get<TemplateAsset>("Test/ProtoGuest.prefab");
    Node& figure = scene.Instantiate(prototype->prototype());
    GuestBackUp* guest = figure.Add<GuestBackUp>();
    auto record = std::make_shared<GuestsData>();
    record->ID = id;
    guest->SetData(record);
    return *guest;
  }

  // One frame of the driver: the state's step, then a walk toward the point it heads for.
  void Drive(Ref<GuestBackUp> guest, double seconds) {
    for (double t = 0; t < seconds && guest; t += kFrame) {
      guest->Step();
      // The guest's own step may destroy it, so the Ref is tested again before anything reads the
      // target.
      if (!guest) break;
      Node* target = guest->Target();
      if (guest->isMoving && target) {
        glm::vec3 at = guest->node().WorldPosition(), to = target->WorldPosition();
        float step = kSpeed * static_cast<float>(kFrame);
        // Within one step of the point the guest lands exactly on it. This prevents overshooting,
        // and it also keeps normalize from getting a zero vector when the guest already stands
        // there.
        guest->node().SetWorldPosition(glm::distance(at, to) <= step ? to
                                                                     : at + glm::normalize(to - at) * step);
      }
      // This is the fixture's Step, not the guest's.
      Step();
    }
  }
  // Until the guest is in `state` (or gone), at most `seconds`.
  void DriveUntil(Ref<GuestBackUp> guest, GGuestState state, double seconds) {
    // Each pass drives exactly one frame, so the state is checked after every step. Running out of
    // time is not reported, so callers must check the state themselves.
    for (double t = 0; t < seconds && guest && guest->state != state; t += kFrame) Drive(guest, kFrame);
  }
};

TEST_F(BackupGuestTest, StartsOnItsFirstPointAndWalksPastAShutGate) {
  GuestBackUp& guest = Spawn(-1);
  Ref<GuestBackUp> ref(&guest);
  ASSERT_EQ(guest.cur_pt_index, 1);
  EXPECT_EQ(guest.node().WorldPosition(), guest.Target()->WorldPosition());
  guest.Step();
  EXPECT_EQ(guest.cur_pt_index, 2);  // already at point 1
  EXPECT_EQ(Constant::Guests.size(), 1u);
  // At speed 6 this covers about 3.6 units. Point 2 is 2 units away and point 3 is 4, so the guest
  // has passed the door but not yet reached point 3.
  Drive(ref, 0.6);
  EXPECT_EQ(guest.cur_pt_index, 3);  // the gate is shut: on past the door
  Drive(ref, 3);
  EXPECT_FALSE(ref);  // the end of the street
  EXPECT_TRUE(Constant::Guests.empty());
}

TEST_F(BackupGuestTest, TwoTapsLetAnOrdinaryGuestInForOneStamina) {
  GuestBackUp& guest = Spawn(-1);
  int stamina = data->physical;
  guest.CheckClick();
  EXPECT_TRUE(guest.node().At("Progress").active_self());
  EXPECT_FALSE(guest.is_enter);
  guest.CheckClick();
  EXPECT_TRUE(guest.is_enter);
  EXPECT_EQ(guest.state, GGuestState::bar);
  EXPECT_EQ(data->physical, stamina - 1);
  EXPECT_FALSE(data->last_physical_time.empty());
  EXPECT_TRUE(guest.node().At("goeat").active_self());
  guest.CheckClick();  // "客人已经被招待."
  EXPECT_EQ(data->physical, stamina - 1);
}

TEST_F(BackupGuestTest, AStoryGuestsTapsAlternateBetweenStopAndCount) {
  GuestBackUp& guest = Spawn(1001001);
  // Odd taps stop the guest and even taps release it, so entry comes on the fourth tap, where an
  // ordinary guest needs two.
  for (int tap = 1; tap <= 3; ++tap) {
    guest.CheckClick();
    EXPECT_FALSE(guest.is_enter) << tap;
    EXPECT_EQ(guest.is_stop, tap % 2 == 1) << tap;
  }
  guest.CheckClick();
  EXPECT_TRUE(guest.is_enter);
}

TEST_F(BackupGuestTest, NoStaminaNoEntry) {
  GuestBackUp& guest = Spawn(-1);
  // The same two taps let an ordinary guest in when there is stamina to spend.
  data->physical = 0;
  guest.CheckClick();
  guest.CheckClick();
  EXPECT_FALSE(guest.is_enter);
}

TEST_F(BackupGuestTest, AnEmptyKitchenSendsTheGuestOutUnhappyAndUnpaid) {
  data->CuisineInfo.clear();
  GuestBackUp& guest = Spawn(-1);
  Ref<GuestBackUp> ref(&guest);
  int gold = data->gold_coin;
  guest.CheckClick();
  guest.CheckClick();
  // Even from the right-hand street at x = 8, the way to the end of the bar path is about 14 + 2 +
  // 1.4 = 17.4 units, well under the 30 that five seconds allow.
  DriveUntil(ref, GGuestState::order_start, 5);
  ASSERT_EQ(guest.state, GGuestState::order_start);
  guest.Step();
  EXPECT_EQ(guest.state, GGuestState::leave1);
  EXPECT_TRUE(guest.node().At("xinqing_bad").active_self());
  Drive(ref, 5);
  EXPECT_FALSE(ref);
  EXPECT_EQ(data->gold_coin, gold);
}

TEST_F(BackupGuestTest, AServedGuestEatsPaysTheDishAndLeaves) {
  // Whether the guest eats on the spot or heads for floor1 can differ by seed, so the checks
  // accept either branch.
  for (uint64_t seed : {1u, 2u, 3u, 4u}) {
    Random::Seed(seed);
    StaffKitchen(1);
    GuestBackUp& guest = Spawn(-1);
    Ref<GuestBackUp> ref(&guest);
    int gold = data->gold_coin;
    float fee = data->total_guest_fee;
    guest.CheckClick();
    guest.CheckClick();
    DriveUntil(ref, GGuestState::order_start, 5);
    guest.Step();
    // Noted now because the state moves on, and this choice decides which exit path is expected
    // after the meal.
    bool on_the_spot = guest.state == GGuestState::eating1;
    EXPECT_TRUE(on_the_spot || guest.state == GGuestState::floor1) << seed;
    // A guest going upstairs stops this wait on reaching eating2. One that stays in eating1 uses
    // up the full five seconds.
    DriveUntil(ref, GGuestState::eating2, 5);
    EXPECT_TRUE(guest.state == GGuestState::eating1 || guest.state == GGuestState::eating2);
    EXPECT_FALSE(guest.isMoving);
    EXPECT_TRUE(guest.node().At("chifan").active_self());
    if (seed == 1) {
      // On the live street, the camera on the guest.
      glm::vec3 at = guest.node().WorldPosition();
      Backdrop(at - kStreetPoint);
      Node& eye = camera->node();
      glm::vec3 was = eye.LocalPosition();
      eye.SetLocalPosition({at.x, at.y + 1, was.z});
      Shot("backup_guest_eating");
      // The camera and backdrop are put back because the remaining seeds run in the same scene.
      eye.SetLocalPosition(was);
      Scene::Destroy(scene.Find("backdrop"));
    }
    Drive(ref, 10.1);
    ASSERT_TRUE(ref);
    EXPECT_EQ(guest.state, on_the_spot ? GGuestState::leave1 : GGuestState::leave2);
    EXPECT_EQ(data->gold_coin, gold + 30) << "the dish's price";
    EXPECT_GT(data->total_guest_fee, fee) << "an ordinary guest's fee";
    Drive(ref, 6);
    EXPECT_FALSE(ref);
  }
}

// The hop to the table is at most a unit each way in the world, under a scaled parent too.
TEST_F(BackupGuestTest, TheMealsHopIsAStepInTheWorld) {
  // Under a scale of 3, a hop of one unit applied in local space would measure 3 units in the
  // world and break the limit below.
  Node& scaled = scene.CreateNode("scaled");
  scaled.SetLocalScale(glm::vec3(3));
  for (uint64_t seed : {1u, 2u, 3u, 4u}) {
    Random::Seed(seed);
    StaffKitchen(1);
    GuestBackUp& guest = Spawn(-1);
    guest.node().SetParent(&scaled, true);
    Ref<GuestBackUp> ref(&guest);
    guest.CheckClick();
    guest.CheckClick();
    // Waits for the meal figure rather than a state, since the guest may eat in either of two
    // places.
    for (double t = 0; t < 20 && ref && !guest.node().At("chifan").active_self(); t += kFrame)
      Drive(ref, kFrame);
    ASSERT_TRUE(ref);
    ASSERT_TRUE(guest.node().At("chifan").active_self()) << seed;
    const glm::vec3 sat = guest.node().WorldPosition();
    Drive(ref, 1.1);
    const glm::vec3 hop = guest.node().WorldPosition() - sat;
    EXPECT_LE(std::abs(hop.x), 1.0f + 1e-4f) << seed;
    EXPECT_LE(std::abs(hop.y), 1.0f + 1e-4f) << seed;
    // Without this, a guest that never hopped would pass both limits.
    EXPECT_GT(std::abs(hop.x) + std::abs(hop.y), 0.0f) << seed;
    // The guest is still in the scene at this point, so it is removed by hand before the next seed
    // spawns another.
    Scene::Destroy(&guest.node());
    Step();
  }
}

TEST_F(BackupGuestTest, FacesTheWayItWalks) {
  GuestBackUp& guest = Spawn(-1);
  guest.paths_trans = Constant::left2right_street_pts;
  // Point 0 is at x = -9, left of the guest at -5, and gives a positive x scale. Point 4 at x = -2
  // is to its right and flips the sign, while the size stays 0.6.
  guest.cur_pt_index = 0;  // behind it, to the left
  guest.node().SetWorldPosition({-5, -4, 0});
  guest.CheckFace();
  EXPECT_EQ(guest.node().LocalScale(), glm::vec3(0.6f, 0.6f, 1));
  guest.cur_pt_index = 4;
  guest.CheckFace();
  EXPECT_EQ(guest.node().LocalScale(), glm::vec3(-0.6f, 0.6f, 1));
}

}  // namespace
}  // namespace ss::test
