/*
 * Checks the rules behind the raffle's cards, its rules page and the silver shop, without opening
 * a screen. Cards and slots are worked out from plain prize rows, while the pool and the purchase
 * use an entered game state. The purchase is also read back after a restart.
 */
#include "state/data_mgr.h"
#include "state/models/shop_model.h"
#include "state/records/cloth_data.h"
#include "state/records/furniture_data_entity.h"
#include "state/support/state_fixture.h"
#include "state/tables.h"
#include "station/exchange/icon_item.h"
#include "station/raffle/raffle_ani_ui.h"
#include "station/raffle/raffle_ruler_ui.h"

namespace ss {
namespace {

TEST(RaffleCardTest, ACardShowsTheKindAndTheLevel) {
  struct Case {
    int level;
    bool cloth;
    const char* skin;
  };
  // The prefix tells clothing from furniture and the letter runs from A for level 3 down to C for
  // level 1. Level 4 has no card and gives an empty name.
  for (const Case& c : {Case{3, true, "FZ_A"}, Case{2, true, "FZ_B"}, Case{1, true, "FZ_C"},
                        Case{3, false, "JJ_A"}, Case{1, false, "JJ_C"}, Case{4, true, ""}})
    EXPECT_EQ(CardSkin(c.level, c.cloth), c.skin) << c.level;
}

TEST(RaffleCardTest, ClothesComeFirstThenFurnitureEachInDrawOrderAndNamed) {
  auto cloth = [](int id) {
    auto row = std::make_shared<ClothData>();
    row->Id = id;
    row->name = "衣" + std::to_string(id);
    return row;
  };
  auto piece = std::make_shared<FurnitureDataEntity>();
  piece->Id = 9;
  piece->name = "小圆桌";
  RafflePrizes prizes{{cloth(1), cloth(2)}, {piece}};
  EXPECT_EQ(SlotOf(prizes, 0).id, 1);
  EXPECT_EQ(SlotOf(prizes, 1).id, 2);
  // Slot indexes run on from one list into the next: with two garments, index 2 is the first piece
  // of furniture.
  EXPECT_FALSE(SlotOf(prizes, 2).cloth);
  EXPECT_EQ(SlotOf(prizes, 2).id, 9);
  // Each prize is named on its frame.
  EXPECT_EQ(SlotOf(prizes, 1).name, "衣2");
  EXPECT_EQ(SlotOf(prizes, 2).name, "小圆桌");
}

class RaffleRulesPageTest : public test::StateFixture {};

// The rules page lists the machine's own pool: on a copy map, the rows of its main map, where the draws
// come from (not the copy map's, which has none).
TEST_F(RaffleRulesPageTest, TheRulesListThePoolOfTheMapTheMachineDrawsFrom) {
  Enter();
  RafflePool pool = RafflePoolBySuit("2001");
  // Without this check an empty pool would pass, since the loop below would compare nothing.
  ASSERT_FALSE(pool.cloth_data.empty());
  for (const auto& [suit, ids] : pool.cloth_data)
    for (int id : ids) EXPECT_EQ(ConfigRow<ClothData>(id)->map_id, "2001");
  // The pool lookup does not turn a copy map into its main map, so the caller has to pass the main
  // map's id.
  EXPECT_TRUE(RafflePoolBySuit("2002").cloth_data.empty());
}

class SilverBuyTest : public test::StateFixture {};

TEST_F(SilverBuyTest, SilverEqualToThePriceBuysAndShortSilverChangesNothing) {
  DataMgr& data = Enter();
  const int id = data.shopModel->silver_c_shop.begin()->first;
  auto row = data.shopModel->silver_c_shop.begin()->second;
  // Takes the number after the colon: "icon:300" would give 300.
  int price = std::atoi(row->price.substr(row->price.find(':') + 1).c_str());
  int owned = data.ClothesInfo.count(id) ? data.ClothesInfo.at(id)->num : 0;
  // One below the price is the closest failing amount; the next purchase uses the exact price,
  // which pins the comparison as "at least".
  data.silver = price - 1;
  EXPECT_EQ(BuyWithSilver(id, "c"), SilverBuy::kShortOfSilver);
  EXPECT_EQ(data.silver, price - 1);
  data.silver = price;
  EXPECT_EQ(BuyWithSilver(id, "c"), SilverBuy::kBought);
  // The first purchase took the silver down to 0, so a repeat is refused and must not add a second
  // garment.
  EXPECT_EQ(BuyWithSilver(id, "c"), SilverBuy::kShortOfSilver);
  EXPECT_EQ(data.silver, 0);
  DataMgr& again = Restart();
  EXPECT_EQ(again.ClothesInfo.at(id)->num, owned + 1);
  EXPECT_EQ(again.silver, 0);
}

}  // namespace
}  // namespace ss
