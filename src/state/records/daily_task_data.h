// A daily task and a reward track, copied from their table rows.
#pragma once

#include <tsl/ordered_map.h>

#include <string>
#include <vector>

namespace ss {

struct DailyTaskDataEntity;
struct DailyTaskRewardEntity;

struct DailyTaskData {
  DailyTaskData() = default;
  explicit DailyTaskData(const DailyTaskDataEntity& row);
  int Id = 0;
  int typeId = 0;  // the daily-task event that counts for it
  std::string name, desc, imgPath;
  int actionType = 0;
  int num = 0;  // the count needed
  int relateId = 0;
  int score = 0;  // the points when done
};

// The day's chests or the week's rewards: score thresholds, each with its reward text and claimed flag.
struct DailyTaskRewardData {
  DailyTaskRewardData() = default;
  explicit DailyTaskRewardData(const DailyTaskRewardEntity& row);
  // Every threshold unclaimed again.
  void ResetRewards();

  int Id = 0;
  int categoryId = 0;  // 1 the day track
  std::string name, desc, imgPath;
  int isOpen = 0;
  std::string taskids, reward_conf, reward_str;
  std::vector<std::string> task_id_list;
  tsl::ordered_map<int, std::string> rewards_dic;
  tsl::ordered_map<int, bool> rewards_got_dic;
};

}  // namespace ss
