/*
 * Checks how a gift changes a guest's favour, when it is refused, what the favour bar shows and
 * how a guest takes and leaves a room. GiveGift works on the shared player data and the guest's
 * level record, so each test sets favour there and reads the result back from the same place. A
 * listener counts the gift events to show which calls were counted as given.
 */
#include "guests/presents/favour_rules.h"

#include <gtest/gtest.h>

#include "guests/support/hall_fixture.h"
#include "state/models/goal_events.h"
#include "state/models/guide_for_beginner_model.h"
#include "state/models/hall_furniture_model.h"
#include "state/records/fav_items_data.h"
#include "state/records/guests_data.h"

namespace ss {
namespace {

// The digit after kLiked or kDisliked is the gift's place in the guest's like or unlike list,
// which the flags checked below follow.
constexpr int kLiked1 = 1001001, kLiked2 = 1001006, kDisliked1 = 1001004, kOther = 1001002;

class GiftCounter final : public Component::Copyable<GiftCounter> {
 public:
  static constexpr std::string_view kTypeName = "GiftCounter";
  int count = 0;
  void On(const std::string&, const std::any&) { ++count; }
};

class FavourTest : public test::HallFixture {
 protected:
  void SetUp() override {
    HallFixture::SetUp();
    // With this flag true the story guide no longer holds gifts back; the guide test sets it to
    // false again.
    data->guideModel->guide_data.special_guest_guide = true;
    for (int id : {kLiked1, kLiked2, kDisliked1, kOther}) {
      auto item = std::make_shared<FavItemsData>();
      item->Id = id;
      item->map_id = "1001";
      item->num = 3;
      data->FavItemsInfo[id] = item;
    }
    guest = data->GuestsInfo.at(GuestMgr::kFirstStoryGuest);
    counter = scene.CreateNode("counter").Add<GiftCounter>();
    EventMgr::Instance().AddListener(std::string(EventName(AchieveEvent::Give_Present)), counter,
                                     &GiftCounter::On);
  }
  // Returns a reference into the level record, so tests can set favour as well as read it.
  int& Favour() { return guest->level_data->cur_favor; }
  int Owned(int id) { return data->FavItemsInfo.at(id)->num; }
  std::shared_ptr<GuestsData> guest;
  GiftCounter* counter = nullptr;
};

TEST_F(FavourTest, AGiftRaisesFavourByHowTheGuestTakesIt) {
  struct Case {
    int gift;
    int gain;
    PresentTalkType kind;
  };
  for (const Case& c :
       {Case{kLiked2, 10, PresentTalkType::Like}, Case{kDisliked1, 1, PresentTalkType::UnLike},
        Case{kOther, 5, PresentTalkType::Normal}}) {
    // Favour starts from 20 for each case, so the gains of 10, 1 and 5 do not add up.
    Favour() = 20;
    Gift gift = GiveGift(*data, *guest, c.gift);
    EXPECT_EQ(gift.result, GiftResult::kGiven);
    EXPECT_EQ(gift.kind, c.kind) << c.gift;
    EXPECT_EQ(Favour(), 20 + c.gain) << c.gift;
    EXPECT_EQ(Owned(c.gift), 2);
  }
  // The second liked gift set the second flag and the first disliked one the first; the neutral
  // gift marked neither.
  EXPECT_EQ(guest->like_present, "0|1");
  EXPECT_EQ(guest->unlike_present, "1|0");
  GiveGift(*data, *guest, kLiked1);
  EXPECT_EQ(guest->like_present, "1|1");
  EXPECT_TRUE(store->KeyExists("GuestLevelSaveFile", "guestlevel"));
}

// 95 plus 10 would be 105, but favour stops at the level's 100. The next gift is refused, so the
// stock stays at 2 of 3 and no second event is sent.
TEST_F(FavourTest, FavourStopsAtTheLevelAndAFullLevelRefusesWithoutSpending) {
  Favour() = 95;
  GiveGift(*data, *guest, kLiked1);
  EXPECT_EQ(Favour(), 100);
  EXPECT_EQ(counter->count, 1);
  Gift refused = GiveGift(*data, *guest, kLiked1);
  EXPECT_EQ(refused.result, GiftResult::kFull);
  EXPECT_EQ(refused.toast, kFavourFullLaterText);
  EXPECT_EQ(Owned(kLiked1), 2);
  EXPECT_EQ(counter->count, 1);  // a refused gift is not counted as given
}

// At the same stage, index 1 refuses and spends nothing, while index 2 lets the gift through.
TEST_F(FavourTest, DuringTheStoryGuideOnlyItsGiftStepTakesAGift) {
  data->guideModel->guide_data.special_guest_guide = false;
  data->guideModel->stage = 21;
  data->guideModel->index = 1;
  EXPECT_EQ(GiveGift(*data, *guest, kOther).result, GiftResult::kGuideWaits);
  EXPECT_EQ(Owned(kOther), 3);
  data->guideModel->index = 2;
  EXPECT_EQ(GiveGift(*data, *guest, kOther).result, GiftResult::kGiven);
}

// 150 of 200 fills 0.75 of the bar; at 300, past the level's 200, the label changes from numbers
// to the full text.
TEST_F(FavourTest, TheBarReadsFavourOfTheLevelOrFullAtTheTop) {
  guest->level_data->favor = 200;
  Favour() = 150;
  FavourBar bar = FavourBarOf(*guest);
  EXPECT_FLOAT_EQ(bar.fill, 0.75f);
  EXPECT_EQ(bar.label, "150/200");
  Favour() = 300;
  EXPECT_EQ(FavourBarOf(*guest).label, "好感度已满");
}

TEST_F(FavourTest, AGuestMovesOnlyIntoAnEmptyRoomAndCanLeaveIt) {
  ASSERT_TRUE(MoveIntoHome(*data, *guest, 201));
  EXPECT_EQ(data->hallFurnitureModel->hoom_guest_info.at(201), guest);
  EXPECT_GT(data->hallFurnitureModel->hoom_guest_time.at(201), 0);
  auto other = data->GuestsInfo.at(1001002);
  EXPECT_FALSE(MoveIntoHome(*data, *other, 201));
  EXPECT_FALSE(MoveIntoHome(*data, *other, 204));
  // The restart shows that the move was saved; the resident is then compared by ID, not by the
  // pointer held from before.
  RestartGame();
  ASSERT_NE(data->hallFurnitureModel->hoom_guest_info.at(201), nullptr);
  EXPECT_EQ(data->hallFurnitureModel->hoom_guest_info.at(201)->ID, GuestMgr::kFirstStoryGuest);
  ASSERT_TRUE(LeaveHome(*data, 201));
  EXPECT_EQ(data->hallFurnitureModel->hoom_guest_time.at(201), 0);
  // The room is already empty, so leaving it again reports false.
  EXPECT_FALSE(LeaveHome(*data, 201));
}

}  // namespace
}  // namespace ss
