/*
 * Keeps three saved counters per achievement type (progress, last claimed Id, claims of a
 * repeating tier) and the table's tiers, grouped by type into four category dictionaries. A tier's
 * progress comes either from num_dic, which UpdateSaveData raises, or from a fresh count over the
 * hub's collections in GetNum. CurrentTier uses finish_dic to find where a type stands, Target
 * gives that tier's goal, and Claim moves the type on. A counter change is saved by the method
 * that makes it.
 */
#include "state/models/achieve_model.h"

#include "framework/tables/game_config_db.h"
#include "platform/core/log.h"
#include "platform/save/save_store.h"
#include "state/data_mgr.h"
#include "state/models/goal_events.h"
#include "state/models/hand_book_model.h"
#include "state/records/achieve_data_entity.h"
#include "state/util/decimals.h"
#include "state/util/texts.h"

namespace ss {

namespace {
constexpr std::string_view kNumKey = "num_dic", kFinishKey = "finish_dic", kLoopKey = "loop_dic",
                           kPlannerDayKey = "time";
}  // namespace

// Kind names must match the list exactly. Text that does not parse and a kind not listed both give
// None with amount 0, which the AchieveData constructor logs.
std::pair<AchieveReward, int> ParseAchieveReward(const std::string& reward) {
  static const std::pair<std::string_view, AchieveReward> kKinds[] = {
      {"coin", AchieveReward::Coin},   {"es_coin", AchieveReward::EsCoin},
      {"cloth", AchieveReward::Cloth}, {"furniture", AchieveReward::Furniture},
      {"egg", AchieveReward::Egg},     {"raffle", AchieveReward::Raffle}};
  auto parsed = ParseKindAmount(reward);
  if (parsed) {
    for (const auto& [kind, type] : kKinds)
      if (parsed->kind == kind) return {type, parsed->amount};
  }
  return {AchieveReward::None, 0};
}

AchieveData::AchieveData(const AchieveDataEntity& row)
    : Id(row.Id),
      typeId(row.typeId),
      categoryId(row.categoryId),
      name(row.name),
      desc(row.desc),
      isLoop(row.isLoop),
      actionType(row.actionType),
      num(row.num),
      ratio(row.ratio),
      reward(row.reward) {
  std::tie(rewardType, rewardNum) = ParseAchieveReward(reward);
  // A tier that would pay an unknown kind pays nothing at all.
  if (rewardType == AchieveReward::None) LogError("achievement {}: reward \"{}\" pays nothing", Id, reward);
}

AchieveModel::AchieveModel(DataMgr& data) : data_(data) { Init(); }

void AchieveModel::Init() {
  // Loading replaces whole dictionaries, so it comes before the table step; the other way round,
  // the zero entries added there for types the save lacks would be lost.
  ReadSaveData();
  InitTableData();
}

void AchieveModel::ReadSaveData() {
  auto& store = SaveStore::Current();
  for (auto [key, counters] :
       {std::pair{kNumKey, &num_dic}, {kFinishKey, &finish_dic}, {kLoopKey, &loop_dic}}) {
    if (!store.KeyExists(kSaveFile, key)) continue;
    // A damaged value is logged and starts again empty, saved so; the store keeps the damaged file.
    if (!Guarded("achievements", [&] { *counters = store.Load<Counters>(kSaveFile, key); }))
      store.Save(kSaveFile, key, *counters);
  }
  // A damaged planner day is not rewritten like the counters: its key is deleted, so the next load
  // skips it as absent.
  if (store.KeyExists(kSaveFile, kPlannerDayKey) && !Guarded("achievements", [&] {
        record_planetable_time = store.Load<DateTime>(kSaveFile, kPlannerDayKey);
      }))
    store.DeleteKey(kSaveFile, kPlannerDayKey);
}

void AchieveModel::InitTableData() {
  jingyingInfo.clear(), shoujiInfo.clear(), yangchengInfo.clear(), jihuaInfo.clear();
  Lines* categories[] = {&jingyingInfo, &shoujiInfo, &yangchengInfo, &jihuaInfo};
  for (const auto& row : GameConfigDB::GetConfigDatas<AchieveDataEntity>()) {
    auto tier = std::make_shared<const AchieveData>(*row);
    // try_emplace leaves a loaded count alone and only gives new types a zero.
    for (auto* counters : {&num_dic, &finish_dic, &loop_dic}) counters->try_emplace(tier->typeId, 0);
    // A row outside categories 1 to 4 has its counters but joins no line, so CurrentTier finds
    // nothing for it. Within a line, tiers keep the table's row order.
    if (tier->categoryId < 1 || tier->categoryId > 4) continue;
    (*categories[tier->categoryId - 1])[tier->typeId].push_back(tier);
  }
}

// Adds num to the running total rather than setting it. Progress ignores this total for types that
// count live state.
void AchieveModel::UpdateSaveData(int typeId, int num) {
  num_dic[typeId] += num;
  SaveStore::Current().Save(kSaveFile, kNumKey, num_dic);
}

// Stores the Id of the tier just claimed, not a number of claims; CurrentTier compares it with
// tier Ids.
void AchieveModel::UpdateFinishData(int typeId, int Id) {
  finish_dic[typeId] = Id;
  SaveStore::Current().Save(kSaveFile, kFinishKey, finish_dic);
}

void AchieveModel::UpdateLoopData(int typeId) {
  loop_dic[typeId] += 1;
  SaveStore::Current().Save(kSaveFile, kLoopKey, loop_dic);
}

// Rows are filed by categoryId but looked up here by typeId range, so the two columns must agree:
// type 2005 is searched in shoujiInfo and is found there only if its category is 2.
const AchieveModel::Lines& AchieveModel::LinesOfType(int typeId) const {
  if (typeId >= 1001 && typeId <= 1999) return jingyingInfo;
  if (typeId >= 2001 && typeId <= 2999) return shoujiInfo;
  if (typeId >= 3001 && typeId <= 3999) return yangchengInfo;
  return jihuaInfo;
}

// A repeating tier is its own successor. Otherwise the next tier is the one in the same line whose
// Id is exactly one higher, so a line's Ids must run without gaps; null means the line has ended.
AchieveModel::Tier AchieveModel::GetNextAchieve(const AchieveData& data) const {
  const Lines& lines = LinesOfType(data.typeId);
  auto line = lines.find(data.typeId);
  if (line == lines.end()) return nullptr;
  for (const auto& tier : line->second) {
    if (data.Repeats() && tier->Id == data.Id) return tier;
    if (!data.Repeats() && tier->Id == data.Id + 1) return tier;
  }
  return nullptr;
}

int AchieveModel::GetNum(const AchieveData& mdata) const {
  if (!mdata.CountsLiveState()) return 0;
  auto map_of = [this](const std::string& map_id) -> const MapData* {
    auto id = ParseInt(map_id);
    if (!id) return nullptr;
    auto it = data_.MapInfo.find(*id);
    return it == data_.MapInfo.end() ? nullptr : it->second.get();
  };
  // Comparing empty() with copy_maps selects one of two groups: false counts recipes whose map has
  // an empty belongMap, true those whose map has one set. A recipe whose map is not in MapInfo
  // counts in neither.
  auto unlocked_recipes = [&](bool copy_maps) {
    int count = 0;
    for (const auto& [id, recipe] : data_.RecipesInfo) {
      const MapData* map = map_of(recipe->map_id);
      if (!recipe->isLocked && map && map->belongMap.empty() != copy_maps) ++count;
    }
    return count;
  };
  auto open_maps = [&](bool copy_maps) {
    int count = 0;
    for (const auto& [id, map] : data_.MapInfo)
      if (!map->isLocked && map->belongMap.empty() != copy_maps) ++count;
    return count;
  };
  auto owned_cloth = [&](int id) { return data_.ClothesInfo.contains(id); };
  // A kind is owned only when its list holds need_num pieces; with a need_num of 4, three are not
  // enough.
  auto owned_furniture = [&](int id) {
    auto it = data_.FurnituresInfo.find(id);
    return it != data_.FurnituresInfo.end() && !it->second.empty() &&
           static_cast<int>(it->second.size()) >= it->second.front()->need_num;
  };
  // A suit counts when every piece from its first id on is owned.
  auto complete_suits = [](const auto& book, auto owned) {
    int count = 0;
    for (const auto& [id, entry] : book) {
      auto first = ParseInt(entry->dataid);
      if (entry->suittype != 1 || !first) continue;
      bool all = true;
      // A suit's pieces must have consecutive ids: dataid 2001 with suit_num 3 checks 2001, 2002
      // and 2003, stopping at the first one missing.
      for (int piece = *first; piece < *first + entry->suit_num && all; ++piece) all = owned(piece);
      if (all) ++count;
    }
    return count;
  };
  // Counts kinds, not pieces: the front piece speaks for its whole list, and an empty list is
  // skipped.
  auto furniture_kinds = [&](auto keep) {
    int count = 0;
    for (const auto& [id, pieces] : data_.FurnituresInfo)
      if (!pieces.empty() && keep(*pieces.front())) ++count;
    return count;
  };
  // Quality 0 stands for any quality.
  auto collected_elves = [&](int quality) {
    int count = 0;
    if (!data_.handBookModel) return 0;
    for (const auto& [id, entry] : data_.handBookModel->spriteDic)
      if (entry->isget && (quality == 0 || entry->quality == quality)) ++count;
    return count;
  };
  // The comparison is strict, so a favour of exactly 99 does not pass guests_above(99). Guests
  // without level data are left out.
  auto guests_above = [&](int favour) {
    int count = 0;
    for (const auto& [id, guest] : data_.GuestsInfo)
      if (guest->level_data && guest->level_data->cur_favor > favour) ++count;
    return count;
  };

  switch (static_cast<AchieveEvent>(mdata.typeId)) {
    case AchieveEvent::Recipe:
      return unlocked_recipes(false);
    case AchieveEvent::Copy_Recipe:
      return unlocked_recipes(true);
    case AchieveEvent::Menu:
      return open_maps(false);
    case AchieveEvent::Copy_Menu:
      return open_maps(true);
    case AchieveEvent::Cloth_Suit:
      return data_.handBookModel ? complete_suits(data_.handBookModel->clothDic, owned_cloth) : 0;
    case AchieveEvent::Cloth_Single: {
      int count = 0;
      for (const auto& [id, cloth] : data_.ClothesInfo) {
        if (cloth->suit_name.empty() && cloth->ispresent == 0 && cloth->isjhb == 0 && cloth->isjl == 0 &&
            cloth->isqyg == 0 && cloth->issilver == 0)
          ++count;
      }
      return count;
    }
    case AchieveEvent::Fav_Cloth: {
      int count = 0;
      for (const auto& [id, cloth] : data_.ClothesInfo)
        if (cloth->ispresent == 1) ++count;
      return count;
    }
    case AchieveEvent::Furniture_Suit:
      return data_.handBookModel ? complete_suits(data_.handBookModel->furnitureDic, owned_furniture) : 0;
    case AchieveEvent::Furniture_Single:
      return furniture_kinds([](const FurnitureData& f) { return f.suit_name.empty() && f.ispresent == 0; });
    case AchieveEvent::Fav_Furniture:
      return furniture_kinds([](const FurnitureData& f) { return f.ispresent == 1; });
    case AchieveEvent::Sprite:
      return collected_elves(0);
    case AchieveEvent::Level1_Sprite:
      return collected_elves(1);
    case AchieveEvent::Level2_Sprite:
      return collected_elves(2);
    case AchieveEvent::Level3_Sprite:
      return collected_elves(3);
    case AchieveEvent::Level0_Guest: {
      int count = 0;
      for (const auto& [id, guest] : data_.GuestsInfo)
        if (guest->isFirst == 0) ++count;
      return count;
    }
    case AchieveEvent::Level1_Guest:
      return guests_above(99);
    case AchieveEvent::Level2_Guest:
      return guests_above(199);
    case AchieveEvent::Level3_Guest:
      return guests_above(299);
    default:
      return 0;
  }
}

int AchieveModel::Read(const Counters& counters, int typeId) {
  auto it = counters.find(typeId);
  return it == counters.end() ? 0 : it->second;
}

int AchieveModel::Progress(const AchieveData& tier) const {
  return tier.CountsLiveState() ? GetNum(tier) : Read(num_dic, tier.typeId);
}

// A repeating goal rises with each claim because the progress is not reset: with num 10 and ratio
// 5, two claims make the goal 10 + 2 * 5 = 20.
int AchieveModel::Target(const AchieveData& tier) const {
  return tier.Repeats() ? tier.num + Read(loop_dic, tier.typeId) * tier.ratio : tier.num;
}

// Walks from the line's first tier past those already claimed. With Ids 1, 2, 3 and a finished Id
// of 2 it stops at 3; with 3 finished it returns null. A repeating tier ends the walk, since it
// would otherwise follow itself forever.
AchieveModel::Tier AchieveModel::CurrentTier(int typeId) const {
  const Lines& lines = LinesOfType(typeId);
  auto line = lines.find(typeId);
  if (line == lines.end() || line->second.empty()) return nullptr;
  Tier tier = line->second.front();
  // Zero means that nothing of this type has been claimed yet, so the first tier stands.
  const int finished = Read(finish_dic, typeId);
  while (tier && finished != 0 && finished >= tier->Id && !tier->Repeats()) tier = GetNextAchieve(*tier);
  return tier;
}

// Only records the claim: it neither tests the progress nor hands out the reward, so the caller
// does both. The repeat count goes up only for repeating tiers and raises their next Target.
void AchieveModel::Claim(const AchieveData& tier) {
  if (tier.Repeats()) UpdateLoopData(tier.typeId);
  UpdateFinishData(tier.typeId, tier.Id);
}

// Looks at one tier per type, so a type with several reached tiers counts once: progress 50
// against goals 10, 20 and 30 adds 1, and the next tier shows up after a claim.
int AchieveModel::ClaimableCount() const {
  int count = 0;
  for (const Lines* lines : {&jingyingInfo, &shoujiInfo, &yangchengInfo, &jihuaInfo}) {
    for (const auto& [typeId, tiers] : *lines) {
      Tier tier = CurrentTier(typeId);
      if (tier && CanClaim(*tier)) ++count;
    }
  }
  return count;
}

}  // namespace ss
