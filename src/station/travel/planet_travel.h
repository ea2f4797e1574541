// Planet travel without its screens: which planets are listed and open, the experience milestones and their
// tickets, and the journey itself (what ends on the old planet, what the new one gives on a first visit).
#pragma once

#include <string>
#include <vector>

namespace ss {

class DataMgr;
struct MapData;

inline constexpr int kTravelPrice = 2000;
inline constexpr int kMilestones = 4;
inline constexpr float kMilestoneStep = 25;  // milestone k (0..3) at 25 x (k + 1) experience
inline constexpr std::string_view kUnlistedMap = "3001";
inline constexpr std::string_view kSecondPlanet = "2001";
inline constexpr std::string_view kSecondPlanetCopy = "2002";
// The second planet's first-visit gifts: one of each favour item and seed.
inline constexpr int kSecondPlanetFavFirst = 2001001, kSecondPlanetFavLast = 2001005;
inline constexpr int kSecondPlanetSeedFirst = 2001007, kSecondPlanetSeedLast = 2001012;

// The main maps the travel screen lists, in the map table's order (never "3001").
std::vector<std::string> ListedPlanets(const DataMgr& data);
// Locked until its first visit and its requirement ("map:experience" of `unlock_method`) is not met.
bool PlanetLocked(const DataMgr& data, const MapData& map);

enum class Milestone { kBelow, kClaimable, kClaimed };
Milestone MilestoneOf(const MapData& map, int k);
// Claims milestone k for `tickets` raffle tickets; false (nothing changed) below it or when claimed. Saved.
bool ClaimMilestone(DataMgr& data, int map_id, int k, int tickets);

enum class TravelResult { kTravelled, kShortOfGold, kElvesAway };
// The journey to `target`, every model saved as it changes: 2000 gold, the dish stock emptied, every elf
// idle (workers lose 1 stamina per 5 minutes worked), no egg hatching, the expedition records gone, the new
// current map with its first recipe, the first visit's shops and gifts, the home guests gone. The restaurant
// itself is rebuilt by the caller.
TravelResult TravelTo(DataMgr& data, const std::string& target);

}  // namespace ss
