/*
 * Feeds a small hand-written table to the model and checks how rows are sorted into books,
 * filtered by category text and kept in the save. Building a HandBookModel does the loading: with
 * no save it fills the books from the table, otherwise from the saved entries. A restart is
 * therefore played by building another model over the same save storage. The table and any saved
 * values have to be in place before the model is built.
 */
#include "state/models/hand_book_model.h"

#include "state/state_fixture.h"
#include "support/log_watch.h"

namespace ss {
namespace {

constexpr const char* kHandBookHeader =
    "Id,name,desc,imgPath,quality,limit,addon,addonDesc,labelName,categoryType,categoryId,type,suittype,"
    "dataname,dataid,keystr,suit_num,reward1,reward2,reward3,reward4";

class HandBookModelTest : public test::ModelTest {
 protected:
  // In these rows categoryType and type carry the same number: 1 goes to spriteDic, 3 to clothDic,
  // 4 and 6 to furnitureDic, 5 to guestDic. Row 701 carries 7 and names no data table; it lands in
  // none of the books, so nine rows give 3 + 2 + 2 + 1 = 8 entries.
  void SmallBook() {
    UseTable("HandBookDataEntity", kHandBookHeader,
             "1,云团,,,0,0,,,a|b,1,1001,1,2,ElfData,1001001,1|2|,0,,,,\n"
             "2,海灯,,,0,0,,,,1,2100,1,2,ElfData,2001001,,0,,,,\n"
             "3,灯影,,,0,0,,,,1,2001,1,2,ElfData,2001002,,0,,,,\n"
             "201,初始工作服,,,0,0,,,,3,0,3,1,ClothData,1001001,,6,coin:100,,,\n"
             "202,小帽,,,0,0,,,,3,1001,3,2,ClothData,101,,0,,,,\n"
             "401,大厅桌,,,0,0,,,,4,1001,4,1,FurnitureDataEntity,1001001,,12,,,,\n"
             "402,卧室床,,,0,0,,,,6,1001,6,2,FurnitureDataEntity,1001101,,0,,,,\n"
             "601,小满,,,0,0,,,,5,1001,5,2,GuestDataEntity,1001001,,0,,,,\n"
             "701,没有的书,,,0,0,,,,7,1001,7,2,,,,0,,,,\n");
  }
};

TEST_F(HandBookModelTest, AFirstStartFilesEveryEntryInItsBookAndSavesThem) {
  SmallBook();
  HandBookModel model(hub());
  EXPECT_EQ(model.spriteDic.size(), 3u);
  EXPECT_EQ(model.furnitureDic.size(), 2u);  // hall and home furniture share one book
  EXPECT_EQ(model.clothDic.size(), 2u);
  EXPECT_EQ(model.guestDic.size(), 1u);
  EXPECT_TRUE(model.recipeDic.empty());
  const auto& cloud = *model.spriteDic.at(1);
  // The trailing bar of "1|2|" counts: splitting keeps the empty last piece, giving three elements
  // rather than two.
  EXPECT_EQ(cloud.key_str_ary, (std::vector<std::string>{"1", "2", ""}));
  EXPECT_EQ(cloud.label_name_ary, (std::vector<std::string>{"a", "b"}));
  for (auto key : {"sprite", "cloth", "furniture", "guest", "recipe"})
    EXPECT_TRUE(saves().KeyExists("HandbookSaveFile", key)) << key;
}

TEST_F(HandBookModelTest, FiltersMatchTheCategoryAsTextAndRefillTheirOwnList) {
  SmallBook();
  HandBookModel model(hub());
  const auto& first = model.GetSpriteByMapId("100");
  ASSERT_EQ(first.size(), 2u);  // 1001 and 2100 both hold "100"
  EXPECT_EQ(first[0]->Id, 1);
  EXPECT_EQ(first[1]->Id, 2);
  // This call refills the list that `first` refers to, so the checks on `first` have to come
  // before it. Of the three categories only 2001 contains "200"; 2100 does not.
  const auto& again = model.GetSpriteByMapId("200");
  EXPECT_EQ(&first, &again);
  ASSERT_EQ(again.size(), 1u);
  EXPECT_EQ(again[0]->Id, 3);
  // Row 201, with suittype 1 and category 0, is the suit found. Row 202 has suittype 2 and
  // category 1001; although that text holds a 0, asking for "0" must not return it.
  ASSERT_EQ(model.GetClothSuitByMapId("0").size(), 1u);
  EXPECT_TRUE(model.GetClothSingleByMapId("0").empty());
  EXPECT_EQ(model.GetFurnitureSuitByMapId("100").size(), 1u);
  EXPECT_EQ(model.GetGuestByMapId("1001").size(), 1u);
  // The lists share the book's entries.
  model.GetClothSuitByMapId("0")[0]->isLead1 = true;
  EXPECT_TRUE(model.clothDic.at(201)->isLead1);
}

TEST_F(HandBookModelTest, FlagsSurviveARestartAndLaterRowsDoNotAppear) {
  SmallBook();
  {
    HandBookModel model(hub());
    model.spriteDic.at(3)->isget = true;
    model.SaveHandbookData();
  }
  ReopenStore();
  // The new table holds row 9 alone. Getting back 1, 2 and 3 shows that the entries come from the
  // save and that the table is not merged into them.
  UseTable("HandBookDataEntity", kHandBookHeader, "9,新来的,,,0,0,,,,1,1001,1,2,,,,0,,,,\n");
  HandBookModel model(hub());
  EXPECT_TRUE(model.spriteDic.at(3)->isget);
  EXPECT_FALSE(model.spriteDic.contains(9));
  std::vector<int> order;
  for (const auto& [id, entry] : model.spriteDic) order.push_back(id);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(HandBookModelTest, NothingIsSavedWhileTheElfBookIsEmpty) {
  // The one row belongs to the cloth book, so the sprite book stays empty and not even the cloth
  // entry is written.
  UseTable("HandBookDataEntity", kHandBookHeader, "202,小帽,,,0,0,,,,3,1001,3,2,ClothData,101,,0,,,,\n");
  HandBookModel model(hub());
  EXPECT_FALSE(saves().FileExists("HandbookSaveFile"));
}

TEST_F(HandBookModelTest, ADamagedBookStartsAgainFromTheTableAndTheOthersStillLoad) {
  SmallBook();
  {
    HandBookModel model(hub());
    model.spriteDic.at(3)->isget = true;
    model.SaveHandbookData();
  }
  // A plain number where a whole book is expected spoils this one key; the sprite key beside it
  // still holds the flag set above.
  saves().Save("HandbookSaveFile", "cloth", 5);
  {
    test::ExpectError expect("handbook");
    HandBookModel model(hub());
    EXPECT_EQ(model.clothDic.size(), 2u);
    EXPECT_TRUE(model.spriteDic.at(3)->isget);
  }
  // Saved again whole: the next start has nothing to mend.
  HandBookModel again(hub());
  EXPECT_EQ(again.clothDic.size(), 2u);
}

TEST_F(HandBookModelTest, TheGameBookLoads) {
  UseGameTable("HandBookDataEntity");

  HandBookModel model(hub());
  EXPECT_FALSE(model.spriteDic.empty());
  EXPECT_FALSE(model.GetSpriteByMapId("100").empty());
}

}  // namespace
}  // namespace ss
