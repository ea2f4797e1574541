/*
 * Brings the expedition's log up to the present and closes it at the end. RefreshLog counts the
 * slots ended since the start, compares them with the records already held and draws only those
 * lacking, so it can be called at any time and as often as wanted. Randomness comes in through
 * Draws, which GameDraws fills with the game's own source. EndExpedition undoes everything
 * RefreshLog relies on: the stamps, the party and both record maps.
 */
#include "elves/expedition/expedition_log.h"

#include "state/data_mgr.h"
#include "state/models/elf_data_model.h"
#include "state/models/elf_rules.h"
#include "state/records/crop_data.h"
#include "state/records/elf_data.h"
#include "state/records/elf_egg_data.h"
#include "state/records/fav_items_data.h"
#include "state/records/map_data.h"

namespace ss::expedition {
namespace {

// An empty result means that no main map is known: the id is not a number, or has no entry in
// MapInfo.
std::string BelongMap(const DataMgr& data) {
  int id = 0;
  try {
    id = std::stoi(data.curMapId);
  } catch (const std::exception&) {
    return {};
  }
  auto it = data.MapInfo.find(id);
  return it != data.MapInfo.end() && it->second ? it->second->belongMap : std::string();
}

}  // namespace

std::optional<DateTime> StartOf(const ElfDataModel& elves) {
  // The search ends at the first stamp that is not empty; if that one cannot be read, there is no
  // start.
  for (const auto& [key, elf] : elves.ex_dic)
    if (!elf->time.empty()) return DateTime::Parse(elf->time);
  return std::nullopt;
}

Draws GameDraws(const DataMgr& data) {
  std::string map = data.curMapId;
  std::string belong = BelongMap(data);
  // The map ids are captured by value, so the draws stay usable after this function returns, but
  // keep to the map that was current when they were made.
  auto of_map = [map, belong](const std::string& row_map) {
    return row_map == map || (!belong.empty() && row_map == belong);
  };
  Draws draws;
  // The random range leaves out its upper end, hence the + 1: 1 to 100 is asked for as 1 to 101.
  draws.integer = [](int min, int max_inclusive) { return Random::Range(min, max_inclusive + 1); };
  draws.chance = [] { return Random::Value(); };
  // Seeds are the current map's own (a copy map has its own, which its kitchen cooks); eggs and favour items
  // are also its main map's.
  draws.pick = [map, of_map](int find_kind) -> std::optional<int> {
    switch (find_kind) {
      case 0:
        return PickRow<CropData>([&](const CropData& r) { return r.MapId == map; });
      case 1:
        return PickRow<ElfEggData>([&](const ElfEggData& r) { return of_map(r.map_id); });
      case 2:
        return PickRow<FavItemsData>([&](const FavItemsData& r) { return of_map(r.map_id); });
    }
    return std::nullopt;
  };
  return draws;
}

Refresh RefreshLog(ElfDataModel& elves, DateTime now, const Draws& draws) {
  Refresh refresh;
  refresh.start = StartOf(elves);
  if (!refresh.start) return refresh;
  const DateTime start = *refresh.start;
  refresh.slots = SlotsEnded((now - start).TotalMinutes());
  std::vector<const ElfData*> party;
  std::vector<int> kinds;
  for (const auto& [key, elf] : elves.ex_dic) {
    party.push_back(elf.get());
    // The kind is taken from the party key; the elf's Id stands in when the key cannot be parsed.
    auto parsed = ParseElfKey(key);
    kinds.push_back(parsed ? parsed->first : elf->Id);
  }
  Bonus bonus = PartyBonus(party);
  elves.crop_bonus = bonus.crop;
  elves.egg_bonus = bonus.egg;
  elves.price_bonus = bonus.price;
  const Kind kind = static_cast<Kind>(elves.ex_index);
  // The number of records tells where to go on: with 3 held and 5 slots ended, slots 4 and 5 are
  // drawn. Records already written are never drawn again, so reopening the screen cannot change a
  // result.
  for (int k = static_cast<int>(elves.ex_normal_thing.size()) + 1; k <= refresh.slots; ++k)
    elves.ex_normal_thing.insert_or_assign(SlotEnd(start, k), DrawNormalRecord(kind, kinds, bonus, draws));
  for (int k = static_cast<int>(elves.ex_es_thing.size()) + 1; k <= refresh.slots; ++k) {
    std::string record = DrawSpecialRecord(draws);
    // A special record begins with '1' when an event was drawn. One such slot is enough to keep
    // the flag set.
    refresh.new_event |= record.front() == '1';
    elves.ex_es_thing.insert_or_assign(SlotEnd(start, k), std::move(record));
  }
  elves.SaveExploreData();
  return refresh;
}

void EndExpedition(ElfDataModel& elves, float cost) {
  // The elves are reached through `ex_dic`, so they are charged and freed before it is cleared.
  for (const auto& [key, elf] : elves.ex_dic) {
    elf->physical -= cost;
    elf->time.clear();
    elf->workState = static_cast<int>(ElfWork::kIdle);
  }
  elves.ex_dic.clear();
  elves.ex_index = -1;
  elves.isEx = false;
  elves.crop_bonus = elves.physical_bonus = elves.egg_bonus = elves.price_bonus = 0;
  elves.ex_normal_thing.clear();
  elves.ex_es_thing.clear();
  // Both saves come last, so that what is stored is the idle elves and the emptied log.
  elves.SaveSpritesData();
  elves.SaveExploreData();
}

}  // namespace ss::expedition
