/*
 * Checks the kiwi shop's rules in two parts: pure number and text helpers, then purchases run
 * against the fixture's game data. Each purchase test sets the kiwi stock, calls BuyKiwiEntry and
 * compares its result with the stock, the entry's sold mark and what was granted. Entry and Kiwis
 * return references into that shared data, so a write through them is what the next purchase sees.
 */
#include "guests/kiwi/kiwi_shop_rules.h"

#include <gtest/gtest.h>

#include <tuple>

#include "guests/support/hall_fixture.h"
#include "state/models/crop_and_fruit_model.h"
#include "state/models/shop_model.h"
#include "state/records/fruit_data.h"
#include "state/records/qyg_shop_data.h"

namespace ss {
namespace {

TEST(KiwiRulesTest, TheCardShowsTheExactDiscountAndTheDialogAsksAWholeNumber) {
  EXPECT_FLOAT_EQ(DiscountShown(47, 80), 37.6f);
  // The card writes the single-precision product as a short number, never its binary tail.
  for (auto [price, discount, text] :
       {std::tuple{47, 80, "37.6"}, {120, 59, "70.8"}, {47, 52, "24.44"}, {100, 95, "95"}, {47, 67, "31.49"}})
    EXPECT_EQ(DiscountShownText(price, discount), text) << price << " at " << discount;
  // The fraction is cut off, not rounded: 47 at 80 percent is 37.6, and the dialog asks 37.
  EXPECT_EQ(DiscountAsked(47, 80), 37);
  EXPECT_EQ(PriceNumber("kiwi:60"), 60);
  EXPECT_EQ(PriceNumber(""), 0);
  EXPECT_EQ(KiwiCountText(12000), "9999+");
  EXPECT_EQ(KiwiCountText(9999), "9999");
}

class KiwiShopTest : public test::HallFixture {
 protected:
  void SetUp() override {
    HallFixture::SetUp();
    data->shopModel->GetQYGShopItem();
    auto kiwi = std::make_shared<FruitData>();
    kiwi->Id = kKiwiFruit;
    kiwi->map_id = "1001";
    // Kiwis looks this record up with at, which throws when the key is missing, so it must exist
    // before a test sets the stock.
    data->FruitsInfo[kKiwiFruit] = kiwi;
  }
  QYGShopData& Entry(int i) { return *data->shopModel->qyg_shop_list.at(i); }
  int& Kiwis() { return data->FruitsInfo.at(kKiwiFruit)->num; }
  // Rewrites the pack entry in place but leaves is_sell as it was.
  void Pack(std::string type, int key, int num) {
    Entry(kPackEntry).type = std::move(type);
    Entry(kPackEntry).key = key;
    Entry(kPackEntry).num = num;
  }
};

TEST_F(KiwiShopTest, ExactlyThePriceBuysTheItemMarksItSoldAndSavesAll) {
  int price = *KiwiPrice(*data, 2);
  ASSERT_GT(price, 0);
  Kiwis() = price;
  EXPECT_EQ(BuyKiwiEntry(*data, 2).result, KiwiBuy::kBought);
  EXPECT_EQ(Kiwis(), 0);
  EXPECT_TRUE(Entry(2).is_sell);
  EXPECT_FALSE(Entry(3).is_sell);
  EXPECT_TRUE(store->KeyExists("ShopSaveFile", "qygshop"));
  EXPECT_TRUE(store->KeyExists(SaveStore::kDefaultFile, "fruit"));
}

TEST_F(KiwiShopTest, ASecondTapOnABoughtEntryNeitherPaysNorGrantsAgain) {
  Kiwis() = 10000;
  ASSERT_EQ(BuyKiwiEntry(*data, 3).result, KiwiBuy::kBought);
  int left = Kiwis();
  // The two sizes are summed so that a second grant shows up whether the entry is clothing or
  // furniture.
  auto owned = data->ClothesInfo.size() + data->FurnituresInfo.size();
  EXPECT_EQ(BuyKiwiEntry(*data, 3).result, KiwiBuy::kSold);
  EXPECT_EQ(Kiwis(), left);
  EXPECT_EQ(data->ClothesInfo.size() + data->FurnituresInfo.size(), owned);
}

TEST_F(KiwiShopTest, TooFewKiwisChangeNothing) {
  // One kiwi below the price is the closest stock that must still be refused.
  Kiwis() = *KiwiPrice(*data, 2) - 1;
  EXPECT_EQ(BuyKiwiEntry(*data, 2).result, KiwiBuy::kShort);
  EXPECT_FALSE(Entry(2).is_sell);
  // A player with no kiwi record at all counts as short. Kiwis can't be called after this.
  data->FruitsInfo.erase(kKiwiFruit);
  EXPECT_EQ(BuyKiwiEntry(*data, 2).result, KiwiBuy::kShort);
}

TEST_F(KiwiShopTest, SurprisePacksGiveByTheirKind) {
  Kiwis() = 100000;
  Pack("bait", 1, 3);
  EXPECT_EQ(*KiwiPrice(*data, kPackEntry), 600);
  int bait = data->bait;
  int tickets = data->raffle_ticket;
  auto bought = BuyKiwiEntry(*data, kPackEntry);
  ASSERT_TRUE(bought.pack);
  EXPECT_EQ(data->bait, bait + 15);  // bait, as the dialog promises, not raffle tickets
  EXPECT_EQ(data->raffle_ticket, tickets);
  EXPECT_EQ(bought.pack->name, "鱼饵");  // the celebration names what it shows
  // The same entry was just bought, and while marked sold it would be refused before the raffle
  // pack is tried.
  Entry(kPackEntry).is_sell = false;
  Pack("raffle_ticket", 1, 3);
  bought = BuyKiwiEntry(*data, kPackEntry);
  EXPECT_EQ(data->raffle_ticket, tickets + 3);
  ASSERT_TRUE(bought.pack);
  EXPECT_EQ(bought.pack->name, "抽奖券");
}

}  // namespace
}  // namespace ss
