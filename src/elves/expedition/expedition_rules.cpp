/*
 * Holds the expedition's arithmetic: bonuses, costs, slots, and the text records drawn for a slot.
 * Elf bonuses are whole percentage points, summed over the party and added to the base chances of
 * each find. The functions keep no state and take time and random draws as arguments, so equal
 * input gives equal results.
 */
#include "elves/expedition/expedition_rules.h"

#include <algorithm>
#include <cmath>

#include "elves/work_sheet/work_sheet_rules.h"
#include "state/records/elf_data.h"

namespace ss::expedition {
namespace {

struct Find {
  int find_kind;  // 0 seed, 1 egg, 2 favour item
  float base;     // -1: for sure
  // Says which bonus of the party is added to `base`, so one loop can serve every kind of find.
  int Bonus::*bonus;
};

// The draws of a slot in which something happens, by kind, in the order they are made.
std::vector<Find> FindsOf(Kind kind) {
  switch (kind) {
    case Kind::kSeeds:
      return {
          {0, -1, &Bonus::crop}, {0, 0.6f, &Bonus::crop}, {1, 0.02f, &Bonus::egg}, {2, 0.15f, &Bonus::price}};
    case Kind::kEggs:
      return {{0, 0.3f, &Bonus::crop}, {1, 0.2f, &Bonus::egg}, {2, 0.3f, &Bonus::price}};
    case Kind::kFavours:
      return {
          {2, -1, &Bonus::price}, {0, 0.3f, &Bonus::crop}, {1, 0.04f, &Bonus::egg}, {2, 0.2f, &Bonus::price}};
  }
  return {};
}

}  // namespace

Bonus ElfBonus(const ElfData& elf) {
  Bonus bonus;
  // Only a bonus with "1|" counts on an expedition. From "1|crop:4" the part between the bar and
  // the colon, "crop", is the key.
  if (elf.bonus_num.empty() || elf.bonus_num.find("1|") == std::string::npos) return bonus;
  std::string_view rest = elf.bonus_num;
  size_t bar = rest.find('|');
  if (bar == std::string_view::npos) return bonus;
  rest.remove_prefix(bar + 1);
  std::string_view key = rest.substr(0, rest.find(':'));
  // Level 2 gives 3 points and any other level 5; the physical bonus below is 10 at each level.
  int points = elf.level == 2 ? 3 : 5;
  if (key == "crop") bonus.crop = points;
  if (key == "egg") bonus.egg = points;
  if (key == "price") bonus.price = points;
  if (key == "phy") bonus.physical = 10;
  return bonus;
}

Bonus PartyBonus(const std::vector<const ElfData*>& party) {
  Bonus sum;
  for (const ElfData* elf : party) {
    Bonus one = ElfBonus(*elf);
    sum.crop += one.crop;
    sum.egg += one.egg;
    sum.price += one.price;
    sum.physical += one.physical;
  }
  return sum;
}

// A physical bonus of 20 takes a fifth off the full cost; the fraction is dropped.
int ShownCost(int physical) { return static_cast<int>((1 - physical / 100.0) * kFullCost); }

int SpentSoFar(double seconds, int physical) {
  // Counted in whole seconds, as the countdown beside it is.
  const double part = std::clamp(std::floor(seconds), 0.0, kSeconds) / kSeconds;
  // Grows evenly with time and, at the end, meets what ShownCost gives for the same bonus.
  return static_cast<int>(std::floor(part * (1 - physical / 100.0) * kFullCost));
}

int SecondsLeft(double seconds) {
  return static_cast<int>(kSeconds - std::clamp(std::floor(seconds), 0.0, kSeconds));
}

int SlotsEnded(double minutes) {
  // Only finished quarter hours count: 44.9 minutes make 2 slots. The cap at 180 minutes keeps the
  // log at 12.
  return static_cast<int>(std::floor(std::min(std::max(minutes, 0.0), 180.0) / kSlotMinutes));
}

// The same bases as in FindsOf, in percent: 0.6 there is 60 here. The sure finds are left out. A
// base changed in one place must be changed in the other.
Chances ShownChances(Kind kind, const Bonus& bonus) {
  switch (kind) {
    case Kind::kSeeds:
      return {bonus.crop + 60, bonus.egg + 2, bonus.price + 15};
    case Kind::kEggs:
      return {bonus.crop + 30, bonus.egg + 20, bonus.price + 30};
    case Kind::kFavours:
      return {bonus.crop + 30, bonus.egg + 4, bonus.price + 20};
  }
  return {};
}

std::string DrawNormalRecord(Kind kind, const std::vector<int>& party_kinds, const Bonus& bonus,
                             const Draws& draws) {
  int d = draws.integer(1, 100);
  // The larger the party, the likelier something happens. The leading 0 marks a slot in which
  // nothing did.
  if (party_kinds.empty() || d > kChancePerElf * static_cast<int>(party_kinds.size())) return "0|0|0|0|0+0";
  std::string finds;
  for (const Find& find : FindsOf(kind)) {
    // A base of 0.6 with 5 crop points succeeds below 0.65. A sure find, with its negative base,
    // takes no chance draw at all.
    if (find.base >= 0 && !(draws.chance() < find.base + bonus.*find.bonus / 100.0f)) continue;
    // A map without a row for this find gives nothing in its place.
    std::optional<int> id = draws.pick(find.find_kind);
    if (!id) continue;
    if (!finds.empty()) finds += '|';
    finds += std::to_string(find.find_kind) + "+" + std::to_string(*id);
  }
  // The leading 1 marks a slot in which something happened but nothing was found.
  if (finds.empty()) return "1|0|0|0|0+0";
  int credited = party_kinds[draws.integer(0, static_cast<int>(party_kinds.size()) - 1)];
  int opener = draws.integer(0, 4);
  int verb = draws.integer(0, 3);
  // "2|3|1|7|0+12|1+4" reads: opener 3, verb 1, credited to kind 7, found seed 12 and egg 4. The
  // finds are parted by bars too, so everything after the fourth bar belongs to them.
  return "2|" + std::to_string(opener) + "|" + std::to_string(verb) + "|" + std::to_string(credited) + "|" +
         finds;
}

std::string DrawSpecialRecord(const Draws& draws) {
  // One slot in ten has an event, numbered 1 to 12; event 7 gives "1|7|0".
  if (draws.integer(0, 9) != 0) return "0|0|0";
  return "1|" + std::to_string(draws.integer(1, 12)) + "|0";
}

int SettlementCost(double hours, const std::vector<float>& factors) {
  int cost = hours >= 3 ? kFullCost : static_cast<int>(std::nearbyint(hours / 3 * kFullCost));
  for (float f : factors) {
    // Factors below 1 take a share off, others add points, and their order matters: a cost of 60
    // with 0.5 and then 4 gives 34, with 4 first 32. Fractions are dropped at each step.
    if (f < 1)
      cost = static_cast<int>((1 - f) * cost);
    else
      cost += static_cast<int>(f);
  }
  return cost;
}

}  // namespace ss::expedition
