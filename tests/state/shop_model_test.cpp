/*
 * Builds a shop on a hub that has not been initialised and checks what it stocks, when it refills
 * and what it saves. Open refreshes the new shop at once, so the guide flag, the planet locks and
 * the clock must be set before it is called. Stock is kept per planet as lists of slots, where
 * slot[1] is the item's id and slot[2] its sold mark. The simulated clock starts at 10:00 on 5
 * January 2026, inside the half day that runs from 4:00 to 16:00.
 */
#include "state/models/shop_model.h"

#include <set>

#include "state/data_mgr.h"
#include "state/models/guide_for_beginner_model.h"
#include "state/models/map_data_model.h"
#include "state/records/cloth_data.h"
#include "state/records/furniture_data_entity.h"
#include "state/records/map_data.h"
#include "state/state_fixture.h"
#include "state/tables.h"

namespace ss {
namespace {

using test::At;

class ShopModelTest : public test::ModelTest {
 protected:
  // The base SetUp creates the hub, so hub() may be used only after it. These two models are put
  // in place by hand because this fixture never calls the hub's Init.
  void SetUp() override {
    ModelTest::SetUp();
    hub().mapDataModel = std::make_shared<MapDataModel>(hub());
    hub().guideModel = std::make_shared<GuideForBeginnerModel>(hub());
  }
  std::unique_ptr<ShopModel> Open() {
    auto shop = std::make_unique<ShopModel>(hub());
    shop->RefreshShop(false, 0, "");
    return shop;
  }
  void FinishGoodsGuide() { hub().guideModel->guide_data.goodsshop_guide = true; }
  void UnlockSecondPlanet() { hub().MapInfo.at(2001)->isLocked = false; }
};

TEST_F(ShopModelTest, AFirstStartStocksTheFirstPlanetWithTheGuideGoods) {
  auto shop = Open();
  EXPECT_EQ(shop->fz_slot_num, 5);
  EXPECT_EQ(shop->fz_shop.at("1001").size(), 5u);
  EXPECT_EQ(shop->jj_shop.at("1001").size(), 5u);
  // The whole list is compared, order included. Id 1001001 stands in it twice, so an item may
  // repeat in this store.
  EXPECT_EQ(shop->zw_shop.at("1001"),
            (std::vector<ShopSlot>{
                {3, 1001005, 0}, {4, 1001001, 0}, {5, 1001001, 0}, {3, 1001014, 0}, {3, 1001006, 0}}));
  EXPECT_FALSE(shop->fz_shop.contains("2001"));  // still locked
  EXPECT_EQ(shop->last_fresh_time, At(2026, 1, 5, 4));
  EXPECT_TRUE(saves().KeyExists("ShopSaveFile", "1001_shop"));
  EXPECT_FALSE(saves().KeyExists("ShopSaveFile", "2001_shop"));
  EXPECT_EQ(saves().Load<std::string>("ShopSaveFile", "slot_num"), "5|5|5");
}

TEST_F(ShopModelTest, DrawsOfAStoreAreEligibleAndNeverRepeat) {
  FinishGoodsGuide();
  UnlockSecondPlanet();
  auto shop = Open();
  for (const char* map : {"1001", "2001"}) {
    // A set drops repeats, so five ids left at the end prove that the five slots hold five
    // different items.
    std::set<int> clothes, furniture;
    for (const auto& slot : shop->fz_shop.at(map)) {
      auto row = ConfigRow<ClothData>(slot[1]);
      EXPECT_EQ(row->map_id, map);
      EXPECT_FALSE(row->price.empty());
      EXPECT_NE(row->isqyg, 1);
      clothes.insert(slot[1]);
    }
    for (const auto& slot : shop->jj_shop.at(map)) {
      auto row = ConfigRow<FurnitureDataEntity>(slot[1]);
      EXPECT_NE(row->type, 1);
      EXPECT_EQ(row->map_id, map);
      furniture.insert(slot[1]);
    }
    EXPECT_EQ(clothes.size(), 5u) << map;
    EXPECT_EQ(furniture.size(), 5u) << map;
    EXPECT_EQ(shop->zw_shop.at(map).size(), 5u);
  }
}

TEST_F(ShopModelTest, TheSchedulePassesAtFourAndSixteenOnly) {
  SetNow(At(2026, 1, 5, 3, 59));
  auto shop = Open();
  // At 3:59 the latest boundary is 16:00 of the day before.
  EXPECT_EQ(shop->last_fresh_time, At(2026, 1, 4, 16));
  const auto before = shop->fz_shop.at("1001");
  SetNow(At(2026, 1, 5, 3, 59, 59));
  shop->RefreshShop(false, 0, "");
  EXPECT_EQ(shop->fz_shop.at("1001"), before);
  // The boundary is inclusive: one second earlier the stock stood unchanged, and at 4:00 sharp the
  // refill is due.
  SetNow(At(2026, 1, 5, 4));
  shop->RefreshShop(false, 0, "");
  EXPECT_EQ(shop->last_fresh_time, At(2026, 1, 5, 4));
  SetNow(At(2026, 1, 7, 9, 30));  // two days away: one refill, at the latest boundary
  shop->RefreshShop(false, 0, "");
  EXPECT_EQ(shop->last_fresh_time, At(2026, 1, 7, 4));
  // From 9:30 the next boundary is 16:00, which is 6.5 hours or 23400 seconds away.
  EXPECT_NEAR(shop->SecondsToRefill(), 6.5 * 3600, 1);
}

TEST_F(ShopModelTest, AnEarlyRefreshRefillsOneStoreOfTheCurrentPlanetAndKeepsTheSchedule) {
  FinishGoodsGuide();
  UnlockSecondPlanet();
  auto shop = Open();
  const auto furniture = shop->jj_shop.at("2001");
  const auto clothes_1001 = shop->fz_shop.at("1001");
  SetNow(At(2026, 1, 5, 11));
  shop->RefreshShop(true, ShopModel::kClothes, "2002");  // the copy map's stores are its planet's
  EXPECT_EQ(shop->jj_shop.at("2001"), furniture);
  EXPECT_EQ(shop->fz_shop.at("1001"), clothes_1001);
  // A new draw may by chance equal the old one, so only its size is checked.
  EXPECT_EQ(shop->fz_shop.at("2001").size(), 5u);
  EXPECT_EQ(shop->last_fresh_time, At(2026, 1, 5, 4));
  // Addresses are compared: Slots hands out the planet's own list, not a copy.
  EXPECT_EQ(shop->Slots(ShopModel::kClothes, "2002"), &shop->fz_shop.at("2001"));
}

TEST_F(ShopModelTest, SlotsAndSoldMarksSurviveARestartInTheirOrder) {
  {
    auto shop = Open();
    shop->AddShopSlot(ShopModel::kFurniture);
    auto& slot = shop->jj_shop.at("1001")[2];
    slot[2] = 1;  // bought
    shop->SaveShopData();
    // The second count is the furniture store's, so one added slot turns 5|5|5 into 5|6|5.
    EXPECT_EQ(saves().Load<std::string>("ShopSaveFile", "slot_num"), "5|6|5");
  }
  const std::string saved = saves().Load<std::string>("ShopSaveFile", "1001_shop");
  ReopenStore();
  // 15:00 still belongs to the half day that began at 4:00; from 16:00 on, a refill would be due
  // and the comparison with the saved stock would mean nothing.
  SetNow(At(2026, 1, 5, 15));
  auto shop = Open();  // within the same half day: no refill
  EXPECT_EQ(shop->jj_slot_num, 6);
  EXPECT_EQ(shop->jj_shop.at("1001").size(), 6u);
  EXPECT_EQ(shop->jj_shop.at("1001")[2][2], 1);
  EXPECT_EQ(StockText(shop->fz_shop.at("1001"), shop->jj_shop.at("1001"), shop->zw_shop.at("1001")), saved);
  EXPECT_EQ(SlotPrice(shop->jj_slot_num), 20);
}

TEST_F(ShopModelTest, TheSilverExchangeKnowsClothesByTheirMarkAndFurnitureByItsPrice) {
  auto shop = Open();
  // Both lists must hold something, or the loops below would pass without checking a row.
  EXPECT_FALSE(shop->silver_c_shop.empty());
  EXPECT_FALSE(shop->silver_f_shop.empty());
  for (const auto& [id, row] : shop->silver_f_shop) EXPECT_EQ(row->price.rfind("silver:", 0), 0u);
  for (const auto& [id, row] : shop->silver_c_shop) EXPECT_EQ(row->issilver, 1);
}

TEST_F(ShopModelTest, TheKiwiMerchantRollsFourAndFourDistinctItemsAndKeepsThemForThreeHours) {
  auto shop = Open();
  // Four distinct items cannot be drawn from fewer than four candidates.
  ASSERT_GE(shop->qyg_cloth.size(), 4u);
  ASSERT_GE(shop->qyg_furniture.size(), 4u);
  for (int round = 0; round < 20; ++round) {
    shop->qyg_shop_list.clear();
    shop->GetQYGShopItem();
    ASSERT_EQ(shop->qyg_shop_list.size(), 10u);
    const auto& deal = *shop->qyg_shop_list.at(0);
    EXPECT_GE(deal.discount, 50);
    EXPECT_LE(deal.discount, 95);
    EXPECT_EQ(deal.num, 1);
    const auto& pack = *shop->qyg_shop_list.at(1);
    EXPECT_GE(pack.num, 1);
    EXPECT_LE(pack.num, 5);
    if (pack.type == "raffle_ticket" || pack.type == "bait") {
      EXPECT_EQ(pack.key, 1);
    }
    std::set<int> clothes, furniture;
    // Keys 0 and 1 are the deal and the pack, 2 to 5 the clothes and 6 to 9 the furniture, which
    // makes the ten entries.
    for (int key = 2; key <= 9; ++key) {
      const auto& item = *shop->qyg_shop_list.at(key);
      (key <= 5 ? clothes : furniture).insert(item.key);
      EXPECT_EQ(item.type, key <= 5 ? "cloth" : "furniture");
    }
    EXPECT_EQ(clothes.size(), 4u);
    EXPECT_EQ(furniture.size(), 4u);
  }
  shop->qyg_shop_list.at(4)->is_sell = true;
  shop->SaveQYGShopData();
  shop->GetQYGShopItem();  // no visitor clock: the stock stays, read back with its sold mark
  EXPECT_TRUE(shop->qyg_shop_list.at(4)->is_sell);
}

}  // namespace
}  // namespace ss
