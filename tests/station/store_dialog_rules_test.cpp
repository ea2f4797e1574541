#include "state/data_mgr.h"
#include "state/models/shop_model.h"
#include "state/support/state_fixture.h"
#include "station/store/store_rules.h"

namespace ss {
namespace {

class StoreDialogRulesTest : public test::StateFixture {};

TEST_F(StoreDialogRulesTest, AnExtraSlotCostsByTheSlotsAlreadyThereUpToFifteen) {
  DataMgr& data = Enter();
  // The 6th costs 10, then 20, 30, 50, 70 and 100 for each of the 11th to the 15th.
  const int prices[] = {10, 20, 30, 50, 70, 100, 100, 100, 100, 100};
  for (int i = 0; i < 10; ++i) {
    data.planet_coin = prices[i];  // exactly the price is enough
    ASSERT_EQ(BuyShopSlot(data, 2), BuyResult::kBought) << "slot " << 6 + i;
    EXPECT_EQ(data.planet_coin, 0);
    EXPECT_EQ(SlotCount(data, 2), 6 + i);
  }
  data.planet_coin = 500;
  EXPECT_EQ(BuyShopSlot(data, 2), BuyResult::kNoSlot);  // no 16th, whatever the coins
  EXPECT_EQ(data.planet_coin, 500);
  EXPECT_EQ(SlotCount(data, 2), 15);
  EXPECT_EQ(Restart().shopModel->jj_slot_num, 15);
}

TEST_F(StoreDialogRulesTest, ASlotShortOfPlanetCoinsChangesNothing) {
  DataMgr& data = Enter();
  data.planet_coin = 9;
  EXPECT_EQ(BuyShopSlot(data, 1), BuyResult::kShortOfPlanetCoins);
  EXPECT_EQ(data.planet_coin, 9);
  EXPECT_EQ(SlotCount(data, 1), 5);
}

TEST_F(StoreDialogRulesTest, AnEarlyRefreshRedrawsOneStoreAndKeepsTheClock) {
  DataMgr& data = Enter();
  ShopModel& shop = *data.shopModel;
  auto clothes = shop.fz_shop.at("1001");
  auto goods = shop.zw_shop.at("1001");
  for (auto& slot : shop.jj_shop.at("1001")) slot[2] = 1;  // all sold
  DateTime clock = shop.last_fresh_time;
  data.planet_coin = kEarlyRefreshPrice;
  ASSERT_EQ(RefreshStoreEarly(data, 2), BuyResult::kBought);
  EXPECT_EQ(data.planet_coin, 0);
  int for_sale = 0;
  for (const auto& slot : shop.jj_shop.at("1001")) for_sale += slot[2] == 0;
  EXPECT_GT(for_sale, 0);
  EXPECT_EQ(shop.fz_shop.at("1001"), clothes);
  EXPECT_EQ(shop.zw_shop.at("1001"), goods);
  EXPECT_EQ(shop.last_fresh_time, clock);
}

// The silver shop has nothing to redraw: a refresh there must not take the 10 planet coins.
TEST_F(StoreDialogRulesTest, TheSilverShopIsNeverChargedARefresh) {
  DataMgr& data = Enter();
  data.planet_coin = 50;
  EXPECT_EQ(RefreshStoreEarly(data, 4), BuyResult::kNoSlot);
  EXPECT_EQ(data.planet_coin, 50);
  data.planet_coin = 9;
  EXPECT_EQ(RefreshStoreEarly(data, 1), BuyResult::kShortOfPlanetCoins);
  EXPECT_EQ(data.planet_coin, 9);
}

}  // namespace
}  // namespace ss
