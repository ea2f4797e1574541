#include <gtest/gtest.h>

#include <algorithm>

#include "guests/coins/gold.h"
#include "guests/support/hall_fixture.h"
#include "state/models/guest_model.h"
#include "state/models/guide_for_beginner_model.h"
#include "state/models/map_data_model.h"

namespace ss {
namespace {

class ServiceHourTest : public test::HallFixture {
 protected:
  // Whatever is held, a guest in the scene holds it: a chair its bound guest, a bar key a story guest of
  // that level, a cake wish a guest wishing.
  void ExpectHeldOnlyByGuestsHere(const std::vector<test::TestSeat*>& chairs, int minute) {
    SCOPED_TRACE(minute);
    std::vector<Guest*> here;
    for (const auto& figure : Constant::Guests) {
      if (Guest* g = figure ? figure->Get<Guest>() : nullptr) here.push_back(g);
    }
    auto is_here = [&](const Component* c) {
      return std::find(here.begin(), here.end(), dynamic_cast<const Guest*>(c)) != here.end();
    };
    for (auto* chair : chairs) {
      if (Component* holder = chair->guestNode.TryGet()) {
        EXPECT_TRUE(is_here(holder)) << SeatNode(*chair).name();
      }
    }
    for (const auto& [level_id, one] : data->GuestBarKey) {
      EXPECT_TRUE(std::any_of(here.begin(), here.end(), [&](Guest* g) {
        return g->IsStory() && g->mdata->level_data && g->mdata->level_data->Id == level_id;
      })) << level_id;
    }
    if (mgr->is_make_cake) {
      EXPECT_TRUE(
          std::any_of(here.begin(), here.end(), [](Guest* g) { return g->state == GGuestState::cake; }));
    }
  }
};

// An hour of service with the hall hidden now and then (the builder, another stage) and chairs taken out
// while guests sit on them: guests keep coming and going, and when the map goes nothing is left held.
TEST_F(ServiceHourTest, AnHourOfGuestsLeavesNoSeatSlotOrWishHeld) {
  data->guideModel->guide_data.special_guest_guide = true;
  data->mapDataModel->guest_gen_interval = 8;
  StockKitchen(100000, "coin:12");
  std::vector<test::TestSeat*> chairs;
  for (int i = 0; i < 6; ++i) chairs.push_back(&AddSeat({-3.0f + static_cast<float>(i), 5}, 10 + 2 * i));
  AddSeat({-3, 1}, 20, kBarSeatType);
  mgr->GenGuestOnStreet();
  int served = 0;
  for (int minute = 1; minute <= 60; ++minute) {
    RunSeconds(60, 0.1);
    if (minute % 10 == 0) {
      mgr->ShowGuests(false);
      // A chair taken out with its guest on it sends the guest away (what the hall does on removal).
      for (auto* chair : chairs) {
        if (auto* guest = dynamic_cast<Guest*>(chair->guestNode.TryGet())) {
          guest->RemoveGuest();
          break;
        }
      }
      RunSeconds(20, 0.1);
      mgr->ShowGuests(true);
    }
    served = static_cast<int>(Constant::CoinRoot->GetAllInChildren<Gold>().size());
    ExpectHeldOnlyByGuestsHere(chairs, minute);
  }
  EXPECT_GT(served, 20);
  mgr->Pause();
  Run(1);
  for (auto* chair : chairs) EXPECT_FALSE(chair->guestNode);
  for (const auto& [slot, holder] : data->guestModel->bar_guest_list) EXPECT_FALSE(holder) << slot;
  EXPECT_TRUE(data->GuestBarKey.empty());
  EXPECT_TRUE(data->GuestsOnMapInfo.empty());
  EXPECT_FALSE(mgr->is_make_cake);
  EXPECT_TRUE(Constant::Guests.empty());
}

}  // namespace
}  // namespace ss
