/*
 * Drives TimerMgr mostly by hand: each Sweep passes some seconds and makes the calls that have
 * come due. The manager is a single shared instance, so the fixture calls Init before each test to
 * start the ids at 1 again. The last test leaves the sweeping to the scene's frames.
 */
#include "framework/timers/timer_mgr.h"

#include <gtest/gtest.h>

#include "framework/support/scene_fixture.h"
#include "support/log_watch.h"

namespace ss {
namespace {

class TimerMgrTest : public test::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    timers().Init();
  }
  TimerMgr& timers() { return TimerMgr::Instance(); }
};

TEST_F(TimerMgrTest, OnceWithNoDelayRunsAtTheNextSweepOnly) {
  int calls = 0;
  timers().ScheduleOnce([&] { ++calls; }, 0);
  EXPECT_EQ(calls, 0);
  timers().Sweep(0.016f);
  timers().Sweep(0.016f);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(timers().live_count(), 0u);
}

// The arguments after the callback are the number of calls, the time between them and the first
// delay. Calls fall near 0.5, 1.5 and 2.5 s; the tolerance is a little over one 0.1 s sweep, since
// a call waits for the sweep that reaches it.
TEST_F(TimerMgrTest, DelayThenEveryDurationThenGone) {
  std::vector<float> at;
  float clock = 0;
  int id = timers().Schedule([&] { at.push_back(clock); }, 3, 1.0f, 0.5f);
  for (int i = 0; i < 40; ++i) {
    clock += 0.1f;
    timers().Sweep(0.1f);
  }
  ASSERT_EQ(at.size(), 3u);
  EXPECT_NEAR(at[0], 0.5f, 0.11f);
  EXPECT_NEAR(at[1], 1.5f, 0.11f);
  EXPECT_NEAR(at[2], 2.5f, 0.11f);
  EXPECT_FALSE(timers().IsScheduled(id));
}

// A count of 0 repeats without end. Calls due at 0, 1, 2 and 3 s fall within the 3.5 s, and each
// sweep makes at most one of them, so three of the empty sweeps catch up and the last two do
// nothing.
TEST_F(TimerMgrTest, ALongFrameCatchesUpOneCallAFrame) {
  int calls = 0;
  timers().Schedule([&] { ++calls; }, 0, 1.0f, 0);
  timers().Sweep(3.5f);
  EXPECT_EQ(calls, 1);
  for (int i = 0; i < 5; ++i) timers().Sweep(0);
  EXPECT_EQ(calls, 4);  // 2.5, 1.5 and 0.5 s of excess: two more calls, then it waits
}

TEST_F(TimerMgrTest, CancelledBeforeItsFirstSweepNeverRuns) {
  int calls = 0;
  int id = timers().ScheduleOnce([&] { ++calls; }, 0);
  timers().Unschedule(id);
  // Ids that were never given out are ignored.
  timers().Unschedule(-1);
  timers().Unschedule(999);
  timers().Sweep(1);
  EXPECT_EQ(calls, 0);
}

TEST_F(TimerMgrTest, CallbacksScheduleForTheNextFrameAndCancelAtOnce) {
  std::vector<std::string> log;
  // Declared before the first callback, which captures it by reference and reads it only during
  // the sweep, after the id has been assigned.
  int victim = -1;
  timers().ScheduleOnce(
      [&] {
        log.push_back("first");
        timers().Unschedule(victim);
        timers().ScheduleOnce([&] { log.push_back("new"); }, 0);
      },
      0);
  victim = timers().ScheduleOnce([&] { log.push_back("victim"); }, 0);
  timers().Sweep(0.016f);
  EXPECT_EQ(log, (std::vector<std::string>{"first"}));
  timers().Sweep(0.016f);
  EXPECT_EQ(log, (std::vector<std::string>{"first", "new"}));
}

TEST_F(TimerMgrTest, ARepeatingTimerMayCancelItself) {
  int calls = 0;
  int id = -1;
  id = timers().Schedule(
      [&] {
        ++calls;
        timers().Unschedule(id);
      },
      0, 0, 0);
  for (int i = 0; i < 3; ++i) timers().Sweep(0.016f);
  EXPECT_EQ(calls, 1);
}

// Cancelling id 2 before it exists neither reserves nor skips it. Finished timers do not give
// their ids back; only Init starts the count again.
TEST_F(TimerMgrTest, IdsRiseByOneAcrossFinishedAndCancelledTimers) {
  EXPECT_EQ(timers().ScheduleOnce([] {}, 0), 1);
  timers().Unschedule(2);
  EXPECT_EQ(timers().ScheduleOnce([] {}, 0), 2);
  timers().Sweep(1);
  EXPECT_EQ(timers().ScheduleOnce([] {}, 0), 3);
  timers().Init();
  EXPECT_EQ(timers().ScheduleOnce([] {}, 0), 1);
}

// The failing timer is due at 0.5 and 1.5 s. The sweeps end at 0.5, 1.0 and 1.5 s, so the middle
// one logs nothing from it, and the long last sweep finds its two calls used up. The other timer
// runs in all four.
TEST_F(TimerMgrTest, AFailingCallbackIsLoggedCountedAndTheSweepGoesOn) {
  int failing = 0;
  int later = 0;
  timers().Schedule(
      [&] {
        ++failing;
        throw MissingError("row", "1001");
      },
      2, 1.0f, 0.5f);
  timers().Schedule([&] { ++later; }, 0, 0, 0);
  {
    test::ExpectError expect("missing row: 1001");
    timers().Sweep(0.5f);  // due: fails, but counts as made
    timers().Sweep(0.5f);  // not due again so soon
  }
  EXPECT_EQ(failing, 1);
  EXPECT_EQ(later, 2);  // the timer after it ran in both sweeps
  {
    test::ExpectError expect("missing row: 1001");
    timers().Sweep(0.5f);  // its second and last call
  }
  timers().Sweep(5);
  EXPECT_EQ(failing, 2);
  EXPECT_EQ(later, 4);
}

TEST_F(TimerMgrTest, TheFrameSweepsWithItsTime) {
  int calls = 0;
  timers().ScheduleOnce([&] { ++calls; }, 0.1f);
  // Two frames make 0.08 s, short of the 0.1 s delay; the third reaches 0.12 s.
  Run(2, 0.04);  // sweeps of 0.04 s in each frame, the first included
  EXPECT_EQ(calls, 0);
  Run(1, 0.04);
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace ss
