// The map camera's rules: how far its centre may go at each zoom, the wheel's zoom, and switching it off.
#include <gtest/gtest.h>

#include "platform/render/camera.h"
#include "scenes/kit/camera_control.h"
#include "scenes/support/map_fixture.h"

namespace ss::test {
namespace {

class CameraRulesTest : public MapFixture {
 protected:
  void SetUp() override {
    MapFixture::SetUp();
    AmendCamera(*camera_control, kRestaurantBounds);
  }
  void SizeIs(float size) { camera->size = size; }
};

// Zoomed in, the centre may go half the size change further sideways and the whole change up and down.
TEST_F(CameraRulesTest, TheCentreStaysInsideLimitsThatWidenAsTheCameraZoomsIn) {
  struct Case {
    float size;
    glm::vec3 asked, kept;
  };
  const Case cases[] = {
      {15, {100, 100, -31}, {21, 7, -31}},
      {15, {-100, -100, -31}, {-21, -2.9f, -31}},
      {15, {3, 1, -31}, {3, 1, -31}},
      {5, {100, 100, -31}, {26, 17, -31}},
      {5, {-100, -100, -31}, {-26, -12.9f, -31}},
  };
  for (const Case& c : cases) {
    SizeIs(c.size);
    glm::vec3 kept = camera_control->Clamped(c.asked);
    EXPECT_NEAR(kept.x, c.kept.x, 1e-4) << "size " << c.size;
    EXPECT_NEAR(kept.y, c.kept.y, 1e-4) << "size " << c.size;
    EXPECT_EQ(kept.z, c.kept.z);
  }
}

TEST_F(CameraRulesTest, TheWheelZoomsAsAPinchWithinTheSizes) {
  EXPECT_FLOAT_EQ(camera->size, 15);
  camera_control->HandleMouseScrollWheel(100);  // 100 pixels of spread: 0.02 a pixel
  EXPECT_NEAR(camera->size, 13, 1e-4);
  camera_control->HandleMouseScrollWheel(10000);
  EXPECT_FLOAT_EQ(camera->size, 5);
  camera_control->HandleMouseScrollWheel(-10000);
  EXPECT_FLOAT_EQ(camera->size, 15);
}

TEST_F(CameraRulesTest, TheWheelBringsAnOutOfBoundsCentreBack) {
  camera_control->node().SetLocalPosition({40, 0, -31});  // where a glide may leave it
  camera_control->HandleMouseScrollWheel(-1);
  EXPECT_NEAR(camera_control->node().LocalPosition().x, 21, 1e-4);
}

TEST_F(CameraRulesTest, ShutDownSwitchesTheControlOffAndOnAndForgetsThePinch) {
  camera_control->m_twoFingerLastDistance = 120;
  camera_control->ShutDown(true);
  EXPECT_FALSE(camera_control->enabled());
  EXPECT_EQ(camera_control->m_twoFingerLastDistance, -1);
  camera_control->m_twoFingerLastDistance = 80;
  camera_control->ShutDown(false);
  EXPECT_TRUE(camera_control->enabled());
  EXPECT_EQ(camera_control->m_twoFingerLastDistance, -1);
}

}  // namespace
}  // namespace ss::test
