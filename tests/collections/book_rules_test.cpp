/*
 * Checks the rules behind the clothes, furniture, elf and guest-stamp books: which tiers are
 * reached, what a claim pays and which text names a suit's source. Tests that need game state call
 * Enter() for a DataMgr, take or build a record and claim on it, so one call can change both the
 * record and shared counters such as gold and badges. Gold and coin totals are compared with
 * values read before the claim, and Restart() then shows what was saved. Threshold and source
 * rules need no state and run as plain tests.
 */
#include "collections/books/book_rules.h"
#include "collections/books/sprite_recipe_books.h"

#include "state/data_mgr.h"
#include "state/models/clothes_model.h"
#include "state/models/hand_book_model.h"
#include "state/records/guest_level_data.h"
#include "state/records/guests_data.h"
#include "state/records/hand_book_data.h"
#include "state/records/map_data.h"
#include "state/support/state_fixture.h"

namespace ss {
namespace {

using books::SuitBook;

class BookRulesTest : public test::StateFixture {
 protected:
  // Hands back the shared record itself, so a claim made through it changes the entry the model
  // holds.
  std::shared_ptr<HandBookData> Entry(HandBookModel::Book& book, int id) { return book.at(id); }
};

// The tier thresholds for suits of 1 to 12 pieces, as the books list them.
TEST(SuitThresholds, FollowTheTablesForOneToTwelvePieces) {
  // Row n - 1 lists the owned pieces each of three tiers needs in an n-piece suit: six pieces give
  // 2, 3 and 6. The last tier needs the full suit, while the first needs none for suits of one or
  // two pieces.
  const std::vector<std::vector<int>> clothes = {{0, 1, 1}, {0, 1, 2},  {1, 2, 3},  {1, 2, 4},
                                                 {1, 2, 5}, {2, 3, 6},  {2, 3, 7},  {2, 4, 8},
                                                 {3, 4, 9}, {3, 5, 10}, {3, 5, 11}, {4, 6, 12}};
  // Furniture has four tiers, so its full-suit tier is the fourth, and a one-piece suit has three
  // tiers that need nothing.
  const std::vector<std::vector<int>> furniture = {{0, 0, 0, 1}, {0, 0, 1, 2},  {0, 1, 1, 3},  {1, 1, 2, 4},
                                                   {1, 1, 2, 5}, {1, 2, 3, 6},  {1, 2, 3, 7},  {2, 2, 4, 8},
                                                   {2, 3, 4, 9}, {2, 3, 5, 10}, {2, 3, 5, 11}, {3, 4, 6, 12}};
  for (int n = 1; n <= 12; ++n) {
    EXPECT_EQ(books::SuitThresholds(SuitBook::kClothes, n), clothes[n - 1]) << n;
    EXPECT_EQ(books::SuitThresholds(SuitBook::kFurniture, n), furniture[n - 1]) << n;
  }
}

TEST_F(BookRulesTest, MapTogglesSkipCopyMapsAndThe300Maps) {
  DataMgr& data = Enter();
  auto maps = books::BookMaps(data, true);
  // Stops the test here on a short list, since front() and back() on an empty one are undefined.
  ASSERT_GE(maps.size(), 3u);
  EXPECT_EQ(maps.front()->map_id, "1001");
  EXPECT_EQ(maps.back()->map_id, "0");
  EXPECT_EQ(maps.back()->name, "其他");
  for (const auto& map : maps) {
    EXPECT_TRUE(map->belongMap.empty()) << map->map_id;
    // The search covers the whole id, so "300" may not appear at any position.
    EXPECT_EQ(map->map_id.find("300"), std::string::npos);
  }
  // "2001" loses its last digit, but the single-character "0" stays whole instead of becoming an
  // empty key.
  EXPECT_EQ(books::SelectionKey("2001"), "200");
  EXPECT_EQ(books::SelectionKey("0"), "0");
}

// A claim pays the tier's fixed currency once; the badge count and the handbook save follow; a second
// tap pays nothing.
TEST_F(BookRulesTest, ClothesTierPaysItsCurrencyOnce) {
  DataMgr& data = Enter();
  auto suit = Entry(data.handBookModel->clothDic, 201);  // the starter suit, all six pieces owned
  const int gold = data.gold_coin, coins = data.planet_coin, dots = data.cloth_redpt_num;
  ASSERT_EQ(books::OwnedPieces(data, SuitBook::kClothes, *suit), 6);
  // A six-piece suit needs 2, 3 and 6 pieces, so owning six leaves all three tiers waiting.
  EXPECT_EQ(books::PendingTiers(SuitBook::kClothes, *suit, 6), 3);

  auto first = books::ClaimSuitTier(data, SuitBook::kClothes, *suit, 1);
  ASSERT_TRUE(first);
  EXPECT_EQ(data.gold_coin, gold + 500);
  EXPECT_EQ(data.cloth_redpt_num, dots - 1);
  EXPECT_FALSE(books::ClaimSuitTier(data, SuitBook::kClothes, *suit, 1));
  EXPECT_EQ(data.gold_coin, gold + 500);
  EXPECT_EQ(data.cloth_redpt_num, dots - 1);

  // Tier 3 is claimed while tier 2 is still open: tiers need not be claimed in order, and one
  // pending tier remains afterwards.
  ASSERT_TRUE(books::ClaimSuitTier(data, SuitBook::kClothes, *suit, 3));
  EXPECT_EQ(data.planet_coin, coins + 10);
  EXPECT_EQ(books::PendingTiers(SuitBook::kClothes, *suit, 6), 1);

  DataMgr& again = Restart();
  EXPECT_TRUE(again.handBookModel->clothDic.at(201)->isLead1);
  EXPECT_EQ(again.gold_coin, gold + 500);
}

TEST_F(BookRulesTest, NoPieceOwnedMeansNoBadgeThoughATierNeedsNone) {
  DataMgr& data = Enter();
  HandBookData one_piece;
  one_piece.suit_num = 1;
  one_piece.dataid = "999999";
  // One piece gives thresholds 0, 1, 1, so tier 1 is reached with nothing owned. PendingTiers must
  // still return 0, or suits the player has never touched would raise a badge.
  EXPECT_EQ(books::StateOfTier(SuitBook::kClothes, one_piece, 0, 1), books::TierState::kPending);
  EXPECT_EQ(books::PendingTiers(SuitBook::kClothes, one_piece, 0), 0);
  EXPECT_EQ(books::OwnedPieces(data, SuitBook::kClothes, one_piece), 0);
}

// The third furniture tier of a hall suit is its bar counter; the starter hall suit pays planet coins.
TEST_F(BookRulesTest, FurnitureThirdTierIsTheBarOfAHallSuit) {
  DataMgr& data = Enter();
  auto strawberry = Entry(data.handBookModel->furnitureDic, 402);
  const int first = std::stoi(strawberry->dataid);
  // The suit's pieces have consecutive ids starting at dataid, so this adds the first six.
  for (int id = first; id < first + 6; ++id) data.AddFurnituresInfoMessage(id);
  auto count = [&](int id) {
    // find() lets an id that was never owned count as 0 without adding an entry for it.
    auto it = data.FurnituresInfo.find(id);
    return it == data.FurnituresInfo.end() ? size_t{0} : it->second.size();
  };
  const size_t bars = count(1001018);
  auto paid = books::ClaimSuitTier(data, SuitBook::kFurniture, *strawberry, 3);
  ASSERT_TRUE(paid);
  EXPECT_EQ(paid->bar_piece, 1001018);
  EXPECT_EQ(paid->planet_coin, 0);
  EXPECT_EQ(count(1001018), bars + 1);
  EXPECT_FALSE(books::ClaimSuitTier(data, SuitBook::kFurniture, *strawberry, 3));

  auto starter = Entry(data.handBookModel->furnitureDic, 401);
  const int coins = data.planet_coin;
  auto starter_paid = books::ClaimSuitTier(data, SuitBook::kFurniture, *starter, 3);
  ASSERT_TRUE(starter_paid);
  // A bar_piece of 0 means that no bar was granted; this suit pays 10 planet coins instead.
  EXPECT_EQ(starter_paid->bar_piece, 0);
  EXPECT_EQ(data.planet_coin, coins + 10);
}

// An obtained elf is marked seen once, lowering the elf dot once; one not obtained is never marked.
TEST_F(BookRulesTest, OpeningAnElfMarksItSeenOnce) {
  DataMgr& data = Enter();
  auto elf = data.handBookModel->spriteDic.begin()->second;
  // Starting at 2 makes a double decrement visible as 0, where the expected result is 1.
  data.sprite_redpt_num = 2;
  elf->isget = false;
  MarkElfSeen(*elf);
  EXPECT_FALSE(elf->isLead1);
  elf->isget = true;
  MarkElfSeen(*elf);
  MarkElfSeen(*elf);
  EXPECT_TRUE(elf->isLead1);
  EXPECT_EQ(data.sprite_redpt_num, 1);
  EXPECT_TRUE(Restart().handBookModel->spriteDic.begin()->second->isLead1);
}

TEST(SuitSource, FirstMatchingFlagNamesTheSource) {
  using books::SourceFlags;
  // With all four flags set only one source is named, so the order of the tests inside SuitSource
  // decides the text.
  EXPECT_EQ(books::SuitSource(SuitBook::kClothes, SourceFlags{1, 1, 1, 1, ""}).text, "精灵远途概率获得");
  EXPECT_EQ(books::SuitSource(SuitBook::kClothes, SourceFlags{0, 0, 1, 1, ""}).text, "奇异果商店购买");
  EXPECT_EQ(books::SuitSource(SuitBook::kClothes, SourceFlags{0, 0, 0, 0, "日常行动服"}).text, "初始获得");
  EXPECT_EQ(books::SuitSource(SuitBook::kFurniture, SourceFlags{0, 0, 0, 0, "木制小屋"}).text, "初始获得");
  // With no flag set the name decides, but per book: this name is an initial suit among clothes
  // and falls back to the store among furniture.
  auto store = books::SuitSource(SuitBook::kFurniture, SourceFlags{0, 0, 0, 0, "日常行动服"});
  EXPECT_EQ(store.text, "商店购买获取");
  EXPECT_TRUE(store.store);
  // The popup tests the kiwi shop first.
  EXPECT_EQ(books::PopupSource(SourceFlags{1, 0, 1, 0, ""}), "奇异果商店");
  EXPECT_EQ(books::PopupSource(SourceFlags{}), "");
}

class StampTest : public BookRulesTest {
 protected:
  GuestsData Guest(int level, int talk_done, int favour) {
    GuestsData guest;
    guest.ID = 1001001;
    guest.isFirst = 0;
    guest.level_data = std::make_shared<GuestLevelData>();
    guest.level_data->level = level;
    guest.level_data->is_talk_done = talk_done;
    guest.level_data->cur_favor = favour;
    // The favour needed grows with the level, so level 1 with 40 gathered leaves 100 - 40 = 60.
    guest.level_data->favor = level * 100;
    return guest;
  }
};

TEST_F(StampTest, StampsOpenWithTheLevelsTalk) {
  EXPECT_FALSE(books::StampReachable(Guest(1, 0, 40), 1));
  EXPECT_TRUE(books::StampReachable(Guest(1, 1, 40), 1));
  EXPECT_FALSE(books::StampReachable(Guest(1, 1, 40), 2));
  // Stamps below the guest's level are open without the talk; only the stamp of the current level
  // waits for it, and higher ones stay shut.
  for (int stamp = 1; stamp <= 3; ++stamp) EXPECT_TRUE(books::StampReachable(Guest(4, 0, 300), stamp));
  EXPECT_FALSE(books::PhotoOpen(Guest(4, 0, 300)));
  EXPECT_TRUE(books::PhotoOpen(Guest(4, 1, 300)));
  EXPECT_EQ(books::FavourLevelText(1), "友好");
  EXPECT_EQ(books::FavourNeeded(Guest(1, 0, 40)), 60);
}

// The first stamp pays 3000 gold whatever its text shows, once; the third grants every piece it names.
TEST_F(StampTest, ClaimsPayFixedAmountsOnce) {
  DataMgr& data = Enter();
  HandBookData entry;
  entry.reward1 = "coin:50";
  // The ids after "c:" are separated by an underscore, and both must reach the claim result and
  // the wardrobe.
  entry.reward3 = "c:1001201_1001202";
  const GuestsData guest = Guest(4, 1, 300);
  const int gold = data.gold_coin;
  ASSERT_TRUE(books::ClaimStamp(data, entry, guest, 1));
  EXPECT_EQ(data.gold_coin, gold + 3000);
  EXPECT_FALSE(books::ClaimStamp(data, entry, guest, 1));
  EXPECT_EQ(data.gold_coin, gold + 3000);
  auto third = books::ClaimStamp(data, entry, guest, 3);
  ASSERT_TRUE(third);
  EXPECT_EQ(third->clothes, (std::vector<int>{1001201, 1001202}));
  EXPECT_TRUE(data.ClothesInfo.contains(1001201));
  EXPECT_TRUE(data.ClothesInfo.contains(1001202));
  // Stamp 2 has not been claimed yet, so this refusal comes from the level 1 guest not reaching
  // it.
  EXPECT_FALSE(books::ClaimStamp(data, entry, Guest(1, 0, 0), 2));
}

}  // namespace
}  // namespace ss
