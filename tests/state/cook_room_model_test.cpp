/*
 * Checks the kitchen's pieces, whose locked, used and isLeaded flags live in
 * data->CookingRoomInfo, while using_item holds the piece shown in each of seven slots. A theme is
 * seven ids in a row, so the free one is 1001001 to 1001007. Slot changes stay in memory until
 * SaveCookFrunitureData; GetCookFrunitureData returns to the saved state.
 */
#include "state/models/cook_room_model.h"

#include <gtest/gtest.h>

#include "state/support/state_fixture.h"

namespace ss {
namespace {

class CookRoomModelTest : public test::StateFixture {
 protected:
  CookRoomModel& Kitchen() { return *data->cookRoomModel; }
};

TEST_F(CookRoomModelTest, TheFreeThemeIsOwnedAndShown) {
  DataMgr& d = Enter();
  for (const auto& [id, item] : d.CookingRoomInfo) {
    EXPECT_EQ(item->isLocked, id > 1001007) << id;
    EXPECT_EQ(item->isUsed, id <= 1001007) << id;
  }
  for (int slot = 0; slot < 7; ++slot)
    EXPECT_EQ(Kitchen().using_item[static_cast<size_t>(slot)], 1001001 + slot);
  EXPECT_TRUE(store->KeyExists("CookHouseFile", "cookhouse"));
}

TEST_F(CookRoomModelTest, ThemesCountOnlyWhenAllSevenAreBought) {
  Enter();
  // Opens two themes but for one piece: 14 - 1 = 13 items owned, and only the second theme is
  // whole.
  for (auto& [id, item] : data->CookingRoomInfo) item->isLocked = id > 1001014 || id == 1001003;
  Kitchen().GetArrayNums();
  EXPECT_EQ(Kitchen().topic_have_num, 1);
  EXPECT_EQ(Kitchen().item_have_num, 13);
  ASSERT_GE(Kitchen().topic_total_num.size(), 2u);
  EXPECT_EQ(Kitchen().topic_total_num[0], 1001001);
  EXPECT_EQ(Kitchen().topic_total_num[1], 1001008);
  EXPECT_EQ(Kitchen().item_total_num, static_cast<int>(data->CookingRoomInfo.size()));
}

TEST_F(CookRoomModelTest, BuyingNeedsThePriceAndAnUnsavedSlotChangeIsDropped) {
  Enter();
  const int price = data->CookingRoomInfo.at(1001008)->price;
  // One coin short must fail and leave the piece locked; the exact price is enough and leaves 0.
  data->gold_coin = price - 1;
  EXPECT_FALSE(Kitchen().BuyItem(1001008));
  EXPECT_TRUE(data->CookingRoomInfo.at(1001008)->isLocked);
  data->gold_coin = price;
  EXPECT_TRUE(Kitchen().BuyItem(1001008));
  EXPECT_EQ(data->gold_coin, 0);
  Kitchen().SaveCookFrunitureData();  // the buy dialog saves at once

  Kitchen().ChangeUsedState(0, 1001008);
  EXPECT_EQ(Kitchen().using_item[0], 1001008);
  // Filling a slot must also clear the used flag of the piece it held.
  EXPECT_FALSE(data->CookingRoomInfo.at(1001001)->isUsed);
  Kitchen().GetCookFrunitureData();  // closed without saving
  // The purchase came before the save and stays; the slot change came after it and is lost.
  EXPECT_FALSE(data->CookingRoomInfo.at(1001008)->isLocked);
  EXPECT_FALSE(data->CookingRoomInfo.at(1001008)->isUsed);
  EXPECT_TRUE(data->CookingRoomInfo.at(1001001)->isUsed);
  EXPECT_EQ(Kitchen().using_item[0], 1001001);

  data->CookingRoomInfo.at(1001001)->isLeaded = true;
  Kitchen().SaveCookFrunitureData();
  Restart();
  EXPECT_TRUE(data->CookingRoomInfo.at(1001001)->isLeaded);
}

}  // namespace
}  // namespace ss
