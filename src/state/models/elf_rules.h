// The elves' clocks as plain functions: rest, growth, work drain and release.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ss {

// What an elf is doing (its `workState`).
enum class ElfWork : int {
  kIdle = 0,
  kExploring = 1,
  kResting = 2,
  kFirstPost = 3,  // the post that drains at all times
  kLastPost = 7,
  kReleasing = 8,
};
inline bool AtWorkPost(int work_state) { return work_state >= 3 && work_state <= 7; }

// Resting: 2 stamina a minute, credited only once more than a minute has gathered; full at 100.
inline constexpr float kElfStaminaFull = 100;
inline constexpr double kRestStaminaPerMinute = 2;
// The stamina a grown elf holds after resting `minutes` since its last credit, or none while no credit is
// due.
std::optional<float> RestCredit(float physical, double minutes);

// A young elf's `leveltime`: seconds of rest still needed, "+", and what it grows into (one kind id, or two
// joined by "|", of which one is drawn).
struct GrowthPlan {
  double seconds = 0;
  std::string into;
};
std::optional<GrowthPlan> ParseGrowthPlan(std::string_view leveltime);
std::string GrowthPlanText(const GrowthPlan& plan);
// The kinds a plan can grow into; the grown kind is drawn among them with equal chance.
std::vector<int> GrowthKinds(const GrowthPlan& plan);

// Work posts: 1 stamina every 5 minutes.
inline constexpr double kWorkMinutesPerStamina = 5;
inline double StaminaAtWork(float physical, double minutes_since) {
  return physical - minutes_since / kWorkMinutesPerStamina;
}
// The kitchen crew is complete with five workers, or four none of whom is at the first post.
bool CrewComplete(const std::vector<int>& work_states);
// The work tick's counter gives an incomplete crew its drain back every 31st tick.
inline constexpr float kIdleCrewTicks = 30;

// A release of n elves takes n + 1 hours and earns a gift with chance n x 25 in 100.
inline double ReleaseHours(int count) { return count + 1; }
inline bool ReleaseGift(int count, int draw_0_to_99) { return draw_0_to_99 < count * 25; }

// The young form of a kind: a grown kind ending in 2 or more stands for the kind ending in 1.
inline int YoungFormOf(int kind) { return kind / 10 * 10 + 1; }
inline bool IsGrownForm(int kind) { return kind % 10 >= 2; }
// The kinds of elves first in each owned list, with the young form of each grown kind after it, once each.
std::vector<int> KindsSeen(const std::vector<int>& first_kinds);

// "kind+index", the address of an elf until the lists next change.
std::string ElfKey(int kind, int index);
// The kind and index of an elf key; none for anything else.
std::optional<std::pair<int, int>> ParseElfKey(std::string_view key);

}  // namespace ss
