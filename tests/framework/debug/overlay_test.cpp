/*
 * Drives the on-screen debug tools inside a test scene: the error window with its buttons, the
 * frame rate label and the point test on a collider. Texts logged through static calls collect in
 * a static list, which the window shows as one row each. That list and the on/off flag outlive a
 * scene, so the fixture resets both before and after each test.
 */
#include <gtest/gtest.h>

#include "framework/debug/debug_manager.h"
#include "framework/debug/fps_widget.h"
#include "framework/debug/utils.h"
#include "framework/support/scene_fixture.h"
#include "platform/physics/collider_2d.h"
#include "platform/text/label.h"
#include "platform/ui/button.h"

namespace ss {
namespace {

class OverlayTest : public test::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    DebugManager::DebugInfo = false;
    DebugManager::errorInfoList.clear();
  }
  void TearDown() override {
    DebugManager::DebugInfo = false;
    DebugManager::errorInfoList.clear();
    SceneFixture::TearDown();
  }
};

TEST_F(OverlayTest, TheErrorWindowListsTheKeptTextsAndClears) {
  Node& overlay = scene.CreateNode("debug");
  overlay.Add<DebugManager>();
  Run();
  Node& window = overlay.At("Debug Error Window");
  EXPECT_FALSE(window.active_self());
  DebugManager::Log("缺少图片");
  DebugManager::Log("红点设置错误");
  overlay.At("ShowError").Get<Button>()->Click();
  Run();
  EXPECT_TRUE(window.active_self());
  Node& list = window.At("scroll/content");
  // There is one row per kept text, in the order they were logged, so index 1 is the second text.
  ASSERT_EQ(list.child_count(), 2u);
  EXPECT_EQ(list.child(1)->Get<Label>()->text(), "红点设置错误");
  overlay.At("Clear").Get<Button>()->Click();
  Run();
  EXPECT_EQ(list.child_count(), 0u);
}

TEST_F(OverlayTest, SwitchingOnStartsANumberedList) {
  DebugManager::Log("old");
  DebugManager::Switch();
  // Turning on discards "old" and leaves only the running count. The fixture does not reset that
  // count, so the expected text is built from its current value.
  EXPECT_EQ(DebugManager::errorInfoList,
            (std::vector<std::string>{std::to_string(DebugManager::DebugCount)}));
  DebugManager::Switch();
  EXPECT_FALSE(DebugManager::DebugInfo);
}

TEST_F(OverlayTest, TheFrameRateIsReadEveryHalfSecond) {
  Node& node = scene.CreateNode("fps");
  FPSWidget& fps = *node.Add<FPSWidget>();
  // Half a second at 1/50 per frame is 25 frames, which gives 50. The extra 0.05 seconds keeps
  // rounding from missing the second reading.
  RunSeconds(1.05, 1.0 / 50);
  EXPECT_NEAR(fps.fpsNum, 50, 0.5);
  EXPECT_EQ(node.At("fps").Get<Label>()->text().substr(0, 4), "FPS:");
}

TEST_F(OverlayTest, ABoxColliderHoldsThePointsInsideItsBounds) {
  Node& node = scene.CreateNode("guest");
  node.SetLocalPosition(glm::vec3(10, 20, 0));
  Collider2D& box = *node.Add<Collider2D>();
  box.SetBox({4, 6});
  // A 4 by 6 box centred on (10, 20) spans x 8 to 12 and y 17 to 23. The depth of 5 does not put
  // the point outside.
  EXPECT_TRUE(Utils::BoundContant(box, {11.9f, 22.9f, 5}));
  EXPECT_FALSE(Utils::BoundContant(box, {12.1f, 20, 0}));
}

}  // namespace
}  // namespace ss
