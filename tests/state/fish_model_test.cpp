/*
 * Checks that the first catch makes a fish record and that a record used down to 0 is still there
 * after a restart.
 */
#include "state/models/fish_model.h"

#include "state/data_mgr.h"
#include "state/state_fixture.h"

namespace ss {
namespace {

class FishModelTest : public test::ModelTest {};

TEST_F(FishModelTest, TheFirstCatchMakesTheRecordAndUsesMayEmptyIt) {
  FishModel model(hub());
  EXPECT_TRUE(hub().FishesInfo.empty());
  EXPECT_FALSE(saves().FileExists("FishSaveFile"));
  model.AddFishData(1001001, 3);
  EXPECT_EQ(hub().FishesInfo.at(1001001)->num, 3);
  EXPECT_EQ(hub().FishesInfo.at(1001001)->fish_type, 1);
  model.AddFishData(1001001, -3);
  ReopenStore();
  // Cleared so that the second model has to read the record that AddFishData saved.
  hub().FishesInfo.clear();
  FishModel again(hub());
  ASSERT_TRUE(hub().FishesInfo.contains(1001001));
  EXPECT_EQ(hub().FishesInfo.at(1001001)->num, 0);
}

}  // namespace
}  // namespace ss
