// The rules that run on the clock and the random source alone.
#include <gtest/gtest.h>

#include "state/models/elf_rules.h"
#include "state/models/farm_rules.h"
#include "state/models/goal_rules.h"
#include "state/models/ice_rules.h"
#include "state/models/shop_rules.h"
#include "state/state_fixture.h"
#include "state/util/decimals.h"
#include "state/util/texts.h"

namespace ss {
namespace {

using test::At;

TEST(PackedText, SplitsKeepEmptyPartsAndNumbersReadWithoutLocale) {
  EXPECT_EQ(SplitKeepEmpty("a||b", '|'), (std::vector<std::string>{"a", "", "b"}));
  // Splitting empty text gives one empty part, not an empty list, so callers must expect a blank
  // entry.
  EXPECT_EQ(SplitKeepEmpty("", '|'), (std::vector<std::string>{""}));
  EXPECT_EQ(ParseInt(" 42 "), 42);
  // Spaces around a number are accepted, but the whole text must be a number, so a trailing letter
  // fails it.
  EXPECT_FALSE(ParseInt("4x"));
  EXPECT_FALSE(ParseInt(""));
  EXPECT_DOUBLE_EQ(*ParseDecimal("30.5"), 30.5);
  EXPECT_EQ(DecimalText(3000), "3000");
  EXPECT_EQ(DecimalText(2999.5), "2999.5");
  // Large values are written out without an exponent, and a tiny negative one rounds to "0" with
  // no minus sign.
  EXPECT_EQ(DecimalText(1e20), "100000000000000000000");
  EXPECT_EQ(DecimalText(-0.0000001), "0");
  auto price = ParseKindAmount("coin:30");
  ASSERT_TRUE(price);
  EXPECT_EQ(price->kind, "coin");
  EXPECT_EQ(price->amount, 30);
  EXPECT_FALSE(ParseKindAmount("coin"));
  EXPECT_FALSE(ParseKindAmount("coin:lots"));
}

// A level 2 crop takes 30 minutes. At 12 minutes, a share of 0.4, it is still in stage 1, and at
// 13, about 0.43, it is in stage 2. Once ripe it stays ripe and the time left is empty text.
TEST(FarmRules, GrowthStagesFollowTheShareOfTheGrowthTime) {
  const DateTime planted = At(2026, 1, 5, 10);
  struct Case {
    double minutes;
    int stage;
    bool ripe;
    const char* left;
  } cases[] = {{0, 1, false, "30:00"},    {12, 1, false, "18:00"}, {13, 2, false, "17:00"},
               {29.5, 2, false, "00:30"}, {30, 3, true, ""},       {500, 3, true, ""}};
  for (const auto& c : cases) {
    auto growth = GrowthAt(2, planted, planted.AddMinutes(c.minutes));
    EXPECT_EQ(growth.stage, c.stage) << c.minutes;
    EXPECT_EQ(growth.ripe, c.ripe) << c.minutes;
    EXPECT_EQ(growth.time_left, c.left) << c.minutes;
  }
  // A clock set back shows a fresh crop, not a crash or a negative time.
  EXPECT_EQ(GrowthAt(1, planted, planted.AddHours(-3)).stage, 1);
}

// The tree offers nothing before three hours, then 6 fruits, then 12 at six hours. Taking 6 moves
// its clock three hours on, from 08:00 to 11:00, so the remaining wait still counts. Taking 12
// sets it to now, and the seventh hour is not carried over.
TEST(FarmRules, TreeOffersAndClock) {
  EXPECT_EQ(TreeOffer(2.99), 0);
  EXPECT_EQ(TreeOffer(3), 6);
  EXPECT_EQ(TreeOffer(6), 12);
  const DateTime clock = At(2026, 1, 5, 8), now = At(2026, 1, 5, 15);
  EXPECT_EQ(TreeClockAfter(clock, 6, now), At(2026, 1, 5, 11));
  EXPECT_EQ(TreeClockAfter(clock, 12, now), now);
}

// Each fruit has three seeds, numbered in blocks and listed from the highest. Fruit 2 owns seeds 4
// to 6 and fruit 4 owns 10 to 12, under the same map prefix. An id too short to hold a prefix
// gives no seeds.
TEST(FarmRules, SeedsOfAFruitAndTheMainMap) {
  EXPECT_EQ(SeedsOfFruit("1001002"), (std::vector<std::string>{"1001006", "1001005", "1001004"}));
  EXPECT_EQ(SeedsOfFruit("2001004"), (std::vector<std::string>{"2001012", "2001011", "2001010"}));
  EXPECT_TRUE(SeedsOfFruit("12").empty());
  EXPECT_EQ(MainMapOf("2002"), "2001");
  EXPECT_EQ(MainMapOf("1001"), "1001");
}

TEST(ElfRules, RestCreditsOnlyAfterMoreThanAMinute) {
  EXPECT_FALSE(RestCredit(97, 1.0));
  auto credit = RestCredit(97, 61.0 / 60);
  ASSERT_TRUE(credit);
  // Rest gives two points a minute: 97 + 2 x 61/60 is about 99.033. At exactly one minute nothing
  // is credited yet.
  EXPECT_NEAR(*credit, 99.033, 0.001);
}

// The text holds the seconds left, a plus sign, then the possible grown kinds split by bars.
// Taking 600.25 from 3600 must save as 2999.75, so that part seconds survive. Text without the
// plus sign or with a seconds part that is no number is refused.
TEST(ElfRules, GrowthPlanRoundTripsAsPlainDecimals) {
  auto plan = ParseGrowthPlan("3600+1003002|1003003");
  ASSERT_TRUE(plan);
  EXPECT_EQ(plan->seconds, 3600);
  EXPECT_EQ(GrowthKinds(*plan), (std::vector<int>{1003002, 1003003}));
  plan->seconds -= 600.25;
  EXPECT_EQ(GrowthPlanText(*plan), "2999.75+1003002|1003003");
  EXPECT_EQ(GrowthKinds(*ParseGrowthPlan("60+1001002")), (std::vector<int>{1001002}));
  EXPECT_FALSE(ParseGrowthPlan("1001002"));
  EXPECT_FALSE(ParseGrowthPlan("x+1"));
}

TEST(ElfRules, TheKitchenCrew) {
  EXPECT_TRUE(CrewComplete({4, 5, 6, 7}));
  // Four workers are not enough by number: states 4, 5, 6 and 7 must each be present, and here 7
  // is missing. An extra worker in state 3 does no harm.
  EXPECT_FALSE(CrewComplete({3, 4, 5, 6}));
  EXPECT_TRUE(CrewComplete({3, 4, 5, 6, 7}));
  EXPECT_FALSE(CrewComplete({4, 5, 6}));
  EXPECT_FALSE(CrewComplete({}));
  // Stamina stops at zero and does not go negative.
  EXPECT_DOUBLE_EQ(StaminaAtWork(10, 50), 0);
}

TEST(ElfRules, ReleasesAndKindsSeen) {
  EXPECT_EQ(ReleaseHours(1), 2);
  EXPECT_EQ(ReleaseHours(4), 5);
  EXPECT_TRUE(ReleaseGift(1, 24));
  // The roll must be below the chance, so for 1 a roll of 24 wins and 25 does not. For 4 even a
  // roll of 99 wins.
  EXPECT_FALSE(ReleaseGift(1, 25));
  EXPECT_TRUE(ReleaseGift(4, 99));
  // A grown kind implies its young form was seen too, so 2 adds 1 at the end. 1003001 is already
  // listed and is not added twice.
  EXPECT_EQ(KindsSeen({1003002, 1003001, 2}), (std::vector<int>{1003002, 1003001, 2, 1}));
  EXPECT_EQ(KindsSeen({1, 1001001}), (std::vector<int>{1, 1001001}));
  EXPECT_EQ(ElfKey(1001002, 3), "1001002+3");
  // Parts after the kind and index are ignored, but both of those must be there.
  EXPECT_EQ(ParseElfKey("1001002+3+5"), std::make_pair(1001002, 3));
  EXPECT_FALSE(ParseElfKey("1001002"));
}

// Each limit belongs to the later state: a batch is running from exactly 18 hours and gone at
// exactly 24.
TEST(IceRules, BatchState) {
  const DateTime start = At(2026, 1, 5, 10);
  EXPECT_EQ(BatchStateAt(start, start.AddMinutes(17 * 60 + 59)), IceBatchState::kMaking);
  EXPECT_EQ(BatchStateAt(start, start.AddHours(18)), IceBatchState::kRunning);
  EXPECT_EQ(BatchStateAt(start, start.AddHours(24)), IceBatchState::kNone);
}

// Coins grow with part hours while dishes count whole ones: 90 minutes at 100 gives 150 coins and
// one dish, and 20 minutes at 90 gives 30 coins and none. Time away counts for three hours at
// most, so 7.5 hours pay 300. Leaving at 20:00 and returning at 23:00 pays two hours, and leaving
// at 23:00 pays nothing. The last batch sets the price and limits the dishes, but an empty first
// batch stops the earnings.
TEST(IceRules, OfflineEarnings) {
  const DateTime batch = At(2026, 1, 5, 10);
  struct Case {
    DateTime left, back;
    std::vector<StockedDish> stock;
    bool earns;
    int coins, dishes;
  } cases[] = {
      {At(2026, 1, 5, 20), At(2026, 1, 5, 23), {{10, 100}}, true, 200, 2},
      {At(2026, 1, 5, 20), At(2026, 1, 5, 21, 30), {{10, 100}}, true, 150, 1},
      {At(2026, 1, 5, 10, 30), At(2026, 1, 5, 18), {{10, 100}}, true, 300, 3},
      {At(2026, 1, 5, 10, 30), At(2026, 1, 5, 18), {{2, 100}}, true, 200, 2},
      {At(2026, 1, 5, 10, 30), At(2026, 1, 5, 10, 50), {{5, 90}}, true, 30, 0},
      {At(2026, 1, 5, 10, 30), At(2026, 1, 5, 18), {{1, 40}, {3, 100}}, true, 300, 3},
      {At(2026, 1, 5, 23), At(2026, 1, 6, 2), {{10, 100}}, false, 0, 0},
      {At(2026, 1, 5, 12), At(2026, 1, 5, 15), {{0, 100}, {9, 100}}, false, 0, 0},
      {At(2026, 1, 5, 12), At(2026, 1, 5, 15), {}, false, 0, 0},
      // The clock set back behind the leaving time: nothing negative.
      {At(2026, 1, 5, 12), At(2026, 1, 5, 11), {{10, 100}}, true, 100, 1},
  };
  for (const auto& c : cases) {
    auto earned = EarningsWhileAway(batch, c.left, c.back, c.stock);
    ASSERT_EQ(earned.has_value(), c.earns) << c.left.ToString() << " " << c.back.ToString();
    if (!earned) continue;
    EXPECT_EQ(earned->coins, c.coins) << c.back.ToString();
    EXPECT_EQ(earned->dishes, c.dishes) << c.back.ToString();
  }
}

// The boundaries are 04:00 and 16:00, each counted from its exact minute. Before 04:00 the latest
// one is 16:00 of the day before, even across a new year.
TEST(ShopRules, RefillBoundaries) {
  EXPECT_EQ(LatestRefillBoundary(At(2026, 1, 5, 3, 59)), At(2026, 1, 4, 16));
  EXPECT_EQ(LatestRefillBoundary(At(2026, 1, 5, 16)), At(2026, 1, 5, 16));
  EXPECT_EQ(LatestRefillBoundary(At(2026, 1, 5, 9, 30)), At(2026, 1, 5, 4));
  EXPECT_EQ(LatestRefillBoundary(At(2026, 1, 1, 1)), At(2025, 12, 31, 16));
}

TEST(ShopRules, StockTextRoundTripsInItsOrder) {
  std::vector<ShopSlot> clothes{{1, 114, 0}}, furniture{{2, 1001013, 1}}, goods{{3, 1001005, 0}, {6, 1, 0}};
  const std::string text = StockText(clothes, furniture, goods);
  EXPECT_EQ(text, "1+114+0|2+1001013+1|3+1001005+0|6+1+0");
  auto stock = ParseStockText(text);
  EXPECT_EQ(stock.clothes, clothes);
  EXPECT_EQ(stock.furniture, furniture);
  EXPECT_EQ(stock.goods, goods);
  EXPECT_EQ(StockText({}, {}, {}), "");
  EXPECT_TRUE(ParseStockText("").goods.empty());
  // A record whose id is no number is skipped without losing the rest, and kind 4 is read as
  // goods.
  EXPECT_EQ(ParseStockText("3+x+0|4+1001001+0").goods.size(), 1u);
  EXPECT_EQ(SlotPrice(5), 10);
  // Both prices fit ten coins for each slot above four: (14 - 4) x 10 = 100.
  EXPECT_EQ(SlotPrice(14), 100);
  EXPECT_EQ(SlotCountText(5, 6, 5), "5|6|5");
}

TEST(GoalRules, DayRollover) {
  EXPECT_TRUE(DayRollsOver(At(2026, 6, 10, 22), At(2026, 6, 11, 0, 30)));
  EXPECT_TRUE(DayRollsOver(At(2026, 6, 30, 22), At(2026, 7, 1, 0, 30)));
  // Within a year a later date is enough, even at 00:30. Across the new year the day turns at
  // 04:00, so 02:00 on January 1 still belongs to the old day.
  EXPECT_FALSE(DayRollsOver(At(2026, 12, 31, 22), At(2027, 1, 1, 2)));
  EXPECT_TRUE(DayRollsOver(At(2026, 12, 31, 22), At(2027, 1, 1, 4)));
  EXPECT_FALSE(DayRollsOver(At(2026, 6, 10, 4), At(2026, 6, 10, 23)));
  EXPECT_FALSE(DayRollsOver(At(2026, 6, 11, 4), At(2026, 6, 10, 9)));  // the clock set back
}

TEST(GoalRules, WeeksRunSundayToSaturday) {
  // 2026-06-13 is a Saturday.
  EXPECT_FALSE(IsInSameWeek(At(2026, 6, 13, 23), At(2026, 6, 14, 0, 30)));
  EXPECT_TRUE(IsInSameWeek(At(2026, 6, 14, 10), At(2026, 6, 15, 5)));
  // A current time before the saved one counts as the same week, so setting the clock back to June
  // 7 does not renew the week.
  EXPECT_TRUE(IsInSameWeek(At(2026, 6, 14, 10), At(2026, 6, 7, 5)));
  EXPECT_TRUE(WeekRenews(At(2026, 6, 13, 22), At(2026, 6, 14, 5), true));
  // Past midnight into a new week the day rolls over, and the week with it.
  EXPECT_TRUE(WeekRenews(At(2026, 6, 13, 23), At(2026, 6, 14, 0, 30), true));
  // The last argument says whether the day rolled over. Here it did not, and both times fall on
  // the same Sunday, so the week stays.
  EXPECT_FALSE(WeekRenews(At(2026, 6, 14, 0, 30), At(2026, 6, 14, 5), false));
}

// Entry n falls due n days after the start, which is 04:00 of the starting date. A player who
// starts at 02:00 has a start two hours ahead, so even entry 0 has to wait.
TEST(GoalRules, PlanEntriesFallDueDayByDay) {
  const DateTime start = RenewalOf(At(2026, 1, 5, 10));
  EXPECT_EQ(start, At(2026, 1, 5, 4));
  EXPECT_TRUE(PlanEntryDue(start, 0, At(2026, 1, 5, 10)));
  EXPECT_FALSE(PlanEntryDue(start, 1, At(2026, 1, 6, 3, 59)));
  EXPECT_TRUE(PlanEntryDue(start, 1, At(2026, 1, 6, 4)));
  EXPECT_FALSE(PlanEntryDue(RenewalOf(At(2026, 1, 5, 2)), 0, At(2026, 1, 5, 2)));
}

}  // namespace
}  // namespace ss
