/*
 * Checks houses by two routes: HouseData built straight from a table row and a current planet id,
 * for price, lock and map state, and the hub's HouseModel, for which house is in use. The hub
 * tests call Enter() first, and Restart() starts again from what was saved. The last test reads
 * the one-key presets from the same hub.
 */
#include "state/models/house_model.h"

#include <gtest/gtest.h>

#include "state/models/one_key_model.h"
#include "state/support/state_fixture.h"

namespace ss {
namespace {

class HouseModelTest : public test::StateFixture {
 protected:
  HouseModel& Houses() { return *data->houseModel; }
};

TEST_F(HouseModelTest, FirstRunUsesTheFreeHouseAndWritesNothing) {
  Enter();
  EXPECT_FALSE(Houses().houseInfo.contains(3001));
  EXPECT_EQ(Houses().houseInfo.at(1001)->use_state, HouseItemUsingState::USING);
  EXPECT_EQ(Houses().houseInfo.at(1001)->lock_state, HouseItemLockState::UNLOCK);
  EXPECT_FALSE(store->KeyExists("HouseSaveFile", "houseInfo"));
  EXPECT_EQ(Houses().GetHasHouseNum(), 1);
  EXPECT_EQ(Houses().HouseTemplatePath(), "UI/UIPrefab/_House/1001.prefab");
}

TEST_F(HouseModelTest, PricesAndMapsReadFromTheRow) {
  HouseDataEntity row;
  row.Id = 7;
  row.map_id = "1001|2001";
  row.lockstr = "1|500";
  // The bar in lockstr parts cost type from amount, so "1|500" gives type 1 and price 500, and the
  // house starts locked. The second argument is the current planet: 2001 is one of the pieces of
  // map_id, so the house is available there.
  HouseData priced(row, "2001");
  EXPECT_EQ(priced.cost_type, 1);
  EXPECT_EQ(priced.cost_num, 500);
  EXPECT_EQ(priced.lock_state, HouseItemLockState::LOCKED);
  EXPECT_EQ(priced.map_state, HouseItemMapState::Available);
  EXPECT_EQ(priced.map_names, (std::vector<std::string>{"云朵小馆", "山海居"}));
  // 1002 is not a piece of "1001|2001", so the same house becomes unavailable once that planet is
  // current.
  priced.UpdateCurMapId("1002");
  EXPECT_EQ(priced.map_state, HouseItemMapState::UnAvailable);
  // An empty lockstr means no price: both cost fields are 0 and the house is unlocked from the
  // start.
  row.lockstr = "";
  HouseData free(row, "1001");
  EXPECT_EQ(free.cost_type, 0);
  EXPECT_EQ(free.cost_num, 0);
  EXPECT_EQ(free.lock_state, HouseItemLockState::UNLOCK);
}

// A saved house may name a planet the tables no longer hold: it keeps its place and the names it can find,
// so that planet travel, which reads every house's maps again, goes on.
TEST_F(HouseModelTest, AHouseNamingAMapTheTablesLackKeepsItsOtherMaps) {
  HouseDataEntity row;
  row.Id = 7;
  row.map_id = "9999|2001";
  HouseData house(row, "2001");
  EXPECT_EQ(house.map_keys, (std::vector<std::string>{"9999", "2001"}));
  // Names stay in step with keys. The unknown 9999 gives an empty name at index 0, so index 1
  // still belongs to 2001.
  EXPECT_EQ(house.map_names, (std::vector<std::string>{"", "山海居"}));
  EXPECT_EQ(house.map_state, HouseItemMapState::Available);
}

TEST_F(HouseModelTest, SwappingHousesKeepsOneInUseAcrossARestart) {
  Enter();
  Houses().UpdateHouseLockState(*Houses().houseInfo.at(1002));
  // Putting 1002 in use also takes 1001 out of use. Neither update is followed by a save call
  // here, yet both must survive the restart.
  Houses().UpdateHouseUseState(*Houses().houseInfo.at(1002));
  EXPECT_EQ(Houses().default_house_id, 1002);
  EXPECT_EQ(Houses().houseInfo.at(1001)->use_state, HouseItemUsingState::UNUSE);
  Restart();
  EXPECT_EQ(Houses().default_house_id, 1002);
  EXPECT_EQ(Houses().GetHasHouseNum(), 2);

  // A saved set with no house in use gets the free house back in use.
  for (auto& [id, house] : Houses().houseInfo) house->use_state = HouseItemUsingState::UNUSE;
  // The loop sets the flags directly, bypassing the update calls, so the set has to be saved by
  // hand for the restart to find no house in use.
  Houses().ConfirmSaveData();
  Restart();
  EXPECT_EQ(Houses().houseInfo.at(1001)->use_state, HouseItemUsingState::USING);
}

TEST_F(HouseModelTest, OneKeyPresetsKeepTableOrderAndTheBar) {
  Enter();
  const auto& model = *data->onekeyModel;
  ASSERT_TRUE(model.onekey_data_bar);
  EXPECT_EQ(model.onekey_data_bar->Fid, 1001006);
  const auto& suit = model.onkeyDic.at("1001001");
  // The list under a key follows the table's rows, so a preset's index has a meaning: Id 1 comes
  // first, then Id 2.
  EXPECT_EQ(suit[0]->Id, 1);
  EXPECT_EQ(suit[1]->Id, 2);
  EXPECT_EQ(suit[0]->grid_pos, "27|19");
}

}  // namespace
}  // namespace ss
