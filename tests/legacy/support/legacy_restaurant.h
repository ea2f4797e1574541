// The game's own restaurant map for the older restaurant parts: the beginner lessons that would open
// their screens over the map are done, and a chair of the edit backpack is at hand.
#pragma once

#include "platform/core/error.h"
#include "scenes/support/map_fixture.h"
#include "state/models/guide_for_beginner_model.h"
#include "state/models/hall_furniture_model.h"

namespace ss::test {

class LegacyRestaurantFixture : public MapFixture {
 protected:
  void SetUp() override {
    MapFixture::SetUp();
    auto& flags = data->guideModel->guide_data;
    flags.build_guide = flags.ex_guide = flags.cook_guide = flags.recipe_guide = true;
  }

  // A chair's record in the edit backpack (not yet placed).
  FurnitureRef BackpackChair() const {
    for (const auto& [kind, list] : data->hallFurnitureModel->cachedFurnituresInfo) {
      for (const auto& record : list) {
        if (!record->is_zero && record->type == 3) return record;
      }
    }
    throw MissingError("chair", "edit backpack");
  }
  // How many times a record stands in the edit backpack.
  size_t InBackpack(const FurnitureRef& record) const {
    size_t count = 0;
    for (const auto& [kind, list] : data->hallFurnitureModel->cachedFurnituresInfo) {
      for (const auto& entry : list) count += entry == record;
    }
    return count;
  }
};

}  // namespace ss::test
