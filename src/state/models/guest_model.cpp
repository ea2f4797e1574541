/*
 * Fills the shared guest and level records from the config tables, then lays the saved ones over
 * them. It also prepares the bar seats and restores, draws and stores the travelling visitor. The
 * constructor runs these steps in order, and table data must come before saved data because
 * InitTableData clears both collections. A newly drawn visitor lasts beyond the session once
 * SaveSpecialGuestData is called.
 */
#include "state/models/guest_model.h"

#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/scene/scene.h"
#include "state/records/guest_data_entity.h"
#include "state/records/guest_level_data_entity.h"
#include "state/saves.h"
#include "state/tables.h"
#include "state/util/dicts.h"

namespace ss {

GuestModel::GuestModel(DataMgr& data) : data_(data) {
  InitTableData();
  ReadSaveData();
  InitBarSeats();
  GetSpecialGuestData();
}

void GuestModel::InitTableData() {
  data_.GuestsLevelInfo.clear();
  data_.GuestsInfo.clear();
  // Levels are built first because the guests below look up their level record by id.
  for (const auto& row : ConfigRows<GuestLevelDataEntity>()) {
    auto level = std::make_shared<GuestLevelData>(*row);
    LogDebug("客人等级 {} {} level {} cur_favor {}", level->Id, level->normal_string, level->level,
             level->cur_favor);
    data_.GuestsLevelInfo[row->Id] = std::move(level);
  }
  for (const auto& row : ConfigRows<GuestDataEntity>()) {
    auto guest = std::make_shared<GuestsData>(*row);
    if (auto level = data_.GuestsLevelInfo.find(guest->level_id); level != data_.GuestsLevelInfo.end()) {
      // The guest shares the level record instead of copying it, so a change to that record shows
      // through both.
      guest->level_data = level->second;
    }
    data_.GuestsInfo[row->Id] = std::move(guest);
  }
}

void GuestModel::ReadSaveData() {
  if (LoadSavedEach(save_files::kGuest, kGuestKey, data_.GuestsInfo)) DropNullRecords(data_.GuestsInfo);
  if (LoadSavedEach(save_files::kGuestLevel, kGuestLevelKey, data_.GuestsLevelInfo)) {
    DropNullRecords(data_.GuestsLevelInfo);
  }
}

void GuestModel::InitBarSeats() {
  bar_guest_list.clear();
  // Seats are numbered from 1 but bar_pos_list from 0, so seat 1 stands at bar_pos_list[0].
  for (int seat = 1; seat <= 3; ++seat) bar_guest_list[seat] = nullptr;
  bar_pos_list.clear();
  for (size_t i = 0; i < kBarSeatPoints.size(); ++i) {
    Node& point = Scene::Current().CreateNode("bar_pos_" + std::to_string(i + 1));
    point.SetWorldPosition(kBarSeatPoints[i]);
    bar_pos_list.emplace_back(&point);
  }
}

void GuestModel::GetSpecialGuestData() {
  const auto file = save_files::kGuest;
  // The time key marks whether a visitor was saved; SaveSpecialGuestData deletes it when there is
  // none.
  if (!Saves().KeyExists(file, kTimeKey)) {
    special_guest_index = kNoVisitor;
    return;
  }
  LoadSaved(file, kTimeKey, special_guest_come_time);
  LoadSaved(file, kIndexKey, special_guest_index);
  LoadSaved(file, kTouziKey, touzi_num);
  LoadSaved(file, kMryKey, is_mry_add);
  LoadSaved(file, kMryTimeKey, mry_add_start_time);
  // Only 0 to 3 are accepted, although kVisitorFigures has six entries.
  if (special_guest_index < kNoVisitor || special_guest_index > kMermaid) {
    LogError("来访客人编号有误: {}", special_guest_index);
    special_guest_index = kNoVisitor;
  }
}

std::vector<int> GuestModel::VisitorCandidates(int clothes_owned, int furniture_kinds_owned) {
  // Both thresholds must be met: 20 clothes with 49 furniture kinds still leave the dice player
  // out.
  if (clothes_owned >= kDiceClothes && furniture_kinds_owned >= kDiceFurnitureKinds) {
    return {kKiwiSeller, kDicePlayer, kMermaid};
  }
  return {kKiwiSeller, kMermaid};
}

void GuestModel::GetSpecialGuest() {
  auto candidates = VisitorCandidates(static_cast<int>(data_.ClothesInfo.size()),
                                      static_cast<int>(data_.FurnituresInfo.size()));
  special_guest_index =
      candidates[static_cast<size_t>(Random::Range(0, static_cast<int>(candidates.size())))];
  touzi_num = kDiceThrows;
  is_mry_add = false;
}

void GuestModel::SaveSpecialGuestData() {
  const auto file = save_files::kGuest;
  if (special_guest_index > kNoVisitor) {
    StoreSaved(file, kTimeKey, special_guest_come_time);
    StoreSaved(file, kIndexKey, special_guest_index);
    StoreSaved(file, kTouziKey, touzi_num);
    StoreSaved(file, kMryKey, is_mry_add);
    StoreSaved(file, kMryTimeKey, mry_add_start_time);
    return;
  }
  // With no visitor, all five keys go, so old throws or times cannot come back at the next load.
  for (auto key : {kTimeKey, kIndexKey, kTouziKey, kMryKey, kMryTimeKey}) Saves().DeleteKey(file, key);
}

// Uses the guest file but its own key, which a departing visitor's cleanup leaves alone.
void GuestModel::SaveGuestBarKey() { StoreSaved(save_files::kGuest, kBarKey, data_.GuestBarKey); }

}  // namespace ss
