/*
 * Feeds small CSV tables to GameConfigDB and checks the records, keys and errors that come back.
 * Table() puts text into the test assets, the first read parses it into ShopItem records through
 * Fields, and later reads are served from a cache. That cache is shared by the whole process, so
 * it is cleared around each test, and new text shows only if no table of that name is cached.
 */
#include "framework/tables/game_config_db.h"

#include <gtest/gtest.h>

#include <random>

#include "framework/support/test_assets.h"

namespace ss {
namespace {

struct ShopItem : GameConfigDB {
  int32_t Id = 0;
  std::string name;
  float price = 0;
  int64_t stamp = 0;
  bool hidden = false;  // saved state only: no table may name it
  template <class V>
  void Fields(V& v) {
    v("Id", Id);
    v("name", name);
    v("price", price);
    v("stamp", stamp);
    v("hidden", hidden);
  }
  // The table read when the caller names none; it resolves to the asset "Datas/ShopItem.csv".
  std::string getFilePath() const override { return "ShopItem"; }
};

// Three rows come before the data: column names, column types and descriptions. The first data row
// is therefore row 4 in error messages.
constexpr std::string_view kHeader = "Id,name,price,stamp\nint,string,float,long\n编号,名字,价格,时间\n";

class GameConfigDBTest : public ::testing::Test {
 protected:
  void SetUp() override { GameConfigDB::ClearTables(); }
  void TearDown() override { GameConfigDB::ClearTables(); }
  void Table(std::string_view rows, std::string_view name = "ShopItem") {
    assets.PutText("Datas/" + std::string(name) + ".csv", std::string(kHeader) + std::string(rows));
  }
  // Gives the message of a failed read, or "no error", so that a read that wrongly succeeds fails
  // the caller's search for a fragment.
  std::string ReadError() {
    try {
      GameConfigDB::GetConfigDatas<ShopItem>();
    } catch (const std::exception& e) {
      return e.what();
    }
    return "no error";
  }
  test::TestAssets assets;
};

TEST_F(GameConfigDBTest, RowsBecomeRecordsKeyedByIdInFileOrder) {
  Table("1001006,\"草莓,蛋糕\",30.5,7\n2,茶, 12 ,-3\n");
  auto cake = GameConfigDB::GetConfigData<ShopItem>("1001006");
  EXPECT_EQ(cake->name, "草莓,蛋糕");
  EXPECT_FLOAT_EQ(cake->price, 30.5f);
  EXPECT_EQ(cake->stamp, 7);
  auto all = GameConfigDB::GetConfigDatas<ShopItem>();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0], cake);  // shared, not copied
  EXPECT_EQ(all[1]->Id, 2);
  EXPECT_FLOAT_EQ(all[1]->price, 12);
}

// An empty integer cell reads as -1, even in the key column, so the second row is found under
// "-1". Its price "x" is no number and reads as 0, as an empty price does.
TEST_F(GameConfigDBTest, EmptyCellsFollowTheirType) {
  Table("5,,,9\n,,x,9\n");
  auto five = GameConfigDB::GetConfigData<ShopItem>("5");
  EXPECT_EQ(five->name, "");
  EXPECT_FLOAT_EQ(five->price, 0);
  auto blank = GameConfigDB::GetConfigData<ShopItem>("-1");  // an empty integer key
  EXPECT_FLOAT_EQ(blank->price, 0);                          // a float that does not parse
}

TEST_F(GameConfigDBTest, AnAbsentKeyFailsButTheTableStays) {
  Table("1,a,1,1\n");
  try {
    GameConfigDB::GetConfigData<ShopItem>("2");
    ADD_FAILURE() << "an absent key gave a row";
  } catch (const MissingError& e) {
    EXPECT_STREQ(e.what(), "no this config");
    EXPECT_EQ(e.name(), "2");
  }
  // Emptying the asset proves that the failed lookup left the table cached: a fresh parse could
  // not find key 1.
  assets.PutText("Datas/ShopItem.csv", "");  // a second read would now find nothing
  EXPECT_EQ(GameConfigDB::GetConfigData<ShopItem>("1")->name, "a");
}

