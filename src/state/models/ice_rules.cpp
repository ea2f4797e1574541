/*
 * Holds the time rules of the ice-cream stall as plain functions of the moments and stock passed
 * in, with no clock or save access.
 */
#include "state/models/ice_rules.h"

#include <algorithm>
#include <cmath>

namespace ss {

IceBatchState BatchStateAt(DateTime batch_start, DateTime now) {
  const double hours = (now - batch_start).TotalHours();
  // Both limits belong to the later state. A start that lies after `now` gives negative hours and
  // counts as kMaking.
  if (hours >= kIceBatchHours) return IceBatchState::kNone;
  return hours >= kIceShownHours ? IceBatchState::kRunning : IceBatchState::kMaking;
}

std::optional<OfflineEarnings> EarningsWhileAway(DateTime batch_start, DateTime left_at, DateTime now,
                                                 const std::vector<StockedDish>& stock) {
  if (std::abs((left_at - batch_start).TotalHours()) > kIceEarningHours) return std::nullopt;
  if (stock.empty() || stock.front().count < 1) return std::nullopt;
  const DateTime batch_end = batch_start.AddHours(kIceEarningHours);
  // Earning stops at the end of the batch, however long the player stays away.
  const DateTime until = batch_end < now ? batch_end : now;
  const double hours = std::min(std::abs((until - left_at).TotalHours()), kIceMaxAwayHours);
  int dishes = 0;
  int dearest = 0;
  for (const auto& dish : stock) {
    dishes += dish.count;
    dearest = std::max(dearest, dish.price);
  }
  OfflineEarnings earned;
  const int cap = static_cast<int>(kIceMaxAwayHours) * dearest;
  // One dish sells per hour at the dearest price: 3 dishes at up to 20 over 5 hours give 60 coins.
  if (hours > dishes) {
    earned.coins = std::min(dishes * dearest, cap);
    earned.dishes = dishes;
  } else {
    // Part hours earn coins but sell no dish: 2.5 hours at 40 give 100 coins and 2 dishes.
    const float product = static_cast<float>(hours) * static_cast<float>(dearest);
    earned.coins = std::min(static_cast<int>(std::floor(product)), cap);
    earned.dishes = static_cast<int>(std::floor(hours));
  }
  return earned;
}

}  // namespace ss
