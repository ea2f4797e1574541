#include "state/models/guest_model.h"

#include <gtest/gtest.h>

#include <limits>
#include <utility>

#include "platform/save/save_value.h"
#include "state/models/hall_furniture_model.h"
#include "state/support/state_fixture.h"

namespace ss {
namespace {

constexpr int kGuest = 1001001;

class GuestModelTest : public test::StateFixture {
 protected:
  GuestModel& Guests() { return *data->guestModel; }
};

TEST_F(GuestModelTest, ANewGameLinksEachGuestToItsFirstLevel) {
  DataMgr& d = Enter();
  const auto& guest = d.GuestsInfo.at(kGuest);
  EXPECT_EQ(guest->level_data, d.GuestsLevelInfo.at(kGuest * 100 + 1));
  EXPECT_EQ(guest->level_data->level, 1);
  EXPECT_EQ(guest->level_data->cur_favor, 0);
  EXPECT_EQ(guest->like_present, "0|0");
  EXPECT_EQ(guest->isFirst, 1);
  EXPECT_EQ(d.GuestsLevelInfo.at(kGuest * 100 + 3)->cur_favor, 200);
  // An ordinary street guest's record has no row: its id is -1 and every other field is empty.
  const GuestsData street;
  EXPECT_EQ(street.ID, -1);
  EXPECT_EQ(street.level_data, nullptr);
  EXPECT_EQ(street.like_present, "");
  EXPECT_EQ(street.unlike_present, "");
  EXPECT_EQ(street.isFirst, 0);
  ASSERT_EQ(Guests().bar_pos_list.size(), 3u);
  EXPECT_FLOAT_EQ(Guests().bar_pos_list[0]->WorldPosition().y, -1.22f);
  EXPECT_EQ(Guests().bar_guest_list.size(), 3u);
}

TEST_F(GuestModelTest, TalkLinesKeepAnEmptyLine) {
  GuestLevelDataEntity row;
  row.level = 2;
  row.talk_str = "1:a||0:b";
  GuestLevelData level(row);
  EXPECT_EQ(level.talk_strs, (std::vector<std::string>{"1:a", "", "0:b"}));
  EXPECT_EQ(level.cur_favor, 100);
}

TEST_F(GuestModelTest, AfterAReloadAGuestsFavourLivesInItsOwnLevel) {
  Enter();
  data->SaveGuestData();
  Restart();
  auto& guest = *data->GuestsInfo.at(kGuest);
  guest.level_data->cur_favor += 30;
  EXPECT_EQ(data->GuestsLevelInfo.at(kGuest * 100 + 1)->cur_favor, 0);
}

TEST_F(GuestModelTest, TheDicePlayerNeedsClothesAndFurnitureToStake) {
  EXPECT_EQ(GuestModel::VisitorCandidates(19, 60), (std::vector<int>{1, 3}));
  EXPECT_EQ(GuestModel::VisitorCandidates(20, 49), (std::vector<int>{1, 3}));
  EXPECT_EQ(GuestModel::VisitorCandidates(20, 50), (std::vector<int>{1, 2, 3}));
  Enter();
  for (int i = 0; i < 50; ++i) {
    Guests().GetSpecialGuest();
    EXPECT_NE(Guests().special_guest_index, GuestModel::kDicePlayer);
    EXPECT_EQ(Guests().touzi_num, 5);
  }
}

TEST_F(GuestModelTest, AVisitorIsSavedWhilePresentAndForgottenWhenGone) {
  Enter();
  Guests().special_guest_come_time = clock->Now();
  Guests().special_guest_index = GuestModel::kMermaid;
  Guests().is_mry_add = true;
  Guests().SaveSpecialGuestData();
  Restart();
  EXPECT_EQ(Guests().special_guest_index, GuestModel::kMermaid);
  EXPECT_EQ(Guests().special_guest_come_time, clock->Now());
  EXPECT_TRUE(Guests().is_mry_add);
  Guests().special_guest_index = GuestModel::kNoVisitor;
  Guests().SaveSpecialGuestData();
  EXPECT_FALSE(store->KeyExists("GuestSaveFile", "time"));
  EXPECT_FALSE(store->KeyExists("GuestSaveFile", "mry_time"));
  Restart();
  EXPECT_EQ(Guests().special_guest_index, GuestModel::kNoVisitor);
}

TEST_F(GuestModelTest, AResidentIsTheStreetsOwnRecordAfterARestart) {
  Enter();
  auto& hall = *data->hallFurnitureModel;
  EXPECT_EQ(hall.hoom_guest_time.at(201), -1);
  EXPECT_EQ(hall.hoom_guest_info.at(202), nullptr);
  data->GuestsInfo.at(kGuest)->level_data->cur_favor = 40;
  hall.hoom_guest_info[202] = data->GuestsInfo.at(kGuest);
  hall.hoom_guest_time[202] = 1000;
  data->SaveGuestData();
  data->SaveHoomGuestData();
  Restart();
  auto& again = *data->hallFurnitureModel;
  ASSERT_TRUE(again.hoom_guest_info.at(202));
  EXPECT_EQ(again.hoom_guest_info.at(202), data->GuestsInfo.at(kGuest));
  again.hoom_guest_info.at(202)->level_data->cur_favor += 10;
  EXPECT_EQ(data->GuestsInfo.at(kGuest)->level_data->cur_favor, 50);
  EXPECT_EQ(again.hoom_mail_info.at(201), nullptr);
}

// A resident whom the guest tables no longer hold has no record to share with the street: the room is
// empty again at entry, rather than housing a guest that nothing else knows.
TEST_F(GuestModelTest, AResidentTheTablesNoLongerHoldLeavesTheRoomEmpty) {
  Enter();
  auto& hall = *data->hallFurnitureModel;
  auto stranger = std::make_shared<GuestsData>(*data->GuestsInfo.at(kGuest));
  stranger->ID = 999;
  hall.hoom_guest_info[203] = stranger;
  hall.hoom_guest_time[203] = 77;
  data->SaveHoomGuestData();
  Restart();
  auto& again = *data->hallFurnitureModel;
  EXPECT_EQ(again.hoom_guest_info.at(203), nullptr);
  EXPECT_EQ(again.hoom_guest_time.at(203), HallFurnitureModel::kEmptySlotTime);
}

TEST_F(GuestModelTest, AHomeFileMissingADictionaryStillHasEverySlot) {
  store->Save("GuestHoomSaveFile", "hoom_guest_time", Dict<int, int64_t>{{201, 5}});
  Enter();
  auto& hall = *data->hallFurnitureModel;
  EXPECT_EQ(hall.hoom_guest_time.at(201), 5);
  EXPECT_EQ(hall.hoom_guest_time.at(203), -1);
  EXPECT_EQ(hall.hoom_guest_info.size(), 3u);
  EXPECT_EQ(hall.hoom_mail_info.size(), 3u);
}

// A room's stamp at home, read at entry, is a moment in whole seconds like any saved moment: one more than
// two days ahead of the clock (a clock that once ran years ahead, the last number 64 bits hold) counts from
// now, in the model and on disk, so that the resident's favour comes again in half an hour; behind the clock,
// within two days ahead (a clock set back by hand), at the least number or the mark of an empty room, it
// stands.
TEST_F(GuestModelTest, ARoomsStampFarAheadCountsFromNowAndAnyOtherStands) {
  const int64_t now = HallFurnitureModel::HomeSeconds(clock->Now());
  constexpr int64_t kTwoDays = 2 * 24 * 3600;
  const std::pair<int64_t, int64_t> cases[] = {
      {now - 1800, now - 1800},
      {now + kTwoDays, now + kTwoDays},
      {now + kTwoDays + 1, now},
      {now + 80LL * 365 * 24 * 3600, now},
      {std::numeric_limits<int64_t>::max(), now},
      {std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::min()},
      {HallFurnitureModel::kEmptySlotTime, HallFurnitureModel::kEmptySlotTime},
  };
  for (const auto& [saved, read] : cases) {
    store->Save("GuestHoomSaveFile", "hoom_guest_time", Dict<int, int64_t>{{201, saved}, {202, now - 60}});
    Restart();
    EXPECT_EQ(data->hallFurnitureModel->hoom_guest_time.at(201), read) << saved;
    EXPECT_EQ(data->hallFurnitureModel->hoom_guest_time.at(202), now - 60) << saved;
    ASSERT_TRUE(store->Flush());
    const SaveValue on_disk = SaveValueFromJson(*ReadSaveText(folder / "GuestHoomSaveFile.save"));
    EXPECT_EQ(on_disk.Member("hoom_guest_time")->Member("201")->AsInt(), read) << saved;
  }
}

}  // namespace
}  // namespace ss
