// The guide's done flags by name, and the flag each stage sets when its last step is passed.
#pragma once

#include <string_view>

#include "state/records/guide_for_beginner_data.h"

namespace ss {

// Sets a flag by its saved name; throws MissingError for a name that is no flag.
void SetGuideFlag(GuideForBeginnerData& flags, std::string_view name);
// The flag a stage's end sets, or "" (stages 1 and 8 set none; 11, 21 and 26 do more, in the talk window).
std::string_view StageEndFlag(int stage);

}  // namespace ss
