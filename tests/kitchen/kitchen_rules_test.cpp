// The decorations, the recipe book and its upgrades, on the real tables: prices, places and rewards.
#include <gtest/gtest.h>

#include "kitchen/common/kitchen_screen.h"
#include "kitchen/decor/decor_rules.h"
#include "kitchen/recipe_book/recipe_book_rules.h"
#include "state/models/cook_room_model.h"
#include "state/models/map_data_model.h"
#include "state/records/cooking_room_data.h"
#include "state/records/map_data.h"
#include "state/records/recipes_data.h"
#include "state/support/state_fixture.h"

namespace ss::test {
namespace {

// Exercises the kitchen's rule functions directly on the shared `data`, without opening a screen.
// A test sets a balance, a lock or a saved level, calls into `decor`, `recipe_book` or `kitchen`,
// then checks both the returned answer and what changed in the records. Where saving matters, it
// calls `Restart()` and reads the records again, which tells a saved change from one that lived
// only in memory. Expected prices and item keys come from the real tables, so a change to those
// tables can move the numbers here.
class KitchenRulesTest : public StateFixture {
 protected:
  void SetUp() override {
    StateFixture::SetUp();
    Enter();
  }
  // Looks the record up afresh on each call, so a check after `Restart()` or a reload reads what
  // the table holds then. `at` throws on a key the table lacks.
  CookingRoomData& Item(int key) { return *data->CookingRoomInfo.at(key); }
};

// Items count from 1 within a map, in runs of seven, and a theme goes by its run's first key. For
// 1001009, (9 - 1) / 7 = 1 whole run is skipped, which gives 1 * 7 + 1 = 8, so 1001008.
TEST_F(KitchenRulesTest, ThemeOfAnItemIsItsRunOfSeven) {
  EXPECT_EQ(decor::ThemeKeyOf(1001001), 1001001);
  EXPECT_EQ(decor::ThemeKeyOf(1001007), 1001001);
  EXPECT_EQ(decor::ThemeKeyOf(1001009), 1001008);
  EXPECT_EQ(decor::ThemeKeyOf(2001014), 2001008);
}

TEST_F(KitchenRulesTest, BuyingWithExactGoldLeavesNoneAndAnOwnedItemIsNeverChargedAgain) {
  int price = Item(1001008).price;
  data->gold_coin = price;
  EXPECT_EQ(decor::Buy(*data, 1001008), decor::Bought::kBought);
  EXPECT_EQ(data->gold_coin, 0);
  // The full price is put back so that the second call could afford the item: the answer must come
  // from ownership, not from a lack of gold.
  data->gold_coin = price;
  EXPECT_EQ(decor::Buy(*data, 1001008), decor::Bought::kOwned);
  EXPECT_EQ(data->gold_coin, price);
  data->gold_coin = Item(1001009).price - 1;
  EXPECT_EQ(decor::Buy(*data, 1001009), decor::Bought::kShortOfGold);
  EXPECT_TRUE(Item(1001009).isLocked);
  Restart();
  EXPECT_FALSE(Item(1001008).isLocked);
}

TEST_F(KitchenRulesTest, AppliedItemIsSavedWithAPurchaseAndDroppedByAReload) {
  data->cookRoomModel->ChangeUsedState(Item(1001008).item_type - 1, 1001008);  // not owned: shown only
  // Reading the furniture data again puts the used mark back on 1001001, since applying an item
  // saves nothing by itself.
  data->cookRoomModel->GetCookFrunitureData();
  EXPECT_TRUE(Item(1001001).isUsed);
  data->gold_coin = 100000;
  decor::Buy(*data, 1001008);
  data->cookRoomModel->ChangeUsedState(Item(1001008).item_type - 1, 1001008);
  // This second purchase comes after the item was applied, and it is what carries the applied
  // state into the save.
  decor::Buy(*data, 1001010);
  Restart();
  EXPECT_TRUE(Item(1001008).isUsed);
  EXPECT_FALSE(Item(1001001).isUsed);
}

TEST_F(KitchenRulesTest, ThemeRewardPaysTenPlanetCoinsOnce) {
  EXPECT_EQ(decor::RewardState(6, false), decor::Reward::kNotYet);
  EXPECT_EQ(decor::RewardState(7, false), decor::Reward::kClaimable);
  EXPECT_EQ(decor::RewardState(7, true), decor::Reward::kClaimed);
  EXPECT_FALSE(decor::ClaimTheme(*data, 1001008));  // not owned
  int coins = data->planet_coin;
  EXPECT_TRUE(decor::ClaimTheme(*data, 1001001));
  EXPECT_FALSE(decor::ClaimTheme(*data, 1001001));
  EXPECT_EQ(data->planet_coin, coins + 10);
  Restart();
  EXPECT_EQ(data->planet_coin, coins + 10);
  EXPECT_TRUE(Item(1001001).isLeaded);
}

// A copy map lists its main map's decorations and ice creams.
TEST_F(KitchenRulesTest, TheMainMapOfACopyMapIsTheMapItBelongsTo) {
  // The first element names `std::pair` so that the list's element type can be deduced; the bare
  // braces after it rely on that.
  for (auto [current, main] : {std::pair{"1001", "1001"}, {"2001", "2001"}, {"2002", "2001"}}) {
    data->curMapId = current;
    EXPECT_EQ(kitchen::MainMap(*data), main) << current;
  }
}

TEST_F(KitchenRulesTest, ItemListShowsThisPlanetAndOwnedItemsOfOthers) {
  data->cookRoomModel->GetArrayNums();
  auto all = decor::ListedItems(*data, 0, "1001");
  for (int key : all) EXPECT_TRUE(Item(key).map_id == "1001" || !Item(key).isLocked);
  EXPECT_EQ(decor::ListedItems(*data, 3, "1001").size(), 3u);  // one oven per theme of map 1001
  auto themes = decor::ListedThemes(*data, "2001");
  // Stops the test here on an empty list, because calling `front()` on one is undefined.
  ASSERT_FALSE(themes.empty());
  EXPECT_EQ(themes.front(), 1001001);  // the owned first theme, though of another planet
}

TEST_F(KitchenRulesTest, SnakePathAndItsEnd) {
  // Cells go three to a row and turn at each end: cell 3 stands in the same column as cell 2
  // (329), and cell 6 starts the third row back at 15.
  const float xs[] = {15, 172, 329, 329, 172, 15, 15};
  for (int n = 0; n < 7; ++n) EXPECT_EQ(recipe_book::CellX(n, true), xs[n]);
  EXPECT_EQ(recipe_book::CellX(4, false), 172);
  EXPECT_EQ(recipe_book::CellY(5), -188);
  EXPECT_EQ(recipe_book::ContentHeight(7), 376);
  EXPECT_EQ(recipe_book::SegmentChild(1), 2);
  EXPECT_EQ(recipe_book::SegmentChild(6), 1);
  EXPECT_EQ(recipe_book::SegmentChild(42), -1);
  // Halves round to the even neighbour, so 2.5 reads 2 while 3.5 reads 4.
  EXPECT_EQ(recipe_book::ExperienceText(2.5f), "2");
  EXPECT_EQ(recipe_book::ExperienceText(3.5f), "4");
  // The first flag false gives 0 whatever the others say; 2 needs all three, and anything between
  // gives 1.
  EXPECT_EQ(recipe_book::CellState(true, true, false), 1);
  EXPECT_EQ(recipe_book::CellState(true, true, true), 2);
  EXPECT_EQ(recipe_book::CellState(true, false, true), 1);
  EXPECT_EQ(recipe_book::CellState(false, true, true), 0);
}

TEST_F(KitchenRulesTest, UnlockCostsTenFragmentsAndCapsExperienceAtAHundred) {
  data->pieces = 9;
  EXPECT_EQ(recipe_book::Unlock(*data, 1001002), recipe_book::kShortOfPieces);
  EXPECT_TRUE(data->RecipesInfo.at(1001002)->isLocked);
  data->pieces = 10;
  // One below the cap, so the gain from the unlock has to stop at 100.
  data->MapInfo.at(1001)->experience = 99;
  EXPECT_EQ(recipe_book::Unlock(*data, 1001002), std::nullopt);
  EXPECT_EQ(data->pieces, 0);
  EXPECT_EQ(data->MapInfo.at(1001)->experience, 100);
  Restart();
  EXPECT_FALSE(data->RecipesInfo.at(1001002)->isLocked);
  EXPECT_EQ(data->pieces, 0);
}

TEST_F(KitchenRulesTest, UpgradesCostTheirPriceAndStopAtTen) {
  data->planet_coin = 19;
  EXPECT_EQ(recipe_book::BuyLevel(*data, 0), recipe_book::kShortOfPlanetCoins);
  EXPECT_EQ(recipe_book::Level(*data, 0), 1);
  data->planet_coin = 20;
  EXPECT_EQ(recipe_book::BuyLevel(*data, 0), std::nullopt);
  EXPECT_EQ(data->planet_coin, 0);
  EXPECT_EQ(recipe_book::Level(*data, 0), 2);
  // Upgrade 2 is kept in `guest_num_level`, and upgrade 0 in `max_case_level`. Starting from 9
  // makes the next purchase the last one allowed.
  data->mapDataModel->guest_num_level = 9;
  data->planet_coin = 180;
  EXPECT_EQ(recipe_book::BuyLevel(*data, 2), std::nullopt);
  EXPECT_EQ(recipe_book::BuyLevel(*data, 2), recipe_book::kMaxLevel);
  EXPECT_EQ(recipe_book::ValueText(2, recipe_book::Value(*data, 2, 10)), "客流量26/s一位");
  Restart();
  EXPECT_EQ(data->mapDataModel->max_case_level, 2);
  EXPECT_EQ(data->mapDataModel->guest_num_level, 10);
}

TEST_F(KitchenRulesTest, SavedUpgradeLevelsOutsideTheTableReadAsItsEnds) {
  data->mapDataModel->max_case_level = 0;
  data->mapDataModel->outline_earn_level = 37;
  EXPECT_EQ(recipe_book::Level(*data, 0), 1);
  EXPECT_EQ(recipe_book::Level(*data, 1), MapDataModel::kMaxLevel);
  EXPECT_NO_THROW(recipe_book::Value(*data, 0, recipe_book::Level(*data, 0)));
  data->planet_coin = 1000;
  EXPECT_EQ(recipe_book::BuyLevel(*data, 1), recipe_book::kMaxLevel);
  EXPECT_EQ(data->planet_coin, 1000);
  // The purchase counts from the level as read, not as saved: the stored 0 reads as 1 and becomes
  // 2, for 1000 - 980 = 20 coins.
  EXPECT_EQ(recipe_book::BuyLevel(*data, 0), std::nullopt);  // from level 1 to 2, at level 2's price
  EXPECT_EQ(data->mapDataModel->max_case_level, 2);
  EXPECT_EQ(data->planet_coin, 980);
}

TEST_F(KitchenRulesTest, MenuSwitchNeedsAnOwnedRecipeAndAnotherMenu) {
  EXPECT_EQ(recipe_book::SwitchMenu(*data, 1001), recipe_book::kAlreadyMenu);
  EXPECT_EQ(recipe_book::SwitchMenu(*data, 2002), recipe_book::kNoRecipeYet);
  // Both refusals leave the current menu as it was.
  EXPECT_EQ(data->curMapId, "1001");
}

}  // namespace
}  // namespace ss::test
