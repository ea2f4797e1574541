#include "elves/expedition/expedition_log.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "framework/tables/game_config_db.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "state/data_mgr.h"
#include "state/models/crop_and_fruit_model.h"
#include "state/models/elf_data_model.h"
#include "state/models/elf_egg_data_model.h"
#include "state/models/elf_rules.h"
#include "state/records/crop_data.h"
#include "state/records/elf_data.h"
#include "state/records/elf_egg_data.h"
#include "state/records/fav_items_data.h"
#include "state/records/map_data.h"

namespace ss::expedition {
namespace {

// The special events, by their id in the event table.
constexpr int kEventLessCost = 1, kEventMoreCost = 2, kEventPiece = 5, kEventTopSeed = 7, kEventEgg = 9,
              kEventFavour = 11;
constexpr int kEventSeeds[] = {8, 10, 12};
constexpr int kTopSeedLevel = 3;
constexpr float kLessCost = 0.1f, kMoreCost = 2, kPhyElf = 0.1f;

template <typename T>
std::optional<int> PickAmong(const std::vector<std::shared_ptr<const T>>& rows) {
  if (rows.empty()) return std::nullopt;
  return rows[static_cast<size_t>(Random::Range(0, static_cast<int>(rows.size())))]->Id;
}

template <typename T, typename Keep>
std::vector<std::shared_ptr<const T>> RowsWhere(Keep keep) {
  std::vector<std::shared_ptr<const T>> rows;
  for (auto& row : GameConfigDB::GetConfigDatas<T>())
    if (keep(*row)) rows.push_back(row);
  return rows;
}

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

// Seeds grow on the planet's farm, which belongs to its main map: a copy map finds those.
std::string SeedMap(const DataMgr& data) {
  std::string belong = BelongMap(data);
  return belong.empty() ? data.curMapId : belong;
}

std::vector<std::string_view> Fields(std::string_view text) {
  std::vector<std::string_view> fields;
  size_t start = 0;
  while (true) {
    size_t bar = text.find('|', start);
    fields.push_back(
        text.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start));
    if (bar == std::string_view::npos) return fields;
    start = bar + 1;
  }
}

int ToInt(std::string_view text) {
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return 0;
    value = value * 10 + (c - '0');
  }
  return value;
}

void Count(tsl::ordered_map<int, int>& dict, std::optional<int> id) {
  if (id) dict[*id] += 1;
}

}  // namespace

std::optional<DateTime> StartOf(const ElfDataModel& elves) {
  for (const auto& [key, elf] : elves.ex_dic)
    if (!elf->time.empty()) return DateTime::Parse(elf->time);
  return std::nullopt;
}

