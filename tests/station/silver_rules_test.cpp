/*
 * Checks how spare clothes and furniture turn into silver. A price gives a unit value, the trade
 * lists offer what is owned beyond the need, and a trade removes the picked pieces, pays for them
 * and saves the result.
 */
#include "station/exchange/silver_rules.h"

#include "framework/tables/game_config_db.h"
#include "state/data_mgr.h"
#include "state/models/clothes_model.h"
#include "state/records/cloth_data.h"
#include "state/records/furniture_data_entity.h"
#include "state/support/state_fixture.h"

namespace ss {
namespace {

TEST(SilverRulesTest, APieceIsWorthItsPriceOverAHundred) {
  // Division drops the remainder: 250 / 100 gives 2, and 99 / 100 gives 0.
  EXPECT_EQ(SilverUnitValue("coin:250"), 2);
  EXPECT_EQ(SilverUnitValue("icon:99"), 0);
  EXPECT_EQ(SilverUnitValue(""), 5);
  EXPECT_EQ(SilverUnitValue("nonsense"), 0);
}

class SilverTradeTest : public test::StateFixture {
 protected:
  // A furniture kind owned `count` times with the need `need`.
  int OwnFurniture(DataMgr& data, int count, int need) {
    auto row = GameConfigDB::GetConfigDatas<FurnitureDataEntity>().back();
    // Pieces already owned would upset the surplus, so the kind starts from none. The count must
    // be at least 1, or the lookup below finds no entry.
    data.FurnituresInfo.erase(row->Id);
    for (int i = 0; i < count; ++i) data.AddFurnituresInfoMessage(row->Id);
    for (auto& piece : data.FurnituresInfo.at(row->Id)) piece->need_num = need;
    return row->Id;
  }
};

TEST_F(SilverTradeTest, OnlySurplusIsTradable) {
  DataMgr& data = Enter();
  auto cloth = GameConfigDB::GetConfigDatas<ClothData>().back();
  data.ClothesInfo.erase(cloth->Id);
  data.clothesModel->AddClothesInfoMessage(cloth->Id, 1);
  auto listed = [&](const std::vector<TradeEntry>& list, int key) {
    // A key that is not listed and a listed surplus of 0 both come back as 0.
    for (const auto& e : list)
      if (e.key == key) return e.surplus;
    return 0;
  };
  EXPECT_EQ(listed(ClothTrades(data), cloth->Id), 0);
  data.ClothesInfo.at(cloth->Id)->num = 2;
  // One garment is kept back: 2 owned leave 1 to trade.
  EXPECT_EQ(listed(ClothTrades(data), cloth->Id), 1);

  int kind = OwnFurniture(data, 5, 2);
  // 5 owned less a need of 2 leaves 3.
  EXPECT_EQ(listed(FurnitureTrades(data), kind), 3);
  // A need the table left empty reads -1: never traded.
  kind = OwnFurniture(data, 5, -1);
  // Plain subtraction would give 5 - (-1) = 6, so a negative need has to be ruled out first.
  EXPECT_EQ(listed(FurnitureTrades(data), kind), 0);
}

TEST_F(SilverTradeTest, TradingFurnitureTakesTheLastPiecesAndPaysSilver) {
  DataMgr& data = Enter();
  int kind = OwnFurniture(data, 6, 1);
  // A copy of the list, taken before the trade, so that the surviving pieces can be compared with
  // the originals.
  auto kept = data.FurnituresInfo.at(kind);
  for (auto& piece : data.FurnituresInfo.at(kind)) piece->price = "coin:300";
  data.silver = 1;
  std::vector<TradeEntry> picks{{kind, 5, 3, 3}};
  // A price of 300 is worth 3 silver, so three pieces pay 9, and the 1 already held makes 10.
  EXPECT_EQ(TradeFurniture(data, picks), 9);
  EXPECT_EQ(data.silver, 10);
  const auto& left = data.FurnituresInfo.at(kind);
  ASSERT_EQ(left.size(), 3u);
  // Compares the pieces themselves, not just their number: the trade takes from the end and leaves
  // the first three in order.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(left[i], kept[i]);
  DataMgr& again = Restart();
  EXPECT_EQ(again.silver, 10);
  EXPECT_EQ(again.FurnituresInfo.at(kind).size(), 3u);
}

}  // namespace
}  // namespace ss
