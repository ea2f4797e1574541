// The pancake stall's rules without a screen: the game's own stamina (five points, the first back an hour
// after the clock, each later one three hours on), the grade of a score and how far it moves the research
// start back.
#pragma once

#include <optional>
#include <string>

#include "platform/core/date_time.h"

namespace ss {

class DataMgr;

namespace pancake {

inline constexpr int kFullStamina = 5;
inline constexpr double kGameSeconds = 60;
inline constexpr int kPointsPerPancake = 20;
inline constexpr int kSaveFromScore = 80;  // scores from this on save the recipes

struct Stamina {
  int points = kFullStamina;
  std::optional<DateTime> clock;  // when the next point's hour began counting; none while full
  bool operator==(const Stamina&) const = default;
};
// The saved stamina, as far as it can be trusted: points held to 0..5, and a clock that cannot be read
// while points are missing counted from `now`, so that a damaged save never stops the points for good.
Stamina ReadStamina(const DataMgr& data, DateTime now);
void WriteStamina(DataMgr& data, const Stamina& stamina);

// Showing the board: whole three-hour steps since the clock, when more than three hours have passed.
Stamina CatchUp(Stamina stamina, DateTime now);
// The once-a-second tick: a point once the clock is an hour old, the clock three hours on.
Stamina Tick(Stamina stamina, DateTime now);
// Spending a point at a game's start; the clock starts when it was empty. None with no point left.
std::optional<Stamina> Spend(Stamina stamina, DateTime now);
// Seconds until the next point, for the stamina popup.
double SecondsToNextPoint(const Stamina& stamina, DateTime now);

// The grade of a score, 0 to 3, and the minutes it moves the research start back.
int Grade(int score);
int MinutesEarlier(int grade);
// Applies a game's score to the recipe in research and saves when the score is 80 or more; the grade.
int ApplyScore(DataMgr& data, int score, int recipe_id);

}  // namespace pancake
}  // namespace ss
