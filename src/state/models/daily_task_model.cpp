/*
 * Turns counts of player actions into a day score and a week score, and tracks which reward
 * thresholds were claimed. Only the counts, the claims, the date and `week_orgion_score`, the
 * week's points from earlier days, are stored; `day_score` and `week_score` are worked out from
 * them by `CheckDayScore`. `CheckNew` closes a day by moving its score into the week's base before
 * clearing the counts.
 */
#include "state/models/daily_task_model.h"

#include <algorithm>

#include "framework/tables/game_config_db.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/save/save_store.h"
#include "state/data_mgr.h"
#include "state/models/goal_rules.h"
#include "state/records/daily_task_data_entity.h"
#include "state/records/daily_task_reward_entity.h"
#include "state/ui_hooks.h"
#include "state/util/decimals.h"
#include "state/util/texts.h"

namespace ss {

namespace {
constexpr std::string_view kDayKey = "day_dic", kWeekKey = "week_dic", kWeekScoreKey = "week_score",
                           kCountsKey = "task_num", kLastDateKey = "last_date";
constexpr int kDayTrack = 1;

// Counts rewards that are reached but not claimed. With thresholds 20, 40 and 60, a score of 50
// and 20 already claimed, the result is 1. Thresholds missing from the track are not counted.
int RedDots(const DailyTaskRewardData& track, const std::vector<int>& thresholds, int score) {
  int dots = 0;
  for (int threshold : thresholds) {
    if (threshold > score) continue;
    auto it = track.rewards_got_dic.find(threshold);
    if (it != track.rewards_got_dic.end() && !it->second) ++dots;
  }
  return dots;
}
}  // namespace

DailyTaskData::DailyTaskData(const DailyTaskDataEntity& row)
    : Id(row.Id),
      typeId(row.typeId),
      name(row.name),
      desc(row.desc),
      imgPath(row.imgPath),
      actionType(row.actionType),
      num(row.num),
      relateId(row.relateId),
      score(row.score) {}

DailyTaskRewardData::DailyTaskRewardData(const DailyTaskRewardEntity& row)
    : Id(row.Id),
      categoryId(row.categoryId),
      name(row.name),
      desc(row.desc),
      imgPath(row.imgPath),
      isOpen(row.isOpen),
      taskids(row.taskids),
      reward_conf(row.reward_conf),
      reward_str(row.reward_str) {
  if (categoryId == kDayTrack) {
    task_id_list = SplitKeepEmpty(taskids, '|');
    // The ids are compared as numbers, so "9" comes before "10"; one that does not parse sorts as
    // 0.
    std::stable_sort(task_id_list.begin(), task_id_list.end(), [](const auto& a, const auto& b) {
      return ParseInt(a).value_or(0) < ParseInt(b).value_or(0);
    });
  }
  ResetRewards();
}

// Builds the thresholds from the track's own texts and marks them all unclaimed, so it serves both
// the first setup and each renewal.
void DailyTaskRewardData::ResetRewards() {
  rewards_dic.clear();
  rewards_got_dic.clear();
  const auto thresholds = SplitKeepEmpty(reward_conf, '|');
  const auto rewards = SplitKeepEmpty(reward_str, '|');
  for (size_t i = 0; i < thresholds.size(); ++i) {
    auto threshold = ParseInt(thresholds[i]);
    // The index still advances past a bad threshold, which keeps the pairs aligned: "20|x|60" with
    // "a|b|c" gives 20 to a and 60 to c. A threshold without a reward gets an empty text.
    if (!threshold) continue;
    rewards_dic[*threshold] = i < rewards.size() ? rewards[i] : std::string();
    rewards_got_dic[*threshold] = false;
  }
}

DailyTaskModel::DailyTaskModel(DataMgr& data) : last_date(WallClock::GetNow()), data_(data) { Init(); }

// The order matters. The tables give every threshold an unclaimed start, the save then replaces
// those claims, and the day score must exist before `CheckNew`, which may add it to the week.
void DailyTaskModel::Init() {
  InitTableData();
  ReadSaveData();
  CheckDayScore();
  CheckNew();
}

void DailyTaskModel::InitTableData() {
  // Any category other than `kDayTrack` fills the week's track, and a later row of the same track
  // replaces an earlier one.
  for (const auto& row : GameConfigDB::GetConfigDatas<DailyTaskRewardEntity>()) {
    (row->categoryId == kDayTrack ? day_reward : week_reward) = DailyTaskRewardData(*row);
  }
  task_list.clear();
  for (const auto& row : GameConfigDB::GetConfigDatas<DailyTaskDataEntity>()) task_list.emplace_back(*row);
}

void DailyTaskModel::ReadSaveData() {
  auto& store = SaveStore::Current();
  // A damaged value is logged and read as missing, which writes its start value again.
  auto load = [&store](std::string_view key, auto& into) {
    if (!store.KeyExists(kSaveFile, key)) return false;
    return Guarded("daily tasks", [&] { into = store.Load<std::decay_t<decltype(into)>>(kSaveFile, key); });
  };
  if (!load(kDayKey, day_reward.rewards_got_dic)) store.Save(kSaveFile, kDayKey, day_reward.rewards_got_dic);
  // The week's score is only trusted together with its claims: when the claims cannot be read,
  // both start over, so old points cannot earn the rewards a second time.
  if (load(kWeekKey, week_reward.rewards_got_dic)) {
    if (!load(kWeekScoreKey, week_orgion_score)) week_orgion_score = 0;
  } else {
    week_orgion_score = 0;
    store.Save(kSaveFile, kWeekScoreKey, week_orgion_score);
    store.Save(kSaveFile, kWeekKey, week_reward.rewards_got_dic);
  }
  if (!load(kCountsKey, task_num)) store.Save(kSaveFile, kCountsKey, task_num);
  if (!load(kLastDateKey, last_date)) {
    last_date = RenewalOf(WallClock::GetNow());
    store.Save(kSaveFile, kLastDateKey, last_date);
  }
}

void DailyTaskModel::CheckNew() {
  // One reading of the clock serves both tests, so the day and the week are judged at the same
  // moment.
  const DateTime now = WallClock::GetNow();
  const bool new_day = DayRollsOver(last_date, now);
  const bool new_week = WeekRenews(last_date, now, new_day);
  if (new_week) {
    week_orgion_score = 0;
    week_reward.ResetRewards();
  }
  if (!new_day) {
    // The week's base has just changed, so the week score and the red dots are worked out again
    // even though the day goes on.
    if (new_week) CheckDayScore();
    return;
  }
  // `day_score` still holds the finished day's points here and is recomputed below from empty
  // counts. A base of 120 and a day of 80 give a new base of 200. When the week renews as well,
  // those 80 points are dropped.
  if (!new_week) week_orgion_score += day_score;
  last_date = now;
  task_num.clear();
  day_reward.ResetRewards();
  CheckDayScore();
  SaveDayTaskData();
  // The rollover refills the bait to exactly ten, even from more, and adds ten tickets.
  data_.bait = std::min(data_.bait + kDailyBait, kDailyBait);
  // Unlike the bait, tickets left over from earlier days are kept and add up.
  data_.raffle_ticket += kDailyTickets;
  data_.SaveMoney();
}

void DailyTaskModel::UpdateSaveNum(int type, int num) {
  task_num[type] += num;
  CheckDayScore();
  SaveStore::Current().Save(kSaveFile, kCountsKey, task_num);
}

void DailyTaskModel::CheckDayScore() {
  day_score = 0;
  for (const auto& task : task_list) {
    auto it = task_num.find(task.typeId);
    // A task scores all or nothing, and tasks of one type share a count: with 5 counted, a task
    // needing 3 scores and one needing 10 does not.
    if (it != task_num.end() && it->second >= task.num) day_score += task.score;
  }
  week_score = day_score + week_orgion_score;
  LogDebug("周积分：{}", week_score);
  const int day = DayRedDots(), week = WeekRedDots();
  // The counts run after every action, so saving and refreshing the screen are skipped while the
  // dots stay the same.
  if (day == data_.d_task_redpt_num && week == data_.w_task_redpt_num) return;
  data_.d_task_redpt_num = day;
  data_.w_task_redpt_num = week;
  data_.SaveRedptData();
  StateUiHooks::Get().RefreshTaskRedDot();
}

int DailyTaskModel::DayRedDots() const { return RedDots(day_reward, kDayThresholds, day_score); }
int DailyTaskModel::WeekRedDots() const { return RedDots(week_reward, kWeekThresholds, week_score); }

// Marks a day threshold as claimed and saves the claims; it pays nothing and ignores a threshold
// the track does not have. The red dots follow at the next `CheckDayScore`.
void DailyTaskModel::UpdateDayRewardDic(int sect_num) {
  auto it = day_reward.rewards_got_dic.find(sect_num);
  if (it == day_reward.rewards_got_dic.end()) return;
  it.value() = true;
  SaveStore::Current().Save(kSaveFile, kDayKey, day_reward.rewards_got_dic);
}

void DailyTaskModel::UpdateWeekRewardDic(int sect_num) {
  auto it = week_reward.rewards_got_dic.find(sect_num);
  if (it == week_reward.rewards_got_dic.end()) return;
  it.value() = true;
  SaveStore::Current().Save(kSaveFile, kWeekKey, week_reward.rewards_got_dic);
}

// Writes the day's and the week's values together, so that after a rollover the cleared counts are
// stored along with the base that took over their points.
void DailyTaskModel::SaveDayTaskData() {
  auto& store = SaveStore::Current();
  store.Save(kSaveFile, kDayKey, day_reward.rewards_got_dic);
  store.Save(kSaveFile, kWeekScoreKey, week_orgion_score);
  store.Save(kSaveFile, kCountsKey, task_num);
  store.Save(kSaveFile, kLastDateKey, WallClock::GetNow());
  store.Save(kSaveFile, kWeekKey, week_reward.rewards_got_dic);
}

}  // namespace ss
