/*
 * Applies rewards to the counters and items in DataMgr. A reward text is split into kind and
 * amount, and each known kind saves what it changed; the plain gold path makes no save call
 * itself.
 */
#include "state/reward_mgr.h"

#include "framework/events/event_mgr.h"
#include "platform/core/clock.h"
#include "state/data_mgr.h"
#include "state/ui_hooks.h"
#include "state/util/texts.h"

namespace ss {

// Map id "101003" with digit 4 gives "101" + "100" + "4", so 1011004. Text that is no number gives
// 0.
int RewardMgr::PresentItemId(std::string_view map_id, int digit) {
  return ParseIntOr(std::string(map_id.substr(0, 3)) + "100" + std::to_string(digit), 0);
}

void RewardMgr::UpdateRewardbyStr(std::string_view reward) {
  DataMgr& data = DataMgr::Instance();
  auto parts = SplitKeepEmpty(reward, ':');
  const std::string& kind = parts[0];
  // "coin" without an amount counts as 0, and parts after the second are ignored.
  auto amount = [&] { return parts.size() > 1 ? ParseIntOr(parts[1], 0) : 0; };
  if (kind == "coin") {
    data.AddGold(amount());
    EventMgr::Instance().Emit(std::string(DataMgr::kEventUpdateGold));
    data.SaveMoney();
    StateUiHooks::Get().RefreshMoneyAndExperience();
  } else if (kind == "pieces") {
    data.pieces += amount();
    data.SaveMoney();
  } else if (kind == "raffle") {
    data.raffle_ticket += amount();
    data.SaveMoney();
  } else if (kind == "present") {
    for (int i = 0; i < kPresentDraws; ++i) {
      // Each draw is independent, so an item can come up more than once.
      data.AddFavInfoMessage(PresentItemId(data.curMapId, Random::Range(1, kPresentKinds + 1)), 1);
    }
    data.SaveFavItemsData();
  } else if (kind == "es_coin") {
    data.planet_coin += amount();
    data.SaveMoney();
    StateUiHooks::Get().RefreshMoneyAndExperience();
  }
}

void RewardMgr::UpdateCoinbyNum(int n) {
  if (n <= 0) return;
  DataMgr::Instance().AddGold(n);
  EventMgr::Instance().Emit(std::string(DataMgr::kEventUpdateGold));
}

}  // namespace ss
