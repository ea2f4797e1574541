/*
 * Keeps the caught fish in the shared DataMgr, loading them on construction and writing the whole
 * collection back after each change.
 */
#include "state/models/fish_model.h"

#include "state/data_mgr.h"
#include "state/models/null_records.h"
#include "state/saves.h"
#include "state/tables.h"

namespace ss {

FishModel::FishModel(DataMgr& data) : data_(data) { GetFishData(); }

void FishModel::GetFishData() {
  if (LoadSaved(kSaveFile, kFishKey, data_.FishesInfo)) DropNullRecords(data_.FishesInfo);
}

void FishModel::AddFishData(int id, int count) {
  if (auto it = data_.FishesInfo.find(id); it != data_.FishesInfo.end()) {
    // Using 3 of 3 fish leaves a record with num 0; it is not removed.
    it->second->num += count;
  } else {
    // A first catch starts from the config row's fields.
    auto fish = OwnedCopy(*ConfigRow<FishesData>(id));
    fish->num = count;
    data_.FishesInfo.insert_or_assign(id, std::move(fish));
  }
  SaveFishData();
}

void FishModel::SaveFishData() { StoreSaved(kSaveFile, kFishKey, data_.FishesInfo); }

}  // namespace ss