Draws GameDraws(const DataMgr& data) {
  std::string map = data.curMapId;
  std::string belong = BelongMap(data);
  std::string seed_map = SeedMap(data);
  auto of_map = [map, belong](const std::string& row_map) {
    return row_map == map || (!belong.empty() && row_map == belong);
  };
  Draws draws;
  draws.integer = [](int min, int max_inclusive) { return Random::Range(min, max_inclusive + 1); };
  draws.chance = [] { return Random::Value(); };
  draws.pick = [seed_map, of_map](int find_kind) -> std::optional<int> {
    switch (find_kind) {
      case 0:
        return PickAmong(RowsWhere<CropData>([&](const CropData& r) { return r.MapId == seed_map; }));
      case 1:
        return PickAmong(RowsWhere<ElfEggData>([&](const ElfEggData& r) { return of_map(r.map_id); }));
      case 2:
        return PickAmong(RowsWhere<FavItemsData>([&](const FavItemsData& r) { return of_map(r.map_id); }));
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
    auto parsed = ParseElfKey(key);
    kinds.push_back(parsed ? parsed->first : elf->Id);
  }
  Bonus bonus = PartyBonus(party);
  elves.crop_bonus = bonus.crop;
  elves.egg_bonus = bonus.egg;
  elves.price_bonus = bonus.price;
  const Kind kind = static_cast<Kind>(elves.ex_index);
  for (int k = static_cast<int>(elves.ex_normal_thing.size()) + 1; k <= refresh.slots; ++k)
    elves.ex_normal_thing.insert_or_assign(SlotEnd(start, k), DrawNormalRecord(kind, kinds, bonus, draws));
  for (int k = static_cast<int>(elves.ex_es_thing.size()) + 1; k <= refresh.slots; ++k) {
    std::string record = DrawSpecialRecord(draws);
    refresh.new_event |= record.front() == '1';
    elves.ex_es_thing.insert_or_assign(SlotEnd(start, k), std::move(record));
  }
  elves.SaveExploreData();
  return refresh;
}

EventPicks GameEventPicks(const DataMgr& data) {
  std::string map = data.curMapId;
  std::string prefix = map.substr(0, 3);
  auto of_planet = [prefix](const std::string& row_map) { return row_map.find(prefix) != std::string::npos; };
  EventPicks picks;
  picks.seed = [seed_map = SeedMap(data)](bool top_seed) {
    return PickAmong(RowsWhere<CropData>(
        [&](const CropData& r) { return r.MapId == seed_map && (r.level == kTopSeedLevel) == top_seed; }));
  };
  picks.egg = [of_planet] {
    return PickAmong(RowsWhere<ElfEggData>([&](const ElfEggData& r) { return of_planet(r.map_id); }));
  };
  picks.favour = [of_planet] {
    return PickAmong(RowsWhere<FavItemsData>([&](const FavItemsData& r) { return of_planet(r.map_id); }));
  };
  return picks;
}

Haul SumLog(const ElfDataModel& elves, const EventPicks& picks) {
  Haul haul;
  for (const auto& [when, record] : elves.ex_normal_thing) {
    auto fields = Fields(record);
    if (fields[0] != "2") {
      LogInfo("该次没有收获或探险失败");
      continue;
    }
    for (size_t f = 4; f < fields.size(); ++f) {
      std::string_view find = fields[f];
      size_t plus = find.find('+');
      if (plus == std::string_view::npos) continue;
      int id = ToInt(find.substr(plus + 1));
      std::string_view find_kind = find.substr(0, plus);
      if (find_kind == "0") haul.crops[id] += 1;
      if (find_kind == "1") haul.eggs[id] += 1;
      if (find_kind == "2") haul.favours[id] += 1;
    }
  }
  for (const auto& [when, record] : elves.ex_es_thing) {
    auto fields = Fields(record);
    if (fields.size() < 3 || fields[0] != "1" || fields[2] != "1") continue;
    const int id = ToInt(fields[1]);
    if (id == kEventLessCost) haul.factors.push_back(kLessCost);
    if (id == kEventMoreCost) haul.factors.push_back(kMoreCost);
    if (id == kEventPiece) haul.pieces += 1;
    if (id == kEventTopSeed) Count(haul.crops, picks.seed(true));
    if (std::find(std::begin(kEventSeeds), std::end(kEventSeeds), id) != std::end(kEventSeeds))
      Count(haul.crops, picks.seed(false));
    if (id == kEventEgg) Count(haul.eggs, picks.egg());
    if (id == kEventFavour) Count(haul.favours, picks.favour());
  }
  for (const auto& [key, elf] : elves.ex_dic)
    if (ElfBonus(*elf).physical > 0) haul.factors.push_back(kPhyElf);
  return haul;
}

namespace {

// Every party elf pays `cost` and comes home; the expedition and its log are gone.
void EndExpedition(ElfDataModel& elves, float cost) {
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
  elves.SaveSpritesData();
  elves.SaveExploreData();
}

}  // namespace

int Settle(DataMgr& data, const Haul& haul, DateTime now) {
  ElfDataModel& elves = *data.elfDataModel;
  auto start = StartOf(elves);
  const double hours = start ? (now - *start).TotalHours() : kSeconds / 3600;
  const int cost = SettlementCost(hours, haul.factors);
  EndExpedition(elves, static_cast<float>(cost));
  for (const auto& [id, count] : haul.crops)
    for (int i = 0; i < count; ++i) data.cropAndFruitModel->AddCropInfoMessage(id, -1, true);
  for (const auto& [id, count] : haul.eggs)
    for (int i = 0; i < count; ++i) data.elfEggDataModel->AddEggsInfoMessage(id);
  for (const auto& [id, count] : haul.favours) data.AddFavInfoMessage(id, count);
  data.elfEggDataModel->SaveEggsData();
  data.cropAndFruitModel->SaveCropData();
  data.SaveFavItemsData();
  if (haul.pieces > 0) {
    data.pieces += haul.pieces;
    data.SaveMoney();
  }
  return cost;
}

void SettleLesson(DataMgr& data) { EndExpedition(*data.elfDataModel, kFullCost); }

}  // namespace ss::expedition
