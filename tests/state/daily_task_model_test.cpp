#include "state/models/daily_task_model.h"

#include "state/models/goal_events.h"
#include "state/state_fixture.h"

namespace ss {
namespace {

using test::At;

class DailyTaskModelTest : public test::ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    UseTable("DailyTaskDataEntity", "Id,typeId,name,desc,imgPath,actionType,num,relateId,score",
             "1,1003,a,%s,,0,5,0,10\n2,1003,b,%s,,0,10,0,20\n3,1001,c,%s,,0,1,0,5\n");
    UseTable("DailyTaskRewardEntity", "Id,categoryId,name,desc,imgPath,isOpen,taskids,reward_conf,reward_str",
             "1,1,d,,,1,3|1|2,5|20|40|60|80|100,coin:1|coin:2|coin:3|coin:4|coin:5|coin:6\n"
             "2,2,w,,,1,,100|250|400|550|700,coin:2000|raffle:10|es_coin:20|pieces:20|raffle:10\n");
  }
  // Each rollover adds ten tickets.
  int Refills() {
    return (hub().raffle_ticket - DataMgr::kStartRaffleTicket) / DailyTaskModel::kDailyTickets;
  }
  std::pair<int, int> Dots() { return {hub().d_task_redpt_num, hub().w_task_redpt_num}; }
};

