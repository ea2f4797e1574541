/*
 * Checks when the entries of the seven-day plan fall due and how much of the plan outlives a
 * restart. Building the model loads the plan or starts a new one, and GetDaySevenData reads it
 * again and recounts. A plan day turns at four in the morning, and seven_redpt_num counts entries
 * that are due but still locked. Unlocks reach the store through SaveDaySevenData.
 */
#include "state/models/day_seven_model.h"

#include "state/state_fixture.h"
#include "support/log_watch.h"

namespace ss {
namespace {

using test::At;

class DaySevenModelTest : public test::ModelTest {};

TEST_F(DaySevenModelTest, AFirstStartAtTenMakesTheFirstEntryDueAtOnce) {
  SetNow(At(2026, 1, 5, 10));
  DaySevenModel model(hub());
  ASSERT_EQ(model.sevenData.size(), 8u);
  EXPECT_EQ(model.start_game_time, At(2026, 1, 5, 4));
  EXPECT_EQ(model.seven_redpt_num, 1);
  EXPECT_TRUE(saves().KeyExists("DaySevenSaveFile", "day_seven"));
  // The second entry falls due at 04:00, not 24 hours after the start at ten.
  SetNow(At(2026, 1, 6, 4));
  model.GetDaySevenData();
  EXPECT_EQ(model.seven_redpt_num, 2);
}

TEST_F(DaySevenModelTest, AFirstStartBeforeFourWaitsForFour) {
  SetNow(At(2026, 1, 5, 2));
  DaySevenModel model(hub());
  EXPECT_EQ(model.start_game_time, At(2026, 1, 5, 4));
  EXPECT_EQ(model.seven_redpt_num, 0);
}

TEST_F(DaySevenModelTest, UnlocksSurviveARestartAndTheStartNeverMoves) {
  {
    DaySevenModel model(hub());
    SetNow(At(2026, 1, 6, 12));
    model.sevenData[0]->isLocked = false;
    model.sevenData[1]->isLocked = false;
    model.seven_redpt_num -= 2;
    model.SaveDaySevenData();
  }
  ReopenStore();
  SetNow(At(2026, 1, 20, 12));
  DaySevenModel model(hub());
  EXPECT_EQ(model.start_game_time, At(2026, 1, 5, 4));
  EXPECT_FALSE(model.sevenData[1]->isLocked);
  // By the 20th all eight entries are due, and the two saved as unlocked leave 8 - 2 = 6.
  EXPECT_EQ(model.seven_redpt_num, 6);
  for (auto& entry : model.sevenData) entry->isLocked = false;
  model.GetDaySevenData();  // a reload makes new records, counted from the saved ones
  EXPECT_EQ(model.seven_redpt_num, 6);
}

TEST_F(DaySevenModelTest, ADamagedPlanIsLoggedAndStartedAfresh) {
  saves().Save("DaySevenSaveFile", "day_seven", std::string("not a list"));
  test::ExpectError expect("seven-day plan");
  DaySevenModel model(hub());
  EXPECT_EQ(model.sevenData.size(), 8u);
}

}  // namespace
}  // namespace ss
