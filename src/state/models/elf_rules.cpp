/*
 * Computes rest credits and crew checks, and converts growth plans and elf keys to and from text.
 * The functions share no state. GrowthKinds works on the plan that ParseGrowthPlan returns, and
 * malformed text yields an empty optional.
 */
#include "state/models/elf_rules.h"

#include <algorithm>

#include "state/util/decimals.h"
#include "state/util/texts.h"

namespace ss {

std::optional<float> RestCredit(float physical, double minutes) {
  // Exactly one minute still earns nothing; 1.5 minutes give 3 stamina. The sum is not capped at
  // kElfStaminaFull here.
  if (minutes <= 1.0) return std::nullopt;
  return physical + static_cast<float>(kRestStaminaPerMinute * minutes);
}

std::optional<GrowthPlan> ParseGrowthPlan(std::string_view leveltime) {
  size_t plus = leveltime.find('+');
  if (plus == std::string_view::npos) return std::nullopt;
  auto seconds = ParseDecimal(leveltime.substr(0, plus));
  if (!seconds) return std::nullopt;
  // "3600+11|21" gives 3600 seconds and "11|21", which GrowthKinds later splits.
  return GrowthPlan{*seconds, std::string(leveltime.substr(plus + 1))};
}

std::string GrowthPlanText(const GrowthPlan& plan) { return DecimalText(plan.seconds) + "+" + plan.into; }

std::vector<int> GrowthKinds(const GrowthPlan& plan) {
  std::vector<int> kinds;
  for (const auto& part : SplitKeepEmpty(plan.into, '|'))
    if (auto kind = ParseInt(part)) kinds.push_back(*kind);
  return kinds;
}

bool CrewComplete(const std::vector<int>& work_states) {
  // Five workers pass whatever their posts; with exactly four, one at the first post is enough to
  // fail.
  if (work_states.size() >= 5) return true;
  if (work_states.size() < 4) return false;
  return std::none_of(work_states.begin(), work_states.end(),
                      [](int s) { return s == static_cast<int>(ElfWork::kFirstPost); });
}

std::vector<int> KindsSeen(const std::vector<int>& first_kinds) {
  std::vector<int> seen;
  auto add = [&seen](int kind) {
    if (std::find(seen.begin(), seen.end(), kind) == seen.end()) seen.push_back(kind);
  };
  for (int kind : first_kinds) {
    add(kind);
    // {13, 11, 22} gives {13, 11, 22, 21}: 11 is already listed when its turn comes.
    if (IsGrownForm(kind)) add(YoungFormOf(kind));
  }
  return seen;
}

std::string ElfKey(int kind, int index) { return std::to_string(kind) + "+" + std::to_string(index); }

std::optional<std::pair<int, int>> ParseElfKey(std::string_view key) {
  size_t plus = key.find('+');
  if (plus == std::string_view::npos) return std::nullopt;
  auto kind = ParseInt(key.substr(0, plus));
  // Without a second plus the count becomes huge and substr stops at the end of the key; with one,
  // the text after it is ignored.
  auto index = ParseInt(key.substr(plus + 1, key.find('+', plus + 1) - plus - 1));
  if (!kind || !index) return std::nullopt;
  return std::make_pair(*kind, *index);
}

}  // namespace ss
