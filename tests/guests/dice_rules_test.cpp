/*
 * Checks who wins a throw, what a player can lose at each stake and what a low-stake win gives. A
 * loss takes two calls in order: SummitCanLoseItem looks through the player's records and fills a
 * StakeLists, then LoseItem takes one item using those lists. The fixture empties the records
 * first, so what is at stake is what the test itself put there. Wins are checked by counting what
 * the player owns before and after.
 */
#include "guests/dice/dice_rules.h"

#include <gtest/gtest.h>

#include "guests/support/hall_fixture.h"
#include "state/records/cloth_data.h"
#include "state/records/crop_data.h"
#include "state/records/fav_items_data.h"
#include "state/records/fruit_data.h"
#include "state/records/furniture_data.h"

namespace ss {
namespace {

// The first two dice are the other side's and the last two the player's: 6+6 against 6+5 is 12 to
// 11, a loss, and 3+4 against 2+5 is 7 to 7, which gives no value at all.
TEST(DiceRulesTest, TheHigherPairWinsAndEqualSumsTie) {
  struct Case {
    std::array<int, 4> dice;
    std::optional<bool> player_wins;
  };
  for (const Case& c :
       {Case{{3, 4, 2, 5}, std::nullopt}, Case{{6, 6, 6, 5}, false}, Case{{1, 1, 1, 2}, true}}) {
    EXPECT_EQ(PlayerWins(c.dice), c.player_wins);
  }
}

class DiceStakeTest : public test::HallFixture {
 protected:
  // The base set-up has to run first, since the records cleared here are reached through data.
  void SetUp() override {
    HallFixture::SetUp();
    data->CropsInfo.clear();
    data->FurnituresInfo.clear();
    data->ClothesInfo.clear();
    data->FruitsInfo.clear();
    data->FavItemsInfo.clear();
    data->EggsInfo.clear();
  }
  // An empty planted time means the seed is still in the bag. A second seed with the same id and
  // slot replaces the first.
  std::shared_ptr<CropData> Seed(int id, int slot, int level, std::string planted = "") {
    auto seed = std::make_shared<CropData>();
    seed->Id = id;
    seed->MapId = "1001";
    seed->level = level;
    seed->plant_time = std::move(planted);
    data->CropsInfo[id][slot] = seed;
    return seed;
  }
  // Pieces of one id pile up in a list, so a placed and a stored copy can stand side by side.
  FurnitureRef Piece(int id, int level, int isuse = 0, int type = 3) {
    auto piece = std::make_shared<FurnitureData>();
    piece->ID = id;
    piece->level = level;
    piece->price = "coin:100";
    piece->isuse = isuse;
    piece->type = type;
    data->FurnituresInfo[id].push_back(piece);
    return piece;
  }
  std::shared_ptr<ClothData> Cloth(int id, int level, int num = 1, int worn = 0) {
    auto cloth = std::make_shared<ClothData>();
    cloth->Id = id;
    cloth->level = level;
    cloth->price = "coin:100";
    cloth->num = num;
    cloth->iswear = worn;
    data->ClothesInfo[id] = cloth;
    return cloth;
  }
  StakeLists lists;
};

// Each record has the stake's level but fails for one reason of its own, so the answer turns true
// only with piece 24, which is stored, of the default type and unflagged.
TEST_F(DiceStakeTest, AtTheHighStakeNothingPlantedPlacedWornOrGivenIsAtStake) {
  Seed(11, 0, 2, "2026-01-05 09:00:00");
  Piece(21, 2, /*isuse=*/1);
  Cloth(31, 2, 1, /*worn=*/1);
  Cloth(32, 2)->ispresent = 1;
  Piece(22, 2)->isqyg = -1;  // an empty table cell is not a clean flag
  EXPECT_FALSE(SummitCanLoseItem(2, *data, "1001", lists));
  Piece(23, 2, 0, /*bar*/ 1);
  EXPECT_FALSE(SummitCanLoseItem(2, *data, "1001", lists));
  Piece(24, 2);
  EXPECT_TRUE(SummitCanLoseItem(2, *data, "1001", lists));
  EXPECT_EQ(lists.furniturelist, std::vector<int>{24});
}

TEST_F(DiceStakeTest, FavourItemsAreStakedOnlyAboveTenAndALossTakesTen) {
  auto fav = std::make_shared<FavItemsData>();
  fav->Id = 1001001;
  fav->map_id = "1001";
  fav->num = 10;
  data->FavItemsInfo[fav->Id] = fav;
  EXPECT_FALSE(SummitCanLoseItem(0, *data, "1001", lists));
  // Eleven is the smallest count at stake, and the loss of ten leaves one.
  fav->num = 11;
  ASSERT_TRUE(SummitCanLoseItem(0, *data, "1001", lists));
  ASSERT_TRUE(LoseItem(0, *data, lists));
  EXPECT_EQ(fav->num, 1);
}

// With all three kinds at stake the seed goes first, then the furniture, then one of the two
// clothes. The lists are filled again before each loss, as the previous one changed the records.
TEST_F(DiceStakeTest, ALossTakesTheFirstKindInTheStakesOrder) {
  Seed(11, 0, 1);
  Cloth(31, 1, 2);
  Piece(21, 1);
  ASSERT_TRUE(SummitCanLoseItem(1, *data, "1001", lists));
  ASSERT_TRUE(LoseItem(1, *data, lists));
  EXPECT_FALSE(data->CropsInfo.contains(11));
  EXPECT_EQ(data->ClothesInfo.at(31)->num, 2);
  EXPECT_TRUE(data->FurnituresInfo.contains(21));
  ASSERT_TRUE(SummitCanLoseItem(1, *data, "1001", lists));
  ASSERT_TRUE(LoseItem(1, *data, lists));  // furniture before clothes
  EXPECT_FALSE(data->FurnituresInfo.contains(21));
  ASSERT_TRUE(SummitCanLoseItem(1, *data, "1001", lists));
  ASSERT_TRUE(LoseItem(1, *data, lists));
  EXPECT_EQ(data->ClothesInfo.at(31)->num, 1);
}

// Both copies share id and level, so the one left is told apart by its pointer. The placed copy
// comes first in the list, so taking the front one would fail here.
TEST_F(DiceStakeTest, AFurnitureLossTakesTheStoredCopyAndLeavesThePlacedOne) {
  FurnitureRef placed = Piece(21, 2, 1);
  FurnitureRef stored = Piece(21, 2, 0);
  ASSERT_TRUE(SummitCanLoseItem(2, *data, "1001", lists));
  auto shown = LoseItem(2, *data, lists);
  ASSERT_TRUE(shown);
  ASSERT_EQ(data->FurnituresInfo.at(21).size(), 1u);
  EXPECT_EQ(data->FurnituresInfo.at(21).front(), placed);
  EXPECT_EQ(shown->background, "UI/UIRes/Common/LevelBg/SdD2");
}

// The list is filled by hand with a piece that does not qualify: LoseItem must check the record
// again and return nothing.
TEST_F(DiceStakeTest, AListOfUnfitFurnitureEndsWithNothingTaken) {
  StakeLists stale;
  stale.furniturelist = {21};
  Piece(21, 2, 0, /*bar*/ 1);
  EXPECT_FALSE(LoseItem(2, *data, stale));
  EXPECT_EQ(data->FurnituresInfo.at(21).size(), 1u);
}

TEST_F(DiceStakeTest, ALowStakeWinGivesSeedsFruitOrPresentsOfTheMainMap) {
  // Seeds count by occupied slot, fruit and presents by their number.
  auto owned = [&] {
    int n = 0;
    for (const auto& [id, slots] : data->CropsInfo) n += static_cast<int>(slots.size());
    for (const auto& [id, fruit] : data->FruitsInfo) n += fruit->num;
    for (const auto& [id, fav] : data->FavItemsInfo) n += fav->num;
    return n;
  };
  for (int i = 0; i < 12; ++i) {
    int before = owned();
    ASSERT_TRUE(WinItem(0, *data, "1001"));
    int gained = owned() - before;
    EXPECT_TRUE(gained == 1 || gained == 10) << gained;
  }
  for (const auto& [id, fruit] : data->FruitsInfo) EXPECT_EQ(fruit->map_id, "1001");
  for (const auto& [id, fav] : data->FavItemsInfo) EXPECT_EQ(fav->map_id, "1001");
}

}  // namespace
}  // namespace ss
