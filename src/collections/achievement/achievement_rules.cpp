/*
 * Turns an achievement tier into the label, icon and text its row shows, and carries out a claim.
 * ClaimTier checks the tier against the model, counts a repeat, pays through GrantReward and then
 * records the finish. All state lives in DataMgr and its models; nothing is kept here between
 * calls.
 */
#include "collections/achievement/achievement_rules.h"

#include <fmt/format.h>

#include "state/data_mgr.h"
#include "state/models/clothes_model.h"
#include "state/models/elf_egg_data_model.h"
#include "state/records/map_data.h"
#include "state/ui_hooks.h"

namespace ss::achievement {

std::string RewardLabel(const AchieveData& tier) {
  switch (tier.rewardType) {
    case AchieveReward::Cloth:
    case AchieveReward::Furniture:
    case AchieveReward::Egg:
      return "1";
    default:
      return std::to_string(tier.rewardNum);
  }
}

std::string_view RewardIcon(AchieveReward kind) {
  switch (kind) {
    case AchieveReward::Coin:
      return "UI/UIRes/Common/jbd";
    case AchieveReward::EsCoin:
      return "UI/UIRes/Common/Xq";
    case AchieveReward::Cloth:
      return "UI/UIRes/Handbook/TXkeren/fuzhuangbao";
    case AchieveReward::Furniture:
      return "UI/UIRes/Handbook/TXkeren/jiajubao";
    case AchieveReward::Egg:
      return "UI/UIRes/_Sprites/JHB_JLD";
    case AchieveReward::Raffle:
      return "UI/UIRes/Common/ND";
    default:
      return {};
  }
}

// The target stands out in pale gold; the row's brown outline keeps it readable on the cream card.
constexpr std::string_view kTargetColour = "#FFDE9A";

// Only the first "%s" is filled, and a description without one comes back unchanged. With target
// 50, the two characters give way to a bold, coloured " 50 ".
std::string Description(const AchieveData& tier, int target) {
  std::string text = tier.desc;
  const size_t at = text.find("%s");
  if (at != std::string::npos)
    text.replace(at, 2, fmt::format("<b><color={}><size=30> {} </size></color></b>", kTargetColour, target));
  return text;
}

// rewardNum is read in two ways: as an amount for Coin, EsCoin and Raffle, and as the id of the
// item to add for Cloth, Furniture and Egg.
void GrantReward(DataMgr& data, const AchieveData& tier) {
  switch (tier.rewardType) {
    case AchieveReward::Coin:
      data.AddGold(tier.rewardNum);
      StateUiHooks::Get().RefreshMoneyAndExperience();
      break;
    case AchieveReward::EsCoin:
      data.planet_coin += tier.rewardNum;
      data.SaveMoney();
      StateUiHooks::Get().RefreshMoneyAndExperience();
      break;
    case AchieveReward::Cloth:
      data.clothesModel->AddClothesInfoMessage(tier.rewardNum, 1);
      data.clothesModel->SaveClothData();
      break;
    case AchieveReward::Furniture:
      data.AddFurnituresInfoMessage(tier.rewardNum);
      data.SaveFurnitureData();
      break;
    case AchieveReward::Egg:
      data.elfEggDataModel->AddEggsInfoMessage(tier.rewardNum);
      data.elfEggDataModel->SaveEggsData();
      break;
    case AchieveReward::Raffle:
      data.raffle_ticket += tier.rewardNum;
      data.SaveMoney();
      break;
    case AchieveReward::None:
      break;
  }
}

Claim ClaimTier(DataMgr& data, const AchieveData& tier) {
  AchieveModel& model = *data.achieveModel;
  // Only the tier the line stands at pays: a row still showing a claimed tier (while it slides on) or a
  // stale tier asks for nothing.
  AchieveModel::Tier current = model.CurrentTier(tier.typeId);
  if (!current || current->Id != tier.Id || !model.CanClaim(tier)) return {};
  if (tier.Repeats()) model.UpdateLoopData(tier.typeId);
  GrantReward(data, tier);
  // The next tier is worked out from the tier just paid, before UpdateFinishData records it as
  // claimed.
  Claim claim{true, model.GetNextAchieve(tier)};
  model.UpdateFinishData(tier.typeId, tier.Id);
  return claim;
}

int ClaimableLines(const AchieveModel& model, const std::vector<AchieveModel::Tier>& lines) {
  int count = 0;
  for (const AchieveModel::Tier& line : lines) {
    if (!line) continue;
    // The listed tier only names the line through its typeId. The screen lists each line's first
    // tier, which may have been claimed long ago, so the current one is looked up.
    const AchieveModel::Tier tier = model.CurrentTier(line->typeId);
    count += tier && model.CanClaim(*tier);
  }
  return count;
}

// A plan map that is missing from MapInfo, or has a null record, counts as locked.
bool PlanTabOpen(const DataMgr& data) {
  auto map = data.MapInfo.find(kPlanMap);
  return map != data.MapInfo.end() && map->second && !map->second->isLocked;
}

}  // namespace ss::achievement
