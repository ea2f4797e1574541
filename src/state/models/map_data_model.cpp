/*
 * Loads, builds and saves the map records and the three shop-upgrade levels. The constructor fills
 * the tracks first, because reading the levels ends with a lookup of the guest interval in them.
 * The maps live in the hub's MapInfo, where other models use them too, while the tracks and levels
 * stay in this object. Each track entry is a packed price and value text that TrackPrice and
 * TrackValue take apart again.
 */
#include "state/models/map_data_model.h"

#include <algorithm>

#include "platform/core/error.h"
#include "platform/core/log.h"
#include "state/records/map_data.h"
#include "state/saves.h"
#include "state/tables.h"
#include "state/util/dicts.h"
#include "state/util/texts.h"

namespace ss {
namespace {

// One row serves all three tracks, so a given level costs the same on each of them.
struct TrackLevel {
  int price;
  const char* tip_cap;
  const char* offline_earn;
  const char* guest_interval;
};
// The upgrade tracks. Every track starts at level 1 for nothing; the prices are planet coins.
constexpr TrackLevel kTracks[MapDataModel::kMaxLevel] = {
    {0, "500", "1%", "32"},      {20, "800", "2%", "31"},    {40, "1200", "3%", "30.5"},
    {60, "1600", "4%", "30"},    {80, "2000", "5%", "29.5"}, {100, "2400", "6%", "29"},
    {120, "3000", "7%", "28.5"}, {140, "3600", "8%", "28"},  {160, "4200", "9%", "27.5"},
    {180, "4800", "10%", "26"},
};

std::string LevelText(int price, const char* value) { return std::to_string(price) + "|" + value; }

}  // namespace

void MapDataModel::BuildTracks(Dict<int, std::string>& tip_case, Dict<int, std::string>& offline,
                               Dict<int, std::string>& interval) {
  // Levels count from 1 and the array from 0: level 2 reads kTracks[1] and gives "20|800", "20|2%"
  // and "20|31".
  for (int level = 1; level <= kMaxLevel; ++level) {
    const TrackLevel& t = kTracks[level - 1];
    tip_case[level] = LevelText(t.price, t.tip_cap);
    offline[level] = LevelText(t.price, t.offline_earn);
    interval[level] = LevelText(t.price, t.guest_interval);
  }
}

MapDataModel::MapDataModel(DataMgr& data) : data_(data) {
  BuildTracks(max_case, outline_earn, guest_num);
  GetMapData();
  GetLevelUpData();
}

void MapDataModel::GetMapData() {
  Dict<int, std::shared_ptr<MapData>> saved;
  // A saved set with no map left in it (every entry damaged) is no set: the maps are built again.
  const bool loaded = LoadSavedEach(kDefaultSave, kMapKey, saved);
  // This has to come before the emptiness test, so that a set holding nothing but nulls counts as
  // empty and leads to a rebuild.
  DropNullRecords(saved);
  if (loaded && !saved.empty()) {
    data_.MapInfo = std::move(saved);
    bool standing = false, dropped = false;
    for (const auto& [id, map] : data_.MapInfo) {
      if (!map || !map->isused) continue;
      if (map->have_recipe_num <= 0) {
        // A planet with no recipes has no restaurant to show (the unknown star field): a save that stands
        // there is damaged, and the player is back on the first planet.
        LogWarning("存档停在没有餐馆的星球 {}, 回到 {}", id, kFirstMap);
        map->isused = false;
        dropped = true;
        continue;
      }
      // The loop goes on after a hit, so with several maps marked in use the last one visited
      // gives curMapId.
      data_.curMapId = std::to_string(id);
      standing = true;
    }
    // The first planet takes over only when no other map in use was found. It is unlocked as well,
    // so the player does not stand on a locked map.
    if (dropped && !standing) {
      data_.curMapId = std::string(kFirstMap);
      if (auto first = data_.MapInfo.find(ParseIntOr(data_.curMapId, 0)); first != data_.MapInfo.end()) {
        first->second->isused = true;
        first->second->isLocked = false;
      }
      SaveMapData();
    }
    return;
  }
  data_.MapInfo.clear();
  for (const auto& row : ConfigRows<MapData>()) {
    // The player's progress starts from zero whatever the table row holds. Only map 1001 starts in
    // use, and every other map starts locked.
    auto map = OwnedCopy(*row);
    map->experience = 0;
    map->isLead01 = map->isLead02 = map->isLead03 = map->isLead04 = false;
    map->isused = map->map_id == kFirstMap;
    map->isLocked = !map->isused;
    data_.MapInfo[map->Id] = std::move(map);
  }
  SaveMapData();
}

void MapDataModel::GetLevelUpData() {
  std::string text;
  LoadSaved(kDefaultSave, kLevelUpKey, text);
  auto levels = ParseInts(text, '|');
  // The order is tip case, offline earnings, guest interval, as SaveLevelUpData writes it: "3|1|2"
  // means levels 3, 1 and 2. With fewer than three numbers all three levels go back to 1; numbers
  // after the third are ignored.
  if (text.empty() || !levels || levels->size() < 3) {
    max_case_level = outline_earn_level = guest_num_level = 1;
    SaveLevelUpData();
  } else {
    // A level outside the track would have no price or value; keep it on the track.
    max_case_level = std::clamp((*levels)[0], 1, kMaxLevel);
    outline_earn_level = std::clamp((*levels)[1], 1, kMaxLevel);
    guest_num_level = std::clamp((*levels)[2], 1, kMaxLevel);
  }
  // This is a stored copy of the track's value, so it must follow the level; code that changes
  // guest_num_level has to refresh it too.
  guest_gen_interval = getGenInterval();
}

void MapDataModel::SaveMapData() { StoreSaved(kDefaultSave, kMapKey, data_.MapInfo); }

void MapDataModel::SaveLevelUpData() {
  StoreSaved(kDefaultSave, kLevelUpKey, JoinInts({max_case_level, outline_earn_level, guest_num_level}, '|'));
}

// "20|800" gives 20. A text without a bar is parsed whole, since substr with npos takes
// everything, and a level outside the track throws.
int MapDataModel::TrackPrice(const Dict<int, std::string>& track, int level) {
  auto it = track.find(level);
  if (it == track.end()) throw MissingError("upgrade level", std::to_string(level));
  return ParseIntOr(it->second.substr(0, it->second.find('|')), 0);
}

std::string MapDataModel::TrackValue(const Dict<int, std::string>& track, int level) {
  auto it = track.find(level);
  if (it == track.end()) throw MissingError("upgrade level", std::to_string(level));
  size_t bar = it->second.find('|');
  return bar == std::string::npos ? std::string() : it->second.substr(bar + 1);
}

// 32 is the level 1 value, used when the text does not parse as a number; a missing level still
// throws from TrackValue.
float MapDataModel::getGenInterval() const {
  return ParseFloat(TrackValue(guest_num, guest_num_level)).value_or(32.0f);
}

float MapDataModel::TipCap() const {
  return ParseFloat(TrackValue(max_case, max_case_level)).value_or(500.0f);
}

void MapDataModel::AddMapEx(int map_id, float amount) {
  auto it = data_.MapInfo.find(map_id);
  if (it == data_.MapInfo.end() || !it->second) throw MissingError("map", std::to_string(map_id));
  MapData& map = *it.value();
  // Only the upper end is bounded: 99.5 plus 1 gives 100, while a negative amount is subtracted in
  // full.
  map.experience = std::min(map.experience + amount, kMaxExperience);
  SaveMapData();
}

}  // namespace ss
