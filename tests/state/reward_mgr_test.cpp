/*
 * Pays out rewards given as packed text such as "coin:100" and checks the balances, the saved
 * money text, the events sent and the screen refreshes. A listener component counts events by
 * name, and a hook object counts refreshes. Both are attached after the player has entered, so the
 * counts start from the first reward of each test.
 */
#include "state/reward_mgr.h"

#include <gtest/gtest.h>

#include "framework/events/event_mgr.h"
#include "state/support/state_fixture.h"
#include "state/ui_hooks.h"

namespace ss {
namespace {

struct Counter : Component::Copyable<Counter> {
  static constexpr std::string_view kTypeName = "Counter";
  std::map<std::string, int> seen;
  void On(const std::string& name, const EventMgr::Payload&) { ++seen[name]; }
};

struct HudHooks : StateUiHooks {
  int refreshes = 0;
  void RefreshMoneyAndExperience() override { ++refreshes; }
};

class RewardMgrTest : public test::StateFixture {
 protected:
  void SetUp() override {
    StateFixture::SetUp();
    Enter();
    counter = scene.CreateNode("counter").Add<Counter>();
    EventMgr::Instance().AddListener("update_gold", counter, &Counter::On);
    EventMgr::Instance().AddListener("event_add_gold", counter, &Counter::On);
    StateUiHooks::Install(&hud);
  }
  void TearDown() override {
    // The hook object is a member of the fixture, so its pointer is cleared before it goes away.
    StateUiHooks::Install(nullptr);
    StateFixture::TearDown();
  }
  RewardMgr& Rewards() { return RewardMgr::Instance(); }
  Counter* counter = nullptr;
  HudHooks hud;
};

TEST_F(RewardMgrTest, EachKindPaysItsCurrency) {
  Rewards().UpdateRewardbyStr("coin:100");
  EXPECT_EQ(data->gold_coin, 2100);
  // One gold payment sends update_gold twice but event_add_gold once.
  EXPECT_EQ(counter->seen["update_gold"], 2);
  EXPECT_EQ(counter->seen["event_add_gold"], 1);
  EXPECT_EQ(hud.refreshes, 1);
  Rewards().UpdateRewardbyStr("raffle:10");
  Rewards().UpdateRewardbyStr("pieces:3");
  Rewards().UpdateRewardbyStr("es_coin:5");
  EXPECT_EQ(counter->seen["update_gold"], 2);
  // The starting balances grow by what was paid: 2000 + 100 gold, 50 + 5 es_coin, 50 + 10 raffle
  // tickets and 0 + 3 pieces. The unknown kind and the empty text below must leave this unchanged.
  EXPECT_EQ(store->Load<std::string>("money"), "2100|55|60|0|3|10");
  EXPECT_EQ(hud.refreshes, 2);
  Rewards().UpdateRewardbyStr("fish:2");
  Rewards().UpdateRewardbyStr("");
  EXPECT_EQ(store->Load<std::string>("money"), "2100|55|60|0|3|10");
}

TEST_F(RewardMgrTest, APresentGivesFiveItemsOfTheCurrentPlanet) {
  int before = 0;
  for (const auto& [id, item] : data->FavItemsInfo) before += item->num;
  data->curMapId = "2001";
  // The amount after "present" does not set how many items are given: "present:3" still gives
  // five.
  Rewards().UpdateRewardbyStr("present:3");
  int after = 0;
  for (const auto& [id, item] : data->FavItemsInfo) {
    after += item->num;
    EXPECT_TRUE(id <= 1001006 || (id >= 2001001 && id <= 2001006)) << id;
  }
  EXPECT_EQ(after - before, 5);
  EXPECT_EQ(RewardMgr::PresentItemId("1001", 6), 1001006);
  // Map 2002 uses the items of its main map, 2001.
  EXPECT_EQ(RewardMgr::PresentItemId("2002", 1), 2001001);
}

TEST_F(RewardMgrTest, OnlyPositiveGoldIsPaid) {
  Rewards().UpdateCoinbyNum(0);
  Rewards().UpdateCoinbyNum(-5);
  EXPECT_EQ(data->gold_coin, 2000);
  EXPECT_TRUE(counter->seen.empty());
  Rewards().UpdateCoinbyNum(7);
  EXPECT_EQ(data->gold_coin, 2007);
  EXPECT_EQ(counter->seen["update_gold"], 2);
}

}  // namespace
}  // namespace ss
