/*
 * Manages the kitchen items in `data_.CookingRoomInfo`, where `isLocked` tells whether an item is
 * bought and `isUsed` whether it is shown. `using_item` is an index derived from the `isUsed`
 * flags and is refilled after loading and counting. Buying and switching change memory only; the
 * set is written by `SaveCookFrunitureData`.
 */
#include "state/models/cook_room_model.h"

#include "platform/core/error.h"
#include "platform/core/log.h"
#include "state/saves.h"
#include "state/tables.h"
#include "state/ui_hooks.h"
#include "state/util/dicts.h"

namespace ss {

CookRoomModel::CookRoomModel(DataMgr& data) : data_(data) { GetCookFrunitureData(); }

void CookRoomModel::GetCookFrunitureData() {
  if (LoadSavedEach(save_files::kCookHouse, kCookHouseKey, data_.CookingRoomInfo)) {
    DropNullRecords(data_.CookingRoomInfo);
  } else {
    data_.CookingRoomInfo.clear();
    for (const auto& row : ConfigRows<CookingRoomData>()) {
      auto item = OwnedCopy(*row);
      item->isLocked = row->Id > kLastFreeItem;
      item->isUsed = row->Id <= kLastFreeItem;
      item->isLeaded = false;
      data_.CookingRoomInfo[row->Id] = std::move(item);
    }
    SaveCookFrunitureData();
  }
  FillUsingItems();
}

// Item types 1 to 7 map to indexes 0 to 6, and other types are skipped to stay inside the array. A
// slot without a used item keeps its previous value.
void CookRoomModel::FillUsingItems() {
  for (const auto& [id, item] : data_.CookingRoomInfo) {
    if (item->isUsed && item->item_type >= 1 && item->item_type <= kSlots) {
      using_item[static_cast<size_t>(item->item_type - 1)] = id;
    }
  }
}

// Walks the items in stored order in groups of seven, so the count depends on that order. A last
// group of fewer than seven adds to the item totals but not to the themes.
void CookRoomModel::GetArrayNums() {
  topic_total_num.clear();
  item_total_num = topic_have_num = item_have_num = 0;
  int position = 1;
  bool complete = true;
  for (const auto& [id, item] : data_.CookingRoomInfo) {
    ++item_total_num;
    const bool bought = !item->isLocked;
    if (bought) ++item_have_num;
    if (position < kSlots) {
      complete = complete && bought;
      ++position;
    } else {
      // The theme id is the id of the group's first item: a seventh item 1001007 gives 1001001.
      topic_total_num.push_back(id - (kSlots - 1));
      if (bought && complete) ++topic_have_num;
      position = 1;
      complete = true;
    }
  }
  FillUsingItems();
}

bool CookRoomModel::BuyItem(int item_id) {
  auto it = data_.CookingRoomInfo.find(item_id);
  if (it == data_.CookingRoomInfo.end()) throw MissingError("kitchen item", std::to_string(item_id));
  CookingRoomData& item = *it.value();
  if (data_.gold_coin < item.price) {
    LogInfo("{}", kShortOfGold);
    return false;
  }
  data_.CostGold(item.price);
  // Buying unlocks the item without showing it; that takes `ChangeUsedState`.
  item.isLocked = false;
  StateUiHooks::Get().RefreshMoneyAndExperience();
  return true;
}

void CookRoomModel::ChangeUsedState(int slot, int item_id) {
  // Both arguments are checked before anything changes, so a throw leaves the picture as it was.
  if (slot < 0 || slot >= kSlots) throw MissingError("kitchen slot", std::to_string(slot));
  auto next = data_.CookingRoomInfo.find(item_id);
  if (next == data_.CookingRoomInfo.end()) throw MissingError("kitchen item", std::to_string(item_id));
  auto& shown = using_item[static_cast<size_t>(slot)];
  if (auto old = data_.CookingRoomInfo.find(shown); old != data_.CookingRoomInfo.end()) {
    // The old item is cleared before the new one is set, so choosing the item already shown keeps
    // it used.
    old.value()->isUsed = false;
  }
  shown = item_id;
  next.value()->isUsed = true;
}

void CookRoomModel::SaveCookFrunitureData() {
  StoreSaved(save_files::kCookHouse, kCookHouseKey, data_.CookingRoomInfo);
}

}  // namespace ss
