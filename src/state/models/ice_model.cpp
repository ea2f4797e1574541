/*
 * Runs the ice-cream stall: it loads what is owned and the batch history, turns the current
 * selection into a new batch, and works out what was earned during an absence. Owned items and
 * history live in DataMgr, while the selection and the unpaid coins live here. The newest batch is
 * the last entry of the history, and its key, the start time, decides both the stall's state and
 * the earnings. The time rules themselves are in BatchStateAt and EarningsWhileAway.
 */
#include "state/models/ice_model.h"

#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "state/data_mgr.h"
#include "state/models/ice_rules.h"
#include "state/records/cuisine_data.h"
#include "state/records/ice_data.h"
#include "state/records/ice_history_data.h"
#include "state/saves.h"
#include "state/tables.h"
#include "state/util/texts.h"

namespace ss {

// The order matters: LineOutEarn compares its result with the unpaid coins loaded first and takes
// the batch start from the history. It also needs the dishes, so CuisineInfo must be filled before
// this model is built.
IceModel::IceModel(DataMgr& data) : data_(data) {
  GetIceAndOutlineCoinData();
  GetIceHistoryData();
  InitIcecreamState();
  if (!data_.IceHistoryInfo.empty() && !data_.CuisineInfo.empty()) LineOutEarn();
}

void IceModel::GetIceAndOutlineCoinData() {
  if (LoadSaved(kSaveFile, kIceKey, data_.iceInfo)) {
    DropNullRecords(data_.iceInfo);
  } else {
    data_.iceInfo.clear();
    for (const auto& row : ConfigRows<IceData>()) {
      auto owned = std::make_shared<IceData>();
      owned->Id = row->Id;
      owned->mood_img_path = row->mood_img_path;
      // Id 1001103 starts unlocked and 1001104 locked.
      owned->isLocked = row->Id > kLastFreeId;
      data_.iceInfo.insert_or_assign(row->Id, std::move(owned));
    }
    SaveIceData();
  }
  LoadSaved(kSaveFile, kCoinKey, timeout_coin);
  LoadSaved(kSaveFile, kDishesKey, need_cusine_num);
}

void IceModel::GetIceHistoryData() {
  if (LoadSaved(kSaveFile, kHistoryKey, data_.IceHistoryInfo)) DropNullRecords(data_.IceHistoryInfo);
}

void IceModel::InitIcecreamState() {
  ice_dec_pos.clear();
  if (data_.IceHistoryInfo.empty()) {
    ice_making = false;
    return;
  }
  const auto& [start, newest] = *std::prev(data_.IceHistoryInfo.end());
  const IceBatchState state = BatchStateAt(start, WallClock::GetNow());
  ice_making = state != IceBatchState::kNone;
  // Only a batch still in the making gives its selection back; a later one sets ice_making and
  // leaves the choices alone.
  if (state != IceBatchState::kMaking) return;
  for (int key : {newest->iceKey01, newest->iceKey02, newest->iceKey03})
    if (key != -1) chooseIce.push_back(key);
  const int decorations[] = {newest->iceDecKey01, newest->iceDecKey02, newest->iceDecKey03};
  for (int slot = 1; slot <= kMostChoices; ++slot)
    if (decorations[slot - 1] != -1) chooseIceDec.insert_or_assign(slot, decorations[slot - 1]);
  ice_dec_pos = {newest->pos01, newest->pos02, newest->pos03};
}

int IceModel::AddIceOrIceDecToList(int key, int iceOrIceDec) {
  if (iceOrIceDec == kFlavour) {
    if (static_cast<int>(chooseIce.size()) >= kMostChoices) return -1;
    chooseIce.push_back(key);
    return static_cast<int>(chooseIce.size());
  }
  if (iceOrIceDec == kDecoration) {
    if (static_cast<int>(chooseIceDec.size()) >= kMostChoices) return -1;
    // Takes the lowest free slot, as slots can have gaps: with 1 and 3 in use the new decoration
    // gets 2. The loop never tests slot 3, because the size check above means it is free once 1
    // and 2 are taken.
    int slot = 1;
    while (slot < kMostChoices && chooseIceDec.contains(slot)) ++slot;
    chooseIceDec.insert_or_assign(slot, key);
    return slot;
  }
  LogError("传进来的冰淇凌种类出错");
  return -1;
}

void IceModel::SetStartTime() {
  const DateTime now = WallClock::GetNow();
  auto batch = std::make_shared<IceHistoryData>();
  // -1 marks an unused place, which InitIcecreamState skips when it reads the batch back.
  batch->iceKey01 = batch->iceKey02 = batch->iceKey03 = -1;
  batch->iceDecKey01 = batch->iceDecKey02 = batch->iceDecKey03 = -1;
  batch->pos01 = batch->pos02 = batch->pos03 = glm::vec3(0.0f);
  batch->lead_time = now;
  int* flavours[] = {&batch->iceKey01, &batch->iceKey02, &batch->iceKey03};
  for (size_t i = 0; i < chooseIce.size() && i < 3; ++i) *flavours[i] = chooseIce[i];
  int* decorations[] = {&batch->iceDecKey01, &batch->iceDecKey02, &batch->iceDecKey03};
  for (int slot = 1; slot <= kMostChoices; ++slot)
    if (auto it = chooseIceDec.find(slot); it != chooseIceDec.end()) *decorations[slot - 1] = it->second;
  // The screen hands the three places; missing ones stay at zero.
  glm::vec3* places[] = {&batch->pos01, &batch->pos02, &batch->pos03};
  for (size_t i = 0; i < ice_dec_pos.size() && i < 3; ++i) *places[i] = ice_dec_pos[i];
  // Makes room before the insert: with seven batches the oldest goes, leaving six, and the new one
  // makes seven again.
  if (data_.IceHistoryInfo.size() > kHistoryLength - 1)
    data_.IceHistoryInfo.erase(data_.IceHistoryInfo.begin());
  data_.IceHistoryInfo.insert_or_assign(now, std::move(batch));
  ice_making = true;
}

void IceModel::LineOutEarn() {
  std::string left_text;
  if (data_.IceHistoryInfo.empty()) return;
  const SavedText found = LoadSavedText(kDefaultSave, kLeftAtKey, left_text);
  if (found != SavedText::kRead) {
    // No earnings for a moment that does not read; the next pause writes it anew.
    if (found == SavedText::kUnread) Saves().DeleteKey(kDefaultSave, kLeftAtKey);
    return;
  }
  auto left_at = DateTime::Parse(left_text);
  if (!left_at) {
    LogError("存档 timeout 格式有误: {}", left_text);
    // The same parse as the one that follows, so a text accepted here yields a moment and left_at
    // can be read unchecked further down.
    auto reads = [](const std::string& t) { return DateTime::Parse(t).has_value(); };
    if (!TakeLastGoodText(kDefaultSave, kLeftAtKey, left_text, reads)) {
      // No earnings for a time away that does not read; the next pause writes the moment anew.
      Saves().DeleteKey(kDefaultSave, kLeftAtKey);
      return;
    }
    left_at = DateTime::Parse(left_text);
  }
  std::vector<StockedDish> stock;
  for (const auto& dish : data_.CuisineInfo) {
    if (!dish) continue;
    auto price = ParseKindAmount(dish->price);
    // A price that does not parse counts as 0 coins, but the dish still adds to the stock that can
    // be sold.
    stock.push_back({dish->cuisine_num, price ? price->amount : 0});
  }
  const DateTime batch_start = std::prev(data_.IceHistoryInfo.end())->first;
  auto earned = EarningsWhileAway(batch_start, *left_at, WallClock::GetNow(), stock);
  if (!earned) return;
  // A second short absence before the popup pays must not wipe what the first one earned.
  if (earned->coins < timeout_coin) return;
  timeout_coin = earned->coins;
  need_cusine_num = earned->dishes;
  SaveOutLineCoin();
}

void IceModel::SaveOutLineCoin() {
  // With nothing to pay both keys go together, so no dish count is left behind without its coins.
  if (timeout_coin <= 0) {
    Saves().DeleteKey(kSaveFile, kCoinKey);
    Saves().DeleteKey(kSaveFile, kDishesKey);
    return;
  }
  StoreSaved(kSaveFile, kCoinKey, timeout_coin);
  StoreSaved(kSaveFile, kDishesKey, need_cusine_num);
}

void IceModel::SaveIceData() { StoreSaved(kSaveFile, kIceKey, data_.iceInfo); }

void IceModel::SaveIceHistoryData() {
  if (data_.IceHistoryInfo.empty()) {
    Saves().DeleteKey(kSaveFile, kHistoryKey);
    return;
  }
  // Trims from the front, where the oldest batches are, so the newest one that the other methods
  // read is kept.
  while (data_.IceHistoryInfo.size() > kHistoryLength)
    data_.IceHistoryInfo.erase(data_.IceHistoryInfo.begin());
  StoreSaved(kSaveFile, kHistoryKey, data_.IceHistoryInfo);
}

}  // namespace ss
