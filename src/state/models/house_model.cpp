/*
 * Keeps the player's houses and the one in use, and builds the one-key furniture layouts of each
 * suit from their table. HouseModel reads its records from the save, or makes them from the house
 * table, and then marks the default house as used. Later changes go through the Update methods,
 * which alter the stored records and save at once. OneKeyModel reads only its table and saves
 * nothing.
 */
#include "state/models/house_model.h"

#include <algorithm>

#include "platform/core/log.h"
#include "state/models/one_key_model.h"
#include "state/records/map_data.h"
#include "state/records/one_key_entity.h"
#include "state/saves.h"
#include "state/tables.h"
#include "state/util/dicts.h"
#include "state/util/texts.h"

namespace ss {

HouseData::HouseData(const HouseDataEntity& row, std::string_view cur_map_id) { UpdateData(row, cur_map_id); }

void HouseData::UpdateData(const HouseDataEntity& row, std::string_view cur_map_id) {
  Id = row.Id;
  map_id = row.map_id;
  name = row.name;
  desc = row.desc;
  img_path = row.img_path;
  lockstr = row.lockstr;
  bonus_desc = row.bonus_desc;
  bonus_num = row.bonus_num;
  UpdateCurMapId(cur_map_id);
  // parts[0] is read unchecked below, which relies on the split giving one part even for an empty
  // lockstr.
  auto parts = SplitKeepEmpty(lockstr, '|');
  const std::string& kind = parts[0];
  // "2|300" gives cost_type 2 and cost_num 300 and leaves lock_state alone, so a house already
  // owned stays owned. "1" without a price falls to the other branch and is free.
  if ((kind == "1" || kind == "2") && parts.size() > 1) {
    cost_type = kind == "1" ? 1 : 2;
    cost_num = ParseIntOr(parts[1], 0);
  } else {
    cost_type = 0;
    cost_num = 0;
    lock_state = HouseItemLockState::UNLOCK;
  }
}

void HouseData::UpdateCurMapId(std::string_view cur_map_id) {
  LogDebug("DataMgr.Instance.curMapId {}", cur_map_id);
  map_keys.clear();
  map_names.clear();
  for (auto& key : Split(map_id, '|')) {
    auto map = FindConfigRow<MapData>(ParseIntOr(key, 0));
    // A map the table lacks still adds an empty name, so map_names and map_keys keep the same
    // index for the same map.
    map_names.push_back(map ? map->name : std::string());
    map_keys.push_back(std::move(key));
  }
  const bool here = std::find(map_keys.begin(), map_keys.end(), cur_map_id) != map_keys.end();
  map_state = here ? HouseItemMapState::Available : HouseItemMapState::UnAvailable;
}

HouseModel::HouseModel(DataMgr& data) : data_(data) { ReadSaveData(); }

void HouseModel::ReadSaveData() {
  houseInfo.clear();
  default_house_id = kDefaultHouse;
  if (LoadSavedEach(save_files::kHouse, kHouseInfoKey, houseInfo)) {
    DropNullRecords(houseInfo);
    for (const auto& [id, house] : houseInfo) {
      // The saved house in use replaces kDefaultHouse; if several are marked, the last one wins.
      if (house->use_state == HouseItemUsingState::USING) default_house_id = id;
    }
  } else {
    InitTableData();
  }
  SetDefaultMap();
}

void HouseModel::InitTableData() {
  for (const auto& row : ConfigRows<HouseDataEntity>()) {
    if (row->Id == kSkippedHouse) continue;
    // map_state is worked out here, so data_.curMapId must already hold the current map.
    houseInfo[row->Id] = std::make_shared<HouseData>(*row, data_.curMapId);
  }
}

void HouseModel::SetDefaultMap() {
  if (auto it = houseInfo.find(default_house_id); it != houseInfo.end()) {
    it.value()->use_state = HouseItemUsingState::USING;
  }
}

void HouseModel::ConfirmSaveData() { StoreSaved(save_files::kHouse, kHouseInfoKey, houseInfo); }

void HouseModel::UpdateCurMapId() {
  for (auto& [id, house] : houseInfo) house->UpdateCurMapId(data_.curMapId);
  ConfirmSaveData();
}

void HouseModel::UpdateHouseUseState(const HouseData& chosen) {
  for (auto& [id, house] : houseInfo) {
    // Resets the other houses in the same pass, so that no two are in use together.
    house->use_state = id == chosen.Id ? HouseItemUsingState::USING : HouseItemUsingState::UNUSE;
  }
  default_house_id = chosen.Id;
  ConfirmSaveData();
}

// Only the Id of `chosen` is used. No price is checked or taken here; that is left to the caller.
void HouseModel::UpdateHouseLockState(const HouseData& chosen) {
  if (auto it = houseInfo.find(chosen.Id); it != houseInfo.end()) {
    it.value()->lock_state = HouseItemLockState::UNLOCK;
  }
  ConfirmSaveData();
}

int HouseModel::GetHasHouseNum() const {
  return static_cast<int>(std::count_if(houseInfo.begin(), houseInfo.end(), [](const auto& entry) {
    return entry.second->lock_state == HouseItemLockState::UNLOCK;
  }));
}

std::string HouseModel::HouseTemplatePath() const {
  // House 1001 gives "UI/UIPrefab/_House/1001.prefab".
  return std::string(kTemplateFolder) + std::to_string(default_house_id) + ".prefab";
}

// ---- One-key presets

OneKeyModel::OneKeyModel(DataMgr&) { InitTableData(); }

void OneKeyModel::InitTableData() {
  for (const auto& row : ConfigRows<OneKeyEntity>()) {
    auto piece = std::make_shared<OneKeyData>();
    piece->Id = row->Id;
    piece->Fid = row->Fid;
    piece->suit_id = row->suit_id;
    piece->name = row->name;
    piece->grid_pos = row->grid_pos;
    piece->face = row->face;
    // Appends without clearing, so this must run only once per model. The bar piece is shared, not
    // copied: its suit's list and onekey_data_bar hold the same record.
    onkeyDic[row->suit_id].push_back(piece);
    if (row->Id == kBarPresetId) onekey_data_bar = piece;
  }
  LogDebug("onkeyDic {}", onkeyDic.size());
  for (const auto& [suit, pieces] : onkeyDic) LogDebug("onkeyDic list {} count is {}", suit, pieces.size());
}

}  // namespace ss
