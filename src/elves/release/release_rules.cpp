/*
 * Computes the labels, the countdown and the present of a release from plain arguments, with no
 * access to saved state or screens.
 */
#include "elves/release/release_rules.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "state/records/cloth_data.h"
#include "state/records/furniture_data_entity.h"
#include "station/store/item_art.h"

namespace ss::release {

// Three elves give "3/4", "75%" and "04:00:00".
Labels LabelsFor(int n) {
  return {fmt::format("{}/{}", n, kMaxElves), fmt::format("{}%", n * kChancePerElf),
          fmt::format("{:02}:00:00", n + 1)};
}

std::optional<int> SecondsLeft(int n, double seconds_away) {
  // Two elves stay 3 hours: after 600 s, 10200 are left; at 10800 the result is none.
  const double total = (n + 1) * 3600.0;
  if (seconds_away >= total) return std::nullopt;
  // A clock set back before the release began shows the whole wait, not one past what the text holds.
  return static_cast<int>(std::floor(total - std::max(seconds_away, 0.0)));
}

std::optional<Present> DrawPresent(int draw_1_to_100,
                                   const std::vector<const FurnitureDataEntity*>& furniture,
                                   const std::vector<const ClothData*>& clothes, int pick) {
  if (draw_1_to_100 <= kFurnitureDraws) {
    // There is no fallback to the other table. The check also keeps the modulo below from dividing
    // by zero; that modulo wraps a pick past the end.
    if (furniture.empty()) return std::nullopt;
    const FurnitureDataEntity& row = *furniture[static_cast<size_t>(pick) % furniture.size()];
    return Present{true, row.Id, FurniturePicture(row.img_path), row.name};
  }
  if (clothes.empty()) return std::nullopt;
  const ClothData& row = *clothes[static_cast<size_t>(pick) % clothes.size()];
  return Present{false, row.Id, row.img_path, row.name};
}

}  // namespace ss::release
