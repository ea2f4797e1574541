#include <gtest/gtest.h>

#include <limits>

#include "guests/support/hall_fixture.h"
#include "state/models/hall_furniture_model.h"
#include "state/records/guests_data.h"

namespace ss {
namespace {

constexpr int kRoom = 201;

class HomeFavourTest : public test::HallFixture {
 protected:
  int64_t Now() const {
    return static_cast<int64_t>((WallClock::GetNow() - DateTime::FromParts(1970, 1, 1)).TotalSeconds());
  }
  std::shared_ptr<GuestsData> MoveIn(int favor, int cur_favor) {
    auto guest = data->GuestsInfo.at(GuestMgr::kFirstStoryGuest);
    guest->level_data->favor = favor;
    guest->level_data->cur_favor = cur_favor;
    data->hallFurnitureModel->hoom_guest_info[kRoom] = guest;
    data->hallFurnitureModel->hoom_guest_time[kRoom] = Now();
    return guest;
  }
};

TEST_F(HomeFavourTest, AResidentGainsOneFavourForEachFullHalfHourSinceTheLastCheck) {
  auto guest = MoveIn(100, 95);
  Advance(TimeSpan::FromSeconds(1799));
  mgr->CheckHoomGuest(kRoom);
  EXPECT_EQ(guest->level_data->cur_favor, 95);
  Advance(TimeSpan::FromSeconds(3600 - 1799));
  mgr->CheckHoomGuest(kRoom);
  EXPECT_EQ(guest->level_data->cur_favor, 97);
  EXPECT_EQ(data->hallFurnitureModel->hoom_guest_time[kRoom], Now());
  EXPECT_TRUE(store->KeyExists("GuestHoomSaveFile", "hoom_guest_time"));
}

TEST_F(HomeFavourTest, AResidentAtFullFavourLeavesALetterAndTheRoomEmpties) {
  auto guest = MoveIn(100, 100);
  Advance(TimeSpan::FromSeconds(1800));
  mgr->CheckHoomGuest(kRoom);
  EXPECT_EQ(data->hallFurnitureModel->hoom_mail_info[kRoom], guest);
  EXPECT_EQ(data->hallFurnitureModel->hoom_guest_info[kRoom], nullptr);
  EXPECT_EQ(data->hallFurnitureModel->hoom_guest_time[kRoom], -1);
}

TEST_F(HomeFavourTest, TheClockChecksEveryRoomEveryHalfMinute) {
  auto guest = MoveIn(100, 50);
  Advance(TimeSpan::FromHours(2));
  RunSeconds(2.5, 0.1);
  EXPECT_EQ(guest->level_data->cur_favor, 54);
}

// A room's stamp from a damaged save may be any number: one long past gives the favour its count holds at
// most, and one far ahead, read back at game entry, counts from now. Before, a stamp near the lowest made the
// time since overflow (no favour ever), and one far ahead held the resident's favour until then.
TEST_F(HomeFavourTest, AStampOfAnyNumberGivesFavourWithinItsCount) {
  auto guest = MoveIn(100, 95);
  data->hallFurnitureModel->hoom_guest_time[kRoom] = std::numeric_limits<int64_t>::min();
  mgr->CheckHoomGuest(kRoom);
  EXPECT_EQ(guest->level_data->cur_favor, std::numeric_limits<int>::max());
  EXPECT_EQ(data->hallFurnitureModel->hoom_guest_time[kRoom], Now());

  MoveIn(100, 95);
  data->hallFurnitureModel->hoom_guest_time[kRoom] = std::numeric_limits<int64_t>::max();
  data->SaveHoomGuestData();
  data->InitHoomGuest();
  EXPECT_EQ(data->hallFurnitureModel->hoom_guest_time[kRoom], Now());
  Advance(TimeSpan::FromSeconds(1800));
  mgr->CheckHoomGuest(kRoom);
  EXPECT_EQ(guest->level_data->cur_favor, 96);
}

// Read back from their two saves, the resident and the guest are two copies; at game entry the room takes
// the guest's own record again, so that the clock's favour is the guest's favour.
TEST_F(HomeFavourTest, RecordsReadBackFromTheirSavesAreSharedAgain) {
  auto guest = data->GuestsInfo.at(GuestMgr::kFirstStoryGuest);
  auto copy = std::make_shared<GuestsData>(*guest);
  copy->level_data = std::make_shared<GuestLevelData>(*guest->level_data);
  data->hallFurnitureModel->hoom_guest_info[kRoom] = copy;
  data->hallFurnitureModel->hoom_guest_time[kRoom] = Now() - 1800;
  auto level = data->GuestsLevelInfo.at(guest->level_data->Id);
  guest->level_data = std::make_shared<GuestLevelData>(*level);
  GuestMgr::ShareRecords(*data);
  EXPECT_EQ(data->hallFurnitureModel->hoom_guest_info[kRoom], guest);
  EXPECT_EQ(guest->level_data, level);
  int before = guest->level_data->cur_favor;
  mgr->CheckHoomGuest(kRoom);
  EXPECT_EQ(guest->level_data->cur_favor, before + 1);
  EXPECT_EQ(data->GuestsLevelInfo.at(level->Id)->cur_favor, before + 1);
}

}  // namespace
}  // namespace ss
