// Moments the game saves lie at most a few hours past the clock that set them; one further ahead is read as
// now wherever a saved moment is read (ReadSavedMoment, in the save store's reading of every DateTime). The
// moments that models keep as text (the stamina stamp, an elf's stretch, a crop's planting, ...) are read
// through RestartIfFarAhead when they load.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/date_time.h"
#include "platform/save/save_value.h"

namespace ss {

// A moment kept as text, read as ReadSavedMoment reads it: one far ahead of the clock is read as now, and
// `text` is then now's text, for the model to save. True when it was; a text that is no moment stays.
inline bool RestartIfFarAhead(std::string& text, std::string_view what) {
  if (text.empty()) return false;
  const int64_t before = MomentsReadAsNow();
  auto moment = ReadSavedMoment(text, what);
  if (!moment || MomentsReadAsNow() == before) return false;
  text = moment->ToString();
  return true;
}

}  // namespace ss
