// Moments the game's clocks save (the stamina stamp, the special tree's clock, the pancake stall's clock) lie
// at most a few hours past the clock that set them. One further ahead than a clock set back explains (summer
// time, a time zone, a slip of the player's hand) is damage of its own kind: a clock that once ran years
// ahead, or a file edited by hand. Its wait starts again from now instead of lasting until that moment.
#pragma once

#include "platform/core/date_time.h"

namespace ss {

inline constexpr TimeSpan kFurthestAhead = TimeSpan::FromMicros(2 * TimeSpan::kDay);

inline bool FarAhead(DateTime moment, DateTime now) { return moment - now > kFurthestAhead; }

}  // namespace ss
