// The space station's rules without its scene: which buildings are open, which one-time unlock popup is due,
// what a tap on each map object does, and the farm fields' prices.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ss {

class DataMgr;
struct UnLockedFuncData;

inline constexpr int kFreeElvesKinds = 20;  // elf kinds owned to open the farewell gate
inline constexpr float kDailyBonusExperience =
    45;                                         // the first planet's experience that opens the daily bonus
inline constexpr int kFishingRecipe = 1001002;  // the recipe that opens the fishing spot
inline constexpr std::string_view kFirstMap = "1001";

struct BuildingLocks {
  bool free_elves = false;
  bool raffle = false;
  bool handbook = false;
  bool fishing = false;
  bool daily_bonus = false;
};
// Open buildings (true = open) for a player who owns `elf_kinds` elf kinds.
BuildingLocks OpenBuildings(const DataMgr& data, int elf_kinds);

// The unlock popup's pictures and captions, by index.
enum UnlockIndex : int {
  kUnlockRoom = 1,
  kUnlockFishing = 2,
  kUnlockDailyBonus = 3,
  kUnlockRaffle = 4,
  kUnlockStore = 5,
  kUnlockHandbook = 6,
  kUnlockFreeElves = 7,
};
struct DuePopup {
  int index = 0;
  bool UnLockedFuncData::*flag = nullptr;
};
// The first popup due, in the station's order: store (only while no guide talk is open), free elves, capsule
// machine, handbook, fishing, daily bonus. The farewell gate's popup waits for the 20 kinds themselves, not
// for its guide. None when every due one was shown.
std::optional<DuePopup> NextUnlockPopup(const DataMgr& data, const BuildingLocks& open, int elf_kinds,
                                        bool talk_open);
// The popup's caption and picture for an index; none for another index.
struct UnlockArt {
  std::string_view caption;
  std::string_view picture;
};
std::optional<UnlockArt> UnlockArtOf(int index);

// The picture (a package path without extension) that a sprite of the station's ground or lawn shows when
// the station stands over the map `map_id`: the first planet's island as drawn; over the others, the same
// island and buildings in 山海居's evening, with its trees and lanterns.
std::string StationPicture(std::string_view picture, std::string_view map_id);

// What a tap on a map object named `name` does.
enum class StationTap {
  kNothing,
  kRefuse,  // refusal sound and `refusal`
  kRaffle,  // the capsule machine
  kStore,
  kDailyBonus,
  kCatalogue,
  kFishing,  // the fishing start decides the rest
  kField,    // the farm field's own rules decide
  kHandbook,
  kFreeElves,
};
struct TapAnswer {
  StationTap action = StationTap::kNothing;
  bool lockout = false;  // every further map tap is ignored for 2 s
  std::string_view refusal;
};
TapAnswer AnswerTap(std::string_view name, const DataMgr& data);

inline constexpr std::string_view kGuideFirst = "请先完成新手教程";
inline constexpr std::string_view kGuideEarlier = "请先完成前置新手教程";

// Taps and lockouts of the map.
inline constexpr double kTapMaxSeconds = 0.4;
inline constexpr double kTapLockoutSeconds = 2;
inline constexpr float kTapRadius = 0.1f;

// Gold for farm field `index` (2 costs 500, 7 costs 3000).
inline constexpr int kFieldPriceStep = 500;
inline int FieldPrice(int index) { return index * kFieldPriceStep - kFieldPriceStep; }

}  // namespace ss
