/*
 * Checks the fishing rules from the bite's size through the tap's score to the number of fish
 * caught, then the draw of the fish itself. The first tests call plain functions with fixed
 * numbers or a seeded random source; only the last needs an entered hub, because the fish depends
 * on the current map.
 */
#include "station/fishing/catch_rules.h"

#include "framework/tables/game_config_db.h"
#include "platform/core/clock.h"
#include "state/data_mgr.h"
#include "state/records/fishes_data.h"
#include "state/support/state_fixture.h"

namespace ss {
namespace {

// Rolls 1 to 4 are small, 5 to 8 medium, and 9 and 10 large.
TEST(CatchRulesTest, TheRollGivesFortyFortyTwenty) {
  for (int r = 1; r <= 10; ++r)
    EXPECT_EQ(BiteSizeFor(r), r <= 4 ? kSmallFish : r <= 8 ? kMediumFish : kLargeFish);
}

// The float's mark sits 18.3 above its middle; the bands around the bar are 54 and 138 wide, edges included.
TEST(CatchRulesTest, ATapScoresByTheFloatsDistanceFromTheBar) {
  const float bar = 100;
  // Places the float so that its mark lies the given distance above the bar; at(54) passes 100 +
  // 18.3 + 54 = 172.3.
  auto at = [&](float above) { return TapScore(bar + kFloatMarkOffset + above, bar); };
  EXPECT_EQ(at(0), kPerfectScore);
  EXPECT_EQ(at(54), kPerfectScore);
  EXPECT_EQ(at(-54), kPerfectScore);
  EXPECT_EQ(at(54.5f), kGoodScore);
  EXPECT_EQ(at(138), kGoodScore);
  EXPECT_EQ(at(-138), kGoodScore);
  EXPECT_EQ(at(-138.5f), kMissScore);
  EXPECT_EQ(at(139), kMissScore);
}

TEST(CatchRulesTest, BarsLieOnTheFloatsTrack) {
  EXPECT_EQ(BarPosition(1, -230), glm::vec2(-230, 492));
  EXPECT_EQ(BarPosition(1, 230), glm::vec2(230, -492));
  EXPECT_EQ(BarPosition(2, -230), glm::vec2(-230, -492));
  EXPECT_EQ(BarPosition(3, 0), glm::vec2(0, 0));
}

// The sure rows of the catch table, and the odds of two drawn ones.
TEST(CatchRulesTest, TheCatchTableGivesItsCounts) {
  Random::Seed(3);
  struct Sure {
    int size, score, fish;
  };
  for (const Sure& c : {Sure{kSmallFish, -10, 0}, Sure{kSmallFish, 10, 1}, Sure{kMediumFish, -20, 0},
                        Sure{kMediumFish, 20, 1}, Sure{kLargeFish, -30, 0}, Sure{kLargeFish, 30, 1},
                        Sure{kLargeFish, 25, 0}, Sure{kNoFish, 10, 0}})
    EXPECT_EQ(CatchCount(c.size, c.score), c.fish) << c.size << "/" << c.score;

  // With 20000 tries the standard error is about 0.003, so a tolerance of 0.015 leaves room for
  // chance yet notices changed odds.
  constexpr int kTries = 20000;
  int doubles = 0, medium_hits = 0;
  for (int i = 0; i < kTries; ++i) {
    int large = CatchCount(kLargeFish, 60);
    EXPECT_GE(large, 1);
    doubles += large == 2;
    medium_hits += CatchCount(kMediumFish, 0);
  }
  EXPECT_NEAR(static_cast<double>(doubles) / kTries, 0.2, 0.015);
  EXPECT_NEAR(static_cast<double>(medium_hits) / kTries, 0.7, 0.015);
}

class FishDrawTest : public test::StateFixture {};

TEST_F(FishDrawTest, FishComeFromTheMainMapAndTheSize) {
  DataMgr& data = Enter();
  // Map 2002 belongs to planet 2001, and the fish must come from the planet's rows.
  data.curMapId = "2002";
  for (int size : {kSmallFish, kMediumFish, kLargeFish}) {
    for (int i = 0; i < 30; ++i) {
      auto id = DrawFish(data, size);
      ASSERT_TRUE(id) << size;
      auto row = GameConfigDB::GetConfigData<FishesData>(std::to_string(*id));
      EXPECT_EQ(row->map_id, "2001");
      EXPECT_EQ(row->fish_type, size);
    }
  }
}

}  // namespace
}  // namespace ss
