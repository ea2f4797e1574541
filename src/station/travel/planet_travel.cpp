/*
 * Applies the rules of planet travel to the game data and saves the results, with no screen
 * involved. The functions work in place on the DataMgr passed in. ClaimMilestone relies on
 * MilestoneOf to decide whether a reward is due, and both reach the claimed flag through LeadFlag.
 * TravelTo makes its checks before the first change, then ends the old planet's activities,
 * switches curMapId, applies a first visit's unlocks and gifts, and clears the home guests. Saving
 * is spread over these steps, so moving one can change what gets written.
 */
#include "station/travel/planet_travel.h"

#include <cmath>

#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/save/save_store.h"
#include "state/constant.h"
#include "state/data_mgr.h"
#include "state/models/crop_and_fruit_model.h"
#include "state/models/elf_data_model.h"
#include "state/models/elf_egg_data_model.h"
#include "state/models/elf_rules.h"
#include "state/models/hall_furniture_model.h"
#include "state/models/house_model.h"
#include "state/models/map_data_model.h"
#include "state/models/recipe_model.h"
#include "state/models/shop_model.h"
#include "state/records/elf_data.h"
#include "state/records/elf_egg_data.h"
#include "state/records/map_data.h"
#include "state/records/recipes_data.h"
#include "state/saves.h"
#include "state/util/texts.h"

