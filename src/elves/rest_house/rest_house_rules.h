// The rest house's rules without a screen: who may enter the queue, and how full the bars of a resting elf
// and a hatching egg are.
#pragma once

#include <optional>
#include <string_view>

namespace ss {

struct ElfData;

namespace rest_house {

inline constexpr int kQueuePlaces = 5;
inline constexpr double kGrowSeconds = 3600;
inline constexpr double kHatchSeconds = 1800;
inline constexpr float kLowStaminaMark = 10;

// Why an idle-or-not elf may not enter a queue holding `queued` elves; none when it may.
std::optional<std::string_view> QueueRefusal(const ElfData& elf, int queued);
// A resting elf's bar: a grown elf's stamina out of 100; a young elf's growth, out of an hour, from the
// seconds it still needs and the seconds it has rested since its `time`.
float RestProgress(const ElfData& elf, double seconds_resting);
// An egg's bar, full at 1800 s.
inline float HatchProgress(double seconds) {
  return seconds >= kHatchSeconds ? 1.0f : static_cast<float>(seconds / kHatchSeconds);
}

}  // namespace rest_house
}  // namespace ss
