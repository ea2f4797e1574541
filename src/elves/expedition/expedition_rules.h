// An expedition's rules without a screen: what each elf adds to the party, what the set-up screen shows,
// how many quarter hours have ended, how a slot's log records are drawn, and what the settlement charges.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ss {

struct ElfData;

namespace expedition {

inline constexpr double kSeconds = 10800;
inline constexpr int kFullCost = 48;
inline constexpr int kSlotMinutes = 15;
inline constexpr int kSlots = 12;
inline constexpr int kPartyMax = 4;
inline constexpr float kMinStamina = 50;
// Each elf of the party makes something happen in a slot with 25 in 100 more.
inline constexpr int kChancePerElf = 25;

enum class Kind : int { kSeeds = 1, kEggs = 2, kFavours = 3 };

// What the party adds, in percentage points.
struct Bonus {
  int crop = 0, egg = 0, price = 0, physical = 0;
};
// One elf's expedition bonus: "crop", "egg" and "price" give 3 at level 2 and 5 otherwise; "phy" gives 10.
Bonus ElfBonus(const ElfData& elf);
Bonus PartyBonus(const std::vector<const ElfData*>& party);

// The stamina cost the set-up screen shows for a party taking `physical` percent off.
int ShownCost(int physical);
// The stamina spent after `seconds` away, as the running screen counts it: none before the start (a clock
// set back), the whole cost from the end on.
int SpentSoFar(double seconds, int physical);
// The whole seconds left after `seconds` away: 0 from the end on, and at most the whole expedition while the
// clock stands before its start.
int SecondsLeft(double seconds);
// The quarter hours that have ended after `minutes`: 0 to 12.
int SlotsEnded(double minutes);

// The chances the set-up screen shows for a kind, with the party's bonus added.
struct Chances {
  int crop = 0, egg = 0, price = 0;
};
Chances ShownChances(Kind kind, const Bonus& bonus);

// The random source of a slot's draws, in the order the log makes them.
struct Draws {
  std::function<int(int min, int max_inclusive)> integer;
  std::function<float()> chance;  // 0..1, both ends included
  // An id for a find of kind "0" seed, "1" egg, "2" favour item; none when no row fits this map.
  std::function<std::optional<int>(int find_kind)> pick;
};
// A slot's normal record: "0|0|0|0|0+0" nothing met, "1|0|0|0|0+0" nothing found, or "2|opener|verb|kind|"
// and the finds. `party_kinds` are the kinds of the party's elves in party order.
std::string DrawNormalRecord(Kind kind, const std::vector<int>& party_kinds, const Bonus& bonus,
                             const Draws& draws);
// A slot's special record: "0|0|0", or "1|id|0" with one chance in ten.
std::string DrawSpecialRecord(const Draws& draws);

// The settlement's cost after `hours` away, then each factor in turn: below 1 cuts that share off (whole
// numbers), 1 or more adds its whole part.
int SettlementCost(double hours, const std::vector<float>& factors);

}  // namespace expedition
}  // namespace ss