TEST_F(GameConfigDBTest, OnlyHeaderRowsGiveAnEmptyTable) {
  Table("");
  EXPECT_TRUE(GameConfigDB::GetConfigDatas<ShopItem>().empty());
}

// Row numbers count from the top of the file, so the second data row is row 5. A cell beyond the
// header is reported with an empty column name, as no name exists for it.
TEST_F(GameConfigDBTest, ErrorsNameTableRowAndColumn) {
  struct Case {
    std::string rows;
    std::string fragment;
  };
  for (const Case& c : {
           Case{"1,a,1,1\n2,b,1,\n", "table ShopItem, row 5, column 4 (stamp)"},  // empty 64-bit cell
           Case{"1,a,1,1\nx,b,1,1\n", "table ShopItem, row 5, column 1 (Id)"},
           Case{"1,a,1,1\n1,b,1,1\n", "row 5, column 1 (Id): the key 1 is taken"},
           Case{"1,a,1,1,extra\n", "row 1, column 5 ()"},  // wider than the header
           Case{"1,\"a,1,1\n", "table ShopItem: CSV文件的格式有错误"},
       }) {
    GameConfigDB::ClearTables();
    Table(c.rows);
    // The read runs again to print the message; it fails the same way because a failed read caches
    // nothing.
    EXPECT_NE(ReadError().find(c.fragment), std::string::npos) << ReadError();
  }
}

TEST_F(GameConfigDBTest, AFailedReadCachesNothingAndIsReadAgain) {
  Table("x,a,1,1\n");
  EXPECT_THROW(GameConfigDB::GetConfigDatas<ShopItem>(), DataError);
  Table("1,a,1,1\n");
  EXPECT_EQ(GameConfigDB::GetConfigDatas<ShopItem>().size(), 1u);
}

TEST_F(GameConfigDBTest, ColumnsMustNameAFieldOfAKnownType) {
  // The two blank lines stand for the type and description rows, which keeps the data in row 4.
  // The error comes from the field's own type or absence, not from a type named in the table.
  assets.PutText("Datas/ShopItem.csv", "Id,colour\n\n\n1,red\n");
  EXPECT_NE(ReadError().find("column 2 (colour): names no field"), std::string::npos);
  assets.PutText("Datas/ShopItem.csv", "Id,hidden\n\n\n1,true\n");
  EXPECT_NE(ReadError().find("error data type: bool"), std::string::npos);
}

TEST_F(GameConfigDBTest, AMissingTableIsAMissingAsset) {
  EXPECT_THROW(GameConfigDB::GetConfigDatas<ShopItem>(), MissingError);
}

// Both rows have Id 7, which a keyed read would refuse as taken. Unkeyed, they get "0" and "1",
// and the lookup of "1" finds the second row in the table the first call cached.
TEST_F(GameConfigDBTest, WithoutKeysRowsAreCountedFromZero) {
  Table("7,a,1,1\n7,b,1,1\n", "Talk");
  auto rows = GameConfigDB::GetConfigDatas<ShopItem>("Talk", false);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(GameConfigDB::GetConfigData<ShopItem>("1", "Talk")->name, "b");
}

TEST_F(GameConfigDBTest, ArbitraryRowsReadOrThrowDataError) {
  std::mt19937 random(11);
  const char alphabet[] = {'"', ',', '\n', '1', '-', ' ', '.', 'e', '\xff'};
  for (int round = 0; round < 5000; ++round) {
    std::string rows(random() % 30, ' ');
    for (char& c : rows) c = alphabet[random() % sizeof(alphabet)];
    try {
      // Parse is called directly, past the assets and the cache, so each round reads its own text.
      GameConfigDB::Parse<ShopItem>("ShopItem", std::string(kHeader) + rows, true);
    } catch (const DataError&) {
    }
  }
}

}  // namespace
}  // namespace ss
