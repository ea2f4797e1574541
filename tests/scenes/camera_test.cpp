// The map camera's rules: how far its centre may go at each zoom, and the pinch's zoom.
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

// Two fingers zoom between the stage's sizes, and each pinch step brings a centre left outside the limits
// (by a glide) back inside.
TEST_F(CameraRulesTest, APinchZoomsWithinTheSizesAndBringsAStrayCentreBack) {
  const glm::vec2 middle{375, 667};
  camera_control->node().SetLocalPosition({40, 0, -31});
  Input::Get().Pinch(0.5f, middle);  // closing fingers at the widest view
  Seconds(0.5);
  EXPECT_FLOAT_EQ(camera->size, 15);
  EXPECT_NEAR(camera_control->node().LocalPosition().x, 21, 1e-4);
  Input::Get().Pinch(50, middle);
  Seconds(0.5);
  EXPECT_FLOAT_EQ(camera->size, 5);
  for (int i = 0; i < 4; ++i) {  // two fingers close by 200 points at most a pinch
    Input::Get().Pinch(0.02f, middle);
    Seconds(0.5);
  }
  EXPECT_FLOAT_EQ(camera->size, 15);
}

// A pinch's first step remembers the spread and does not zoom, however far the fingers moved in it; the
// steps after zoom by how much the spread changes.
TEST_F(CameraRulesTest, APinchsFirstStepOnlyRemembersTheSpread) {
  SizeIs(10);
  Input& input = Input::Get();
  input.TouchDown(5, {300, 667});
  input.TouchDown(6, {450, 667});
  Step();
  input.TouchMove(5, {200, 667});  // the first move spreads the fingers by 100 points
  input.TouchMove(6, {450, 667});
  Step();
  EXPECT_FLOAT_EQ(camera->size, 10);
  input.TouchMove(5, {190, 667});  // 10 points more: 10 x 0.2 x 0.1 smaller
  Step();
  EXPECT_NEAR(camera->size, 9.8f, 1e-4f);
  input.TouchUp(5, {190, 667});
  input.TouchUp(6, {450, 667});
  Step();
}

// Shutting the camera down forgets a pinch under way and switches the component off; the wheel zooms as a
// pinch step of its size would and keeps the centre inside the limits of the new size.
TEST_F(CameraRulesTest, ShutDownStopsTheCameraAndTheWheelZoomsLikeAPinchStep) {
  camera_control->m_twoFingerLastDistance = 42;
  camera_control->ShutDown(true);
  EXPECT_FALSE(camera_control->enabled());
  EXPECT_EQ(camera_control->m_twoFingerLastDistance, -1);
  camera_control->ShutDown(false);
  EXPECT_TRUE(camera_control->enabled());

  SizeIs(10);
  camera_control->node().SetLocalPosition({40, -40, -31});
  camera_control->HandleMouseScrollWheel(10);  // 10 x 0.2 x 0.1 smaller
  EXPECT_NEAR(camera->size, 9.8f, 1e-4f);
  glm::vec3 at = camera_control->node().LocalPosition();
  EXPECT_NEAR(at.x, 21 + 5.2f / 2, 1e-4f);
  EXPECT_NEAR(at.y, -2.9f - 5.2f, 1e-4f);
  camera_control->HandleMouseScrollWheel(-1000);
  EXPECT_FLOAT_EQ(camera->size, 15);
}

}  // namespace
}  // namespace ss::test
