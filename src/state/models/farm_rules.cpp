/*
 * Derives crop growth and the fruit tree's offer from timestamps passed in, and builds seed and
 * map ids from text. Nothing here reads a clock or keeps state.
 */
#include "state/models/farm_rules.h"

#include <fmt/format.h>

#include <cmath>

namespace ss {

CropGrowth GrowthAt(int level, DateTime planted, DateTime now) {
  CropGrowth growth;
  const double total = level * kCropMinutesPerLevel;
  const double elapsed = (now - planted).TotalMinutes();
  // A total of zero counts as fully grown and avoids the division.
  growth.fraction = total > 0 ? elapsed / total : 1;
  if (elapsed >= total) {
    growth.stage = 3;
    growth.ripe = true;
    return growth;
  }
  growth.stage = growth.fraction <= kCropFirstStageShare ? 1 : 2;
  const double left = total - elapsed;
  const int minutes = static_cast<int>(std::floor(left));
  // With 19.5 minutes left, 1170 seconds modulo 60 is 30, shown as "19:30".
  const int seconds = static_cast<int>(std::floor(std::fmod(left * 60, 60)));
  growth.time_left = fmt::format("{:02}:{:02}", minutes, seconds);
  return growth;
}

int TreeOffer(double hours_since) {
  if (hours_since >= 6) return kTreeFullCrop;
  if (hours_since >= 3) return kTreeSmallCrop;
  return 0;
}

DateTime TreeClockAfter(DateTime clock, int taken, DateTime now) {
  if (taken >= kTreeFullCrop) return now;
  // Taking 6 seeds at hour 5 leaves 2 hours on the clock, so the next 6 are one hour away.
  if (taken > 0) return clock.AddHours(3);
  return clock;
}

std::vector<std::string> SeedsOfFruit(const std::string& fruit_id) {
  if (fruit_id.size() < 5) return {};
  const char last = fruit_id.back();
  if (last < '0' || last > '9') return {};
  const int d = last - '0';
  const std::string head = fruit_id.substr(0, 4);
  // "1001003" gives "1001009", "1001008" and "1001007".
  return {fmt::format("{}{:03}", head, 3 * d), fmt::format("{}{:03}", head, 3 * d - 1),
          fmt::format("{}{:03}", head, 3 * d - 2)};
}

std::string MainMapOf(const std::string& map_id) { return map_id.substr(0, 3) + "1"; }

}  // namespace ss
