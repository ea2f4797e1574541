// The capsule machine's draw: what one ticket yields, from which rows, and granting the prizes. Screens call
// these; a test calls them without any screen.
//
// One draw rolls a in 1..10: 1 a level-3 clothing, 2-4 level 2, 5-6 level 1, 7-10 furniture; for furniture b
// in 1..20: 1 a desk, 2 a seat, else any kind but a bar. So: clothes 60 % (10 / 30 / 20), furniture 40 %
// (desk 2 %, seat 2 %, any 36 %). Ten draws are ten independent draws.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace ss {

class DataMgr;
struct ClothData;
struct FurnitureDataEntity;

// What a roll asks for: a clothing of `cloth_level` (1..3), or, with `cloth_level` 0, a furniture of
// `furniture_type` (0 any but a bar).
struct RaffleRoll {
  int cloth_level = 0;
  int furniture_type = 0;
  bool operator==(const RaffleRoll&) const = default;
};
inline constexpr int kRaffleDesk = 2;
inline constexpr int kRaffleSeat = 3;
inline constexpr int kRaffleBar = 1;
inline constexpr std::string_view kRafflePriceKind = "icon";

// The roll for the two dice: a in 1..10, b in 1..20 (read only for furniture).
RaffleRoll RollFor(int a, int b);
// A roll from the game's random source.
RaffleRoll RollRaffle();

// Whether a price text is of the machine's kind, "icon".
bool PricedForRaffle(const std::string& price);

// Rows that may be drawn on `map_id`: priced "icon", on that map, the map open; clothes of `level`, furniture
// of `type` (0 any) and never a bar.
bool InClothPool(const ClothData& row, const std::string& map_id, int level, const DataMgr& data);
bool InFurniturePool(const FurnitureDataEntity& row, const std::string& map_id, int type,
                     const DataMgr& data);

// The prizes of one draw command, each list in draw order.
struct RafflePrizes {
  std::vector<std::shared_ptr<const ClothData>> clothes;
  std::vector<std::shared_ptr<const FurnitureDataEntity>> furnitures;
  int size() const { return static_cast<int>(clothes.size() + furnitures.size()); }
};

// A row with equal chance among those of the pool of `map_id` for a clothing `level` (0 any level) or a
// furniture `type` (0 any but a bar); none when no row qualifies.
std::shared_ptr<const ClothData> GetClothData(const DataMgr& data, const std::string& map_id, int level);
std::shared_ptr<const FurnitureDataEntity> GetFurniture(const DataMgr& data, const std::string& map_id,
                                                        int type);

// One draw into `prizes`: the roll, its achievement event, one row with equal chance among those that
// qualify. Where the tables hold none for the roll (a level or a desk missing on the map), the nearest wider
// pool gives the prize (any clothing level; any furniture), so a ticket always yields something while the map
// has any prize at all.
void GetRaffleIndex(const DataMgr& data, const std::string& map_id, RafflePrizes& prizes);

// Gives the prizes to the player and saves the clothes, the furniture and the money (the tickets).
void SaveManager(DataMgr& data, const RafflePrizes& prizes);

}  // namespace ss
