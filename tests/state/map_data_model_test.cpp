/*
 * Checks planet progress, the upgrade tracks and the guide's flags and script, both on a first
 * start and after a save is loaded. The planet in use is a flag on the entries of MapInfo, from
 * which each start works out curMapId. Upgrade levels are saved as one text of three numbers, the
 * first being the tip case, and the tip cap follows from that number. Saves and tables that a
 * start should read are put in place before Enter().
 */
#include "state/models/map_data_model.h"

#include <gtest/gtest.h>

#include "state/models/guide_for_beginner_model.h"
#include "state/models/un_locked_func_model.h"
#include "state/support/state_fixture.h"

namespace ss {
namespace {

class MapDataModelTest : public test::StateFixture {
 protected:
  MapDataModel& Maps() { return *data->mapDataModel; }
};

TEST_F(MapDataModelTest, FirstRunOpensTheFirstPlanetOnly) {
  DataMgr& d = Enter();
  for (const auto& [id, map] : d.MapInfo) {
    EXPECT_EQ(map->isused, id == 1001) << id;
    EXPECT_EQ(map->isLocked, id != 1001) << id;
    EXPECT_FLOAT_EQ(map->experience, 0);
  }
  EXPECT_EQ(d.curMapId, "1001");
  EXPECT_EQ(store->Load<std::string>("levelup"), "1|1|1");
  EXPECT_FLOAT_EQ(Maps().guest_gen_interval, 32);
  EXPECT_FLOAT_EQ(Maps().TipCap(), 500);
}

TEST_F(MapDataModelTest, SavedLevelsSetTheCapAndTheInterval) {
  // The tip case stands at level 10 here, raising the cap to 4800 from the 500 of level 1.
  store->Save("levelup", std::string("10|3|5"));
  Enter();
  EXPECT_FLOAT_EQ(Maps().TipCap(), 4800);
  EXPECT_FLOAT_EQ(Maps().guest_gen_interval, 29.5f);
  // Both helpers take the level as an argument, so prices and values can be read for levels other
  // than the current one.
  EXPECT_EQ(MapDataModel::TrackPrice(Maps().guest_num, 3), 40);
  EXPECT_EQ(MapDataModel::TrackValue(Maps().outline_earn, 10), "10%");
}

TEST_F(MapDataModelTest, ExperienceStopsAtAHundred) {
  Enter();
  data->MapInfo.at(1001)->experience = 99.5f;
  // 99.5 + 1 would be 100.5 and is cut to 100; a further point changes nothing.
  Maps().AddMapEx(1001, 1);
  EXPECT_FLOAT_EQ(data->MapInfo.at(1001)->experience, 100);
  Maps().AddMapEx(1001, 1);
  EXPECT_FLOAT_EQ(data->MapInfo.at(1001)->experience, 100);
  EXPECT_THROW(Maps().AddMapEx(4242, 1), MissingError);
}

TEST_F(MapDataModelTest, TheMapInUseComesFromTheSave) {
  Enter();
  // This leaves the save with no planet in use, and the start must fall back to 1001.
  data->MapInfo.at(1001)->isused = false;
  Maps().SaveMapData();
  Restart();
  EXPECT_EQ(data->curMapId, "1001");
  data->MapInfo.at(2001)->isused = true;
  data->MapInfo.at(2001)->isLocked = false;
  Maps().SaveMapData();
  Restart();
  EXPECT_EQ(data->curMapId, "2001");
}

// The unknown star field is a row of the map table with no recipes and no restaurant: a save that stands
// there comes back on the first planet, and says so in the save.
TEST_F(MapDataModelTest, ASaveStandingOnAPlanetWithNoRestaurantComesBackToTheFirst) {
  Enter();
  // The test rests on this row having no recipes, so it stops here if the table says otherwise.
  ASSERT_EQ(data->MapInfo.at(3001)->have_recipe_num, 0);
  data->MapInfo.at(1001)->isused = false;
  data->MapInfo.at(3001)->isused = true;
  data->MapInfo.at(3001)->isLocked = false;
  Maps().SaveMapData();
  Restart();
  EXPECT_EQ(data->curMapId, "1001");
  EXPECT_TRUE(data->MapInfo.at(1001)->isused);
  EXPECT_FALSE(data->MapInfo.at(3001)->isused);
  // Nothing is saved between the two restarts, so this one shows that the first wrote its
  // correction to the store.
  Restart();
  EXPECT_EQ(data->curMapId, "1001");
  EXPECT_TRUE(data->MapInfo.at(1001)->isused);
}

TEST_F(MapDataModelTest, AnUpgradeOfTheTipCase) {
  Enter();
  auto& maps = Maps();
  // The price is that of level 2, the level being bought, and is taken before the counter goes up.
  // Money and levels have separate save calls, so an upgrade needs both.
  data->planet_coin -= MapDataModel::TrackPrice(maps.max_case, 2);
  ++maps.max_case_level;
  data->SaveMoney();
  maps.SaveLevelUpData();
  EXPECT_EQ(data->planet_coin, 30);
  EXPECT_EQ(store->Load<std::string>("levelup"), "2|1|1");
  EXPECT_FLOAT_EQ(maps.TipCap(), 800);
}

TEST_F(MapDataModelTest, GuideFlagsStartClearAndKeepTheirValues) {
  Enter();
  EXPECT_TRUE(store->KeyExists("GuideDataSaveFile", "guide"));
  EXPECT_TRUE(store->KeyExists("UnLockedFuncDataSaveFile", "data"));
  EXPECT_FALSE(data->guideModel->guide_data.first_period_guide);
  // The script plays in row order within each stage.
  for (const auto& [stage, steps] : data->guideModel->guide_entity)
    for (size_t i = 1; i < steps.size(); ++i) EXPECT_LT(steps[i - 1]->Id, steps[i]->Id);
  // The guide and the unlocked functions are separate models with separate files, and each flag
  // needs its own model's save call to survive the restart.
  data->guideModel->guide_data.cook_guide = true;
  data->guideModel->SaveGuideForBeginnerData();
  data->unlockedModel->data.fish_ani = true;
  data->unlockedModel->SaveUnLockFuncData();
  Restart();
  EXPECT_TRUE(data->guideModel->guide_data.cook_guide);
  EXPECT_FALSE(data->guideModel->guide_data.build_guide);
  EXPECT_TRUE(data->unlockedModel->data.fish_ani);
}

TEST_F(MapDataModelTest, TheGuideScriptKeepsRowOrderNotOrdinals) {
  // The ordinals 2 and 1 run against Ids 1 and 2, so sorting by ordinal would swap the two steps
  // of stage 3. The table is placed before Enter(), which builds the script from it.
  PutTable("GudieForBeginningData",
           "Id,character,desc,have_ani,stage,ordinal,isend,anitype\n-\n-\n"
           "1,k,第一句,0,3,2,0,0\n2,k,第二句,0,3,1,0,0\n3,c,别的阶段,0,5,0,0,0\n");
  Enter();
  const auto& stage3 = data->guideModel->guide_entity.at(3);
  ASSERT_EQ(stage3.size(), 2u);
  EXPECT_EQ(stage3[0]->ordinal, 2);
  EXPECT_EQ(stage3[1]->ordinal, 1);
  // No row names stage 4, so it gets no key at all rather than an empty list.
  EXPECT_FALSE(data->guideModel->guide_entity.contains(4));
}

}  // namespace
}  // namespace ss