namespace ss {

namespace {

constexpr int kFirstHomeGuestSlot = 201, kLastHomeGuestSlot = 203;
constexpr int kFirstWorkPost = 3, kLastWorkPost = 7;
constexpr std::string_view kExpeditionKeys[] = {"normal", "ex_type", "special"};

MapData* MapOf(DataMgr& data, const std::string& id) {
  auto it = data.MapInfo.find(std::atoi(id.c_str()));
  return it == data.MapInfo.end() ? nullptr : it->second.get();
}

// Returns a reference, so the same switch serves both reading and claiming. A k outside 0 to 2
// lands on the fourth flag, so callers check the range first.
bool& LeadFlag(MapData& map, int k) {
  switch (k) {
    case 0:
      return map.isLead01;
    case 1:
      return map.isLead02;
    case 2:
      return map.isLead03;
    default:
      return map.isLead04;
  }
}

void EndElfActivities(DataMgr& data) {
  ElfDataModel& elves = *data.elfDataModel;
  elves.isEx = false;
  elves.ex_index = -1;
  elves.ex_dic.clear();
  elves.work_dic.clear();
  elves.rest_dic.clear();
  elves.free_dic.clear();
  ElfEggDataModel& eggs = *data.elfEggDataModel;
  eggs.choose_egg.clear();
  eggs.egg_index = eggs.click_egg_index = eggs.key = -1;
  DateTime now = WallClock::GetNow();
  for (auto& [kind, list] : data.SpritesInfo)
    for (auto& elf : list) {
      if (!elf || elf->workState == 0) continue;
      // Only states 3 to 7 cost stamina; an elf in another busy state goes idle for free.
      if (elf->workState >= kFirstWorkPost && elf->workState <= kLastWorkPost) {
        double minutes = 0;
        // time holds the start of the work, so this has to run before it is cleared below. A time
        // that does not parse counts as 0 minutes.
        if (auto since = DateTime::Parse(elf->time)) minutes = (now - *since).TotalMinutes();
        // At 5 minutes a point, 12 minutes of work from 50 gives 50 - 2.4 = 47.6, floored to 47.
        elf->physical = std::floor(elf->physical - static_cast<float>(minutes / kWorkMinutesPerStamina));
      }
      elf->workState = 0;
      elf->time.clear();
    }
  for (auto& [kind, slots] : data.EggsInfo)
    for (auto& [slot, egg] : slots)
      if (egg && egg->state != 0) {
        egg->state = 0;
        egg->time.clear();
      }
  elves.SaveSpritesData();
  eggs.SaveEggsData();
  SaveStore& store = Saves();
  for (std::string_view key : kExpeditionKeys)
    if (store.KeyExists(save_files::kSprites, key)) store.DeleteKey(save_files::kSprites, key);
}

// The lock flags changed here are not saved here: TravelTo writes them with its final SaveMapData.
void FirstVisit(DataMgr& data, MapData& target) {
  target.isLocked = false;
  data.shopModel->RefreshShop(true, 0, target.map_id);
  if (target.map_id != kSecondPlanet) return;
  if (MapData* copy = MapOf(data, std::string(kSecondPlanetCopy))) copy->isLocked = false;
  // Both ends are included, which makes five favour items and then six seeds; 2001006 is in
  // neither range.
  for (int id = kSecondPlanetFavFirst; id <= kSecondPlanetFavLast; ++id) data.AddFavInfoMessage(id, 1);
  for (int id = kSecondPlanetSeedFirst; id <= kSecondPlanetSeedLast; ++id)
    data.cropAndFruitModel->AddCropInfoMessage(id, -1, true);
  data.cropAndFruitModel->SaveCropData();
  data.SaveFavItemsData();
}

void ClearHoom(DataMgr& data) {
  HallFurnitureModel& home = *data.hallFurnitureModel;
  for (int slot = kFirstHomeGuestSlot; slot <= kLastHomeGuestSlot; ++slot) {
    auto guest = home.hoom_guest_info.find(slot);
    // A slot without a guest is skipped, so its mail and time stay as they are.
    if (guest == home.hoom_guest_info.end() || !guest->second) continue;
    home.hoom_guest_info[slot] = nullptr;
    home.hoom_mail_info[slot] = nullptr;
    home.hoom_guest_time[slot] = -1;
  }
  data.SaveHoomGuestData();
}

}  // namespace

std::vector<std::string> ListedPlanets(const DataMgr& data) {
  std::vector<std::string> out;
  for (const auto& [id, map] : data.MapInfo)
    if (map && map->belongMap.empty() && map->map_id != kUnlistedMap) out.push_back(map->map_id);
  return out;
}

bool PlanetLocked(const DataMgr& data, const MapData& map) {
  if (!map.isLocked) return false;
  // A requirement of "1001:50" opens the planet once map 1001 has 50 experience, while 49 keeps it
  // locked. Text that does not parse also keeps it locked, and a map without a row counts as 0
  // experience.
  auto need = ParseKindAmount(map.unlock_method);
  if (!need) return true;
  auto from = data.MapInfo.find(std::atoi(need->kind.c_str()));
  float have = from == data.MapInfo.end() ? 0 : from->second->experience;
  return have < static_cast<float>(need->amount);
}

Milestone MilestoneOf(const MapData& map, int k) {
  // The flag is tested first, so a claimed reward stays claimed whatever the experience is. The
  // const_cast is there to read through LeadFlag; nothing is written.
  if (LeadFlag(const_cast<MapData&>(map), k)) return Milestone::kClaimed;
  return map.experience >= kMilestoneStep * static_cast<float>(k + 1) ? Milestone::kClaimable
                                                                      : Milestone::kBelow;
}

bool ClaimMilestone(DataMgr& data, int map_id, int k, int tickets) {
  auto it = data.MapInfo.find(map_id);
  if (it == data.MapInfo.end() || k < 0 || k >= kMilestones) return false;
  MapData& map = *it->second;
  if (MilestoneOf(map, k) != Milestone::kClaimable) return false;
  data.raffle_ticket += tickets;
  LeadFlag(map, k) = true;
  // The tickets and the claimed flag go out through different saves, so both calls are needed.
  data.SaveMoney();
  data.mapDataModel->SaveMapData();
  return true;
}

TravelResult TravelTo(DataMgr& data, const std::string& target_id) {
  if (!data.elfDataModel->ex_dic.empty() || !data.elfDataModel->free_dic.empty())
    return TravelResult::kElvesAway;
  // Exactly 2000 gold is enough and leaves 0.
  if (data.gold_coin < kTravelPrice) return TravelResult::kShortOfGold;
  MapData* target = MapOf(data, target_id);
  // The target is looked up before the gold is taken, so an id without a row costs nothing.
  if (!target) return TravelResult::kShortOfGold;
  data.gold_coin -= kTravelPrice;
  data.SaveMoney();
  data.CuisineInfo.clear();
  data.recipeModel->SaveRecipeData();
  EndElfActivities(data);
  // curMapId still names the old planet here, so this has to come before the assignment.
  if (MapData* old = MapOf(data, data.curMapId)) old->isused = false;
  data.curMapId = target->map_id;
  LogInfo("changeMap {}", data.curMapId);
  data.houseModel->UpdateCurMapId();
  if (target->belongMap.empty()) {
    // Map "2001" gives recipe id 2001001.
    auto recipe = data.RecipesInfo.find(std::atoi((target->map_id + "001").c_str()));
    if (recipe != data.RecipesInfo.end() && recipe->second->isLocked) {
      recipe->second->isLocked = false;
      data.recipeModel->SaveRecipeData();
    }
  }
  // FirstVisit clears isLocked, so a later journey to the same map skips the gifts.
  if (target->isLocked) FirstVisit(data, *target);
  target->isused = true;
  ClearHoom(data);
  // This one save covers the isused flags of both maps and any unlocking done by FirstVisit.
  data.mapDataModel->SaveMapData();
  return TravelResult::kTravelled;
}

}  // namespace ss
