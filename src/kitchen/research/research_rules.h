// Copy-map recipe research without a screen: a recipe researches for 24 hours, one at a time across every
// copy map, and is then claimed for 2 experience of its map.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/date_time.h"

namespace ss {

class DataMgr;
struct MapData;
struct RecipesData;

namespace research {

inline constexpr double kResearchSeconds = 86400;
inline constexpr float kClaimExperience = 2;

enum class State { kOwned, kIdle, kResearching, kReady };
State StateOf(const RecipesData& recipe, DateTime now);
// Seconds of research left, 0 when ready; the start is read from the recipe.
double SecondsLeft(const RecipesData& recipe, DateTime now);
// "剩余时间\n" and HH:MM:SS of what is left.
std::string TimeLeftText(double seconds_left);

// Starts a recipe's research now, dropping the progress of any other, and saves.
void Start(DataMgr& data, int recipe_id);
// Claims a ready research: the recipe is owned and its map gains 2 experience. False, changing nothing, for
// a recipe that is not ready.
bool Claim(DataMgr& data, int recipe_id);

// Whether a locked copy map's rule ("2001:30") is met now.
bool CanUnlock(const DataMgr& data, const MapData& map);
// Owned and claimed recipes of a copy map, as its tab counts them.
int Claimed(const DataMgr& data, std::string_view map_id);

}  // namespace research
}  // namespace ss
