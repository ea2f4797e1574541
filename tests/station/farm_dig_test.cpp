/*
 * Plants a seed through the crop model, digs it up again and checks that the field and the seed's
 * slot agree, both in memory and after a restart. A planted seed stays in its slot with a time and
 * a place filled in; digging clears these, which makes it free again.
 */
#include "state/data_mgr.h"
#include "state/models/crop_and_fruit_model.h"
#include "state/records/crop_data.h"
#include "state/records/farm_field_data.h"
#include "state/support/state_fixture.h"
#include "station/farm/shovel_drag.h"

namespace ss {
namespace {

class FarmDigTest : public test::StateFixture {};

TEST_F(FarmDigTest, DiggingACropUpGivesItsSeedBackAndEmptiesTheField) {
  DataMgr& data = Enter();
  const int seed_id = data.CropsInfo.begin()->first;
  auto& slots = data.CropsInfo.begin()->second;
  const int slot = slots.begin()->first;
  data.cropAndFruitModel->PlantCrop("1001", seed_id, 1, slot);
  // Without a planted crop the checks for empty values below would pass for nothing.
  ASSERT_FALSE(slots.at(slot)->plant_time.empty());
  ASSERT_TRUE(DigUpCrop("1001", 1));
  const FarmFieldData& field = *data.FarmInfo.at("1001").at(1);
  EXPECT_EQ(field.crop_id, 0);
  EXPECT_EQ(field.crop_index, -1);
  EXPECT_TRUE(slots.at(slot)->plant_time.empty());
  EXPECT_TRUE(slots.at(slot)->plant_pos.empty());
  // Restart destroys the hub, so data, slots and field must not be used after it; seed_id and slot
  // are plain copies.
  DataMgr& again = Restart();
  EXPECT_EQ(again.FarmInfo.at("1001").at(1)->crop_id, 0);
  EXPECT_TRUE(again.CropsInfo.at(seed_id).at(slot)->plant_time.empty());
}

TEST_F(FarmDigTest, AnEmptyOrLockedFieldHasNothingToDig) {
  Enter();
  EXPECT_FALSE(DigUpCrop("1001", 0));  // open, nothing planted
  EXPECT_FALSE(DigUpCrop("1001", 5));  // locked
  EXPECT_FALSE(DigUpCrop("9009", 0));  // no such farm
}

}  // namespace
}  // namespace ss