TEST_F(DailyTaskModelTest, AFirstStartWritesItsStartValuesAndRollsNothing) {
  SetNow(At(2026, 6, 10, 2));
  DailyTaskModel model(hub());
  EXPECT_EQ(model.last_date, At(2026, 6, 10, 4));
  EXPECT_EQ(Refills(), 0);
  for (auto key : {"day_dic", "week_dic", "week_score", "task_num", "last_date"})
    EXPECT_TRUE(saves().KeyExists("DTaskSaveFile", key)) << key;
  EXPECT_EQ(model.day_reward.task_id_list, (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(model.week_reward.rewards_dic.at(700), "raffle:10");
}

TEST_F(DailyTaskModelTest, TasksOfOneKindEachCompareWithTheSameCount) {
  DailyTaskModel model(hub());
  const int shop = static_cast<int>(DailyTaskEvent::SHOP_BUY);
  for (int i = 0; i < 4; ++i) model.UpdateSaveNum(shop, 1);
  EXPECT_EQ(model.day_score, 0);
  EXPECT_EQ(Dots(), std::make_pair(0, 0));
  model.UpdateSaveNum(shop, 1);
  EXPECT_EQ(model.day_score, 10);
  EXPECT_EQ(Dots().first, 1);  // the 5-point chest
  for (int i = 0; i < 5; ++i) model.UpdateSaveNum(shop, 1);
  EXPECT_EQ(model.day_score, 30);
  EXPECT_EQ(Dots().first, 2);
  model.UpdateDayRewardDic(5);
  model.UpdateDayRewardDic(7);  // no such chest
  model.CheckDayScore();
  EXPECT_EQ(Dots().first, 1);
  model.UpdateSaveNum(-1, 1);  // an event that is no member counts for no task
  EXPECT_EQ(model.day_score, 30);
}

TEST_F(DailyTaskModelTest, ANewDayCarriesThePointsIntoTheWeek) {
  SetNow(At(2026, 6, 10, 22));  // a Wednesday
  DailyTaskModel model(hub());
  model.UpdateSaveNum(1001, 1);
  model.UpdateDayRewardDic(5);
  SetNow(At(2026, 6, 11, 0, 30));
  model.CheckNew();
  EXPECT_EQ(Refills(), 1);
  EXPECT_EQ(model.week_orgion_score, 5);
  EXPECT_EQ(model.day_score, 0);
  EXPECT_TRUE(model.task_num.empty());
  EXPECT_FALSE(model.day_reward.rewards_got_dic.at(5));
  model.CheckNew();  // the same day again: nothing
  EXPECT_EQ(Refills(), 1);
}

TEST_F(DailyTaskModelTest, ANewWeekStartsFromNothingWhateverTheHourOfItsFirstRollover) {
  SetNow(At(2026, 6, 13, 23));  // Saturday
  DailyTaskModel model(hub());
  model.week_orgion_score = 300;
  model.UpdateSaveNum(1001, 1);
  model.UpdateWeekRewardDic(100);
  SetNow(At(2026, 6, 14, 0, 30));  // Sunday, before 04:00
  model.CheckNew();
  EXPECT_EQ(model.week_orgion_score, 0);
  EXPECT_FALSE(model.week_reward.rewards_got_dic.at(100));
  SetNow(At(2026, 6, 14, 5));
  model.UpdateSaveNum(1001, 1);
  model.CheckNew();
  EXPECT_EQ(model.week_score, 5);
}

TEST_F(DailyTaskModelTest, ASundayBelongsToTheWeekThatFollowsIt) {
  SetNow(At(2026, 6, 14, 10));
  DailyTaskModel model(hub());
  model.UpdateSaveNum(1001, 1);
  SetNow(At(2026, 6, 15, 5));
  model.CheckNew();
  EXPECT_EQ(model.week_orgion_score, 5);
}

TEST_F(DailyTaskModelTest, TheYearTurnsAtFour) {
  SetNow(At(2026, 12, 31, 20));
  DailyTaskModel model(hub());
  SetNow(At(2027, 1, 1, 2));
  model.CheckNew();
  EXPECT_EQ(Refills(), 0);
  SetNow(At(2027, 1, 1, 4));
  model.CheckNew();
  EXPECT_EQ(Refills(), 1);
}

// The day turns by the calendar's fields: a new month from midnight, nothing on the same day or on a clock
// set back. A rollover sets the bait to ten from above as from below.
TEST_F(DailyTaskModelTest, TheDayTurnsByItsCalendarFieldsAndSetsTheBaitToTen) {
  struct Case {
    DateTime now;
    int bait;
    bool rolls;
  };
  for (Case c : {Case{At(2026, 7, 1, 0, 30), 14, true},
                 {At(2026, 7, 1, 0, 30), 3, true},
                 {At(2026, 6, 10, 23), 14, false},
                 {At(2026, 6, 9, 12), 3, false},
                 {At(2026, 5, 20, 12), 3, false}}) {
    SetNow(At(2026, 6, 10, 22));
    DailyTaskModel model(hub());
    model.last_date = Now();  // each case starts from the same rollover, whatever the last one saved
    model.UpdateSaveNum(1001, 1);
    hub().bait = c.bait;
    const int tickets = hub().raffle_ticket;
    SetNow(c.now);
    model.CheckNew();
    EXPECT_EQ(model.task_num.empty(), c.rolls) << c.now.ToString();
    EXPECT_EQ(hub().bait, c.rolls ? 10 : c.bait) << c.now.ToString();
    EXPECT_EQ(hub().raffle_ticket, tickets + (c.rolls ? 10 : 0)) << c.now.ToString();
    EXPECT_GE(model.week_orgion_score, 0);
  }
}

TEST_F(DailyTaskModelTest, CountsAndTheWeekSurviveARestart) {
  {
    DailyTaskModel model(hub());
    model.week_orgion_score = 120;
    model.UpdateSaveNum(1003, 3);
    SetNow(Now().AddDays(1));
    model.CheckNew();
    model.UpdateSaveNum(1003, 2);
  }
  ReopenStore();
  DailyTaskModel model(hub());
  EXPECT_EQ(model.task_num.at(1003), 2);
  EXPECT_EQ(model.week_orgion_score, 120);
  EXPECT_EQ(model.last_date, Now());
}

// The last rollover is saved as it happens, never ahead of the clock. One saved years ahead (a clock that
// once ran there) held every day's tasks and the bait's refill until that year: it reads as now, and the
// next morning renews as any other.
TEST_F(DailyTaskModelTest, ALastRolloverSavedYearsAheadRenewsTheNextMorning) {
  SetNow(At(2026, 6, 10, 22));
  saves().Save("DTaskSaveFile", "last_date", At(2096, 6, 10, 4));
  ReopenStore();
  DailyTaskModel model(hub());
  EXPECT_EQ(model.last_date, Now());
  SetNow(At(2026, 6, 11, 5));
  model.CheckNew();
  EXPECT_EQ(Refills(), 1);
  EXPECT_EQ(saves().Load<DateTime>("DTaskSaveFile", "last_date"), Now());
}

TEST_F(DailyTaskModelTest, TheGamesTasksReachAHundred) {
  UseGameTable("DailyTaskDataEntity");
  UseGameTable("DailyTaskRewardEntity");
  DailyTaskModel model(hub());
  int total = 0;
  for (const auto& task : model.task_list) total += task.score;
  EXPECT_GE(total, 100);
  EXPECT_EQ(model.day_reward.rewards_got_dic.size(), 6u);
  EXPECT_EQ(model.week_reward.rewards_got_dic.size(), 5u);
}

}  // namespace
}  // namespace ss
