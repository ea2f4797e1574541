/*
 * Links stage numbers to flag names, and flag names to the fields of the saved record, so that the
 * talk window can end a stage without knowing the record's layout.
 */
#include "flow/guide/guide_flags.h"

#include <array>

#include "platform/core/error.h"

namespace ss {
namespace {

// By stage; "" where a stage's end sets no flag of its own here.
constexpr std::array<std::string_view, 29> kStageEnd = {
    "start_guide",
    "",
    "ex_guide",
    "cook_guide",
    "guest_guide",
    "cake_guide",
    "recipe_guide",
    "spacestation_guide",
    "",
    "farm_guide",
    "resthouse_guide",
    "",
    "furnitureshop_guide",
    "clothshop_guide",
    "iconshop_guide",
    "fish_guide",
    "dailyadd_guide",
    "handbook_guide",
    "freesprite_guide",
    "changemap_guide",
    "raffle_guide",
    "",
    "ice_guide",
    "specialfruit_guide",
    "photo_guide",
    "shanhaijing_guide",
    "",
    "planetable_guide",
    "cake_guide02",
};

}  // namespace

void SetGuideFlag(GuideForBeginnerData& flags, std::string_view name) {
  bool found = false;
  auto visit = [&](std::string_view field, bool& value) {
    if (field == name) value = found = true;
  };
  // Fields passes each name with a reference to its bool, so a match writes straight into the
  // record.
  flags.Fields(visit);
  if (!found) throw MissingError("guide flag", name);
}

// A row's position is its stage number. A stage below 0 or above 28 gives the same empty view as
// one without a flag, so one empty() check covers both.
std::string_view StageEndFlag(int stage) {
  return stage >= 0 && stage < static_cast<int>(kStageEnd.size()) ? kStageEnd[stage] : std::string_view{};
}

}  // namespace ss
