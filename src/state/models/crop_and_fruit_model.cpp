/*
 * Runs the farm's cycle: seeds are granted into numbered slots per kind, planted in a field, and
 * harvested into the fruit stock. A planted crop is recorded on both sides, with the seed naming
 * its map and field and the field naming the seed's kind and slot, so planting and harvesting
 * update and save both. Loading restores the field's side from the seed's. The tree is a separate
 * source of seeds, driven by the time since `QYG_time`.
 */
#include "state/models/crop_and_fruit_model.h"

#include <algorithm>

#include "framework/events/event_mgr.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "state/data_mgr.h"
#include "state/models/farm_rules.h"
#include "state/models/goal_events.h"
#include "state/models/null_records.h"
#include "state/models/slots.h"
#include "state/saves.h"
#include "state/tables.h"
#include "state/util/texts.h"

namespace ss {

namespace {
// The first run's seeds, in the order they are granted, and its fruit.
constexpr int kStartSeeds[] = {1001013, 1001014, 1001015, 1001004, 1001005, 1001006};
constexpr int kStartFruits[] = {1001002, 1001005, 2001003, 2001004};

void RaiseAchievement(AchieveEvent event) {
  // Without an event manager the harvest goes on and simply counts towards no achievement.
  if (!EventMgr::HasInstance()) return;
  EventMgr::Instance().Emit(std::string(EventName(event)), 1);
}
}  // namespace

// The fields must be loaded before the seeds, because `GetCropData` links planted seeds into
// `FarmInfo`.
CropAndFruitModel::CropAndFruitModel(DataMgr& data) : data_(data) {
  GetFarmFiledData();
  GetCropData();
  GetFruitData();
  GetQYGTime();
}

void CropAndFruitModel::GetFarmFiledData() {
  if (LoadSaved(kSaveFile, kFarmKey, data_.FarmInfo)) {
    DropNullRecordsInside(data_.FarmInfo);
    return;
  }
  data_.FarmInfo.clear();
  for (const auto& [id, map] : data_.MapInfo) {
    // Only maps that belong to no other map get fields, so `MapInfo` must be filled before the
    // first run builds the farm.
    if (!map->belongMap.empty()) continue;
    auto& fields = data_.FarmInfo[std::to_string(id)];
    for (int i = 0; i < kFieldsPerMap; ++i) {
      auto field = std::make_shared<FarmFieldData>();
      field->index = i;
      field->crop_id = 0;
      field->crop_index = -1;
      // Fields 0 and 1 start open, fields 2 to 7 locked.
      field->is_locked = i >= kOpenFields;
      fields.push_back(field);
    }
  }
  SaveFarmFiledData();
}

void CropAndFruitModel::GetCropData() {
  if (LoadSaved(kSaveFile, kSeedsKey, data_.CropsInfo)) {
    DropNullRecordsInside(data_.CropsInfo);
  } else {
    data_.CropsInfo.clear();
    // Ordering is held back during the grants and done once afterwards; seeds of equal level keep
    // the order of `kStartSeeds`.
    for (int seed : kStartSeeds) AddCropInfoMessage(seed, -1, false);
    OrderSeedsByLevel();
    SaveCropData();
  }
  // A planted seed names its field; the field is linked back to it. A seed that names no field (a save
  // from other tables) stays in the bag as it is.
  for (const auto& [kind, slots] : data_.CropsInfo) {
    for (const auto& [slot, seed] : slots) {
      // An empty `plant_time` is what marks a seed as still in the bag.
      if (seed->plant_time.empty()) continue;
      auto fields = data_.FarmInfo.find(seed->plant_map);
      auto index = ParseInt(seed->plant_pos);
      // With eight fields, positions "0" to "7" are accepted; "8" or text that is no number is
      // logged and skipped.
      if (fields == data_.FarmInfo.end() || !index || *index < 0 ||
          *index >= static_cast<int>(fields->second.size())) {
        LogWarning("planted seed {} names no field ({}, {})", kind, seed->plant_map, seed->plant_pos);
        continue;
      }
      auto& field = *fields->second[static_cast<size_t>(*index)];
      field.crop_id = kind;
      field.crop_index = slot;
    }
  }
}

void CropAndFruitModel::GetFruitData() {
  // The key's presence decides, not a successful load, so the starting fruit is granted only when
  // no stock was ever stored.
  if (Saves().KeyExists(kDefaultSave, kFruitKey)) {
    if (LoadSaved(kDefaultSave, kFruitKey, data_.FruitsInfo)) DropNullRecords(data_.FruitsInfo);
    return;
  }
  for (int fruit : kStartFruits) AddOrDeleteFruitInfoMessage(fruit, kStartFruit);
  SaveFriutData();
}

void CropAndFruitModel::GetQYGTime() {
  // A clock far ahead reads as now, as every saved moment does.
  if (LoadSaved(kDefaultSave, kTreeKey, QYG_time)) return;
  // With no readable clock the tree starts counting from this moment.
  QYG_time = WallClock::GetNow();
  SaveQYGTime();
}

void CropAndFruitModel::AddCropInfoMessage(int id, int slot, bool need_order) {
  auto seed = OwnedCopy(*ConfigRow<CropData>(id));
  seed->plant_time.clear();
  seed->plant_pos.clear();
  seed->plant_map.clear();
  // This must be read before the `[]` below, which creates the kind's entry and would make every
  // kind look old.
  const bool new_kind = !data_.CropsInfo.contains(id);
  auto& slots = data_.CropsInfo[id];
  if (slot < 0) slot = LowestFreeSlot(slots);
  PutInSlotOrder(slots, slot, std::move(seed));
  if (new_kind && need_order) OrderSeedsByLevel();
}

// Copies the kinds out, sorts them and inserts them again in the new order. References into
// `CropsInfo` taken before the call are no longer valid after it, though the seeds themselves are
// the same shared objects.
void CropAndFruitModel::OrderSeedsByLevel() {
  std::vector<std::pair<int, Dict<int, std::shared_ptr<CropData>>>> kinds(data_.CropsInfo.begin(),
                                                                          data_.CropsInfo.end());
  // A kind without seeds counts as level 0. Kinds with levels 1, 3, 3 end as 3, 3, 1, the two
  // threes in their former order.
  auto level = [](const auto& kind) { return kind.second.empty() ? 0 : kind.second.begin()->second->level; };
  std::stable_sort(kinds.begin(), kinds.end(),
                   [&](const auto& a, const auto& b) { return level(a) > level(b); });
  data_.CropsInfo.clear();
  for (auto& [id, slots] : kinds) data_.CropsInfo.insert_or_assign(id, std::move(slots));
}

void CropAndFruitModel::PlantCrop(const std::string& map_id, int seed, int field, int slot) {
  auto& planted = data_.CropsInfo.at(seed).at(slot);
  planted->plant_pos = std::to_string(field);
  planted->plant_time = WallClock::GetNow().ToString();
  // The next load looks for the field under this map, so `map_id` has to name the main map of the
  // current map for the link to be found again.
  planted->plant_map = MainMapOf(data_.curMapId);
  auto& target = *data_.FarmInfo.at(map_id).at(static_cast<size_t>(field));
  target.crop_id = seed;
  target.crop_index = slot;
  SaveCropData();
  SaveFarmFiledData();
}

void CropAndFruitModel::AddFruitDataAndRemoveCropData(int fruit, int seed, int slot,
                                                      const std::string& map_id, int field) {
  // The caller's ids may live in what is removed here; they were taken by value.
  const int level = data_.CropsInfo.at(seed).at(slot)->level;
  if (level == 1) RaiseAchievement(AchieveEvent::Level01_Fruite);
  // The special seed is left out here, so at level 2 it raises only its own event.
  if (level == 2 && seed != kSpecialSeed) RaiseAchievement(AchieveEvent::Level02_Fruite);
  if (level == 3) RaiseAchievement(AchieveEvent::Level03_Fruite);
  if (seed == kSpecialSeed) RaiseAchievement(AchieveEvent::Special_Fruite);
  AddOrDeleteFruitInfoMessage(fruit, HarvestCount(level));
  // This drops the seed and saves the seeds, which is why `level` was read first and only the
  // fruit and the fields are saved below.
  RemoveCropData(seed, slot);
  auto& emptied = *data_.FarmInfo.at(map_id).at(static_cast<size_t>(field));
  emptied.crop_id = 0;
  emptied.crop_index = -1;
  emptied.ani_level = 0;
  SaveFriutData();
  SaveFarmFiledData();
}

// Fruit that is not in stock yet gets an entry with `count` as its number, even a negative one. An
// entry that falls to 0 stays.
void CropAndFruitModel::AddOrDeleteFruitInfoMessage(int fruit, int count) {
  if (auto it = data_.FruitsInfo.find(fruit); it != data_.FruitsInfo.end()) {
    it->second->num += count;
    return;
  }
  auto owned = OwnedCopy(*ConfigRow<FruitData>(fruit));
  owned->num = count;
  data_.FruitsInfo.insert_or_assign(fruit, std::move(owned));
}

void CropAndFruitModel::RemoveCropData(int seed, int slot) {
  auto kind = data_.CropsInfo.find(seed);
  if (kind == data_.CropsInfo.end()) return;
  kind.value().erase(slot);
  // An emptied kind is removed so that a later grant of it counts as new and is sorted into place
  // by level.
  if (kind->second.empty()) data_.CropsInfo.erase(kind);
  SaveCropData();
}

int CropAndFruitModel::TreeOffer() const {
  // The `ss::` is needed because inside the class the plain name finds this member, not the free
  // function.
  return ss::TreeOffer((WallClock::GetNow() - QYG_time).TotalHours());
}

// Each seed goes to the lowest free slot. `count` is not compared with `TreeOffer` here, so the
// caller must keep within the offer.
void CropAndFruitModel::TakeTreeSeeds(int count) {
  for (int i = 0; i < count; ++i) AddCropInfoMessage(kSpecialSeed);
  QYG_time = TreeClockAfter(QYG_time, count, WallClock::GetNow());
  SaveQYGTime();
  SaveCropData();
}

void CropAndFruitModel::SaveFarmFiledData() { StoreSaved(kSaveFile, kFarmKey, data_.FarmInfo); }
void CropAndFruitModel::SaveCropData() { StoreSaved(kSaveFile, kSeedsKey, data_.CropsInfo); }
void CropAndFruitModel::SaveFriutData() { StoreSaved(kDefaultSave, kFruitKey, data_.FruitsInfo); }
void CropAndFruitModel::SaveQYGTime() { StoreSaved(kDefaultSave, kTreeKey, QYG_time); }

}  // namespace ss
