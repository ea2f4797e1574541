/*
 * Plays three small states on one Animator and reads the results off the nodes it moves. Time
 * passes only through Frames(), so positions follow from the frame count and the linear keys. The
 * tests cover playing backwards, putting back what another state moved, pausing by disabling, and
 * looping; the last one feeds the key parser directly.
 */
#include <gtest/gtest.h>

#include "platform/animation/animator.h"
#include "platform/core/error.h"
#include "platform/scene/scene.h"
#include "support/log_watch.h"

namespace ss {
namespace {

AnimTrack Track(std::string path, std::string property, std::string_view keys, Ease ease = Ease::kLinear) {
  AnimTrack t;
  t.path = std::move(path);
  // The name must be one the parser knows, as the result is dereferenced unchecked. The kind then
  // decides how the keys are read, and the name is moved away only after this use.
  t.kind = *ParseAnimProperty(property);
  t.property = std::move(property);
  t.ease = ease;
  t.keys = ParseAnimKeys(keys, t.kind);
  return t;
}

// A HUD like the station's: one state brings the bottom bar in, one sends the top bar out.
class AnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Scene::SetCurrent(&scene);
    // These resting places matter to the tests: top's 600 is what must come back after HideTop,
    // and btm's -500 is also the last key of ShowBottom.
    top.SetLocalPosition(glm::vec3(0, 600, 0));
    btm.SetLocalPosition(glm::vec3(0, -500, 0));
    auto states = std::make_shared<AnimatorStates>();
    states->states.push_back(
        AnimState{"ShowBottom", 0.5f, false, "speed", {Track("btm", "y", "0:-691 0.5:-500")}});
    states->states.push_back(
        AnimState{"HideTop",
                  0.4f,
                  false,
                  "speed",
                  {Track("top", "y", "0:600 0.4:900"), Track("top/lock", "active", "0:false")}});
    states->states.push_back(AnimState{"Pulse", 1.0f, true, "speed", {Track("btm", "s", "0:1 0.5:1.2 1:1")}});
    animator = hud.Add<Animator>();
    animator->SetStates(states);
  }
  // Runs before the scene member is destroyed, so no pointer to a dead scene stays current.
  void TearDown() override { Scene::SetCurrent(nullptr); }
  void Frames(int n, double dt = 0.05) {
    for (int i = 0; i < n; ++i) {
      scene.Frame(dt);
      scene.EndFrame();
    }
  }
  // Declared before the nodes because members initialise in order and the references below are
  // created from it.
  Scene scene;
  Node& hud = scene.CreateNode("hud");
  Node& top = scene.CreateNode("top", &hud);
  Node& lock = scene.CreateNode("lock", &top);
  Node& btm = scene.CreateNode("btm", &hud);
  Animator* animator = nullptr;
};

TEST_F(AnimatorTest, NegativeSpeedPlaysBackwardsFromTheEnd) {
  std::vector<std::string> finished;
  animator->SetOnFinished([&](const std::string& s) { finished.push_back(s); });
  // The last argument is the starting point as a fraction of the length: 1 is the end, 0.5 the
  // middle.
  animator->Play("ShowBottom", -1, 1);
  animator->SetFloat("speed", -1);
  EXPECT_EQ(btm.LocalPosition().y, -500.0f);  // shown at its end at once
  Frames(5);                                  // 0.25 s back
  // Half of the 0.5 s is undone: -691 + 191 * 0.5 = -595.5.
  EXPECT_NEAR(btm.LocalPosition().y, -595.5f, 0.5f);
  EXPECT_FALSE(animator->finished());
  // Another 0.5 s with only 0.25 s left, so the time must stop at 0 and the end be reported just
  // once.
  Frames(10);
  EXPECT_EQ(btm.LocalPosition().y, -691.0f);
  EXPECT_TRUE(animator->finished());
  EXPECT_EQ(animator->normalized_time(), 0.0f);
  EXPECT_EQ(finished, (std::vector<std::string>{"ShowBottom"}));
}

TEST_F(AnimatorTest, PlayingAStatePutsWhatOtherStatesMovedBack) {
  animator->Play("HideTop");
  Frames(20);
  EXPECT_EQ(top.LocalPosition().y, 900.0f);
  EXPECT_FALSE(lock.active_self());
  // No frame runs before the checks, so both the putting back and the new pose happen inside Play.
  animator->Play("ShowBottom", 0, 0.5f);
  // The top bar and its lock are back as the template had them; the bottom bar is halfway in.
  EXPECT_EQ(top.LocalPosition().y, 600.0f);
  EXPECT_TRUE(lock.active_self());
  EXPECT_NEAR(btm.LocalPosition().y, -595.5f, 0.01f);
  EXPECT_EQ(animator->current_state(), "ShowBottom");
}

TEST_F(AnimatorTest, DisabledAnimatorHoldsStillUntilEnabled) {
  animator->SetEnabled(false);
  animator->Play("HideTop");
  // A full second, longer than the 0.4 s state, which must not count while disabled.
  Frames(20);
  EXPECT_EQ(top.LocalPosition().y, 600.0f);
  animator->SetEnabled(true);
  Frames(4);
  float partway = top.LocalPosition().y;
  EXPECT_GT(partway, 600.0f);
  animator->SetEnabled(false);  // frozen mid-way, then let go again
  Frames(10);
  EXPECT_EQ(top.LocalPosition().y, partway);
  animator->SetEnabled(true);
  Frames(20);
  EXPECT_EQ(top.LocalPosition().y, 900.0f);
}

TEST_F(AnimatorTest, LoopingStateWrapsAndNeverFinishes) {
  int finished = 0;
  animator->SetOnFinished([&](const std::string&) { ++finished; });
  animator->Play("Pulse");
  Frames(50);  // 2.5 passes
  EXPECT_FALSE(animator->finished());
  EXPECT_EQ(finished, 0);
  // 2.5 s into a 1 s loop wraps to 0.5 s, where the key is 1.2.
  EXPECT_NEAR(btm.LocalScale().x, 1.2f, 1e-3f);
  EXPECT_EQ(btm.LocalScale().z, 1.0f);
}

TEST_F(AnimatorTest, UnknownStateIsAMissingError) { EXPECT_THROW(animator->Play("NoSuchAni"), MissingError); }

TEST(AnimKeysTest, BadKeysAreRejected) {
  EXPECT_EQ(ParseAnimKeys("0:-191 0.5:0", AnimProperty::kY).size(), 2u);
  // Colour keys are hex with alpha last, scaled to 0..1: 80 is 128, so 128/255.
  EXPECT_EQ(ParseAnimKeys("0:#ff000080", AnimProperty::kColor)[0].value, glm::vec4(1, 0, 0, 128 / 255.0f));
  // In order: empty, no colon, a time that is no number, a value that is no number, times running
  // backwards, a negative time.
  for (std::string_view bad : {"", "0", "x:1", "0:abc", "0.5:1 0.2:2", "-1:0"})
    EXPECT_THROW(ParseAnimKeys(bad, AnimProperty::kX), DataError) << bad;
  EXPECT_THROW(ParseAnimKeys("0:yes", AnimProperty::kActive), DataError);
}

}  // namespace
}  // namespace ss
