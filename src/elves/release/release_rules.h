// Releasing elves without a screen: what the chooser's labels read, the countdown, and the present.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace ss {

struct ClothData;
struct FurnitureDataEntity;

namespace release {

inline constexpr int kMaxElves = 4;
inline constexpr int kChancePerElf = 25;
// A present is furniture for a draw of 1 to this (of 100), clothing above.
inline constexpr int kFurnitureDraws = 64;

// The chooser's three labels for n elves: "n/4", the chance of a present, and how long they stay away.
struct Labels {
  std::string count, chance, hours;
};
Labels LabelsFor(int n);

// The seconds left of a release of n elves after `seconds_away`; none once it is over.
std::optional<int> SecondsLeft(int n, double seconds_away);

// A present: furniture or clothing, by a draw of 1 to 100 and an index among the marked rows of that table.
struct Present {
  bool furniture = false;
  int id = 0;
  std::string picture;
  std::string name;  // shown under the picture
};
std::optional<Present> DrawPresent(int draw_1_to_100,
                                   const std::vector<const FurnitureDataEntity*>& furniture,
                                   const std::vector<const ClothData*>& clothes, int pick);

}  // namespace release
}  // namespace ss
