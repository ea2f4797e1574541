/*
 * Converts between date-times, epoch counts and texts, and between byte buffers and strings. Time
 * conversions work in whole microseconds: texts go through ReadWhole and then UtcToLocal, while
 * the way back subtracts LocalOffset and the epoch. Divisions that give a coarser unit go through
 * FloorDiv, so instants before 1970 round the same way as later ones. The zone comes from the C
 * library, so results depend on the device's setting.
 */
#include "framework/debug/data_utils.h"

#include <fmt/format.h>

#include <cctype>
#include <charconv>
#include <ctime>

#include "framework/text/time_text.h"
#include "platform/core/error.h"

namespace ss {
namespace {

const DateTime kEpoch = DateTime::FromParts(1970, 1, 1);

// Blanks around the number are allowed. from_chars takes a minus sign but no plus, so a plus is
// removed first; an overflowing number fails through `ec`, and the message quotes the text
// untrimmed.
int64_t ReadWhole(std::string_view text) {
  std::string_view s = text;
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  int64_t value = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (s.empty() || ec != std::errc() || end != s.data() + s.size()) {
    throw DataError(fmt::format("\"{}\" is not a whole number", text));
  }
  return value;
}

// Integer division in C++ cuts toward zero, so one is subtracted when there is a remainder and the
// signs differ: -1500 by 1000 gives -1, then -2.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// The local date-time of an instant given in microseconds after the epoch, UTC.
DateTime UtcToLocal(int64_t utc_micros) {
  int64_t secs = FloorDiv(utc_micros, TimeSpan::kSecond);
  // Flooring keeps the rest from 0 to 999999 even before the epoch: -1 microsecond becomes second
  // -1 with a rest of 999999.
  int64_t rest = utc_micros - secs * TimeSpan::kSecond;
  std::time_t t = static_cast<std::time_t>(secs);
  std::tm local{};
  // When the C library cannot convert the instant, the result is the UTC date-time, without a zone
  // shift.
  if (!localtime_r(&t, &local)) return kEpoch + TimeSpan::FromMicros(utc_micros);
  return DateTime::FromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                             local.tm_min, local.tm_sec) +
         TimeSpan::FromMicros(rest);
}

}  // namespace

TimeSpan DataUtils::LocalOffset(DateTime local) {
  std::tm parts{};
  parts.tm_year = local.Year() - 1900;
  parts.tm_mon = local.Month() - 1;
  parts.tm_mday = local.Day();
  parts.tm_hour = local.Hour();
  parts.tm_min = local.Minute();
  parts.tm_sec = local.Second();
  // A negative value makes mktime work out by itself whether summer time applies at that date.
  parts.tm_isdst = -1;
  std::time_t t = std::mktime(&parts);
  std::tm utc{};
  // mktime reports failure as -1; the offset is then zero, so callers treat the local time as UTC.
  if (t == static_cast<std::time_t>(-1) || !gmtime_r(&t, &utc)) return {};
  DateTime as_utc = DateTime::FromParts(utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday, utc.tm_hour,
                                        utc.tm_min, utc.tm_sec);
  // Read back from `parts` and not from `local`, because mktime normalises its argument: a time
  // skipped by a summer-time change comes back moved, and both sides must describe the same
  // instant.
  DateTime as_local = DateTime::FromParts(parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday,
                                          parts.tm_hour, parts.tm_min, parts.tm_sec);
  return as_local - as_utc;
}

void DataUtils::CopyBytes(std::vector<uint8_t>& copyTo, size_t offsetTo, const std::vector<uint8_t>& copyFrom,
                          size_t offsetFrom, size_t count) {
  // Each offset is checked before it is subtracted, so the unsigned subtraction cannot wrap, as a
  // sum of offset and count could. With 10 bytes, offset 8 and count 3, 3 exceeds the remaining 2
  // and the call throws before anything is written.
  if (offsetFrom > copyFrom.size() || count > copyFrom.size() - offsetFrom || offsetTo > copyTo.size() ||
      count > copyTo.size() - offsetTo) {
    throw DataError("CopyBytes: range outside the buffers");
  }
  std::copy_n(copyFrom.begin() + static_cast<std::ptrdiff_t>(offsetFrom), count,
              copyTo.begin() + static_cast<std::ptrdiff_t>(offsetTo));
}

std::vector<uint8_t> DataUtils::StringToBytes(std::string_view text) { return {text.begin(), text.end()}; }

std::string DataUtils::BytesToString(const std::vector<uint8_t>& bytes) {
  std::string_view s(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return std::string(s);
}

std::optional<std::map<std::string, std::string>> DataUtils::ParseQueryText(std::string_view info) {
  if (info.empty()) return std::nullopt;
  std::map<std::string, std::string> out;
  size_t start = 0;
  // The start may equal the size: "a=1&" leaves an empty last piece, which has no "=" and is
  // skipped before the loop ends.
  while (start <= info.size()) {
    size_t amp = info.find('&', start);
    std::string_view piece =
        info.substr(start, amp == std::string_view::npos ? std::string_view::npos : amp - start);
    size_t eq = piece.find('=');
    if (eq != std::string_view::npos) {
      std::string_view value = piece.substr(eq + 1);
      // The value stops at a second "=", so "a=b=c" stores "b" under "a".
      size_t more = value.find('=');
      if (more != std::string_view::npos) value = value.substr(0, more);
      out.emplace(std::string(piece.substr(0, eq)), std::string(value));
    }
    if (amp == std::string_view::npos) break;
    start = amp + 1;
  }
  return out;
}

int64_t DataUtils::ConvertDateTimeToUtc_13(DateTime time) {
  // Local time minus its offset is UTC: with a zone eight hours ahead, 08:00 on 1970-01-01 gives
  // 0.
  return FloorDiv((time - LocalOffset(time) - kEpoch).Micros(), 1000);
}

int64_t DataUtils::ConvertDateTimeToLocal_10(DateTime time) {
  return FloorDiv((time - kEpoch).Micros(), TimeSpan::kSecond);
}

DateTime DataUtils::ConvertUtcToDateTime(std::string_view milliseconds) {
  return UtcToLocal(ReadWhole(milliseconds) * 1000);
}

DateTime DataUtils::ConvertUtcToDateTime_10(std::string_view seconds) {
  return UtcToLocal(ReadWhole(seconds) * TimeSpan::kSecond);
}

DateTime DataUtils::ConvertLocalToDateTime_10(std::string_view seconds) {
  return UtcToLocal(ReadWhole(seconds) * TimeSpan::kSecond);
}

// The order of the arguments does not matter; the larger one is always the minuend.
TimeSpan DataUtils::GetTwoTimeDuration(DateTime t1, DateTime t2) { return t1 > t2 ? t1 - t2 : t2 - t1; }

std::string DataUtils::FloatForTime(double time, bool istrue) {
  // The cast drops the fraction, so 59.9 is shown as 59 seconds.
  std::string hms = HmsText(static_cast<int64_t>(time));
  return istrue ? "剩余时间：" + hms : hms;
}

}  // namespace ss
