/*
 * Answers the stand's questions from DataMgr and constants alone, with no scene node involved. The
 * lock is derived from the newest key of the ice history and the time the caller passes in.
 * UnlockBase and ClaimOffline are the two that write and save, and ClaimOffline uses TakePortions
 * to charge the stock.
 */
#include "kitchen/ice_cream/ice_stand_rules.h"

#include <fmt/format.h>

#include <algorithm>
#include <iterator>

#include "framework/events/event_mgr.h"
#include "platform/save/save_store.h"
#include "state/constant.h"
#include "state/data_mgr.h"
#include "state/models/goal_events.h"
#include "state/models/ice_model.h"
#include "state/models/ice_rules.h"
#include "state/models/recipe_model.h"
#include "state/records/cuisine_data.h"
#include "state/records/ice_data.h"
#include "state/saves.h"
#include "state/tables.h"

namespace ss::ice_stand {
namespace {

// Corners of the area a topping may lie in: (200, 5) is pulled back to (130, 11).
constexpr glm::vec2 kToppingMin{-101, 11};
constexpr glm::vec2 kToppingMax{130, 300};

}  // namespace

std::optional<DateTime> NewestStart(const DataMgr& data) {
  if (data.IceHistoryInfo.empty()) return std::nullopt;
  DateTime newest = data.IceHistoryInfo.begin()->first;
  // Each key is compared, so the result does not rest on the order of the map.
  for (const auto& [start, record] : data.IceHistoryInfo) newest = std::max(newest, start);
  return newest;
}

bool CompositionLocked(const DataMgr& data, DateTime now) {
  auto start = NewestStart(data);
  return start && BatchStateAt(*start, now) == IceBatchState::kMaking;
}

glm::vec2 ClampTopping(glm::vec2 pos) { return glm::clamp(pos, kToppingMin, kToppingMax); }

glm::vec2 ToppingStart(int slot, int scoops) {
  // By the scoops' places in the cup: one scoop drawn half as large again in the middle, or two and three
  // stepping up to the right. Each place is well inside a scoop's round top, above its melting rim.
  static constexpr glm::vec2 kStarts[3][3] = {
      {{0, 122}, {-60, 76}, {60, 76}},
      {{-68, 87}, {0, 127}, {40, 100}},
      {{-68, 87}, {0, 127}, {68, 167}},
  };
  // The row is the scoop count and the column the slot: slot 2 on three scoops gives (0, 127).
  // Zero scoops uses the row for one.
  return kStarts[std::clamp(scoops, 1, 3) - 1][std::clamp(slot, 1, 3) - 1];
}

glm::vec4 PlanetTint(std::string_view main_map) {
  // Just the first three characters count, so "100001" is tinted as "100". An unknown planet gets
  // alpha 0.
  std::string_view planet = main_map.substr(0, 3);
  if (planet == "100") return {135 / 255.f, 143 / 255.f, 192 / 255.f, 1};
  if (planet == "200") return {158 / 255.f, 178 / 255.f, 115 / 255.f, 1};
  if (planet == "300") return {217 / 255.f, 151 / 255.f, 176 / 255.f, 1};
  return {0, 0, 0, 0};
}

std::vector<int> Listed(const DataMgr& data, int type, std::string_view main_map) {
  std::vector<int> out;
  for (const auto& row : ConfigRows<IceData>()) {
    if (row->type != type) continue;
    auto owned = data.iceInfo.find(row->Id);
    bool unlocked = owned != data.iceInfo.end() && owned->second && !owned->second->isLocked;
    if (row->map_id == main_map || unlocked) out.push_back(row->Id);
  }
  return out;
}

bool BaseLocked(const DataMgr& data, int key) {
  auto it = data.iceInfo.find(key);
  return it == data.iceInfo.end() || !it->second || it->second->isLocked;
}

Unlocked UnlockBase(DataMgr& data, int key) {
  if (!BaseLocked(data, key)) return Unlocked::kOwned;
  // Exactly 1000 gold is enough.
  if (data.gold_coin < kUnlockPrice) return Unlocked::kShortOfGold;
  data.CostGold(kUnlockPrice);
  data.iceInfo.at(key)->isLocked = false;
  data.iceModel->SaveIceData();
  return Unlocked::kUnlocked;
}

std::string Hms(int64_t seconds) {
  if (seconds < 0) seconds = 0;
  // Hours do not wrap at a day: 90061 seconds reads "25:01:01".
  return fmt::format("{:02}:{:02}:{:02}", seconds / 3600, seconds % 3600 / 60, seconds % 60);
}

void TakePortions(DataMgr& data, int need) {
  auto& stock = data.CuisineInfo;
  while (need > 0 && !stock.empty()) {
    CuisineData& head = *stock.front();
    // A batch equal to the need is erased, so no empty batch stays at the head. Needing 7 from
    // batches of 5 and 4 erases the first and leaves 2 in the second.
    if (head.cuisine_num > need) {
      head.cuisine_num -= need;
      need = 0;
    } else {
      need -= head.cuisine_num;
      stock.erase(stock.begin());
    }
  }
}

int ClaimOffline(DataMgr& data) {
  IceModel& ice = *data.iceModel;
  int coins = ice.timeout_coin;
  if (coins <= 0) return 0;
  EventMgr::Instance().Emit(std::string(EventName(AchieveEvent::Outline_Earn)), coins);
  data.AddGold(coins);
  // The portions must be taken before need_cusine_num is zeroed below.
  TakePortions(data, ice.need_cusine_num);
  // The claim writes the stock itself, an empty list included, so that a restart cannot hand the eaten
  // portions back.
  StoreSaved(save_files::kRecipes, RecipeModel::kRecipeUseKey, data.CuisineInfo);
  // With the coins at zero, a second call returns 0 at the check above.
  ice.timeout_coin = 0;
  ice.need_cusine_num = 0;
  ice.SaveOutLineCoin();
  Saves().DeleteKey(kDefaultSave, IceModel::kLeftAtKey);
  return coins;
}

}  // namespace ss::ice_stand
