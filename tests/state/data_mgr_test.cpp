#include "state/data_mgr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "framework/events/event_mgr.h"
#include "state/models/map_data_model.h"
#include "state/saves.h"
#include "state/support/state_fixture.h"
#include "support/log_watch.h"
#include "support/timing.h"

namespace ss {
namespace {

class DataMgrTest : public test::StateFixture {};

TEST_F(DataMgrTest, FirstRunStartsWithTheStartingPurse) {
  DataMgr& d = Enter();
  EXPECT_EQ(d.gold_coin, 2000);
  EXPECT_EQ(d.planet_coin, 50);
  EXPECT_EQ(d.raffle_ticket, 50);
  EXPECT_EQ(d.silver, 0);
  EXPECT_EQ(d.pieces, 0);
  EXPECT_EQ(d.bait, 10);
  EXPECT_EQ(d.physical, 30);
  EXPECT_TRUE(d.last_physical_time.empty());
  EXPECT_TRUE(store->KeyExists("physical"));
  EXPECT_TRUE(store->KeyExists("last_physical_time"));
  EXPECT_FALSE(store->KeyExists("money"));
  EXPECT_TRUE(store->KeyExists("map"));
  EXPECT_TRUE(store->KeyExists("levelup"));
  EXPECT_TRUE(store->KeyExists("fav"));
  EXPECT_EQ(d.copy_Game_Physical, 5);
  EXPECT_TRUE(d.PlanesInfo.empty());
  EXPECT_EQ(d.picture_path, "UI/UIRes/_GuestPicture/orgion");
}

TEST_F(DataMgrTest, MoneyTextLoadsInItsOrder) {
  store->Save("money", std::string("100|2|3|4|5|6"));
  DataMgr& d = Enter();
  EXPECT_EQ(d.gold_coin, 100);
  EXPECT_EQ(d.planet_coin, 2);
  EXPECT_EQ(d.raffle_ticket, 3);
  EXPECT_EQ(d.silver, 4);
  EXPECT_EQ(d.pieces, 5);
  EXPECT_EQ(d.bait, 6);
}

TEST_F(DataMgrTest, DamagedMoneyIsLoggedAndTheGameStillStarts) {
  store->Save("money", std::string("lots"));
  store->Save("redpt", 12);
  test::ExpectError money("money");
  test::ExpectError redpt("redpt");
  DataMgr& d = Enter();
  EXPECT_EQ(d.gold_coin, 2000);
  EXPECT_EQ(d.cloth_redpt_num, 0);
}

// Records the gold events in the order they come.
struct GoldListener : Component::Copyable<GoldListener> {
  static constexpr std::string_view kTypeName = "GoldListener";
  std::vector<std::string> seen;
  void On(const std::string& name, const EventMgr::Payload& p) {
    seen.push_back(p.has_value() ? name + ":" + std::to_string(std::any_cast<int>(p)) : name);
  }
};

TEST_F(DataMgrTest, CostGoldGoesBelowZeroAndStillSignals) {
  DataMgr& d = Enter();
  d.gold_coin = 300;
  auto* l = scene.CreateNode("listener").Add<GoldListener>();
  EventMgr::Instance().AddListener("event_add_gold", l, &GoldListener::On);
  EventMgr::Instance().AddListener("update_gold", l, &GoldListener::On);
  d.CostGold(500);
  EXPECT_EQ(d.gold_coin, -200);
  EXPECT_EQ(l->seen, (std::vector<std::string>{"event_add_gold:-500", "update_gold"}));
  EXPECT_EQ(store->Load<std::string>("money"), "-200|50|50|0|0|10");
}

TEST_F(DataMgrTest, StaminaStaysWithinItsBounds) {
  DataMgr& d = Enter();
  struct Case {
    int start, add, expect;
    bool stamp_cleared;
  } cases[] = {{29, 5, 30, true}, {0, -1, 0, false}, {31, -1, 31, false}, {10, 3, 13, false}};
  for (const auto& c : cases) {
    d.physical = c.start;
    d.last_physical_time = "2026-01-05 09:00:00";
    d.AddPhysical(c.add);
    EXPECT_EQ(d.physical, c.expect) << c.start << " + " << c.add;
    EXPECT_EQ(d.last_physical_time.empty(), c.stamp_cleared) << c.start << " + " << c.add;
  }
}

TEST_F(DataMgrTest, StaminaClockCatchesUpWholeIntervals) {
  Enter();
  struct Case {
    double minutes;
    int expect;
    std::string stamp;
  } cases[] = {{4 + 59.0 / 60, 10, "2026-01-05 10:00:00"},
               {61, 22, "2026-01-05 11:00:00"},
               {-120, 10, "2026-01-05 10:00:00"}};  // a clock set back adds nothing
  for (const auto& c : cases) {
    store->Save("physical", 10);
    store->Save("last_physical_time", std::string("2026-01-05 10:00:00"));
    clock->Set(*DateTime::Parse("2026-01-05 10:00:00") + TimeSpan::FromMinutes(c.minutes));
    DataMgr& d = Restart();
    EXPECT_EQ(d.physical, c.expect) << c.minutes;
    EXPECT_EQ(d.last_physical_time, c.stamp) << c.minutes;
  }
}

// A stamp that does not read (a damaged save: a number, or words) starts the interval again from now. It
// is a recovery, noted as a warning: an error would stop every scripted run.
TEST_F(DataMgrTest, AStaminaStampThatDoesNotReadStartsAgainFromNow) {
  Enter();
  clock->Set(*DateTime::Parse("2026-01-05 10:00:00"));
  for (const std::string& stamp : {std::string("12"), std::string("soon")}) {
    store->Save("physical", 10);
    store->Save("last_physical_time", stamp);
    DataMgr& d = Restart();
    EXPECT_EQ(d.physical, 10) << stamp;
    EXPECT_EQ(d.last_physical_time, "2026-01-05 10:00:00") << stamp;
    EXPECT_EQ(store->Load<std::string>("last_physical_time"), "2026-01-05 10:00:00") << stamp;
  }
}

// A stamp further ahead than any clock set back explains (a clock that once ran years ahead, or the last year
// the calendar holds) is damage of its own kind: the interval starts again from now, so the next point comes
// in five minutes, not in years. A stamp within two days ahead (summer time, a time zone) still waits for the
// clock.
TEST_F(DataMgrTest, AStaminaStampFarAheadStartsAgainFromNow) {
  Enter();
  const DateTime now = *DateTime::Parse("2026-01-05 10:00:00");
  clock->Set(now);
  struct Case {
    std::string stamp;
    std::string after;
  } cases[] = {{"2026-01-07 09:00:00", "2026-01-07 09:00:00"},
               {"2026-01-07 10:00:01", "2026-01-05 10:00:00"},
               {"2096-01-05 10:00:00", "2026-01-05 10:00:00"},
               {"9999-12-31 23:59:59", "2026-01-05 10:00:00"}};
  for (const auto& c : cases) {
    store->Save("physical", 10);
    store->Save("last_physical_time", c.stamp);
    DataMgr& d = Restart();
    EXPECT_EQ(d.physical, 10) << c.stamp;
    EXPECT_EQ(d.last_physical_time, c.after) << c.stamp;
    EXPECT_EQ(store->Load<std::string>("last_physical_time"), c.after) << c.stamp;
  }
  // The running game meets it too: a clock set back years while playing.
  store->Save("last_physical_time", std::string("2026-01-05 10:00:00"));
  DataMgr& d = Restart();
  clock->Set(now.AddDays(-365 * 80));
  d.CatchUpPhysical();
  EXPECT_EQ(d.last_physical_time, now.AddDays(-365 * 80).ToString());
  EXPECT_EQ(d.physical, 10);
}

// A count text saved as a value of another type is noticed once: that start writes the counts whole in
// its place, and the next start reads them without a word.
TEST_F(DataMgrTest, CountsSavedAsAnotherTypeAreWrittenWholeForTheNextStart) {
  Enter();
  store->Save("money", std::vector<int>{1, 2});
  store->Save("redpt", std::vector<int>{3});
  {
    test::ExpectError noticed("存档数据损坏, 使用默认值", 2);
    Restart();
  }
  const std::string money = store->Load<std::string>("money"), dots = store->Load<std::string>("redpt");
  EXPECT_EQ(std::count(money.begin(), money.end(), '|'), 5) << money;
  EXPECT_EQ(std::count(dots.begin(), dots.end(), '|'), 7) << dots;
  Restart();  // no error: an unexpected one fails the test
}

// A count text of the wrong form on disk (a number, which reads as the text "12") is damage like a value of
// the wrong type: the counts come back from the earlier copy, not from a first run.
TEST_F(DataMgrTest, CountsOfTheWrongFormTakeTheEarlierCopysCounts) {
  DataMgr& d = Enter();
  d.gold_coin = 1900;
  d.SaveMoney();
  d.cloth_redpt_num = 4;
  d.SaveRedptData();
  Restart();
  store->Save("visits", 2);  // a later write, so that the counts are in the earlier copy too
  Restart();
  const std::string money = store->Load<std::string>("money"), dots = store->Load<std::string>("redpt");
  store->Flush(test::kFlushPatience);
  const std::filesystem::path path = folder / "SaveFile.save";
  std::string text;
  {
    std::ifstream in(path, std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(in), {});
  }
  for (const std::string& good : {money, dots}) {
    const size_t at = text.find("\"" + good + "\"");
    ASSERT_NE(at, std::string::npos) << text;
    text.replace(at, good.size() + 2, "12");
  }
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
  test::ExpectError money_form("money 格式有误");
  test::ExpectError dots_form("redpt 格式有误");
  DataMgr& again = Restart();
  EXPECT_EQ(again.gold_coin, 1900);
  EXPECT_EQ(again.cloth_redpt_num, 4);
  EXPECT_EQ(store->Load<std::string>("money"), money);
  EXPECT_EQ(store->Load<std::string>("redpt"), dots);
}

TEST_F(DataMgrTest, TipPotStopsAtTheCaseCap) {
  DataMgr& d = Enter();
  d.total_guest_fee = 499.5f;
  CuisineData dish;
  dish.price = "coin:4000";
  d.ChargeGuestFee(dish);
  EXPECT_FLOAT_EQ(d.total_guest_fee, 500);
  EXPECT_FLOAT_EQ(d.CollectGuestFee(), 500);
  EXPECT_FLOAT_EQ(d.total_guest_fee, 0);
  EXPECT_FLOAT_EQ(store->Load<float>("extra"), 0);
}

TEST_F(DataMgrTest, RedDotsRoundTripAndSkipTheUnusedField) {
  store->Save("redpt", std::string("1|2|3|4|5|0|6|7"));
  // Loaded on a hub of its own: entering would let the daily tasks recount their two dots at once.
  DataMgr& d = *scene.CreateNode("GameEntry").Add<DataMgr>();
  d.GetRedptData();
  EXPECT_EQ(d.cloth_redpt_num, 1);
  EXPECT_EQ(d.sprite_redpt_num, 4);
  EXPECT_EQ(d.d_task_redpt_num, 6);
  EXPECT_EQ(d.w_task_redpt_num, 7);
  // A first run raises the recipe dot once for every recipe it grants.
  EXPECT_EQ(d.recipe_redpt_num, 5 + static_cast<int>(d.RecipesInfo.size()));
  d.recipe_redpt_num = 5;
  d.AddRedptNum(5, 1);
  EXPECT_EQ(store->Load<std::string>("redpt"), "1|2|3|4|5|0|6|7");
  d.AddRedptNum(DataMgr::kRedptFurniture, -3);
  EXPECT_EQ(store->Load<std::string>("redpt"), "1|-1|3|4|5|0|6|7");
}

}  // namespace
}  // namespace ss
