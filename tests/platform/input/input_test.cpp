#include "platform/input/input.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "platform/core/error.h"

namespace ss {
namespace {

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override { input.Reset(); }
  void TearDown() override { input.Reset(); }
  Input& input = Input::Get();
};

TEST_F(InputTest, MouseIsTouchZeroAndAQuickTapKeepsBothPhases) {
  input.MouseMove({10, 10});  // no button: no touch
  input.MouseDown({100, 200});
  input.MouseUp({100, 200});  // in the same frame
  input.BeginFrame();
  ASSERT_EQ(input.touch_count(), 1);
  EXPECT_EQ(input.touch(0).id, Input::kMouseId);
  EXPECT_EQ(input.touch(0).phase, TouchPhase::kBegan);
  EXPECT_EQ(input.touch(0).position, glm::vec2(100, 200));
  input.BeginFrame();
  EXPECT_EQ(input.touch(0).phase, TouchPhase::kEnded);
  input.BeginFrame();
  EXPECT_EQ(input.touch_count(), 0);
  EXPECT_THROW(input.touch(0), MissingError);
}

TEST_F(InputTest, MovesAreMovedWithDeltaAndStillnessIsStationary) {
  input.TouchDown(3, {50, 50});
  input.BeginFrame();
  input.TouchMove(3, {60, 55});
  input.TouchMove(3, {70, 65});  // moves of one frame add up
  input.BeginFrame();
  EXPECT_EQ(input.touch(0).phase, TouchPhase::kMoved);
  EXPECT_EQ(input.touch(0).delta, glm::vec2(20, 15));
  input.BeginFrame();
  EXPECT_EQ(input.touch(0).phase, TouchPhase::kStationary);
  EXPECT_EQ(input.touch(0).delta, glm::vec2(0, 0));
  input.TouchCancel(3);
  input.BeginFrame();
  EXPECT_EQ(input.touch(0).phase, TouchPhase::kCanceled);
}

TEST_F(InputTest, WheelBecomesATwoFingerPinchAroundThePointer) {
  glm::vec2 at(300, 600);
  input.Wheel(2, at);
  input.BeginFrame();
  ASSERT_EQ(input.touch_count(), 2);
  EXPECT_EQ(input.touch(0).phase, TouchPhase::kBegan);
  EXPECT_FLOAT_EQ(glm::distance(input.touch(0).position, input.touch(1).position), Input::kPinchSpan);
  EXPECT_EQ((input.touch(0).position + input.touch(1).position) / 2.0f, at);

  // The fingers settle first, moving by nothing, so that a reader that starts from the first move's
  // spread sees the wheel's whole spread in the move after.
  input.BeginFrame();
  EXPECT_EQ(input.touch(0).phase, TouchPhase::kMoved);
  EXPECT_EQ(input.touch(0).delta, glm::vec2(0, 0));
  EXPECT_FLOAT_EQ(glm::distance(input.touch(0).position, input.touch(1).position), Input::kPinchSpan);

  input.BeginFrame();
  const Touch& a = input.touch(0);
  const Touch& b = input.touch(1);
  EXPECT_EQ(a.phase, TouchPhase::kMoved);
  // What a zoom reads: the distance now against the distance a frame ago.
  float now = glm::distance(a.position, b.position);
  float before = glm::distance(a.position - a.delta, b.position - b.delta);
  EXPECT_NEAR(now / before, Input::kWheelStepFactor * Input::kWheelStepFactor, 1e-5);

  input.Wheel(-1, at);  // turning back before the fingers lift continues the same pinch
  input.BeginFrame();
  EXPECT_EQ(input.touch(0).phase, TouchPhase::kMoved);
  EXPECT_GT(input.touch(0).delta.x, 0);  // the left finger closes in
  int frames = 0;
  while (input.touch_count() == 2 && input.touch(0).phase != TouchPhase::kEnded && frames < 20) {
    input.BeginFrame();
    ++frames;
  }
  EXPECT_EQ(frames, Input::kPinchIdleFrames);
  input.BeginFrame();
  EXPECT_EQ(input.touch_count(), 0);
}

TEST_F(InputTest, TypingReachesTheNextFrameOnly) {
  input.TypeText("星");
  input.Backspace();
  input.BeginFrame();
  ASSERT_EQ(input.text_events().size(), 2u);
  EXPECT_EQ(input.text_events()[0].text, "星");
  EXPECT_EQ(input.text_events()[1].kind, TextEvent::Kind::kBackspace);
  input.BeginFrame();
  EXPECT_TRUE(input.text_events().empty());
}

}  // namespace
}  // namespace ss
