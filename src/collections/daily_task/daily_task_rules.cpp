/*
 * Decides which daily and weekly rewards can be claimed, pays them, and works out the numbers of a
 * task row. Everything is read from DailyTaskModel's scores and its claimed maps, where a
 * threshold with no entry counts as unclaimed. Both claim functions check again before they pay,
 * so a stale button changes nothing.
 */
#include "collections/daily_task/daily_task_rules.h"

#include <fmt/format.h>

#include <algorithm>

#include "state/data_mgr.h"
#include "state/models/daily_task_model.h"
#include "state/models/goal_rules.h"
#include "state/records/daily_task_data.h"
#include "state/reward_mgr.h"
#include "state/ui_hooks.h"

namespace ss::daily_task {
namespace {

constexpr int kWeekStep = 150;
constexpr int kWeekFirst = 100;

bool Claimed(const tsl::ordered_map<int, bool>& got, int threshold) {
  auto it = got.find(threshold);
  return it != got.end() && it->second;
}

}  // namespace

// Index 0 gives 100, 3 gives 550 and 4 gives 700. WeekButtonState checks kWeekThresholds for
// all_claimed but uses this formula for the rest, so the two must agree.
int WeekThreshold(int index) { return index * kWeekStep + kWeekFirst; }

std::vector<int> ChestsToOpen(const DailyTaskModel& model, int threshold) {
  std::vector<int> open;
  for (int chest : kDayThresholds) {
    // Stopping here relies on kDayThresholds being in ascending order.
    if (chest > threshold) break;
    if (model.day_score >= chest && model.day_reward.rewards_dic.contains(chest) &&
        !Claimed(model.day_reward.rewards_got_dic, chest))
      open.push_back(chest);
  }
  return open;
}

bool OpenDayChest(DataMgr& data, int threshold) {
  DailyTaskModel& model = *data.dailyModel;
  auto reward = model.day_reward.rewards_dic.find(threshold);
  if (model.day_score < threshold || reward == model.day_reward.rewards_dic.end() ||
      Claimed(model.day_reward.rewards_got_dic, threshold))
    return false;
  data.AddRedptNum(DataMgr::kRedptDailyTask, -1);
  StateUiHooks::Get().RefreshTaskRedDot();
  model.UpdateDayRewardDic(threshold);
  // The iterator is used after UpdateDayRewardDic, so that call must leave the entries of
  // rewards_dic in place.
  RewardMgr::Instance().UpdateRewardbyStr(reward->second);
  return true;
}

WeekButton WeekButtonState(const DailyTaskModel& model) {
  WeekButton button;
  const auto& got = model.week_reward.rewards_got_dic;
  const int count = static_cast<int>(kWeekThresholds.size());
  button.all_claimed = std::all_of(kWeekThresholds.begin(), kWeekThresholds.end(),
                                   [&](int threshold) { return Claimed(got, threshold); });
  // Going downwards lets the lowest match win: with a score of 300 and nothing claimed, 250 is
  // found first and then replaced by 100.
  for (int index = count - 1; index >= 0; --index) {
    const int threshold = WeekThreshold(index);
    if (model.week_score >= threshold && !Claimed(got, threshold)) {
      button.index = index;
      button.claimable = true;
    }
  }
  if (button.index != kNoWeekIndex) return button;
  int next = 0;
  for (int index = 0; index < count; ++index) {
    // Ends one past the highest reached threshold: a score of 300 gives index 2, which is 400. At
    // 700 it would step past the end, so the last index is used.
    if (model.week_score >= WeekThreshold(index)) next = index + 1;
  }
  button.index = std::min(next, count - 1);
  return button;
}

bool ClaimWeekReward(DataMgr& data, int index) {
  DailyTaskModel& model = *data.dailyModel;
  const int threshold = WeekThreshold(index);
  if (index < 0 || index >= static_cast<int>(kWeekThresholds.size()) || model.week_score < threshold ||
      Claimed(model.week_reward.rewards_got_dic, threshold))
    return false;
  data.AddRedptNum(DataMgr::kRedptWeeklyTask, -1);
  StateUiHooks::Get().RefreshTaskRedDot();
  switch (index) {
    case 0:
      data.gold_coin += 2000;
      break;
    case 1:
    case 4:
      data.raffle_ticket += 10;
      break;
    case 2:
      data.planet_coin += 20;
      break;
    case 3:
      data.pieces += 20;
      break;
  }
  // Saved after the switch so that the amounts just added are included.
  data.SaveMoney();
  model.UpdateWeekRewardDic(threshold);
  if (index == 0 || index == 2) StateUiHooks::Get().RefreshMoneyAndExperience();
  return true;
}

TaskRow RowOf(const DailyTaskModel& model, const DailyTaskData& task) {
  TaskRow row;
  row.desc = task.desc;
  // Two ideographic spaces keep the gap where the number label over the row draws the target.
  const size_t at = row.desc.find("%s");
  if (at != std::string::npos) row.desc.replace(at, 2, kTargetGap);
  // Without a '%' the search gives npos, and the whole description becomes the lead-in.
  row.lead_in = task.desc.substr(0, task.desc.find('%'));
  auto count = model.task_num.find(task.typeId);
  const int done = count == model.task_num.end() ? 0 : count->second;
  row.done = std::min(done, task.num);
  // A count of 7 for a target of 5 shows as 5 with a full bar. A target of 0 also counts as full,
  // which avoids dividing by zero.
  row.fill = task.num > 0 ? static_cast<float>(row.done) / static_cast<float>(task.num) : 1.0f;
  row.finished = done >= task.num;
  return row;
}

}  // namespace ss::daily_task
