// Local, zone-less points in time and signed spans between them, to the microsecond.
// The text form is "2026-01-05 10:00:00" (with ".ffffff" when there are microseconds): it holds no "+" or
// "|", and reads back to the same value.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace ss {

class TimeSpan {
 public:
  constexpr TimeSpan() = default;
  static constexpr TimeSpan FromMicros(int64_t us) { return TimeSpan(us); }
  static TimeSpan FromSeconds(double s);
  static TimeSpan FromMinutes(double m) { return FromSeconds(m * 60.0); }
  static TimeSpan FromHours(double h) { return FromSeconds(h * 3600.0); }
  static TimeSpan FromDays(double d) { return FromSeconds(d * 86400.0); }

  constexpr int64_t Micros() const { return us_; }
  double TotalSeconds() const { return static_cast<double>(us_) / 1e6; }
  double TotalMinutes() const { return TotalSeconds() / 60.0; }
  double TotalHours() const { return TotalSeconds() / 3600.0; }
  double TotalDays() const { return TotalSeconds() / 86400.0; }
  // The parts of the span, each with the span's sign: 1 day 2 hours back is Days -1, Hours -2.
  int Days() const { return static_cast<int>(us_ / kDay); }
  int Hours() const { return static_cast<int>((us_ % kDay) / kHour); }
  int Minutes() const { return static_cast<int>((us_ % kHour) / kMinute); }
  int Seconds() const { return static_cast<int>((us_ % kMinute) / kSecond); }

  constexpr auto operator<=>(const TimeSpan&) const = default;
  constexpr TimeSpan operator+(TimeSpan o) const { return TimeSpan(us_ + o.us_); }
  constexpr TimeSpan operator-(TimeSpan o) const { return TimeSpan(us_ - o.us_); }
  constexpr TimeSpan operator-() const { return TimeSpan(-us_); }

  static constexpr int64_t kSecond = 1'000'000;
  static constexpr int64_t kMinute = 60 * kSecond;
  static constexpr int64_t kHour = 60 * kMinute;
  static constexpr int64_t kDay = 24 * kHour;

 private:
  constexpr explicit TimeSpan(int64_t us) : us_(us) {}
  int64_t us_ = 0;
};

class DateTime {
 public:
  // 0001-01-01 00:00:00, the zero date-time.
  constexpr DateTime() = default;
  static DateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                            int micros = 0);
  static constexpr DateTime FromMicros(int64_t since_zero) { return DateTime(since_zero); }
  static std::optional<DateTime> Parse(std::string_view text);

  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const;
  int Minute() const;
  int Second() const;
  int Micro() const;
  int DayOfWeek() const;  // Sunday 0 .. Saturday 6
  int DayOfYear() const;  // 1..366
  DateTime Date() const;  // the same day at 00:00:00
  constexpr int64_t Micros() const { return us_; }

  std::string ToString() const;

  DateTime AddSeconds(double s) const { return *this + TimeSpan::FromSeconds(s); }
  DateTime AddMinutes(double m) const { return *this + TimeSpan::FromMinutes(m); }
  DateTime AddHours(double h) const { return *this + TimeSpan::FromHours(h); }
  DateTime AddDays(double d) const { return *this + TimeSpan::FromDays(d); }

  constexpr auto operator<=>(const DateTime&) const = default;
  constexpr DateTime operator+(TimeSpan s) const { return DateTime(us_ + s.Micros()); }
  constexpr DateTime operator-(TimeSpan s) const { return DateTime(us_ - s.Micros()); }
  constexpr TimeSpan operator-(DateTime o) const { return TimeSpan::FromMicros(us_ - o.us_); }

 private:
  constexpr explicit DateTime(int64_t us) : us_(us) {}
  int64_t us_ = 0;
};

}  // namespace ss

// Date-times key dictionaries (expedition slots, daily histories).
template <>
struct std::hash<ss::DateTime> {
  size_t operator()(const ss::DateTime& t) const noexcept { return std::hash<int64_t>()(t.Micros()); }
};
