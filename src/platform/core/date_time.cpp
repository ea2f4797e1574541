/*
 * Converts between calendar fields and one signed count of microseconds since 0001-01-01, with the
 * date library doing the calendar arithmetic. Getters work their field out of that count at each
 * call, through DayOf for the date and MicrosOfDay for the time. FromParts checks no ranges, so
 * Parse checks its fields before handing them over.
 */
#include "platform/core/date_time.h"

#include <date/date.h>
#include <fmt/format.h>

#include <charconv>
#include <cmath>

namespace ss {
namespace {

using Days = date::days;
constexpr date::year_month_day kZeroDay{date::year{1}, date::month{1}, date::day{1}};

int64_t DaysSinceZero(const date::year_month_day& ymd) {
  return (date::sys_days{ymd} - date::sys_days{kZeroDay}).count();
}

date::year_month_day DayOf(int64_t us) {
  // Division truncates toward zero, so negative counts are rounded down by hand: -1 gives day -1,
  // not day 0.
  int64_t days = us >= 0 ? us / TimeSpan::kDay : -((-us + TimeSpan::kDay - 1) / TimeSpan::kDay);
  return date::year_month_day{date::sys_days{kZeroDay} + Days{days}};
}

int64_t MicrosOfDay(int64_t us) {
  int64_t r = us % TimeSpan::kDay;
  // Keeps the remainder within 0 to kDay - 1, in step with DayOf: -1 reads as 23:59:59.999999 of
  // the day before.
  return r < 0 ? r + TimeSpan::kDay : r;
}

bool ReadInt(std::string_view& text, size_t digits, int& out) {
  if (text.size() < digits) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + digits, out);
  // from_chars stops at the first character that is no digit, so the end must be checked too: "1-"
  // is refused as two digits.
  if (ec != std::errc() || end != text.data() + digits) return false;
  text.remove_prefix(digits);
  return true;
}

// Consumes the character only on a match, which lets Parse try ' ' and then 'T' at the same place.
bool Expect(std::string_view& text, char c) {
  if (text.empty() || text.front() != c) return false;
  text.remove_prefix(1);
  return true;
}

}  // namespace

// Rounds to the nearest microsecond, as a product just under a whole number would lose one if
// truncated.
TimeSpan TimeSpan::FromSeconds(double s) { return TimeSpan(static_cast<int64_t>(std::llround(s * 1e6))); }

DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second, int micros) {
  date::year_month_day ymd{date::year{year}, date::month{static_cast<unsigned>(month)},
                           date::day{static_cast<unsigned>(day)}};
  // The unit constants are 64-bit, so these products are too. An hour of 24 carries into the next
  // day.
  int64_t us = DaysSinceZero(ymd) * TimeSpan::kDay + hour * TimeSpan::kHour + minute * TimeSpan::kMinute +
               second * TimeSpan::kSecond + micros;
  return DateTime(us);
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, us = 0;
  std::string_view t = text;
  if (!ReadInt(t, 4, y) || !Expect(t, '-') || !ReadInt(t, 2, mo) || !Expect(t, '-') || !ReadInt(t, 2, d))
    return std::nullopt;
  // A date alone is accepted and means midnight.
  if (!t.empty()) {
    if (!(Expect(t, ' ') || Expect(t, 'T'))) return std::nullopt;
    if (!ReadInt(t, 2, h) || !Expect(t, ':') || !ReadInt(t, 2, mi) || !Expect(t, ':') || !ReadInt(t, 2, s))
      return std::nullopt;
    if (!t.empty()) {
      if (!Expect(t, '.') || t.empty() || t.size() > 6) return std::nullopt;
      size_t digits = t.size();
      if (!ReadInt(t, digits, us)) return std::nullopt;
      // Scales a short fraction to microseconds: ".5" reads 5 with one digit, and five
      // multiplications make it 500000.
      for (size_t i = digits; i < 6; ++i) us *= 10;
    }
  }
  date::year_month_day ymd{date::year{y}, date::month{static_cast<unsigned>(mo)},
                           date::day{static_cast<unsigned>(d)}};
  // ok() refuses days the month lacks, such as 30 February, before they reach the day arithmetic.
  if (y < 1 || !ymd.ok() || h > 23 || mi > 59 || s > 59) return std::nullopt;
  return FromParts(y, mo, d, h, mi, s, us);
}

int DateTime::Year() const { return static_cast<int>(DayOf(us_).year()); }
int DateTime::Month() const { return static_cast<int>(static_cast<unsigned>(DayOf(us_).month())); }
int DateTime::Day() const { return static_cast<int>(static_cast<unsigned>(DayOf(us_).day())); }
int DateTime::Hour() const { return static_cast<int>(MicrosOfDay(us_) / TimeSpan::kHour); }
int DateTime::Minute() const {
  // Drops whole hours, then counts whole minutes: 10:20:30 leaves 20:30, giving 20.
  return static_cast<int>(MicrosOfDay(us_) % TimeSpan::kHour / TimeSpan::kMinute);
}
int DateTime::Second() const {
  return static_cast<int>(MicrosOfDay(us_) % TimeSpan::kMinute / TimeSpan::kSecond);
}
int DateTime::Micro() const { return static_cast<int>(MicrosOfDay(us_) % TimeSpan::kSecond); }

int DateTime::DayOfWeek() const {
  return static_cast<int>(date::weekday{date::sys_days{DayOf(us_)}}.c_encoding());
}

int DateTime::DayOfYear() const {
  auto ymd = DayOf(us_);
  date::year_month_day first{ymd.year(), date::month{1}, date::day{1}};
  // The difference is 0 on 1 January, hence the added 1.
  return static_cast<int>((date::sys_days{ymd} - date::sys_days{first}).count()) + 1;
}

DateTime DateTime::Date() const { return DateTime(us_ - MicrosOfDay(us_)); }

std::string DateTime::ToString() const {
  std::string text =
      fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", Year(), Month(), Day(), Hour(), Minute(), Second());
  // Padded to six digits so that Parse restores the value: 500 is written ".000500".
  if (int us = Micro()) text += fmt::format(".{:06}", us);
  return text;
}

}  // namespace ss
