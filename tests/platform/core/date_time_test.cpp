/*
 * Checks dates and time spans through their text form, arithmetic and calendar parts. Expected
 * values are fixed dates, so nothing depends on the current time or time zone.
 */
#include "platform/core/date_time.h"

#include <gtest/gtest.h>

namespace ss {
namespace {

TEST(DateTime, TextRoundTripsAndHoldsNoPlusOrBar) {
  struct Case {
    DateTime value;
    const char* text;
  } cases[] = {
      {DateTime::FromParts(2026, 1, 5, 10, 0, 0), "2026-01-05 10:00:00"},
      {DateTime::FromParts(1, 1, 1), "0001-01-01 00:00:00"},
      {DateTime::FromParts(2024, 2, 29, 23, 59, 59, 120), "2024-02-29 23:59:59.000120"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.value.ToString(), c.text);
    auto back = DateTime::Parse(c.text);
    ASSERT_TRUE(back.has_value()) << c.text;
    EXPECT_EQ(*back, c.value);
  }
}

TEST(DateTime, RejectsMalformedText) {
  // Covers a month and a day that do not exist, hour 24, a zone offset, and a seventh fraction
  // digit where six are the most.
  for (const char* bad : {"", "2026-13-01 00:00:00", "2026-02-30", "2026-01-05 24:00:00", "2026-01-05+08:00",
                          "2026-01-05 10:00:00.1234567", "abc"}) {
    EXPECT_FALSE(DateTime::Parse(bad).has_value()) << bad;
  }
}

TEST(DateTime, EarliestDateSubtractsWithoutOverflow) {
  DateTime zero;
  DateTime now = DateTime::FromParts(2026, 12, 28, 4, 0, 0);
  // Over 2,000 years apart: a signed 64-bit count of nanoseconds would overflow after about 292.
  TimeSpan span = now - zero;
  EXPECT_GT(span.TotalDays(), 739000);
  EXPECT_EQ(zero + span, now);
}

TEST(DateTime, WeekdaysStartOnSunday) {
  EXPECT_EQ(DateTime::FromParts(2026, 12, 27).DayOfWeek(), 0);  // a Sunday
  EXPECT_EQ(DateTime::FromParts(2026, 12, 28).DayOfWeek(), 1);
  EXPECT_EQ(DateTime::FromParts(2027, 1, 2).DayOfWeek(), 6);
}

TEST(TimeSpan, PartsKeepTheSign) {
  // 26.5 hours are 1 day, 2 hours and 30 minutes; negated, each part turns negative. Rounding down
  // instead would give -2 days and +21 hours.
  TimeSpan back = -TimeSpan::FromHours(26.5);
  EXPECT_EQ(back.Days(), -1);
  EXPECT_EQ(back.Hours(), -2);
  EXPECT_EQ(back.Minutes(), -30);
  EXPECT_DOUBLE_EQ(back.TotalHours(), -26.5);
}

TEST(DateTime, DateDropsTheTimeOfDay) {
  DateTime t = DateTime::FromParts(2026, 12, 31, 23, 59, 59);
  EXPECT_EQ(t.Date(), DateTime::FromParts(2026, 12, 31));
  EXPECT_EQ(t.AddSeconds(1).Year(), 2027);
  EXPECT_EQ(t.AddSeconds(1).DayOfYear(), 1);
}

}  // namespace
}  // namespace ss
