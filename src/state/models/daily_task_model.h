// Daily tasks and the weekly score: today's counters per kind of task, the day's chests and the week's
// rewards, and the rollovers of the day and the week.
#pragma once

#include <tsl/ordered_map.h>

#include <string_view>
#include <vector>

#include "platform/core/date_time.h"
#include "state/constant.h"
#include "state/records/daily_task_data.h"

namespace ss {

class DataMgr;

class DailyTaskModel {
 public:
  static constexpr std::string_view kSaveFile = save_files::kDailyTask;
  // Bait is refilled to this at each new day; raffle tickets grow by the same.
  static constexpr int kDailyBait = 10;
  static constexpr int kDailyTickets = 10;

  explicit DailyTaskModel(DataMgr& data);
  void Init();

  // Rolls the day and the week over when their time has come.
  void CheckNew();
  // One more of the task kind `type` (-1 for an event that is no member) today.
  void UpdateSaveNum(int type, int num);
  // Recomputes the scores and the red dots.
  void CheckDayScore();
  // The day chest at `sect_num` was opened; any other value does nothing.
  void UpdateDayRewardDic(int sect_num);
  void UpdateWeekRewardDic(int sect_num);

  // The red dots the tracks would show now.
  int DayRedDots() const;
  int WeekRedDots() const;

  DateTime last_date;
  int day_score = 0;
  int week_orgion_score = 0;
  int week_score = 0;
  DailyTaskRewardData day_reward;
  DailyTaskRewardData week_reward;
  std::vector<DailyTaskData> task_list;
  tsl::ordered_map<int, int> task_num;

 private:
  void InitTableData();
  void ReadSaveData();
  void SaveDayTaskData();

  DataMgr& data_;
};

}  // namespace ss
