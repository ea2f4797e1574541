/*
 * Decides from an elf's record whether it may queue and how full its bar is, changing nothing.
 */
#include "elves/rest_house/rest_house_rules.h"

#include <algorithm>

#include "state/models/elf_rules.h"
#include "state/records/elf_data.h"

namespace ss::rest_house {

// The first reason that applies is returned; stamina does not hold back an elf of level 0.
std::optional<std::string_view> QueueRefusal(const ElfData& elf, int queued) {
  if (elf.workState != static_cast<int>(ElfWork::kIdle)) return "精灵在工作中";
  if (queued >= kQueuePlaces) return "队列满了";
  if (elf.level != 0 && elf.physical >= kElfStaminaFull) return "精灵的体力是满的";
  return std::nullopt;
}

float RestProgress(const ElfData& elf, double seconds_resting) {
  if (elf.level != 0) return std::clamp(elf.physical / kElfStaminaFull, 0.0f, 1.0f);
  // With 2700 s still needed and 300 rested, the bar shows (3600 - 2700 + 300) / 3600, a third.
  // Without a readable plan the full hour counts as left.
  auto plan = ParseGrowthPlan(elf.leveltime);
  double left = plan ? plan->seconds : kGrowSeconds;
  return static_cast<float>(std::clamp((kGrowSeconds - left + seconds_resting) / kGrowSeconds, 0.0, 1.0));
}

}  // namespace ss::rest_house
