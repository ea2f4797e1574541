#include "state/models/goal_rules.h"

namespace ss {

bool DayRollsOver(DateTime last, DateTime now) {
  if (now.Day() > last.Day() && now.Month() >= last.Month()) return true;
  if (now.Month() > last.Month()) return true;
  return now.Year() > last.Year() && now.Hour() >= kDailyRenewHour;
}

bool IsInSameWeek(DateTime a, DateTime b) {
  // Each date moves to the Monday after its Sunday, so a week runs Sunday to Saturday.
  auto monday = [](DateTime t) { return t.Date().AddDays(1 - t.DayOfWeek()); };
  return (monday(b) - monday(a)).TotalDays() < 7;
}

bool WeekRenews(DateTime last, DateTime now, bool day_rolls_over) {
  if (IsInSameWeek(last, now) || now <= last) return false;
  return day_rolls_over || now.Hour() >= kDailyRenewHour;
}

bool PlanEntryDue(DateTime start, int index, DateTime now) { return (now - start).TotalDays() >= index; }

}  // namespace ss
