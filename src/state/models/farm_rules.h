// The farm's clock and the special fruit tree, as plain functions of the time.
#pragma once

#include <string>
#include <vector>

#include "platform/core/date_time.h"

namespace ss {

// How a planted crop stands: a seed of level L grows in L x 15 minutes.
struct CropGrowth {
  int stage = 1;          // 1 sprouting, 2 growing, 3 ripe
  double fraction = 0;    // elapsed share of the growth time (above 1 once ripe)
  bool ripe = false;      // harvest possible, progress hidden
  std::string time_left;  // "MM:SS" while growing, empty once ripe
};
inline constexpr double kCropMinutesPerLevel = 15;
// Up to this share of the growth time a crop shows its first stage.
inline constexpr double kCropFirstStageShare = 0.4;
CropGrowth GrowthAt(int level, DateTime planted, DateTime now);

// Fruit a harvest gives for a seed of `level`.
inline int HarvestCount(int level) { return level * 10; }

// Seeds the special fruit tree offers `hours_since` its clock: none before 3 hours, 6 from 3, 12 from 6.
inline constexpr int kTreeSmallCrop = 6;
inline constexpr int kTreeFullCrop = 12;
int TreeOffer(double hours_since);
// The tree's clock after taking `taken` seeds: 6 moves it 3 hours on, 12 starts it again now.
DateTime TreeClockAfter(DateTime clock, int taken, DateTime now);

// The three seeds of a recipe material (a fruit id text "MMMM00d"): MMMM followed by 3d, 3d-1 and 3d-2 as
// three digits. None for a text too short or not ending in a digit.
std::vector<std::string> SeedsOfFruit(const std::string& fruit_id);

// The main map of the current planet: the first three characters of a map id followed by "1".
std::string MainMapOf(const std::string& map_id);

}  // namespace ss
