// Every table of the game reads through its record class: a column that names no field, a bool column or a
// cell of the wrong type fails here with its table, row and column.
#include <gtest/gtest.h>

#include "state/records/achieve_data_entity.h"
#include "state/records/cake_data.h"
#include "state/records/cloth_data.h"
#include "state/records/cooking_room_data.h"
#include "state/records/crop_data.h"
#include "state/records/daily_task_data_entity.h"
#include "state/records/daily_task_reward_entity.h"
#include "state/records/dally_add_text.h"
#include "state/records/elf_data.h"
#include "state/records/elf_egg_data.h"
#include "state/records/fav_items_data.h"
#include "state/records/fishes_data.h"
#include "state/records/fruit_data.h"
#include "state/records/furniture_data_entity.h"
#include "state/records/gudie_for_beginning_data.h"
#include "state/records/guest_data_entity.h"
#include "state/records/guest_level_data_entity.h"
#include "state/records/hand_book_data_entity.h"
#include "state/records/house_data_entity.h"
#include "state/records/ice_data.h"
#include "state/records/map_data.h"
#include "state/records/one_key_entity.h"
#include "state/records/recipes_data.h"
#include "state/records/special_explore_thing_data.h"
#include "state/support/state_fixture.h"
#include "state/tables.h"

namespace ss {
namespace {

// Nothing is added to the base fixture: its SetUp clears the parsed tables and offers each csv
// file of the content folder, so these tests read the real game data.
class TablesTest : public test::StateFixture {};

// Asking for the rows is what parses the table, so a bad column or cell throws from here before
// there is a count to compare.
template <class T>
size_t Rows() {
  return ConfigRows<T>().size();
}

// Most tables need only be non-empty, so they can grow freely. The three exact counts, 25, 2 and
// 12, must be changed together with their tables. An exception ends the test at its line, and the
// tables listed below it are then not read in that run.
TEST_F(TablesTest, EveryTableReadsThroughItsRecord) {
  EXPECT_GT(Rows<AchieveDataEntity>(), 0u);
  EXPECT_EQ(Rows<CakeData>(), 25u);
  EXPECT_GT(Rows<ClothData>(), 0u);
  EXPECT_GT(Rows<CookingRoomData>(), 0u);
  EXPECT_GT(Rows<CropData>(), 0u);
  EXPECT_GT(Rows<DailyTaskDataEntity>(), 0u);
  EXPECT_EQ(Rows<DailyTaskRewardEntity>(), 2u);
  EXPECT_GT(Rows<DallyAddText>(), 0u);
  EXPECT_GT(Rows<ElfData>(), 0u);
  EXPECT_GT(Rows<ElfEggData>(), 0u);
  EXPECT_GT(Rows<FavItemsData>(), 0u);
  EXPECT_GT(Rows<FishesData>(), 0u);
  EXPECT_GT(Rows<FruitData>(), 0u);
  EXPECT_GT(Rows<FurnitureDataEntity>(), 0u);
  EXPECT_GT(Rows<GudieForBeginningData>(), 0u);
  EXPECT_GT(Rows<GuestDataEntity>(), 0u);
  EXPECT_GT(Rows<GuestLevelDataEntity>(), 0u);
  EXPECT_GT(Rows<HandBookDataEntity>(), 0u);
  EXPECT_GT(Rows<HouseDataEntity>(), 0u);
  EXPECT_GT(Rows<IceData>(), 0u);
  EXPECT_GT(Rows<MapData>(), 0u);
  EXPECT_GT(Rows<OneKeyEntity>(), 0u);
  EXPECT_GT(Rows<RecipesData>(), 0u);
  EXPECT_EQ(Rows<SpecialExploreThingData>(), 12u);
}

TEST_F(TablesTest, RowsAreSharedAndStartWithTheirStateCleared) {
  auto row = ConfigRow<ClothData>(1001001);
  // Both lookups give the same object, so a change made through one holder is seen by the others.
  EXPECT_EQ(row, ConfigRow<ClothData>(1001001));
  // An unknown id gives null from FindConfigRow but throws from ConfigRow; callers choose by
  // whether the row may be absent.
  EXPECT_EQ(FindConfigRow<ClothData>(424242), nullptr);
  EXPECT_THROW(ConfigRow<ClothData>(424242), MissingError);
  // These flags are the player's state and not table columns, so a freshly read row must have them
  // false.
  for (const auto& map : ConfigRows<MapData>()) EXPECT_FALSE(map->isused || map->isLocked || map->isLead01);
  for (const auto& recipe : ConfigRows<RecipesData>()) EXPECT_FALSE(recipe->islead || recipe->isLocked);
  for (const auto& item : ConfigRows<CookingRoomData>())
    EXPECT_FALSE(item->isLocked || item->isUsed || item->isLeaded);
  for (const auto& ice : ConfigRows<IceData>()) EXPECT_FALSE(ice->isLocked);
  EXPECT_TRUE(RecipesData{}.Research_time.empty());
  EXPECT_EQ(ClothData{}.getFilePath(), "ClothData");
}

TEST_F(TablesTest, ABoolColumnFailsTheRead) {
  // PutTable also clears the parsed tables, without which rows read earlier could be returned. The
  // text holds names, types and notes, then one row; the column is refused even though it is
  // declared int.
  PutTable("MapData", "Id,isused\nint,int\nnote,note\n1001,1\n");
  EXPECT_THROW(ConfigRows<MapData>(), DataError);
}

}  // namespace
}  // namespace ss
