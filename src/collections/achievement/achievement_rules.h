// What the achievement screen shows of a tier and what claiming it pays, without the screen.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "state/models/achieve_model.h"

namespace ss {

class DataMgr;

namespace achievement {

inline constexpr std::string_view kPlanLocked = "需解锁地图《山海居》";
inline constexpr int kPlanMap = 2001;

// The reward label: the amount for currencies, "1" for a granted cloth, furniture piece or egg (their
// amount field holds the item's id).
std::string RewardLabel(const AchieveData& tier);
std::string_view RewardIcon(AchieveReward kind);
// The description with the target in its "%s", emphasised.
std::string Description(const AchieveData& tier, int target);
// Pays the tier's reward and saves it with its owner.
void GrantReward(DataMgr& data, const AchieveData& tier);
// Claims a tier that has reached its target: counts the repeat, pays, records the claim. Returns the tier
// the row shows next (the same tier when it repeats; none when the line is done). Below target: nothing
// changes and `claimed` is false.
struct Claim {
  bool claimed = false;
  AchieveModel::Tier next;
};
Claim ClaimTier(DataMgr& data, const AchieveData& tier);
// How many of a tab's lines (each given by a tier of it) can be claimed now: the tab flashes while any can.
// Counted from the lines themselves, not from the rows filled, which a scroll fills again and again.
int ClaimableLines(const AchieveModel& model, const std::vector<AchieveModel::Tier>& lines);
// The plan tab opens once the second planet's map is unlocked.
bool PlanTabOpen(const DataMgr& data);

}  // namespace achievement
}  // namespace ss
