/*
 * Translates between event members and their names by scanning two constant tables. Both tables
 * are generated from the same lists as the enums, so names and values cannot drift apart.
 */
#include "state/models/goal_events.h"

#include <array>
#include <utility>

namespace ss {

namespace {
// The trailing comma separates the entries when the list macro expands inside the braces.
#define SS_EVENT_ENTRY(name, value) std::pair{std::string_view(#name), value},
constexpr std::array kAchieveNames = {SS_ACHIEVE_EVENTS(SS_EVENT_ENTRY)};
constexpr std::array kDailyNames = {SS_DAILY_TASK_EVENTS(SS_EVENT_ENTRY)};
// Adding or removing an event stops the build until these counts are updated.
static_assert(kAchieveNames.size() == 101 && kDailyNames.size() == 8);
#undef SS_EVENT_ENTRY

template <class E, size_t N>
std::string_view NameOf(const std::array<std::pair<std::string_view, int>, N>& names, E event) {
  for (const auto& [name, value] : names)
    if (value == static_cast<int>(event)) return name;
  // A number cast to the enum without being a member gives an empty name.
  return {};
}
template <class E, size_t N>
std::optional<E> Named(const std::array<std::pair<std::string_view, int>, N>& names, std::string_view name) {
  for (const auto& [n, value] : names)
    if (n == name) return static_cast<E>(value);
  return std::nullopt;
}
}  // namespace

std::string_view EventName(AchieveEvent event) { return NameOf(kAchieveNames, event); }
std::string_view EventName(DailyTaskEvent event) { return NameOf(kDailyNames, event); }
std::optional<AchieveEvent> AchieveEventNamed(std::string_view name) {
  // E appears only in the return type of Named, so it must be given explicitly.
  return Named<AchieveEvent>(kAchieveNames, name);
}
std::optional<DailyTaskEvent> DailyTaskEventNamed(std::string_view name) {
  return Named<DailyTaskEvent>(kDailyNames, name);
}

}  // namespace ss
