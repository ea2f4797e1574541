#include "framework/text/time_text.h"

#include <fmt/format.h>

#include <algorithm>

namespace ss {

std::string HmsText(int64_t seconds) {
  seconds = std::max<int64_t>(seconds, 0);
  return fmt::format("{:02}:{:02}:{:02}", seconds / 3600, seconds % 3600 / 60, seconds % 60);
}

std::string MsText(int64_t seconds) {
  seconds = std::max<int64_t>(seconds, 0);
  return fmt::format("{:02}:{:02}", seconds / 60, seconds % 60);
}

std::string CounterText(int64_t count, int64_t of) { return fmt::format("{}/{}", count, of); }

}  // namespace ss
