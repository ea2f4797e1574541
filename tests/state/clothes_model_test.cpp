/*
 * Checks the wardrobe from both sides: wear_cloth maps a slot to its piece, and iswear marks the
 * same piece in data->ClothesInfo, so the two must change together. ChangeWearClothData alters the
 * outfit in memory, SaveClothData writes it, and GetClothData goes back to the saved one. The
 * saved text is a list of id+slot parts joined by bars. Enter must come first in each test, as it
 * sets up the data the helpers read.
 */
#include "state/models/clothes_model.h"

#include <gtest/gtest.h>

#include "state/support/state_fixture.h"
#include "support/log_watch.h"

namespace ss {
namespace {

constexpr int kOnePiece = 123;  // slot 12
constexpr int kTop = 1001004;   // slot 7, worn from the start
constexpr int kTrousers = 1001005;
constexpr int kOtherTop = 117;

class ClothesModelTest : public test::StateFixture {
 protected:
  ClothesModel& Clothes() { return *data->clothesModel; }
  // Gives -1 for a slot missing from the map, so an emptied slot may be erased or hold -1.
  int Worn(int slot) { return Clothes().wear_cloth.contains(slot) ? Clothes().wear_cloth.at(slot) : -1; }
};

TEST_F(ClothesModelTest, ANewPlayerWearsTheWorkSuitAndOwnsTwoMore) {
  DataMgr& d = Enter();
  EXPECT_EQ(d.ClothesInfo.size(), 19u);
  EXPECT_EQ(store->Load<std::string>("ClothSaveFile", "cloth_use"),
            "1+13|1001001+2|1001002+3|1001003+6|1001004+7|1001005+10|1001006+11");
  int worn = 0;
  for (const auto& [id, cloth] : d.ClothesInfo) worn += cloth->iswear;
  // One worn piece for each of the seven parts in the saved text; the other 12 of the 19 are owned
  // only.
  EXPECT_EQ(worn, 7);
  EXPECT_TRUE(Clothes().have_new_cloth);
  // The grant order is kept through a restart.
  Restart();
  EXPECT_EQ(data->ClothesInfo.begin()->first, 1);
  // Ids such as 1001001 are larger than 125, so a container sorted by id would not end here.
  EXPECT_EQ(std::prev(data->ClothesInfo.end())->first, 125);
  EXPECT_FALSE(Clothes().have_new_cloth);
}

TEST_F(ClothesModelTest, AOnePieceTakesOffTopAndTrousersAndATopTakesItOff) {
  Enter();
  Clothes().ChangeWearClothData(12, kOnePiece);
  EXPECT_EQ(Worn(7), -1);
  EXPECT_EQ(Worn(10), -1);
  EXPECT_EQ(data->ClothesInfo.at(kTop)->iswear, 0);
  EXPECT_EQ(data->ClothesInfo.at(kTrousers)->iswear, 0);
  EXPECT_EQ(Clothes().WornText().find("+7"), std::string::npos);
  EXPECT_EQ(Clothes().WornText().find("+10"), std::string::npos);

  Clothes().ChangeWearClothData(7, kOtherTop);
  EXPECT_EQ(Worn(12), -1);
  EXPECT_EQ(data->ClothesInfo.at(kOnePiece)->iswear, 0);
  EXPECT_EQ(data->ClothesInfo.at(kOtherTop)->iswear, 1);
}

TEST_F(ClothesModelTest, ClosingTheWardrobeUnsavedRestoresTheOutfitAndSavingKeepsIt) {
  Enter();
  Clothes().ChangeWearClothData(12, kOnePiece);
  Clothes().GetClothData();  // closed without saving
  EXPECT_EQ(Worn(7), kTop);
  EXPECT_EQ(data->ClothesInfo.at(kOnePiece)->iswear, 0);
  EXPECT_EQ(data->ClothesInfo.at(kTop)->iswear, 1);

  Clothes().ChangeWearClothData(12, kOnePiece);
  Clothes().SaveClothData();
  Restart();
  EXPECT_EQ(Worn(12), kOnePiece);
  const auto text = store->Load<std::string>("ClothSaveFile", "cloth_use");
  EXPECT_EQ(text.find("+7|"), std::string::npos);
  EXPECT_EQ(text.find("+10|"), std::string::npos);
}

TEST_F(ClothesModelTest, GrantsCountEveryPieceAndCopyTheSuitReward) {
  Enter();
  Clothes().AddClothesInfoMessage(kTop, 2);
  // One piece was owned from the start: 1 + 2 = 3.
  EXPECT_EQ(data->ClothesInfo.at(kTop)->num, 3);
  // A pack of three new pieces keeps all three.
  Clothes().AddClothesInfoMessage(1001014, 3);
  EXPECT_EQ(data->ClothesInfo.at(1001014)->num, 3);
  EXPECT_EQ(data->ClothesInfo.at(1001014)->reward, "0:0:0");
  // A mark unlike the default, to show that the next new piece takes its reward from this one.
  data->ClothesInfo.at(1001014)->reward = "1:0:0";
  // A grant of 0 for a piece not yet owned still gives one.
  Clothes().AddClothesInfoMessage(1001015, 0);
  EXPECT_EQ(data->ClothesInfo.at(1001015)->reward, "1:0:0");
  EXPECT_EQ(data->ClothesInfo.at(1001015)->num, 1);
}

TEST_F(ClothesModelTest, ADamagedWornSetSkipsItsBadPartsAndStarts) {
  Enter();
  store->Save("ClothSaveFile", "cloth_use", std::string("1+13|999+2|1001001+2|114+2|1001004+7"));
  // Two parts are refused, 999+2 and 114+2. Slot 2 stays with 1001001, and the sound part after
  // them is still read.
  test::ExpectError bad("穿戴数据有误", 2);
  Restart();
  EXPECT_EQ(Worn(2), 1001001);
  EXPECT_EQ(Worn(7), kTop);
  EXPECT_EQ(data->ClothesInfo.at(114)->iswear, 0);
}

}  // namespace
}  // namespace ss
