#include "state/models/achieve_model.h"

#include "framework/tables/game_config_db.h"
#include "platform/core/log.h"
#include "platform/save/save_store.h"
#include "state/models/packed_text.h"
#include "state/records/pending_records.h"

namespace ss {

namespace {
constexpr std::string_view kNumKey = "num_dic", kFinishKey = "finish_dic", kLoopKey = "loop_dic",
                           kPlannerDayKey = "time";
}  // namespace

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

AchieveModel::AchieveModel() { Init(); }

void AchieveModel::Init() {
  ReadSaveData();
  InitTableData();
}

void AchieveModel::ReadSaveData() {
  auto& store = SaveStore::Current();
  for (auto [key, counters] :
       {std::pair{kNumKey, &num_dic}, {kFinishKey, &finish_dic}, {kLoopKey, &loop_dic}}) {
    if (!store.KeyExists(kSaveFile, key)) continue;
    Guarded("achievements", [&] { *counters = store.Load<Counters>(kSaveFile, key); });
  }
  if (store.KeyExists(kSaveFile, kPlannerDayKey))
    Guarded("achievements",
            [&] { record_planetable_time = store.Load<DateTime>(kSaveFile, kPlannerDayKey); });
}

void AchieveModel::InitTableData() {
  jingyingInfo.clear(), shoujiInfo.clear(), yangchengInfo.clear(), jihuaInfo.clear();
  Lines* categories[] = {&jingyingInfo, &shoujiInfo, &yangchengInfo, &jihuaInfo};
  for (const auto& row : GameConfigDB::GetConfigDatas<AchieveDataEntity>()) {
    auto tier = std::make_shared<const AchieveData>(*row);
    for (auto* counters : {&num_dic, &finish_dic, &loop_dic}) counters->try_emplace(tier->typeId, 0);
    if (tier->categoryId < 1 || tier->categoryId > 4) continue;
    (*categories[tier->categoryId - 1])[tier->typeId].push_back(tier);
  }
}

void AchieveModel::UpdateSaveData(int typeId, int num) {
  num_dic[typeId] += num;
  SaveStore::Current().Save(kSaveFile, kNumKey, num_dic);
}

void AchieveModel::UpdateFinishData(int typeId, int Id) {
  finish_dic[typeId] = Id;
  SaveStore::Current().Save(kSaveFile, kFinishKey, finish_dic);
}

void AchieveModel::UpdateLoopData(int typeId) {
  loop_dic[typeId] += 1;
  SaveStore::Current().Save(kSaveFile, kLoopKey, loop_dic);
}

const AchieveModel::Lines& AchieveModel::LinesOfType(int typeId) const {
  if (typeId >= 1001 && typeId <= 1999) return jingyingInfo;
  if (typeId >= 2001 && typeId <= 2999) return shoujiInfo;
  if (typeId >= 3001 && typeId <= 3999) return yangchengInfo;
  return jihuaInfo;
}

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
  if (!mdata.CountsLiveState() || !live_count) return 0;
  return live_count(mdata);
}

int AchieveModel::Read(const Counters& counters, int typeId) {
  auto it = counters.find(typeId);
  return it == counters.end() ? 0 : it->second;
}

int AchieveModel::Progress(const AchieveData& tier) const {
  return tier.CountsLiveState() ? GetNum(tier) : Read(num_dic, tier.typeId);
}

int AchieveModel::Target(const AchieveData& tier) const {
  return tier.Repeats() ? tier.num + Read(loop_dic, tier.typeId) * tier.ratio : tier.num;
}

AchieveModel::Tier AchieveModel::CurrentTier(int typeId) const {
  const Lines& lines = LinesOfType(typeId);
  auto line = lines.find(typeId);
  if (line == lines.end() || line->second.empty()) return nullptr;
  Tier tier = line->second.front();
  const int finished = Read(finish_dic, typeId);
  while (tier && finished != 0 && finished >= tier->Id && !tier->Repeats()) tier = GetNextAchieve(*tier);
  return tier;
}

void AchieveModel::Claim(const AchieveData& tier) {
  if (tier.Repeats()) UpdateLoopData(tier.typeId);
  UpdateFinishData(tier.typeId, tier.Id);
}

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
