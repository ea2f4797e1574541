// The calendars of the goals: the daily tasks' day and week, and the seven-day plan.
#pragma once

#include <vector>

#include "platform/core/date_time.h"

namespace ss {

// The day and the week renew from 04:00.
inline constexpr int kDailyRenewHour = 4;
// Today at 04:00.
inline DateTime RenewalOf(DateTime now) { return now.Date().AddHours(kDailyRenewHour); }

// Whether a check at `now` closes the day of the last rollover at `last`: a later calendar day counts from
// midnight, only a change of year waits for 04:00.
bool DayRollsOver(DateTime last, DateTime now);
// Whether `a` and `b` fall in one Sunday-to-Saturday week (an earlier `b` counts as the same week).
bool IsInSameWeek(DateTime a, DateTime b);
// Whether a check at `now` opens a new week since `last`. A day rollover that enters a new week renews the
// week too, whatever the hour; otherwise the week waits for 04:00 of its first day.
bool WeekRenews(DateTime last, DateTime now, bool day_rolls_over);

// The day track's chests and the week track's rewards open at these scores.
inline const std::vector<int> kDayThresholds = {5, 20, 40, 60, 80, 100};
inline const std::vector<int> kWeekThresholds = {100, 250, 400, 550, 700};

// Entries of the seven-day plan due at `now`: entry i is due i days after the start.
bool PlanEntryDue(DateTime start, int index, DateTime now);

}  // namespace ss
