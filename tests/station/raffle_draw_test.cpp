/*
 * Checks the raffle from dice to saved prizes. Two dice become a roll of clothing level or
 * furniture kind, the roll picks from a pool filtered by map, price currency and lock, and the
 * drawn rows gather in a RafflePrizes list that is then granted and saved. Most tests run on a
 * freshly entered game state, because the pools depend on which maps are open.
 */
#include "station/raffle/raffle_draw.h"

#include <map>

#include "framework/tables/game_config_db.h"
#include "state/data_mgr.h"
#include "state/records/cloth_data.h"
#include "state/records/furniture_data_entity.h"
#include "state/support/state_fixture.h"
#include "station/map/main_map.h"

namespace ss {
namespace {

class RaffleDrawTest : public test::StateFixture {};

TEST(RaffleRollTest, TheDiceGiveTheTableOfPrizes) {
  struct Case {
    int a, b;
    RaffleRoll roll;
  };
  // The first number settles clothing: 1 gives level 3, 2 to 4 give level 2, 5 and 6 give level 1.
  // From 7 up it is furniture and the second number picks the kind: 1 a desk, 2 a seat, anything
  // else no fixed kind. With a even over 1 to 10 and b over 1 to 20, a desk comes at 4/10 x 1/20 =
  // 2 %.
  for (const Case& c : {Case{1, 0, {3, 0}}, Case{2, 0, {2, 0}}, Case{4, 0, {2, 0}}, Case{5, 0, {1, 0}},
                        Case{6, 0, {1, 0}}, Case{7, 1, {0, kRaffleDesk}}, Case{10, 2, {0, kRaffleSeat}},
                        Case{8, 3, {0, 0}}, Case{10, 20, {0, 0}}}) {
    EXPECT_EQ(RollFor(c.a, c.b), c.roll) << c.a << "," << c.b;
  }
}

// Over many seeded draws the prizes come at the machine's odds: clothes 10 / 30 / 20 % by level, desks and
// seats 2 % each, other furniture 36 %; no bar ever.
TEST_F(RaffleDrawTest, ManyDrawsFollowTheOdds) {
  DataMgr& data = Enter();
  constexpr int kDraws = 20000;
  RafflePrizes prizes;
  // Each call appends to the same list instead of replacing it, so the total can be compared with
  // the number of draws.
  for (int i = 0; i < kDraws; ++i) GetRaffleIndex(data, "1001", prizes);
  ASSERT_EQ(prizes.size(), kDraws);
  std::map<int, int> by_level;
  for (const auto& c : prizes.clothes) {
    EXPECT_EQ(c->map_id, "1001");
    by_level[c->level]++;
  }
  int desks = 0, seats = 0;
  for (const auto& f : prizes.furnitures) {
    EXPECT_NE(f->type, kRaffleBar);
    desks += f->type == kRaffleDesk;
    seats += f->type == kRaffleSeat;
  }
  auto share = [&](int n) { return static_cast<double>(n) / kDraws; };
  // The margins are over four standard deviations wide. For 10 % of 20000 draws one deviation is
  // about 0.002, against a margin of 0.01, so a failure points to changed odds rather than to
  // chance.
  EXPECT_NEAR(share(by_level[3]), 0.10, 0.01);
  EXPECT_NEAR(share(by_level[2]), 0.30, 0.015);
  EXPECT_NEAR(share(by_level[1]), 0.20, 0.015);
  // Covers all furniture together: 2 % desks, 2 % seats and 36 % of any kind make 40 %.
  EXPECT_NEAR(share(static_cast<int>(prizes.furnitures.size())), 0.40, 0.015);
  // Desks and seats also come out of the 36 % "any kind" draw, so they are at least their own 2 %.
  EXPECT_GE(share(desks), 0.015);
  EXPECT_GE(share(seats), 0.015);
}

TEST_F(RaffleDrawTest, TheDrawComesFromTheMainMapOfACopyMap) {
  DataMgr& data = Enter();
  data.curMapId = "2002";
  ASSERT_EQ(CurrentMainMap(data), "2001");
  // A locked map has an empty pool, so the main map must be open before anything can be drawn from
  // it.
  data.MapInfo.at(2001)->isLocked = false;
  RafflePrizes prizes;
  // The caller resolves the copy map to its main map first; the draw works with the map id it is
  // handed.
  for (int i = 0; i < 200; ++i) GetRaffleIndex(data, CurrentMainMap(data), prizes);
  for (const auto& c : prizes.clothes) EXPECT_EQ(c->map_id, "2001");
  for (const auto& f : prizes.furnitures) EXPECT_EQ(f->map_id, "2001");
}

TEST_F(RaffleDrawTest, PoolRowsArePricedForTheMachineOnAnOpenMap) {
  DataMgr& data = Enter();
  ClothData row;
  row.map_id = "1001";
  row.level = 2;
  row.price = "icon:300";
  EXPECT_TRUE(InClothPool(row, "1001", 2, data));
  EXPECT_FALSE(InClothPool(row, "1001", 3, data));
  // Same map and level, but a coin price: the currency before the colon alone keeps the row out.
  row.price = "coin:300";
  EXPECT_FALSE(InClothPool(row, "1001", 2, data));
  row.price = "icon:300";
  row.map_id = "2001";
  // The row matches its map, level and currency again, which leaves the lock as the one reason for
  // refusal.
  data.MapInfo.at(2001)->isLocked = true;
  EXPECT_FALSE(InClothPool(row, "2001", 2, data));
  FurnitureDataEntity bar;
  bar.map_id = "1001";
  bar.price = "icon:100";
  bar.type = kRaffleBar;
  // Map and currency both fit and kind 0 asks for no particular kind, yet a bar is still refused.
  EXPECT_FALSE(InFurniturePool(bar, "1001", 0, data));
}

TEST_F(RaffleDrawTest, AMapWithoutPrizesYieldsNothingAndDoesNotHang) {
  DataMgr& data = Enter();
  RafflePrizes prizes;
  for (int i = 0; i < 20; ++i) GetRaffleIndex(data, "9009", prizes);
  EXPECT_EQ(prizes.size(), 0);
}

TEST_F(RaffleDrawTest, GrantingAddsEveryPrizeTwiceOverAndSavesThem) {
  DataMgr& data = Enter();
  auto cloth = GameConfigDB::GetConfigDatas<ClothData>().front();
  auto piece = GameConfigDB::GetConfigDatas<FurnitureDataEntity>().front();
  int pieces_before =
      static_cast<int>(data.FurnituresInfo.count(piece->Id) ? data.FurnituresInfo.at(piece->Id).size() : 0);
  int cloth_before = data.ClothesInfo.count(cloth->Id) ? data.ClothesInfo.at(cloth->Id)->num : 0;
  // The same garment is listed twice to show that duplicates add up in its count, while furniture
  // grows a list by one entry per piece.
  RafflePrizes prizes{{cloth, cloth}, {piece}};
  // Set before the save, so that finding 7 after the restart proves the tickets are stored along
  // with the prizes.
  data.raffle_ticket = 7;
  SaveManager(data, prizes);
  EXPECT_EQ(data.ClothesInfo.at(cloth->Id)->num, cloth_before + 2);
  EXPECT_EQ(static_cast<int>(data.FurnituresInfo.at(piece->Id).size()), pieces_before + 1);
  DataMgr& again = Restart();
  EXPECT_EQ(again.ClothesInfo.at(cloth->Id)->num, cloth_before + 2);
  EXPECT_EQ(again.raffle_ticket, 7);
}

}  // namespace
}  // namespace ss
