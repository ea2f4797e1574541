/*
 * Checks which planets are listed and open, how experience milestones pay out, and what a journey
 * costs, ends and brings. Each test enters the game, sets gold, experience or elves directly on
 * the hub, and calls the travel functions with it. Where saving matters, Restart reads the state
 * back from disk, and references into the old hub are dead from then on.
 */
#include "station/travel/planet_travel.h"

#include "platform/core/clock.h"
#include "state/data_mgr.h"
#include "state/models/elf_data_model.h"
#include "state/records/crop_data.h"
#include "state/records/cuisine_data.h"
#include "state/records/elf_data.h"
#include "state/records/map_data.h"
#include "state/support/state_fixture.h"

namespace ss {
namespace {

class PlanetTravelTest : public test::StateFixture {};

TEST_F(PlanetTravelTest, OnlyMainPlanetsAreListedAndTheSecondOpensWithTheFirstsExperience) {
  DataMgr& data = Enter();
  EXPECT_EQ(ListedPlanets(data), (std::vector<std::string>{"1001", "2001"}));
  const MapData& second = *data.MapInfo.at(2001);
  ASSERT_TRUE(second.unlock_method.starts_with("1001:"));
  // Skips the five characters of "1001:" and reads the number behind them. The threshold is
  // inclusive: 0.1 below it the planet is locked, at it open.
  const float needed = std::stof(second.unlock_method.substr(5));  // the table's threshold
  data.MapInfo.at(1001)->experience = needed - 0.1f;
  EXPECT_TRUE(PlanetLocked(data, second));
  data.MapInfo.at(1001)->experience = needed;
  EXPECT_FALSE(PlanetLocked(data, second));
}

TEST_F(PlanetTravelTest, AMilestoneIsClaimedOnceFromItsExperience) {
  DataMgr& data = Enter();
  MapData& first = *data.MapInfo.at(1001);
  first.experience = 24.9f;
  int tickets = data.raffle_ticket;
  EXPECT_FALSE(ClaimMilestone(data, 1001, 0, 5));
  // The first milestone lies at 25, so 24.9 was refused. The last argument of ClaimMilestone is
  // the number of tickets paid, and the second claim must return false without paying again.
  first.experience = 25;
  EXPECT_EQ(MilestoneOf(first, 0), Milestone::kClaimable);
  EXPECT_EQ(MilestoneOf(first, 1), Milestone::kBelow);
  EXPECT_TRUE(ClaimMilestone(data, 1001, 0, 5));
  EXPECT_FALSE(ClaimMilestone(data, 1001, 0, 5));
  EXPECT_EQ(data.raffle_ticket, tickets + 5);
  DataMgr& again = Restart();
  EXPECT_EQ(MilestoneOf(*again.MapInfo.at(1001), 0), Milestone::kClaimed);
  EXPECT_EQ(again.raffle_ticket, tickets + 5);
}

TEST_F(PlanetTravelTest, TravelIsRefusedWhileElvesAreAwayOrTheGoldIsShort) {
  DataMgr& data = Enter();
  data.gold_coin = kTravelPrice - 1;
  EXPECT_EQ(TravelTo(data, "2001"), TravelResult::kShortOfGold);
  data.gold_coin = kTravelPrice;
  // The key alone marks an elf as away; the entry's value is null here. Gold now suffices, so the
  // refusal can only come from the elf, and it must leave gold and map untouched.
  data.elfDataModel->ex_dic["1+0"] = nullptr;
  EXPECT_EQ(TravelTo(data, "2001"), TravelResult::kElvesAway);
  EXPECT_EQ(data.gold_coin, kTravelPrice);
  EXPECT_EQ(data.curMapId, "1001");
}

TEST_F(PlanetTravelTest, TheFirstJourneyToTheSecondPlanetEndsTheOldDayAndBringsItsGifts) {
  DataMgr& data = Enter();
  data.gold_coin = kTravelPrice;  // exactly the fare
  // One dish is put in so that the empty list after the journey is the journey's doing.
  data.CuisineInfo.push_back(std::make_shared<CuisineData>());
  // An elf that has worked an hour and a quarter: 15 stamina fewer.
  auto& elves = data.SpritesInfo.begin()->second;
  ASSERT_FALSE(elves.empty());
  elves.front()->workState = 4;
  elves.front()->physical = 80.5f;
  elves.front()->time = WallClock::GetNow().AddMinutes(-75).ToString();
  ASSERT_EQ(TravelTo(data, "2001"), TravelResult::kTravelled);
  EXPECT_EQ(data.gold_coin, 0);
  EXPECT_EQ(data.curMapId, "2001");
  EXPECT_TRUE(data.CuisineInfo.empty());
  EXPECT_EQ(elves.front()->workState, 0);
  // The 75 minutes cost 15 of the 80.5 stamina, which leaves 65.5; the expected 65 shows that the
  // fraction is dropped.
  EXPECT_FLOAT_EQ(elves.front()->physical, 65);
  EXPECT_FALSE(data.MapInfo.at(2002)->isLocked);
  // Both ends of the id range are included, here and for the seeds below.
  for (int id = kSecondPlanetFavFirst; id <= kSecondPlanetFavLast; ++id)
    EXPECT_TRUE(data.FavItemsInfo.count(id)) << id;
  for (int id = kSecondPlanetSeedFirst; id <= kSecondPlanetSeedLast; ++id)
    EXPECT_TRUE(data.CropsInfo.count(id)) << id;
  DataMgr& again = Restart();
  EXPECT_EQ(again.curMapId, "2001");
  EXPECT_EQ(again.gold_coin, 0);
  EXPECT_TRUE(again.CuisineInfo.empty());
  EXPECT_FALSE(again.MapInfo.at(2002)->isLocked);
}

TEST_F(PlanetTravelTest, ALaterJourneyGivesNoGiftsAgain) {
  DataMgr& data = Enter();
  // Pays for exactly three journeys, out, home and out again, so the gold ends at 0.
  data.gold_coin = 3 * kTravelPrice;
  ASSERT_EQ(TravelTo(data, "2001"), TravelResult::kTravelled);
  ASSERT_EQ(TravelTo(data, "1001"), TravelResult::kTravelled);
  // Counted after the first arrival, when the gifts are already in, so a second gift would raise
  // the number.
  int seeds = static_cast<int>(data.CropsInfo.at(kSecondPlanetSeedFirst).size());
  ASSERT_EQ(TravelTo(data, "2001"), TravelResult::kTravelled);
  EXPECT_EQ(static_cast<int>(data.CropsInfo.at(kSecondPlanetSeedFirst).size()), seeds);
  EXPECT_EQ(data.gold_coin, 0);
}

}  // namespace
}  // namespace ss
