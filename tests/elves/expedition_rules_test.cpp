// An expedition's rules: bonuses, the shown chances and costs, the log's draws and the settlement's cost.
#include <gtest/gtest.h>

#include <deque>

#include "elves/expedition/expedition_rules.h"
#include "state/records/elf_data.h"

namespace ss::test {
namespace {

using namespace expedition;

ElfData Explorer(int level, std::string bonus_num) {
  ElfData elf;
  elf.level = level;
  elf.bonus_num = std::move(bonus_num);
  return elf;
}

// Draws that hand out the given numbers in turn.
struct Scripted {
  std::deque<int> integers;
  std::deque<float> chances;
  Draws draws() {
    return {[this](int, int) {
              int v = integers.front();
              integers.pop_front();
              return v;
            },
            [this] {
              float v = chances.front();
              chances.pop_front();
              return v;
            },
            [](int find_kind) { return std::optional<int>(100 + find_kind); }};
  }
};

TEST(ExpeditionRules, BonusesAddByLevelAndPhyCutsTheCost) {
  ElfData egg2 = Explorer(2, "1|egg:3"), egg3 = Explorer(3, "1|egg:5"), none = Explorer(3, "");
  EXPECT_EQ(PartyBonus({&egg2, &egg3, &none}).egg, 8);
  ElfData phy = Explorer(2, "1|phy:10");
  EXPECT_EQ(ShownCost(PartyBonus({&phy, &phy}).physical), 38);
  EXPECT_EQ(ShownCost(0), 48);
  EXPECT_EQ(ElfBonus(Explorer(3, "3|earning:3")).crop, 0);
}

TEST(ExpeditionRules, CountsQuarterHoursAndStaminaSpent) {
  EXPECT_EQ(SlotsEnded(14.9), 0);
  EXPECT_EQ(SlotsEnded(179), 11);
  EXPECT_EQ(SlotsEnded(180), 12);
  EXPECT_EQ(SlotsEnded(600), 12);
  EXPECT_EQ(SpentSoFar(90 * 60, 0), 24);
  // Counted in whole seconds: 281.9 s of a cost cut to 38.4 are 281 s, 0.999 of a point.
  EXPECT_EQ(SpentSoFar(281.9, 20), 0);
  EXPECT_EQ(SpentSoFar(282, 20), 1);
}

// Seconds away past what 32 bits hold (an expedition begun 70 years before the clock, or a clock set back
// 70 years while it runs) count as the end, or as the start, never as a number cut to fit.
TEST(ExpeditionRules, SecondsAwayOfAnyLengthCountWithinTheExpedition) {
  constexpr double kSeventyYears = 70 * 365.25 * 86400;
  struct Case {
    double away;
    int left, spent;
  } cases[] = {{1.5, 10799, 0},        {90 * 60, 5400, 24}, {10800, 0, 48},
               {kSeventyYears, 0, 48}, {-1, 10800, 0},      {-kSeventyYears, 10800, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(SecondsLeft(c.away), c.left) << c.away;
    EXPECT_EQ(SpentSoFar(c.away, 0), c.spent) << c.away;
  }
}

TEST(ExpeditionRules, ShownChancesCarryTheBonus) {
  Bonus bonus{5, 3, 0, 0};
  Chances seeds = ShownChances(Kind::kSeeds, bonus);
  EXPECT_EQ(seeds.crop, 65);
  EXPECT_EQ(seeds.egg, 5);
  EXPECT_EQ(ShownChances(Kind::kEggs, bonus).egg, 23);
}

TEST(ExpeditionRules, APartyOfFourAlwaysMeetsSomething) {
  Scripted s{{100, 2, 4, 3}, {0.9f, 0.9f, 0.9f}};
  EXPECT_EQ(DrawNormalRecord(Kind::kSeeds, {1, 2, 3, 4}, {}, s.draws()), "2|4|3|3|0+100");
  Scripted one{{26}, {}};
  EXPECT_EQ(DrawNormalRecord(Kind::kSeeds, {1}, {}, one.draws()), "0|0|0|0|0+0");
}

TEST(ExpeditionRules, OnlyEggHuntsCanFindNothing) {
  Scripted eggs{{10}, {0.99f, 0.99f, 0.99f}};
  EXPECT_EQ(DrawNormalRecord(Kind::kEggs, {1}, {}, eggs.draws()), "1|0|0|0|0+0");
  Scripted favours{{10, 0, 1, 2}, {0.0f, 0.99f, 0.99f}};
  EXPECT_EQ(DrawNormalRecord(Kind::kFavours, {7}, {}, favours.draws()), "2|1|2|7|2+102|0+100");
}

TEST(ExpeditionRules, ASpecialEventComesOneSlotInTen) {
  Scripted hit{{0, 7}, {}}, miss{{3}, {}};
  EXPECT_EQ(DrawSpecialRecord(hit.draws()), "1|7|0");
  EXPECT_EQ(DrawSpecialRecord(miss.draws()), "0|0|0");
}

TEST(ExpeditionRules, SettlementChargesForTheTimeAwayThenTheEvents) {
  struct Case {
    double hours;
    std::vector<float> factors;
    int cost;
  };
  const Case cases[] = {
      {3, {}, 48},  {1.5, {}, 24},      {0.25, {}, 4},         {3, {0.1f, 0.1f, 0.1f}, 34},
      {3, {2}, 50}, {3, {0.1f, 2}, 45}, {4.5 / 48 * 3, {}, 4}, {5.5 / 48 * 3, {}, 6},
  };
  for (const Case& c : cases) EXPECT_EQ(SettlementCost(c.hours, c.factors), c.cost) << c.hours;
}

}  // namespace
}  // namespace ss::test
