// The ice-cream stall's clock and its offline earnings, as plain functions.
#pragma once

#include <optional>
#include <vector>

#include "platform/core/date_time.h"

namespace ss {

// A batch runs 24 hours; for its first 18 the screen still shows what it was made of.
inline constexpr double kIceBatchHours = 24;
inline constexpr double kIceShownHours = 18;
enum class IceBatchState { kNone, kMaking, kRunning };
// kMaking: running with its selection shown; kRunning: running, the screen offers a new batch.
IceBatchState BatchStateAt(DateTime batch_start, DateTime now);

// What the stall earned while the player was away.
struct OfflineEarnings {
  int coins = 0;
  int dishes = 0;
};
// One batch earns within its first 12 hours, and for at most 3 of the hours away.
inline constexpr double kIceEarningHours = 12;
inline constexpr double kIceMaxAwayHours = 3;
// A dish in stock: its count and the number of its price text.
struct StockedDish {
  int count = 0;
  int price = 0;
};
// Per hour away one dish at the price of the dearest dish in stock, limited by the dishes. None when the
// player left more than 12 hours from the batch's start, or the stock is empty or its first dish ran out.
std::optional<OfflineEarnings> EarningsWhileAway(DateTime batch_start, DateTime left_at, DateTime now,
                                                 const std::vector<StockedDish>& stock);

}  // namespace ss
