// One achievement tier, built from a row of the achievement table.
#pragma once

#include <string>

namespace ss {

struct AchieveDataEntity;

// What claiming a tier pays. A reward text of another kind pays nothing.
enum class AchieveReward : int {
  None = 0,
  Coin = 1,
  EsCoin = 2,
  Cloth = 3,
  Furniture = 4,
  Egg = 5,
  Raffle = 6
};

struct AchieveData {
  AchieveData() = default;
  explicit AchieveData(const AchieveDataEntity& row);

  int Id = 0;
  int typeId = 0;      // the line: an achievement event
  int categoryId = 0;  // 1 management, 2 collection, 3 nurture, 4 plan
  std::string name, desc, imgPath;
  int isLoop = 0;      // 1: claiming keeps the tier and raises its target by `ratio`
  int actionType = 0;  // 0: progress is counted from the live state
  int num = 0;
  int ratio = 0;
  std::string reward;
  AchieveReward rewardType = AchieveReward::None;
  int rewardNum = 0;
  int max_num = 0;

  bool Repeats() const { return isLoop == 1; }
  bool CountsLiveState() const { return actionType == 0; }
};

// The kind and amount of a reward text "kind:amount"; None and 0 for a kind outside the six or a text that
// is not of that form.
std::pair<AchieveReward, int> ParseAchieveReward(const std::string& reward);

}  // namespace ss
