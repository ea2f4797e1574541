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

template <class Flags, class Visit>
void Each(Flags& flags, Visit&& visit) {
  auto v = [&](std::string_view field, auto& value) { visit(field, value); };
  const_cast<GuideForBeginnerData&>(flags).Fields(v);
}

}  // namespace

void SetGuideFlag(GuideForBeginnerData& flags, std::string_view name) {
  bool found = false;
  Each(flags, [&](std::string_view field, bool& value) {
    if (field == name) value = found = true;
  });
  if (!found) throw MissingError("guide flag", name);
}

bool GuideFlag(const GuideForBeginnerData& flags, std::string_view name) {
  bool set = false, found = false;
  Each(flags, [&](std::string_view field, bool& value) {
    if (field == name) {
      set = value;
      found = true;
    }
  });
  if (!found) throw MissingError("guide flag", name);
  return set;
}

std::string_view StageEndFlag(int stage) {
  return stage >= 0 && stage < static_cast<int>(kStageEnd.size()) ? kStageEnd[stage] : std::string_view{};
}

}  // namespace ss
