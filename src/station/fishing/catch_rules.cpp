/*
 * Holds the odds and scores of the fishing game as functions that keep no state; chance enters
 * only through the draws. The bite size sets which score table applies, TapScore rates a single
 * tap, and CatchCount turns the size and the total score into a number of fish. DrawFish
 * separately picks the kind of fish from the config table, by map and size.
 */
#include "station/fishing/catch_rules.h"

#include "framework/tables/game_config_db.h"
#include "state/data_mgr.h"
#include "state/models/draw.h"
#include "state/records/fishes_data.h"
#include "station/map/main_map.h"

namespace ss {

int BiteSizeFor(int roll) {
  if (roll <= 4) return kSmallFish;
  if (roll <= 8) return kMediumFish;
  return kLargeFish;
}

int RollBiteSize() { return BiteSizeFor(DrawBetween(1, 10)); }

int TapScore(float float_y, float bar_y) {
  // Compares the float's mark, not its middle. With the bar at 0, a float_y of 70 gives 51.7,
  // within 54 and perfect; 80 gives 61.7, which is only good.
  float a = float_y - kFloatMarkOffset;
  if (a >= bar_y - kPerfectReach && a <= bar_y + kPerfectReach) return kPerfectScore;
  if ((a > bar_y + kPerfectReach && a <= bar_y + kGoodReach) ||
      (a >= bar_y - kGoodReach && a < bar_y - kPerfectReach))
    return kGoodScore;
  return kMissScore;
}

glm::vec2 BarPosition(int panel, int x) {
  float u = (static_cast<float>(x) + 230) / 460;
  // Panel 2 runs the other way: x = -230 puts the bar at 492 on panels 1 and 3 but at -492 on
  // panel 2.
  float share = panel == 2 ? 1 - u : u;
  return {static_cast<float>(x), 492 - 984 * share};
}

namespace {
int R10() { return DrawBetween(1, 10); }
int R20() { return DrawBetween(1, 20); }
}  // namespace

int CatchCount(int size, int score) {
  switch (size) {
    case kSmallFish:
      if (score == -10) return 0;
      if (score == 10) return 1;
      if (score == 20) return R10() >= 9 ? 2 : 1;
      return 0;
    case kMediumFish:
      switch (score) {
        case -20:
          return 0;
        case 0:
          return R10() > 3 ? 1 : 0;
        case 10:
          return R10() > 1 ? 1 : 0;
        case 20:
          return 1;
        case 30:
          return R10() == 10 ? 2 : 1;
        case 40:
          return R10() >= 9 ? 2 : 1;
        default:
          return 0;
      }
    // Totals from -10 to 20 give one fish with a chance of 70, 75, 80 and 85 percent, and 30 makes
    // it certain. From 40 to 60 the chance of a second is 10, 15 and 20 percent; the draws from 20
    // serve the odd steps of 5 percent.
    case kLargeFish:
      switch (score) {
        case -30:
          return 0;
        case -10:
          return R10() > 3 ? 1 : 0;
        case 0:
          return R20() > 5 ? 1 : 0;
        case 10:
          return R10() > 2 ? 1 : 0;
        case 20:
          return R20() > 3 ? 1 : 0;
        case 30:
          return 1;
        case 40:
          return R10() == 10 ? 2 : 1;
        case 50:
          return R20() >= 18 ? 2 : 1;
        case 60:
          return R10() >= 9 ? 2 : 1;
        default:
          return 0;
      }
    default:
      return 0;
  }
}

std::optional<int> DrawFish(const DataMgr& data, int size) {
  std::string map_id = CurrentMainMap(data);
  auto won = PickWhere(GameConfigDB::GetConfigDatas<FishesData>(),
                       [&](const auto& row) { return row->map_id == map_id && row->fish_type == size; });
  if (!won) return std::nullopt;
  return (*won)->Id;
}

}  // namespace ss
