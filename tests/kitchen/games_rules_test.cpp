// The cake orders, the research clock, the ice-cream stand, the offline claim and the pancake stall's
// stamina and grades, without a screen, on an injected clock and a seeded random source.
#include <gtest/gtest.h>

#include "kitchen/cake/cake_rules.h"
#include "kitchen/ice_cream/ice_stand_rules.h"
#include "kitchen/pancake/pancake_rules.h"
#include "kitchen/research/research_rules.h"
#include "state/models/ice_model.h"
#include "state/records/cake_data.h"
#include "state/records/cuisine_data.h"
#include "state/records/ice_data.h"
#include "state/records/ice_history_data.h"
#include "state/records/map_data.h"
#include "state/records/recipes_data.h"
#include "state/saves.h"
#include "state/support/state_fixture.h"

namespace ss::test {
namespace {

// Each test calls the rule functions directly on loaded data and moves time itself, either with
// Advance or by passing in a later moment, so nothing here waits for real hours.
class GamesRulesTest : public StateFixture {
 protected:
  void SetUp() override {
    StateFixture::SetUp();
    Enter();
  }
  DateTime Now() const { return WallClock::GetNow(); }
  // Replaces the whole stock with one batch per number, in the order given, which matters to rules
  // that take portions from the front.
  void Stock(std::initializer_list<int> portions) {
    data->CuisineInfo.clear();
    for (int n : portions) {
      auto batch = std::make_shared<CuisineData>();
      batch->recipe_key = 1001001;
      batch->cuisine_num = n;
      batch->price = "coin:100";
      data->CuisineInfo.push_back(batch);
    }
  }
};

TEST_F(GamesRulesTest, OrdersHaveEveryPartInRangeAndASecondCreamHalfTheTime) {
  int seconds = 0;
  for (int i = 0; i < 400; ++i) {
    cake::Cake order = cake::DrawOrder();
    for (int type = 0; type < 5; ++type) {
      // Each part type owns five consecutive ids: type 0 has 1 to 5, and type 2, the cream, has 11
      // to 15.
      EXPECT_GE(order.at(type), type * 5 + 1);
      EXPECT_LE(order.at(type), type * 5 + 5);
    }
    if (order.contains(cake::kSecondCream)) {
      ++seconds;
      EXPECT_NE(order.at(cake::kSecondCream), order.at(2));
    }
  }
  // Half of 400 draws is 200. The bounds lie 50 to either side, far wider than chance would
  // normally stray.
  EXPECT_GT(seconds, 150);
  EXPECT_LT(seconds, 250);
}

TEST_F(GamesRulesTest, CreamLayersAndTheDeliveryVerdict) {
  CakeData cream;
  cream.Id = 13;
  cream.type = 2;
  cake::Cake made = cake::StartingCake();
  // The last argument is the layer. Layer 1 goes under the cream's own type, 2, and layer 2 under
  // kSecondCream, so picking the second leaves the first in place.
  cake::Pick(made, cream, 1);
  EXPECT_EQ(made.at(2), 13);
  cream.Id = 14;
  cake::Pick(made, cream, 2);
  EXPECT_EQ(made.at(cake::kSecondCream), 14);
  EXPECT_EQ(made.at(2), 13);

  cake::Cake order{{0, 1}, {1, 6}, {2, 13}};
  EXPECT_EQ(cake::Judge(order, {}), cake::Delivery::kNothingMade);
  EXPECT_EQ(cake::Judge(order, made), cake::Delivery::kMatch);  // an extra second cream still matches
  // Now the order asks for a second cream of 15 while the cake has 14. An extra layer is forgiven,
  // but a wrong one that was asked for is not.
  order[cake::kSecondCream] = 15;
  EXPECT_EQ(cake::Judge(order, made), cake::Delivery::kNotThis);
  DateTime asked = Now();
  // The wait is 180 seconds and the text drops fractions: with half a second left it already reads
  // 00:00, though the wait is not over yet.
  EXPECT_EQ(cake::WaitText(asked, asked.AddSeconds(179.5)), "00:00");
  EXPECT_FALSE(cake::WaitOver(asked, asked.AddSeconds(179.5)));
  EXPECT_TRUE(cake::WaitOver(asked, asked.AddSeconds(180)));
  EXPECT_EQ(cake::WaitText(asked, asked.AddSeconds(1)), "02:59");
}

TEST_F(GamesRulesTest, ResearchTakesADayAndIsClaimedOnce) {
  RecipesData& recipe = *data->RecipesInfo.at(2002001);
  ASSERT_TRUE(recipe.isLocked);
  research::Start(*data, 2002001);
  DateTime t = Now();
  // One second into a day of 24 hours leaves 23:59:59.
  EXPECT_EQ(research::TimeLeftText(research::SecondsLeft(recipe, t.AddSeconds(1))), "剩余时间\n23:59:59");
  EXPECT_EQ(research::StateOf(recipe, t.AddHours(23.9)), research::State::kResearching);
  // Refused because no time has passed on the clock yet; the 23.9 hours above were only passed in
  // as an argument.
  EXPECT_FALSE(research::Claim(*data, 2002001));
  Advance(TimeSpan::FromHours(24));
  EXPECT_EQ(research::StateOf(recipe, Now()), research::State::kReady);
  float before = data->MapInfo.at(2002)->experience;
  EXPECT_TRUE(research::Claim(*data, 2002001));
  EXPECT_FALSE(research::Claim(*data, 2002001));
  // Two claims were tried, but the experience rises by 2 only once.
  EXPECT_EQ(data->MapInfo.at(2002)->experience, before + 2);
  EXPECT_EQ(research::Claimed(*data, "2002"), 1);
  Restart();
  EXPECT_FALSE(data->RecipesInfo.at(2002001)->isLocked);
}

TEST_F(GamesRulesTest, SwitchingResearchDropsTheOldProgress) {
  research::Start(*data, 2002001);
  // After 25 hours the first recipe would be ready to claim. Starting another still sets it back
  // to idle, so a finished research has to be claimed before switching.
  Advance(TimeSpan::FromHours(25));
  research::Start(*data, 2002002);
  EXPECT_EQ(research::StateOf(*data->RecipesInfo.at(2002001), Now()), research::State::kIdle);
  EXPECT_EQ(research::StateOf(*data->RecipesInfo.at(2002002), Now()), research::State::kResearching);
}

TEST_F(GamesRulesTest, ACopyMapOpensAtExactlyItsExperience) {
  MapData& copy = *data->MapInfo.at(2002);
  // The experience is read from map 2001, not from the copy map that is to be opened; 30 itself is
  // already enough.
  data->MapInfo.at(2001)->experience = 29.9f;
  EXPECT_FALSE(research::CanUnlock(*data, copy));
  data->MapInfo.at(2001)->experience = 30;
  EXPECT_TRUE(research::CanUnlock(*data, copy));
}

TEST_F(GamesRulesTest, CompositionLockIsJudgedAtEachTest) {
  // Nothing has been composed yet, so there is no start time to count from and the stand is open
  // to changes.
  EXPECT_FALSE(ice_stand::CompositionLocked(*data, Now()));
  data->iceModel->chooseIce = {1001101};
  data->iceModel->ice_dec_pos = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
  data->iceModel->SetStartTime();
  EXPECT_TRUE(ice_stand::CompositionLocked(*data, Now().AddHours(17.9)));
  EXPECT_FALSE(ice_stand::CompositionLocked(*data, Now().AddHours(18)));
  // The two calls show all four limits: x is held between -101 and 130, and y between 11 and 300.
  EXPECT_EQ(ice_stand::ClampTopping({-200, 500}), glm::vec2(-101, 300));
  EXPECT_EQ(ice_stand::ClampTopping({200, 0}), glm::vec2(130, 11));
}

TEST_F(GamesRulesTest, UnlockingABaseCostsAThousandOnce) {
  // Stays -1 if every listed base is already open, which the check below turns into a failure,
  // since the test needs one that is locked.
  int locked = -1;
  for (int key : ice_stand::Listed(*data, ice_stand::kBaseType, "1001"))
    if (ice_stand::BaseLocked(*data, key)) locked = key;
  ASSERT_NE(locked, -1);
  data->gold_coin = 999;
  EXPECT_EQ(ice_stand::UnlockBase(*data, locked), ice_stand::Unlocked::kShortOfGold);
  data->gold_coin = 1000;
  EXPECT_EQ(ice_stand::UnlockBase(*data, locked), ice_stand::Unlocked::kUnlocked);
  EXPECT_EQ(data->gold_coin, 0);
  // The gold is refilled so that a second charge would be possible; the answer kOwned has to come
  // without taking it.
  data->gold_coin = 1000;
  EXPECT_EQ(ice_stand::UnlockBase(*data, locked), ice_stand::Unlocked::kOwned);
  EXPECT_EQ(data->gold_coin, 1000);
}

TEST_F(GamesRulesTest, PortionsAreTakenBatchByBatch) {
  Stock({2, 2, 4});
  // Five portions use up both batches of two, which are removed, and take one from the batch of
  // four, leaving 3.
  ice_stand::TakePortions(*data, 5);
  ASSERT_EQ(data->CuisineInfo.size(), 1u);
  EXPECT_EQ(data->CuisineInfo[0]->cuisine_num, 3);
  // Asking for more than is left empties the stock and leaves no negative count.
  ice_stand::TakePortions(*data, 10);
  EXPECT_TRUE(data->CuisineInfo.empty());
}

TEST_F(GamesRulesTest, OfflineCoinsArePaidOnceAndClearedWithThePayment) {
  Stock({100});
  data->iceModel->timeout_coin = 200;
  data->iceModel->need_cusine_num = 2;
  data->iceModel->SaveOutLineCoin();
  // The time of leaving is written here so that the check below can see the claim delete it along
  // with the coins.
  StoreSaved(kDefaultSave, IceModel::kLeftAtKey, Now().ToString());
  int gold = data->gold_coin;
  EXPECT_EQ(ice_stand::ClaimOffline(*data), 200);
  EXPECT_EQ(ice_stand::ClaimOffline(*data), 0);  // a second tap pays nothing
  EXPECT_EQ(data->gold_coin, gold + 200);
  EXPECT_EQ(data->CuisineInfo[0]->cuisine_num, 98);
  EXPECT_FALSE(Saves().KeyExists(IceModel::kSaveFile, IceModel::kCoinKey));
  EXPECT_FALSE(Saves().KeyExists(kDefaultSave, IceModel::kLeftAtKey));
  // Loading again shows that the claim was saved: no coins return, and the two portions stay taken
  // out of the 100.
  Restart();
  EXPECT_EQ(data->iceModel->timeout_coin, 0);
  EXPECT_EQ(data->CuisineInfo[0]->cuisine_num, 98);
}

// A point falls due one hour after the clock, and each point moves the clock on by three hours.
// From c, points come at 1, 4, 7 and 10 hours; three of them leave the clock at c + 9, and the
// fourth moves it to c + 12, two hours ahead of the present.
TEST_F(GamesRulesTest, StaminaPointsComeAtOneFourAndSevenHours) {
  DateTime c = Now();
  using pancake::Stamina;
  // 0 points, clock 10 h old: three by the catch-up, a fourth by the first tick.
  Stamina s = pancake::CatchUp({0, c}, c.AddHours(10));
  EXPECT_EQ(s, (Stamina{3, c.AddHours(9)}));
  s = pancake::Tick(s, c.AddHours(10));
  EXPECT_EQ(s, (Stamina{4, c.AddHours(12)}));
  // From three points, the ones due at 1 and 4 hours reach the cap of five. A full stall has no
  // clock, so the remaining time is not saved up.
  EXPECT_EQ(pancake::CatchUp({3, c}, c.AddHours(7)), (Stamina{5, std::nullopt}));
  EXPECT_EQ(pancake::Tick({4, c}, c.AddMinutes(59)), (Stamina{4, c}));
  EXPECT_DOUBLE_EQ(pancake::SecondsToNextPoint({4, c}, c.AddMinutes(59)), 60);
  EXPECT_EQ(pancake::Tick({4, c}, c.AddMinutes(60)), (Stamina{5, std::nullopt}));
  EXPECT_EQ(pancake::Spend({0, std::nullopt}, c), std::nullopt);
  // Spending from full starts the clock at that moment. Below the cap the running clock is kept,
  // as the next line shows, so spending does not delay the point already on its way.
  EXPECT_EQ(pancake::Spend({5, std::nullopt}, c), (Stamina{4, c}));
  EXPECT_EQ(pancake::Spend({4, c}, c.AddHours(2)), (Stamina{3, c}));
}

TEST_F(GamesRulesTest, DamagedSavedStaminaIsReadWithinItsRange) {
  using pancake::Stamina;
  DateTime c = Now();
  struct Case {
    int points;
    std::string clock;
    Stamina read;
  };
  // Each row holds the saved points, the saved clock text and what has to be read from them, with
  // c as the present.
  const Case cases[] = {
      {9, c.ToString(), {5, std::nullopt}},  // above the cap: full, and a full stall has no clock
      {-3, c.AddHours(-2).ToString(), {0, c.AddHours(-2)}},
      {2, "", {2, c}},  // missing points with no clock count from now
      {2, "not a time", {2, c}},
      {3, c.AddHours(-1).ToString(), {3, c.AddHours(-1)}},
      {3, c.AddHours(2).ToString(), {3, c.AddHours(2)}},  // a point's clock runs up to two hours ahead
      {3, c.AddDays(3).ToString(), {3, c}},               // further than any clock set back: from now
      {3, "9999-12-31 23:59:59", {3, c}},
  };
  for (const Case& k : cases) {
    data->copy_Game_Physical = k.points;
    data->copy_game_time = k.clock;
    EXPECT_EQ(pancake::ReadStamina(*data, c), k.read) << k.points << " " << k.clock;
  }
  // A stall whose clock could not be read still gets its point an hour on.
  data->copy_Game_Physical = 4;
  data->copy_game_time = "garbage";
  EXPECT_EQ(pancake::Tick(pancake::ReadStamina(*data, c), c.AddHours(1)), (Stamina{5, std::nullopt}));
}

TEST_F(GamesRulesTest, GradesMoveTheResearchStartBack) {
  research::Start(*data, 2002001);
  // Copied as text, because ApplyScore rewrites the field that it would otherwise refer to.
  const std::string started = data->RecipesInfo.at(2002001)->Research_time;
  for (auto [score, grade] : {std::pair{99, 0}, {100, 1}, {199, 1}, {200, 2}, {299, 2}, {300, 3}}) {
    // Puts the start back before each score, so the shifts of earlier rounds do not add up.
    data->RecipesInfo.at(2002001)->Research_time = started;
    EXPECT_EQ(pancake::ApplyScore(*data, score, 2002001), grade);
    // Old start minus new start, so a move into the past comes out positive: a score of 200 is
    // grade 2 and gives 120 minutes, while 99 leaves the start where it was.
    auto moved = *DateTime::Parse(started) - *DateTime::Parse(data->RecipesInfo.at(2002001)->Research_time);
    EXPECT_DOUBLE_EQ(moved.TotalMinutes(), grade * 60.0) << score;
  }
}

}  // namespace
}  // namespace ss::test
