/*
 * Checks the station's decisions apart from its scene: which buildings are open, which unlock
 * popup is due, how a tap is answered, what a field costs and which picture a planet shows. Most
 * rules read the entered game state, so the tests change experience, guide progress or shown flags
 * and ask again. The popup rule also relies on its caller to record each popup as shown.
 */
#include "station/map/station_rules.h"

#include "state/data_mgr.h"
#include "state/models/guide_for_beginner_model.h"
#include "state/models/un_locked_func_model.h"
#include "state/records/un_locked_func_data.h"
#include "state/support/state_fixture.h"

namespace ss {
namespace {

class StationRulesTest : public test::StateFixture {};

TEST_F(StationRulesTest, BuildingsOpenAtTheirThresholds) {
  DataMgr& data = Enter();
  // Just under the threshold of 45, to show that the experience is not rounded up.
  data.MapInfo.at(1001)->experience = 44.9f;
  EXPECT_FALSE(OpenBuildings(data, 19).daily_bonus);
  EXPECT_FALSE(OpenBuildings(data, 19).free_elves);
  data.MapInfo.at(1001)->experience = 45;
  EXPECT_TRUE(OpenBuildings(data, 19).daily_bonus);
  // Here the second argument decides: 19 keeps the free elves closed and 20 opens them.
  EXPECT_TRUE(OpenBuildings(data, 20).free_elves);
  data.guideModel->guide_data.freesprite_guide = true;
  // A finished guide opens the free elves whatever the second argument is, even 0.
  EXPECT_TRUE(OpenBuildings(data, 0).free_elves);
}

// With everything due the popups come in the station's order, one each; a talk on screen holds back the
// store.
TEST_F(StationRulesTest, UnlockPopupsComeOnceInOrder) {
  DataMgr& data = Enter();
  BuildingLocks all{true, true, true, true, true};
  std::vector<int> seen;
  bool talk = true;
  // The rule returns one due popup at a time and keeps returning it until its flag is set.
  while (auto due = NextUnlockPopup(data, all, 20, talk)) {
    seen.push_back(due->index);
    // The result carries a pointer to the flag's member, so the loop can mark any popup without
    // knowing which it is. Without this line the loop would never end.
    data.unlockedModel->data.*(due->flag) = true;
    // The talk lasts for the first call only, which still returns the free elves; the store
    // follows once it is over.
    talk = false;
  }
  EXPECT_EQ(seen, (std::vector<int>{kUnlockFreeElves, kUnlockStore, kUnlockRaffle, kUnlockHandbook,
                                    kUnlockFishing, kUnlockDailyBonus}));
  EXPECT_FALSE(NextUnlockPopup(data, all, 20, false));
}

TEST_F(StationRulesTest, TapsBeforeTheGuideAreRefusedButTheStoreDuringItsStage) {
  DataMgr& data = Enter();
  data.guideModel->guide_data.first_period_guide = false;
  TapAnswer raffle = AnswerTap("btnraffle", data);
  EXPECT_EQ(raffle.action, StationTap::kRefuse);
  EXPECT_TRUE(raffle.lockout);
  EXPECT_EQ(raffle.refusal, kGuideFirst);
  // At this stage the store answers although the first period is still unfinished.
  data.guideModel->stage = 7;
  EXPECT_EQ(AnswerTap("btnshop", data).action, StationTap::kStore);
  EXPECT_EQ(AnswerTap("lockfish", data).refusal, "收集云朵小馆两个配方后解锁");
  // Not every tap that is turned down starts a lockout, so callers must read that field separately
  // from the action.
  EXPECT_FALSE(AnswerTap("lockFreeAnimals", data).lockout);
  EXPECT_EQ(AnswerTap("FarmField03", data).action, StationTap::kField);
  // Scenery has no action, and its name is not mistaken for a field's despite the number at its
  // end.
  EXPECT_EQ(AnswerTap("tree_pink15", data).action, StationTap::kNothing);
  // The same raffle tap that was refused above now opens the machine, so the guide flag alone made
  // the difference.
  data.guideModel->guide_data.first_period_guide = true;
  EXPECT_EQ(AnswerTap("btnraffle", data).action, StationTap::kRaffle);
  EXPECT_EQ(AnswerTap("btnhandbook", data).action, StationTap::kHandbook);
}

TEST(FieldPriceTest, FieldsCostFiveHundredAStep) {
  EXPECT_EQ(FieldPrice(2), 500);
  // The first purchasable field is number 2, so the step count is the index less one: (7 - 1) x
  // 500 = 3000.
  EXPECT_EQ(FieldPrice(7), 3000);
}

TEST(UnlockArtTest, EveryIndexHasItsCaption) {
  EXPECT_EQ(UnlockArtOf(kUnlockStore)->caption, "商店");
  EXPECT_EQ(UnlockArtOf(kUnlockFreeElves)->picture, "UI/UIRes/UnLockedFunc/J_yuantu");
  // An index without art gives an empty result, so callers must test it before reading the caption
  // or picture.
  EXPECT_FALSE(UnlockArtOf(8));
}

// The bay's station keeps none of the cloud planet's landmarks: its candy trees, lamps, wheel and tent
// each give way to the bay's own, while what both planets share stays as drawn.
TEST_F(StationRulesTest, TheBayStationShowsNoneOfTheCloudPlanetsLandmarks) {
  constexpr std::string_view kProps = "UI/UIRes/Map/Props/";
  for (std::string_view cloud_only : {"tree_pink", "tree_mint", "tree_lilac", "tree_gold", "bush_pink",
                                      "lamp_candy", "lamp_mint", "wheel", "tent"}) {
    const std::string drawn = std::string(kProps).append(cloud_only);
    // On the first map the path passes through unchanged.
    EXPECT_EQ(StationPicture(drawn, kFirstMap), drawn);
    const std::string shown = StationPicture(drawn, "2001");
    EXPECT_NE(shown, drawn) << cloud_only;
    // The replacement must stay in the props folder.
    EXPECT_TRUE(shown.starts_with(kProps)) << shown;
  }
  for (std::string_view shared : {"bench", "flowers", "fountain", "plant_pot"}) {
    const std::string drawn = std::string(kProps).append(shared);
    EXPECT_EQ(StationPicture(drawn, "2001"), drawn);
  }
}

}  // namespace
}  // namespace ss
