/*
 * Turns one ticket into one prize, and later puts the collected prizes into the player's state.
 * GetRaffleIndex is the path of a draw: RollRaffle throws the dice, RollFor maps them to a
 * clothing level or a furniture type, and GetClothData or GetFurniture picks a row that passes the
 * pool test. The row only lands in the caller's RafflePrizes; the player owns nothing until
 * SaveManager has run on that list.
 */
#include "station/raffle/raffle_draw.h"

#include "framework/events/event_mgr.h"
#include "framework/tables/game_config_db.h"
#include "platform/core/log.h"
#include "state/data_mgr.h"
#include "state/models/clothes_model.h"
#include "state/models/draw.h"
#include "state/models/goal_events.h"
#include "state/records/cloth_data.h"
#include "state/records/furniture_data_entity.h"
#include "state/records/map_data.h"
#include "state/util/texts.h"

namespace ss {

namespace {

// Map "0" is open without a lookup. An id that is not a number or has no entry in MapInfo counts
// as closed, and that test must precede at().
bool MapOpen(const std::string& map_id, const DataMgr& data) {
  if (map_id == "0") return true;
  auto id = ParseInt(map_id);
  if (!id || !data.MapInfo.count(*id)) return false;
  return !data.MapInfo.at(*id)->isLocked;
}

void Emit(AchieveEvent event) { EventMgr::Instance().Emit(std::string(EventName(event)), 1); }

}  // namespace

bool PricedForRaffle(const std::string& price) {
  auto parsed = ParseKindAmount(price);
  return parsed && parsed->kind == kRafflePriceKind;
}

// The tests run in rising order, so each bound needs only its upper end: a = 3 gives level 2,
// while a = 8 with b = 2 gives a seat.
RaffleRoll RollFor(int a, int b) {
  if (a == 1) return {3, 0};
  if (a <= 4) return {2, 0};
  if (a <= 6) return {1, 0};
  if (b == 1) return {0, kRaffleDesk};
  if (b == 2) return {0, kRaffleSeat};
  return {0, 0};
}

RaffleRoll RollRaffle() {
  int a = DrawBetween(1, 10);
  // For a clothing roll b stays 0, and RollFor returns before reading it.
  int b = a >= 7 ? DrawBetween(1, 20) : 0;
  return RollFor(a, b);
}

bool InClothPool(const ClothData& row, const std::string& map_id, int level, const DataMgr& data) {
  return row.map_id == map_id && PricedForRaffle(row.price) && (level == 0 || row.level == level) &&
         MapOpen(row.map_id, data);
}

bool InFurniturePool(const FurnitureDataEntity& row, const std::string& map_id, int type,
                     const DataMgr& data) {
  return row.map_id == map_id && PricedForRaffle(row.price) && row.type != kRaffleBar &&
         (type == 0 || row.type == type) && MapOpen(row.map_id, data);
}

std::shared_ptr<const ClothData> GetClothData(const DataMgr& data, const std::string& map_id, int level) {
  auto won = PickWhere(GameConfigDB::GetConfigDatas<ClothData>(),
                       [&](const auto& r) { return InClothPool(*r, map_id, level, data); });
  return won ? *won : nullptr;
}

std::shared_ptr<const FurnitureDataEntity> GetFurniture(const DataMgr& data, const std::string& map_id,
                                                        int type) {
  auto won = PickWhere(GameConfigDB::GetConfigDatas<FurnitureDataEntity>(),
                       [&](const auto& r) { return InFurniturePool(*r, map_id, type, data); });
  return won ? *won : nullptr;
}

void GetRaffleIndex(const DataMgr& data, const std::string& map_id, RafflePrizes& prizes) {
  RaffleRoll roll = RollRaffle();
  if (roll.cloth_level > 0) {
    Emit(AchieveEvent::Raffle_Cloth);
    // The second pass, with 0, widens the search to any level. A level 3 missing on this map thus
    // still yields clothing, never furniture.
    for (int level : {roll.cloth_level, 0}) {
      if (auto won = GetClothData(data, map_id, level)) {
        prizes.clothes.push_back(won);
        return;
      }
    }
    LogWarning("capsule machine: map {} has no clothing to draw", map_id);
    return;
  }
  Emit(AchieveEvent::Raffle_Furniture);
  for (int type : {roll.furniture_type, 0}) {
    if (auto won = GetFurniture(data, map_id, type)) {
      prizes.furnitures.push_back(won);
      return;
    }
  }
  LogWarning("capsule machine: map {} has no furniture to draw", map_id);
}

void SaveManager(DataMgr& data, const RafflePrizes& prizes) {
  for (const auto& cloth : prizes.clothes) {
    if (data.ClothesInfo.count(cloth->Id))
      data.ClothesInfo.at(cloth->Id)->num += 1;
    else
      data.clothesModel->AddClothesInfoMessage(cloth->Id, 1);
  }
  if (!prizes.clothes.empty()) data.clothesModel->SaveClothData();
  for (const auto& piece : prizes.furnitures) data.AddFurnituresInfoMessage(piece->Id);
  if (!prizes.furnitures.empty()) data.SaveFurnitureData();
  // The money is saved even when no prize was found, because the caller has already taken the
  // tickets off.
  data.SaveMoney();
}

}  // namespace ss
