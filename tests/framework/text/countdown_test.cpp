/*
 * Runs a Countdown beside a Label on one node and checks the text shown and when the end action is
 * called. The fixture puts a simulated wall clock in place and Pass moves it in step with the
 * frames, so no test waits on real time. The last test covers the plain text helpers.
 */
#include "framework/text/countdown.h"

#include <gtest/gtest.h>

#include "framework/support/scene_fixture.h"
#include "framework/text/time_text.h"
#include "platform/core/clock.h"
#include "platform/text/label.h"

namespace ss {
namespace {

// Frames move the wall clock as they pass, as the host's simulated clock does.
class CountdownTest : public test::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    previous = WallClock::Current();
    clock = std::make_shared<SimulatedClock>(DateTime::FromParts(2026, 1, 5, 10));
    WallClock::Install(clock);
    label = scene.CreateNode("time").Add<Label>();
    countdown = label->node().Add<Countdown>();
  }
  void TearDown() override {
    WallClock::Install(previous);
    SceneFixture::TearDown();
  }
  // Steps through the time in frames of an eighth of a second, moving the clock first so that each
  // frame sees the new time. One second is 8 frames; the added 0.5 rounds the count to the nearest
  // whole.
  void Pass(double seconds) {
    const double dt = 0.125;  // exact in binary, so that whole seconds add up exactly
    for (int i = 0; i < static_cast<int>(seconds / dt + 0.5); ++i) {
      clock->Advance(TimeSpan::FromSeconds(dt));
      Run(1, dt);
    }
  }

  std::shared_ptr<WallClock> previous;
  std::shared_ptr<SimulatedClock> clock;
  Label* label = nullptr;
  Countdown* countdown = nullptr;
};

TEST_F(CountdownTest, ShowsTheTimeLeftEachSecondAndEndsOnce) {
  int done = 0;
  countdown->prefix = "剩余时间：";
  // 3661.5 s is 1 h 1 min 1.5 s, shown as 01:01:02. After one second 3660.5 s remain, which rounds
  // up to 01:01:01.
  countdown->StartFor(3661.5, [&] { ++done; });
  EXPECT_EQ(label->text(), "剩余时间：01:01:02");  // rounded up
  Pass(1);
  EXPECT_EQ(label->text(), "剩余时间：01:01:01");
  label->node().SetActive(false);  // hidden, it goes on
  Pass(3660);
  EXPECT_EQ(label->text(), "剩余时间：00:00:01");  // half a second left
  EXPECT_EQ(done, 0);
  Pass(1);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(label->text(), "剩余时间：00:00:00");
  EXPECT_FALSE(countdown->running());
  Pass(3);
  EXPECT_EQ(done, 1);
}

TEST_F(CountdownTest, APastMomentEndsAtTheFirstTickWithItsText) {
  int done = 0;
  countdown->format = Countdown::Format::kMs;
  countdown->done_text = "已完成";
  countdown->Start(clock->Now().AddSeconds(-5), [&] { ++done; });
  EXPECT_EQ(label->text(), "已完成");
  EXPECT_EQ(done, 0);  // never inside the call that asked
  Pass(1);
  EXPECT_EQ(done, 1);
  countdown->StartFor(125);
  EXPECT_EQ(label->text(), "02:05");
}

// The action destroys the node that holds both the label and the countdown calling it. Both
// pointers may dangle afterwards, so the check asks the scene by name.
TEST_F(CountdownTest, AnActionThatDestroysTheScreenIsSafe) {
  countdown->StartFor(1, [&] { Scene::Destroy(&label->node()); });
  Pass(2);
  EXPECT_EQ(scene.Find("time"), nullptr);
}

// Hours are not wrapped into days, so 360000 s reads 100:00:00, and a negative time reads as zero.
TEST(TimeTextTest, CountdownAndCounterTexts) {
  EXPECT_EQ(HmsText(3725), "01:02:05");
  EXPECT_EQ(HmsText(100 * 3600), "100:00:00");
  EXPECT_EQ(HmsText(-4), "00:00:00");
  EXPECT_EQ(MsText(59), "00:59");
  EXPECT_EQ(CounterText(3, 4), "3/4");
}

}  // namespace
}  // namespace ss
