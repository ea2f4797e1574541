// The achievement, daily-task, seven-day and daily-bonus rules on the real tables and an injected clock.
#include <set>
#include <string>

#include "collections/achievement/achievement_rules.h"
#include "collections/daily_bonus/daily_bonus_rules.h"
#include "collections/daily_task/daily_task_rules.h"
#include "collections/day_seven/day_seven_rules.h"
#include "state/data_mgr.h"
#include "state/models/achieve_model.h"
#include "state/models/daily_task_model.h"
#include "state/models/day_seven_model.h"
#include "state/records/achieve_data.h"
#include "state/records/map_data.h"
#include "state/support/state_fixture.h"

namespace ss {
namespace {

class GoalRulesTest : public test::StateFixture {};

const AchieveData& FirstTier(DataMgr& data, int typeId) {
  return *data.achieveModel->jingyingInfo.at(typeId).front();
}

// A line claimed tier by tier: below target nothing changes; each claim pays once and the row moves on.
TEST_F(GoalRulesTest, AchievementClaimsWalkTheLine) {
  DataMgr& data = Enter();
  AchieveModel& model = *data.achieveModel;
  const AchieveData& first = FirstTier(data, 1001);
  const int gold = data.gold_coin;
  EXPECT_FALSE(achievement::ClaimTier(data, first).claimed);
  EXPECT_EQ(data.gold_coin, gold);

  model.num_dic[1001] = 10;
  auto claim = achievement::ClaimTier(data, first);
  ASSERT_TRUE(claim.claimed);
  EXPECT_EQ(data.gold_coin, gold + 200);
  ASSERT_TRUE(claim.next);
  EXPECT_EQ(claim.next->Id, 1001002);
  EXPECT_EQ(model.CurrentTier(1001)->Id, 1001002);
  // The claimed tier again, as a second tap while the row slides: the line has moved on, nothing pays.
  EXPECT_FALSE(achievement::ClaimTier(data, first).claimed);
  EXPECT_EQ(data.gold_coin, gold + 200);
}

// A repeating tier's target grows by its step with each claim, and it stays the row's tier.
TEST_F(GoalRulesTest, RepeatingTierRaisesItsTarget) {
  DataMgr& data = Enter();
  AchieveModel& model = *data.achieveModel;
  auto last = model.jingyingInfo.at(1001).back();
  ASSERT_TRUE(last->Repeats());
  model.finish_dic[1001] = last->Id - 1;  // the line stands at its repeating tier
  model.loop_dic[1001] = 2;
  EXPECT_EQ(model.Target(*last), last->num + 2 * last->ratio);
  EXPECT_NE(
      achievement::Description(*last, model.Target(*last)).find(std::to_string(last->num + 2 * last->ratio)),
      std::string::npos);
  model.num_dic[1001] = model.Target(*last);
  auto claim = achievement::ClaimTier(data, *last);
  ASSERT_TRUE(claim.claimed);
  EXPECT_EQ(claim.next, last);
  EXPECT_EQ(model.loop_dic[1001], 3);
}

TEST_F(GoalRulesTest, PlanTabWaitsForTheSecondPlanet) {
  DataMgr& data = Enter();
  EXPECT_FALSE(achievement::PlanTabOpen(data));
  data.MapInfo.at(achievement::kPlanMap)->isLocked = false;
  EXPECT_TRUE(achievement::PlanTabOpen(data));
}

TEST(AchievementLabel, ItemRewardsShowOne) {
  AchieveData tier;
  tier.rewardType = AchieveReward::Cloth;
  tier.rewardNum = 1001201;
  EXPECT_EQ(achievement::RewardLabel(tier), "1");
  tier.rewardType = AchieveReward::EsCoin;
  tier.rewardNum = 15;
  EXPECT_EQ(achievement::RewardLabel(tier), "15");
}

// The description's "%s" is the target, bold, pale gold and large, a space either side.
TEST(AchievementLabel, TheDescriptionHoldsTheTarget) {
  AchieveData tier;
  tier.desc = "招待%s位客人";
  EXPECT_EQ(achievement::Description(tier, 20),
            "招待<b><color=#FFDE9A><size=30> 20 </size></color></b>位客人");
}

// One tap on a higher chest opens every reached chest below it, lowest first, each once.
TEST_F(GoalRulesTest, ChestTapOpensReachedChestsBelowIt) {
  DataMgr& data = Enter();
  DailyTaskModel& model = *data.dailyModel;
  model.day_score = 45;
  EXPECT_EQ(daily_task::ChestsToOpen(model, 100), (std::vector<int>{5, 20, 40}));
  EXPECT_EQ(daily_task::ChestsToOpen(model, 20), (std::vector<int>{5, 20}));
  for (int chest : daily_task::ChestsToOpen(model, 100)) EXPECT_TRUE(daily_task::OpenDayChest(data, chest));
  EXPECT_TRUE(daily_task::ChestsToOpen(model, 100).empty());
  EXPECT_FALSE(daily_task::OpenDayChest(data, 20));
  EXPECT_FALSE(daily_task::OpenDayChest(data, 60));
  EXPECT_TRUE(model.day_reward.rewards_got_dic.at(40));
  DataMgr& again = Restart();
  EXPECT_TRUE(again.dailyModel->day_reward.rewards_got_dic.at(40));
}

TEST_F(GoalRulesTest, WeekButtonStandsOnTheLowestOpenRewardElseTheNextTarget) {
  DataMgr& data = Enter();
  DailyTaskModel& model = *data.dailyModel;
  auto& got = model.week_reward.rewards_got_dic;
  struct Case {
    int score;
    std::vector<int> claimed;
    int index;
    bool claimable;
  };
  const Case cases[] = {{50, {}, 0, false},
                        {420, {100}, 1, true},
                        {420, {100, 250}, 2, true},
                        {300, {100, 250}, 2, false},
                        {700, {}, 0, true}};
  for (const Case& c : cases) {
    for (auto it = got.begin(); it != got.end(); ++it) it.value() = false;
    for (int threshold : c.claimed) got[threshold] = true;
    model.week_score = c.score;
    auto button = daily_task::WeekButtonState(model);
    EXPECT_EQ(button.index, c.index) << c.score;
    EXPECT_EQ(button.claimable, c.claimable) << c.score;
  }
  for (auto it = got.begin(); it != got.end(); ++it) it.value() = true;
  EXPECT_TRUE(daily_task::WeekButtonState(model).all_claimed);
}

// The week rewards pay their fixed amounts whatever the track's texts say, once each.
TEST_F(GoalRulesTest, WeekRewardsPayFixedAmountsOnce) {
  DataMgr& data = Enter();
  DailyTaskModel& model = *data.dailyModel;
  model.week_score = 700;
  const int gold = data.gold_coin, tickets = data.raffle_ticket, pieces = data.pieces;
  EXPECT_TRUE(daily_task::ClaimWeekReward(data, 0));
  EXPECT_FALSE(daily_task::ClaimWeekReward(data, 0));
  EXPECT_EQ(data.gold_coin, gold + 2000);
  EXPECT_TRUE(daily_task::ClaimWeekReward(data, 3));
  EXPECT_EQ(data.pieces, pieces + 20);
  EXPECT_TRUE(daily_task::ClaimWeekReward(data, 4));
  EXPECT_EQ(data.raffle_ticket, tickets + 10);
  model.week_score = 300;
  EXPECT_FALSE(daily_task::ClaimWeekReward(data, 2));
  DataMgr& again = Restart();
  EXPECT_TRUE(again.dailyModel->week_reward.rewards_got_dic.at(550));
}

TEST_F(GoalRulesTest, TaskRowShowsAtMostItsTarget) {
  DataMgr& data = Enter();
  DailyTaskModel& model = *data.dailyModel;
  const DailyTaskData& task = model.task_list.front();
  model.task_num[task.typeId] = task.num + 5;
  auto row = daily_task::RowOf(model, task);
  EXPECT_EQ(row.done, task.num);
  EXPECT_FLOAT_EQ(row.fill, 1.0f);
  EXPECT_TRUE(row.finished);
  EXPECT_EQ(row.desc.find("%s"), std::string::npos);
}

// A row keeps two ideographic spaces where "%s" stands; the number label over it draws the target there.
TEST_F(GoalRulesTest, ATaskRowLeavesTwoIdeographicSpacesForItsTarget) {
  DataMgr& data = Enter();
  const DailyTaskModel& model = *data.dailyModel;
  ASSERT_FALSE(model.task_list.empty());
  for (const DailyTaskData& task : model.task_list) {
    std::string expected = task.desc;
    expected.replace(expected.find("%s"), 2, "\u3000\u3000");
    EXPECT_EQ(daily_task::RowOf(model, task).desc, expected);
  }
}

// A first run at 10:00: entry 0 opens at once, entry 1 from 04:00 the next day; an entry unlocks once.
TEST_F(GoalRulesTest, SevenDayEntriesOpenDayByDay) {
  DataMgr& data = Enter();
  EXPECT_EQ(day_seven::StateOf(data, 0), day_seven::EntryState::kUnlockable);
  EXPECT_EQ(day_seven::StateOf(data, 1), day_seven::EntryState::kWaiting);
  const int badge = data.daySevenModel->seven_redpt_num;
  EXPECT_TRUE(day_seven::Unlock(data, 0));
  EXPECT_FALSE(day_seven::Unlock(data, 0));
  EXPECT_FALSE(day_seven::Unlock(data, 1));
  EXPECT_EQ(data.daySevenModel->seven_redpt_num, badge - 1);
  EXPECT_EQ(day_seven::OverviewText(data), "1/8");
  Advance(TimeSpan::FromHours(17.9));
  EXPECT_EQ(day_seven::StateOf(data, 1), day_seven::EntryState::kWaiting);
  Advance(TimeSpan::FromHours(0.2));
  EXPECT_EQ(day_seven::StateOf(data, 1), day_seven::EntryState::kUnlockable);
  DataMgr& again = Restart();
  EXPECT_EQ(day_seven::StateOf(again, 0), day_seven::EntryState::kUnlocked);
}

// The overview counts the unlocked entries out of all the plan's entries, so it never shows more unlocked
// than there are.
TEST_F(GoalRulesTest, TheSevenDayOverviewCountsOutOfEveryEntry) {
  DataMgr& data = Enter();
  auto& entries = data.daySevenModel->sevenData;
  ASSERT_EQ(entries.size(), 8u);
  const struct {
    size_t unlocked;
    const char* shown;
  } cases[] = {{0, "0/8"}, {1, "1/8"}, {7, "7/8"}, {8, "8/8"}};
  for (const auto& c : cases) {
    for (size_t i = 0; i < entries.size(); ++i) entries[i]->isLocked = i >= c.unlocked;
    EXPECT_EQ(day_seven::OverviewText(data), c.shown) << c.unlocked << " unlocked";
  }
}

TEST_F(GoalRulesTest, RedrawTakesTwoHundredGoldOrNothing) {
  DataMgr& data = Enter();
  EXPECT_EQ(data.daily_add_index, 0);
  data.gold_coin = 199;
  EXPECT_FALSE(daily_bonus::Redraw(data));
  EXPECT_EQ(data.gold_coin, 199);
  data.gold_coin = 200;
  EXPECT_TRUE(daily_bonus::Redraw(data));
  EXPECT_EQ(data.gold_coin, 0);
  const int drawn = data.daily_add_index;
  DataMgr& again = Restart();
  again.daily_add_index = -5;
  daily_bonus::LoadIndex(again);
  EXPECT_EQ(again.daily_add_index, drawn);
  EXPECT_FALSE(daily_bonus::BonusText(again).empty());
}

}  // namespace
}  // namespace ss
