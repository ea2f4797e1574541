/*
 * Holds the cake rules as plain functions on slot-to-part maps, with no state of their own.
 * DrawOrder makes the wish, StartingCake and Pick build the answer, and Judge compares the two.
 * The wait functions work from the asking time and a given now.
 */
#include "kitchen/cake/cake_rules.h"

#include <fmt/format.h>

#include <vector>

#include "platform/core/clock.h"
#include "state/records/cake_data.h"

namespace ss::cake {
namespace {

constexpr int kPartsPerType = 5;
constexpr int kTypes = 5;

}  // namespace

Cake DrawOrder() {
  Cake order;
  // The upper bound is exclusive: type 2 draws from 11 up to, but not including, 16.
  for (int type = 0; type < kTypes; ++type)
    order[type] = Random::Range(type * kPartsPerType + 1, type * kPartsPerType + kPartsPerType + 1);
  if (Random::Range(0, 2) == 0) {
    std::vector<int> others;
    for (int id = 11; id <= 15; ++id)
      if (id != order[kCreamType]) others.push_back(id);
    order[kSecondCream] = others[static_cast<size_t>(Random::Range(0, static_cast<int>(others.size())))];
  }
  return order;
}

Cake StartingCake() { return {{0, 1}, {1, 6}, {2, 11}}; }

void Pick(Cake& cake, const CakeData& part, int cream_layer) {
  if (part.type == kCreamType && cream_layer == 2) {
    // Layer 2 without a first cream fills the first slot, so Pick never leaves a second cream
    // alone.
    cake[cake.contains(kCreamType) ? kSecondCream : kCreamType] = part.Id;
    return;
  }
  cake[part.type] = part.Id;
}

Delivery Judge(const Cake& order, const Cake& confirmed) {
  if (confirmed.empty()) return Delivery::kNothingMade;
  for (const auto& [slot, id] : order) {
    auto it = confirmed.find(slot);
    if (it == confirmed.end() || it->second != id) return Delivery::kNotThis;
  }
  return Delivery::kMatch;
}

std::string WaitText(DateTime asked, DateTime now) {
  // Fractions are cut off: 50.5 seconds after asking, 129.5 remain and "02:09" shows.
  double left = kWaitSeconds - (now - asked).TotalSeconds();
  if (left < 0) left = 0;
  int whole = static_cast<int>(left);
  return fmt::format("{:02}:{:02}", whole / 60, whole % 60);
}

// During the last second the text already reads "00:00" while this is still false.
bool WaitOver(DateTime asked, DateTime now) { return (now - asked).TotalSeconds() >= kWaitSeconds; }

}  // namespace ss::cake
