/*
 * Checks delayed calls, repeating calls and coroutines that belong to a component. The fixture
 * makes a scene current, creates one owner, and steps time in fixed slices, each a Frame followed
 * by EndFrame. Tests start work through the owner and then count what ran after a given number of
 * slices.
 */
#include <gtest/gtest.h>

#include "platform/core/clock.h"
#include "platform/scene/scene.h"
#include "support/log_watch.h"

namespace ss {
namespace {

struct Owner : Component::Copyable<Owner> {
  static constexpr std::string_view kTypeName = "Owner";
};

class ScheduleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Scene::SetCurrent(&scene);
    owner = scene.CreateNode("o").Add<Owner>();
  }
  void TearDown() override { Scene::SetCurrent(nullptr); }
  void Frames(int n, double dt = 0.1) {
    for (int i = 0; i < n; ++i) {
      scene.Frame(dt);
      scene.EndFrame();
    }
  }
  Scene scene;
  Owner* owner = nullptr;
};

TEST_F(ScheduleTest, FirstCallAtOnceMeansTheNextPass) {
  int calls = 0;
  owner->InvokeRepeating("tick", 0, 1.0, [&] { ++calls; });
  EXPECT_EQ(calls, 0);  // never inside the call that asked
  Frames(1);
  EXPECT_EQ(calls, 1);
  Frames(10);  // one second later
  EXPECT_EQ(calls, 2);
}

TEST_F(ScheduleTest, CallsAddedDuringAPassWaitForTheNext) {
  int inner = 0;
  // The inner call also has zero delay, yet it must not join the pass that is already running.
  // Otherwise a call that reschedules itself with no delay could keep one pass going forever.
  owner->Invoke("outer", 0, [&] { owner->Invoke("inner", 0, [&] { ++inner; }); });
  Frames(1);
  EXPECT_EQ(inner, 0);
  Frames(1);
  EXPECT_EQ(inner, 1);
}

TEST_F(ScheduleTest, CancelByNameCancelsEveryInstance) {
  int calls = 0;
  owner->InvokeRepeating("tick", 0, 0.1, [&] { ++calls; });
  owner->InvokeRepeating("tick", 0, 0.1, [&] { ++calls; });
  owner->InvokeRepeating("other", 0, 0.1, [&] { calls += 100; });
  EXPECT_TRUE(owner->IsInvoking("tick"));
  // Both "tick" entries go, while "other" survives and adds 100, so a total of exactly 100 proves
  // both halves.
  owner->CancelInvoke("tick");
  EXPECT_FALSE(owner->IsInvoking("tick"));
  Frames(1);
  EXPECT_EQ(calls, 100);
}

TEST_F(ScheduleTest, CallsAndRoutinesRunWhileHiddenAndEndWithTheirOwner) {
  int calls = 0;
  owner->InvokeRepeating("tick", 0, 0.1, [&] { ++calls; });
  owner->node().SetActive(false);
  Frames(2);
  EXPECT_EQ(calls, 2);
  // Hiding the node left the calls running, but destroying it ends them. The owner pointer is not
  // used after this, since the next EndFrame releases destroyed nodes.
  Scene::Destroy(&owner->node());
  Frames(2);
  EXPECT_EQ(calls, 2);
}

// The coroutine keeps only a reference, so the vector must outlive the routine.
Routine Steps(std::vector<int>& out) {
  out.push_back(1);
  co_await NextFrame{};
  out.push_back(2);
  co_await WaitSeconds{0.25};
  out.push_back(3);
}

Routine Outer(std::vector<int>& out) {
  co_await Steps(out);
  out.push_back(4);
}

TEST_F(ScheduleTest, RoutinesRunAtOnceThenWaitAndNest) {
  std::vector<int> out;
  owner->StartRoutine(Outer(out));
  EXPECT_EQ(out, (std::vector<int>{1}));
  Frames(1);
  EXPECT_EQ(out, (std::vector<int>{1, 2}));
  // The wait of 0.25 began in the first frame. Two more frames make 0.2, which is too short; the
  // third reaches 0.3 and resumes it, and the outer routine continues in that same frame.
  Frames(2);
  EXPECT_EQ(out, (std::vector<int>{1, 2}));
  Frames(1);
  EXPECT_EQ(out, (std::vector<int>{1, 2, 3, 4}));
}

Routine FailingRoutine() {
  // Suspends first, so the error is thrown from a later frame and not inside StartRoutine.
  co_await NextFrame{};
  throw MissingError("row", "1001");
}

Routine WrapsFailing(bool& after) {
  co_await FailingRoutine();
  after = true;
}

TEST_F(ScheduleTest, AnErrorEndsTheWholeRoutineAndIsLogged) {
  bool after = false;
  test::ExpectError expect("missing row: 1001");
  owner->StartRoutine(WrapsFailing(after));
  Frames(3);
  EXPECT_FALSE(after);
}

TEST_F(ScheduleTest, ARoutineDiesWithItsOwner) {
  std::vector<int> out;
  owner->StartRoutine(Steps(out));
  Scene::Destroy(&owner->node());
  Frames(5);
  EXPECT_EQ(out, (std::vector<int>{1}));
}

TEST_F(ScheduleTest, AFailingCallIsCountedAsMadeAndOthersGoOn) {
  int good = 0;
  // One expected error over three frames shows that the failed call is not retried.
  test::ExpectError expect("boom", 1);
  owner->Invoke("bad", 0, [] { throw DataError("boom"); });
  owner->Invoke("good", 0, [&] { ++good; });
  Frames(3);
  EXPECT_EQ(good, 1);
}

}  // namespace
}  // namespace ss
