// Byte, text and time routines. Times are the game's local, zone-less date-times; "UTC" values count from
// 1970-01-01 00:00 UTC, converting through the device's time zone.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/date_time.h"

namespace ss {

class DataUtils {
 public:
  // Throws DataError when either range leaves its buffer.
  static void CopyBytes(std::vector<uint8_t>& copyTo, size_t offsetTo, const std::vector<uint8_t>& copyFrom,
                        size_t offsetFrom, size_t count);
  // The game's texts are UTF-8 throughout, so the "default" encoding is UTF-8 too.
  static std::vector<uint8_t> StringToBytes(std::string_view text);
  static std::vector<uint8_t> StringToUTFBytes(std::string_view text) { return StringToBytes(text); }
  // The bytes as text, surrounding blanks removed.
  static std::string BytesToString(const std::vector<uint8_t>& bytes);
  // "a=1&b=2" as a table; pieces without "=" are left out, and the first of two equal keys wins.
  // None for the empty text.
  static std::optional<std::map<std::string, std::string>> ParseQueryText(std::string_view info);

  static int64_t ConvertDateTimeToUtc_13(DateTime time);    // milliseconds
  static int64_t ConvertDateTimeToLocal_10(DateTime time);  // seconds, no zone conversion
  // The inverses of ConvertDateTimeToUtc_13 and of its whole-second form. Throws DataError on a text that
  // is no whole number.
  static DateTime ConvertUtcToDateTime(std::string_view milliseconds);
  static DateTime ConvertUtcToDateTime_10(std::string_view seconds);
  // The epoch in local time plus the seconds: the same as ConvertUtcToDateTime_10.
  static DateTime ConvertLocalToDateTime_10(std::string_view seconds);

  static int GetTwoTimeDruation(int64_t a, int64_t b) { return static_cast<int>(a - b); }
  static TimeSpan GetTwoTimeDuration(DateTime t1, DateTime t2);

  // Whole seconds as "HH:MM:SS", or with the prefix "剩余时间：" when `istrue`.
  static std::string FloatForTime(double time, bool istrue);

  // The device's zone offset (local minus UTC) at a local time; tests pin the zone through TZ.
  static TimeSpan LocalOffset(DateTime local);
};

}  // namespace ss
