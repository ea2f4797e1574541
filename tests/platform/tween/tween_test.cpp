/*
 * Steps the tween engine by hand with fixed time steps and checks the values, callbacks and active
 * counts it leaves. The fixture supplies a current scene and one node, and its Frames helper runs
 * scene, tweens and end of frame in that order. The engine is reached through static calls, so its
 * tweens are shared state that must be cleared between tests. Times in the checks are frame counts
 * over 60 unless a test passes its own step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/camera.h"  // graphic.h needs Camera complete
#include "platform/render/graphic.h"
#include "platform/scene/scene.h"
#include "platform/tween/tweens.h"
#include "support/log_watch.h"

namespace ss {
namespace {

// A concrete Graphic that draws nothing, there only to give GraphicAlpha a target.
struct TweenSwatch : Component::Copyable<TweenSwatch, Graphic> {
  static constexpr std::string_view kTypeName = "Swatch";
  void Draw(DrawContext&) override {}
};

class TweenTest : public ::testing::Test {
 protected:
  void SetUp() override { Scene::SetCurrent(&scene); }
  // Some tests end with a tween still running, such as the endless yoyo, whose lambdas refer to
  // locals that are gone by now. Killing them all here keeps them from being stepped or counted in
  // the next test.
  void TearDown() override {
    TweenEngine::KillAll();
    Scene::SetCurrent(nullptr);
  }
  // Frames of the game: the scene, then the tweens, then the end of the frame frees the destroyed.
  void Frames(int n, double dt = 1.0 / 60) {
    for (int i = 0; i < n; ++i) {
      scene.Frame(dt);
      // Scaled and real time get the same step here, so a test that needs them to differ has to
      // call Update itself.
      TweenEngine::Update(dt, dt);
      scene.EndFrame();
    }
  }
  Scene scene;
  Node& node = scene.CreateNode("n");
};

TEST_F(TweenTest, EndsExactlyOnTheEndValueWithEveryEase) {
  const Ease eases[] = {Ease::kLinear,    Ease::kInQuad, Ease::kOutQuad, Ease::kInOutQuad, Ease::kOutCubic,
                        Ease::kInOutSine, Ease::kInBack, Ease::kOutBack, Ease::kOutBounce};
  for (Ease ease : eases) {
    float value = -191.3f;  // -191.3f + (0.7f - -191.3f) * 1 is not 0.7f
    Tweens::Float(
        nullptr, [&] { return value; }, [&](float v) { value = v; }, 0.7f, 0.35)
        .SetEase(ease);
    // Forty steps make about 0.67 s, well past the 0.35 s duration, so the last step overshoots
    // and the end value must still be hit exactly.
    Frames(40, 1.0 / 60 + 1e-7);  // steps that never add up to the duration exactly
    EXPECT_EQ(value, 0.7f) << static_cast<int>(ease);
  }
  // A fill that a screen tests for being full with a tolerance of 1e-10.
  double fill = 0;
  Tweens::Number(nullptr, 0, 1, 1.3, [&](double v) { fill = v; });
  // 100 steps of 0.0137 make 1.37 s, just beyond the 1.3 s duration.
  Frames(100, 0.0137);
  EXPECT_LT(std::abs(fill - 1), 1e-10);
}

TEST_F(TweenTest, TargetDestroyedMidwayEndsSilently) {
  int completed = 0, stepped_after = 0;
  bool destroyed = false;
  auto& child = scene.CreateNode("child", &node);
  auto* swatch = child.Add<TweenSwatch>();
  Tweens::LocalMoveX(child, 5, 1).OnComplete([&] { ++completed; }).OnStep([&] {
    // Adds 1 only for a step that arrives after the flag below is set.
    stepped_after += destroyed;
  });
  Tweens::GraphicAlpha(*swatch, 0, 1).OnComplete([&] { ++completed; });
  Frames(10);
  // The parent is destroyed, not the child, so the tweens must also end when their target goes
  // down with an ancestor.
  Scene::Destroy(&node);
  destroyed = true;
  // A tween asked for on a dead target (not yet freed) is no tween at all.
  EXPECT_FALSE(Tweens::LocalMoveX(child, 1, 1).IsActive());
  // Long enough to pass the 1 s duration, so a tween that had survived would have completed and
  // been counted.
  Frames(100);
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(stepped_after, 0);
  EXPECT_EQ(TweenEngine::ActiveCount(), 0u);
}

TEST_F(TweenTest, CallbackMayDestroyItsOwnTarget) {
  int completed = 0;
  Tweens::LocalMoveY(node, 3, 1).OnStep([&] {
    // Destroys the target from inside the engine's own update, while a second tween on the same
    // node is still active. That one must end too, without its completion.
    if (node.LocalPosition().y > 1) Scene::Destroy(&node);
  });
  Tweens::Scale(node, 2, 1).OnComplete([&] { ++completed; });
  Frames(120);
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(TweenEngine::ActiveCount(), 0u);
}

TEST_F(TweenTest, RunsOnHiddenNodesAndWaitsOutItsDelay) {
  node.SetLocalPosition(glm::vec3(1, 0, 0));
  node.SetActive(false);
  auto tween = Tweens::LocalMoveX(node, 3, 0.5).SetDelay(0.5).SetEase(Ease::kLinear);
  Frames(15);  // 0.25 s: still waiting; the start value is read when it begins
  node.SetLocalPosition(glm::vec3(2, 0, 0));
  Frames(30);  // 0.75 s: halfway from 2 to 3
  // Near, not equal, as the frame times are sums of 1/60.
  EXPECT_NEAR(node.LocalPosition().x, 2.5f, 1e-3f);
  Frames(30);
  EXPECT_EQ(node.LocalPosition().x, 3.0f);
  EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, LoopsRestartAndYoyo) {
  struct Case {
    int loops;
    LoopType type;
    float end;
  };
  // An even number of yoyo passes ends back on the start, 0.25, and an odd number on the end,
  // 0.75. Restart always ends on 0.75.
  for (Case c : {Case{2, LoopType::kYoyo, 0.25f}, Case{3, LoopType::kYoyo, 0.75f},
                 Case{3, LoopType::kRestart, 0.75f}}) {
    float value = 0.25f;
    int completions = 0;
    Tweens::Float(
        nullptr, [&] { return value; }, [&](float v) { value = v; }, 0.75f, 0.3)
        .SetLoops(c.loops, c.type)
        .OnComplete([&] { ++completions; });
    Frames(9);  // 0.15 s: halfway through the first pass
    float first_half = value;
    Frames(90);
    EXPECT_GT(first_half, 0.25f);
    EXPECT_EQ(value, c.end) << c.loops;
    // Completion belongs to the whole run, not to each pass.
    EXPECT_EQ(completions, 1);
  }
  // Endless: still going, and still bounded, long after.
  float value = 0;
  auto endless = Tweens::Float(
                     nullptr, [&] { return value; }, [&](float v) { value = v; }, 1, 0.2)
                     .SetLoops(-1, LoopType::kYoyo);
  Frames(600);
  EXPECT_TRUE(endless.IsActive());
  EXPECT_GE(value, 0);
  EXPECT_LE(value, 1);
}

TEST_F(TweenTest, PauseResumeKillAndCompleteByTarget) {
  Tweens::LocalMoveX(node, 10, 1).SetEase(Ease::kLinear);
  Frames(30);
  float half = node.LocalPosition().x;
  Tweens::Pause(&node);
  Frames(30);
  EXPECT_EQ(node.LocalPosition().x, half);
  Tweens::Resume(&node);
  Frames(6);
  EXPECT_GT(node.LocalPosition().x, half);

  int completed = 0;
  Tweens::Scale(node, 4, 1).OnComplete([&] { ++completed; });
  // The two are the move begun at the top, which has no completion callback, and the scale, so
  // completed rises only to 1.
  EXPECT_EQ(Tweens::Kill(&node, true), 2);  // both jump to their ends; the completion runs
  EXPECT_EQ(node.LocalPosition().x, 10.0f);
  EXPECT_EQ(node.LocalScale(), glm::vec3(4));
  EXPECT_EQ(completed, 1);

  auto killed = Tweens::LocalMoveY(node, 5, 1).OnComplete([&] { ++completed; });
  Frames(3);
  // Kill without an argument leaves the value where it was: y stays short of 5 and the completion
  // does not run.
  killed.Kill();
  Frames(100);
  EXPECT_EQ(completed, 1);
  EXPECT_LT(node.LocalPosition().y, 5);
}

TEST_F(TweenTest, SequenceRunsAppendJoinInsertAndCallbacksInTimeOrder) {
  std::vector<std::string> log;
  auto& a = scene.CreateNode("a");
  auto& b = scene.CreateNode("b");
  auto seq = Tweens::NewSequence();
  seq.AppendCallback([&] { log.push_back("start"); })
      .Append(Tweens::LocalMoveX(a, 1, 0.5).OnComplete([&] { log.push_back("a done"); }))
      .Join(Tweens::LocalMoveY(b, 1, 0.25).OnComplete([&] { log.push_back("b done"); }))
      .InsertCallback(0.4, [&] { log.push_back("at 0.4"); })
      .AppendInterval(0.2)
      .AppendCallback([&] { log.push_back("end"); })
      .Insert(0.5, Tweens::LocalMoveY(a, 2, 0.1));
  seq.OnComplete([&] { log.push_back("complete"); });
  // The first move fills 0 to 0.5, the joined one runs beside it, and the interval adds 0.2. The
  // tween inserted at 0.5 ends at 0.6, inside that length, so the total stays 0.7.
  EXPECT_DOUBLE_EQ(seq.Duration(), 0.7);
  Frames(20);                            // 0.33 s
  EXPECT_EQ(a.LocalPosition().y, 0.0f);  // the inserted tween waits for its time
  EXPECT_EQ(b.LocalPosition().y, 1.0f);  // the joined one ran beside the first
  Frames(40);
  // Order follows time, not the order of the calls: 0, 0.25, 0.4, 0.5, then 0.7 for the last
  // callback, with the sequence's own completion after it.
  EXPECT_EQ(log, (std::vector<std::string>{"start", "b done", "at 0.4", "a done", "end", "complete"}));
  EXPECT_EQ(a.LocalPosition(), glm::vec3(1, 2, 0));
  EXPECT_EQ(TweenEngine::ActiveCount(), 0u);
}

TEST_F(TweenTest, EndlessSequenceRestartsItsTweensAndRepeatsItsCallbacks) {
  int blinks = 0;
  auto seq = Tweens::NewSequence(&node);
  seq.Append(Tweens::LocalMoveX(node, 1, 0.2).SetEase(Ease::kLinear))
      .AppendCallback([&] { ++blinks; })
      .AppendInterval(0.1)
      .SetLoops(-1);
  Frames(60);  // 1 s: passes of 0.3 s
  // The callback sits 0.2 into each pass, so it fires at 0.2, 0.5 and 0.8; the next is due at 1.1.
  EXPECT_EQ(blinks, 3);
  EXPECT_LT(node.LocalPosition().x, 1);  // a fresh pass started again from 0
  seq.Pause();
  Frames(60);
  EXPECT_EQ(blinks, 3);
  seq.Play();
  Frames(30);
  // Paused time does not count: the sequence goes on from 1.0 to 1.5 and passes 1.1 and 1.4.
  EXPECT_EQ(blinks, 5);
  Scene::Destroy(&node);  // the sequence is bound to the node
  Frames(60);
  EXPECT_FALSE(seq.IsActive());
  // The next blink was due 0.2 s after the node was destroyed, so a sequence still alive would
  // have raised the count.
  EXPECT_EQ(blinks, 5);
}

TEST_F(TweenTest, SequenceStepCallbackMayReparent) {
  auto& from = scene.CreateNode("from");
  auto& to = scene.CreateNode("to");
  to.SetLocalPosition(glm::vec3(100, 0, 0));
  auto& item = scene.CreateNode("item", &from);
  auto seq = Tweens::NewSequence(&item);
  seq.Append(Tweens::LocalMoveY(item, 4, 0.5));
  seq.OnStep([&] {
    // The parent check makes the move happen once. The new parent is offset only in x, so the
    // local y means the same under both and the tween still ends on 4.
    if (item.parent() == &from && item.LocalPosition().y > 2) item.SetParent(&to, true);
  });
  Frames(40);
  EXPECT_EQ(item.parent(), &to);
  EXPECT_EQ(item.LocalPosition().y, 4.0f);
}

TEST_F(TweenTest, PathCallsEachWaypointInOrderAndEndsOnTheLast) {
  std::vector<int> reached;
  Tweens::Path(node, {{1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, 0.9, [&](int i) { reached.push_back(i); });
  Frames(20);
  // After 0.33 of 0.9 s only the first waypoint has been passed; the index given to the callback
  // counts from 0.
  EXPECT_EQ(reached, (std::vector<int>{0}));
  Frames(60);
  EXPECT_EQ(reached, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(node.LocalPosition(), glm::vec3(0, 1, 0));
}

TEST_F(TweenTest, ShakesEndOnTheStartingPose) {
  node.SetLocalPosition(glm::vec3(3, 4, 0));
  Tweens::ShakePosition(node, 0.5, glm::vec2(0.5f));
  Tweens::ShakeScale(node, 0.4, glm::vec2(0.3f));
  Frames(10);
  // Taken at 0.17 s, inside both shakes, to show that the node really moved before its return is
  // checked.
  EXPECT_NE(node.LocalPosition(), glm::vec3(3, 4, 0));
  Frames(40);
  EXPECT_EQ(node.LocalPosition(), glm::vec3(3, 4, 0));
  EXPECT_EQ(node.LocalScale(), glm::vec3(1));
}

TEST_F(TweenTest, UnscaledTweensIgnoreTheTimeScale) {
  float scaled = 0, real = 0;
  Tweens::Float(
      nullptr, [&] { return scaled; }, [&](float v) { scaled = v; }, 1, 0.5);
  Tweens::Float(
      nullptr, [&] { return real; }, [&](float v) { real = v; }, 1, 0.5)
      .SetUnscaled();
  // Calls the engine directly with a scaled step of 0 and a real step of 1/60. One second passes
  // in real time, twice the duration, so only the unscaled tween finishes.
  for (int i = 0; i < 60; ++i) TweenEngine::Update(0, 1.0 / 60);  // the game is stopped
  EXPECT_EQ(scaled, 0);
  EXPECT_EQ(real, 1);
}

}  // namespace
}  // namespace ss
