/*
 * Holds the owned eggs by kind and slot in data_.EggsInfo, and a second map, choose_egg, with the
 * same records for those that are hatching. That map is not saved: it is rebuilt from each egg's
 * state after loading, then kept in step as eggs start or are all sent back.
 */
#include "state/models/elf_egg_data_model.h"

#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "state/data_mgr.h"
#include "state/models/draw.h"
#include "state/models/guide_for_beginner_model.h"
#include "state/models/null_records.h"
#include "state/models/slots.h"
#include "state/records/elf_egg_data.h"
#include "state/saves.h"
#include "state/tables.h"
#include "state/util/texts.h"

namespace ss {

namespace {
constexpr int kStored = 0;
constexpr int kHatching = 1;
std::string EggKey(int kind, int slot) { return std::to_string(kind) + "|" + std::to_string(slot); }
}  // namespace

ElfEggDataModel::ElfEggDataModel(DataMgr& data) : data_(data) {
  GetEggsData();
  GetGrowEggs();
}

void ElfEggDataModel::GetEggsData() {
  if (LoadSaved(kSaveFile, kEggsKey, data_.EggsInfo)) DropNullRecordsInside(data_.EggsInfo);
}

void ElfEggDataModel::GetGrowEggs() {
  choose_egg.clear();
  for (const auto& [kind, slots] : data_.EggsInfo)
    for (const auto& [slot, egg] : slots)
      if (egg->state == kHatching) choose_egg.insert_or_assign(EggKey(kind, slot), egg);
}

void ElfEggDataModel::DocumentTime() {
  auto kind = data_.EggsInfo.find(key);
  if (kind == data_.EggsInfo.end()) return;
  auto slot = kind->second.find(egg_index);
  if (slot == kind->second.end()) return;
  const Egg& egg = slot->second;
  DateTime start = WallClock::GetNow();
  const bool guide_done = data_.guideModel && data_.guideModel->guide_data.resthouse_guide;
  // The head start is made by dating the stamp back: an egg started at 10:00:00 is stamped
  // 09:00:01.
  if (!guide_done) start = start.AddSeconds(-kGuideHeadStartSeconds);
  egg->time = start.ToString();
  egg->state = kHatching;
  choose_egg.insert_or_assign(EggKey(key, egg_index), egg);
}

void ElfEggDataModel::AddEggsInfoMessage(int id) {
  auto egg = OwnedCopy(*ConfigRow<ElfEggData>(id));
  auto kinds = Split(egg->sprite_id, '|');
  // The list is cut before the draw, so kinds beyond the limit have no chance and the rest share
  // it equally.
  if (kinds.size() > kHatchChoices) kinds.resize(kHatchChoices);
  auto drawn = PickOne(kinds);
  egg->elf_key = drawn ? ParseIntOr(*drawn, 0) : 0;
  if (!drawn) LogError("egg {} hatches into nothing: {}", id, egg->sprite_id);
  egg->time.clear();
  auto& slots = data_.EggsInfo[id];
  // The lowest free slot is reused, so a gap left by a removed egg is filled first.
  PutInSlotOrder(slots, LowestFreeSlot(slots), std::move(egg));
}

void ElfEggDataModel::SaveEggsData() { StoreSaved(kSaveFile, kEggsKey, data_.EggsInfo); }

void ElfEggDataModel::ReturnHatchingEggs() {
  for (const auto& [kind, slots] : data_.EggsInfo) {
    for (const auto& [slot, egg] : slots) {
      if (egg->state != kHatching) continue;
      egg->state = kStored;
      // Clearing the stamp gives up the hatching time so far; a later start counts from the
      // beginning.
      egg->time.clear();
    }
  }
  choose_egg.clear();
  key = egg_index = click_egg_index = -1;
  SaveEggsData();
}

}  // namespace ss
