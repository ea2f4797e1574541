#include <gtest/gtest.h>

#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/scene/scene.h"

namespace ss {
namespace {

TEST(Viewport, LetterboxesTheCanvasIntoAnyWindow) {
  struct Case {
    int w, h;
    float scale;
    glm::vec2 offset;
  } cases[] = {
      {750, 1334, 1, {0, 0}},
      {1920, 1080, 1080.0f / 1334, {(1920 - 750 * 1080.0f / 1334) / 2, 0}},  // bars left and right
      {375, 1000, 0.5f, {0, (1000 - 667) / 2.0f}},                           // bars above and below
  };
  Viewport vp;
  for (const Case& c : cases) {
    vp.Fit(c.w, c.h);
    EXPECT_FLOAT_EQ(vp.scale(), c.scale) << c.w << "x" << c.h;
    EXPECT_NEAR(vp.offset().x, c.offset.x, 1e-3);
    EXPECT_NEAR(vp.offset().y, c.offset.y, 1e-3);
    // The bottom left screen point is the canvas's bottom left pixel; y runs up on screen, down in pixels.
    glm::vec2 bottom_left = vp.ScreenToPixel({0, 0});
    EXPECT_NEAR(bottom_left.x, c.offset.x, 1e-3);
    EXPECT_NEAR(bottom_left.y, c.offset.y + 1334 * c.scale, 1e-3);
    glm::vec2 back = vp.PixelToScreen(vp.ScreenToPixel({123, 456}));
    EXPECT_NEAR(back.x, 123, 1e-3);
    EXPECT_NEAR(back.y, 456, 1e-3);
  }
  EXPECT_FALSE(vp.Contains({-1, 10}));
  EXPECT_TRUE(vp.Contains({750, 1334}));
}

TEST(Camera, WorldAndScreenRoundTrip) {
  Scene scene;
  Node& node = scene.CreateNode("Main Camera");
  node.SetLocalPosition(glm::vec3(3, -2, -31));
  auto* camera = node.Add<Camera>();
  camera->size = 5;
  EXPECT_EQ(glm::vec2(camera->WorldToScreen({3, -2, 0})), glm::vec2(375, 667));
  EXPECT_NEAR(camera->WorldToScreen({3, 3, 0}).y, 1334, 1e-3);  // the top edge is one size above
  glm::vec3 world(4.5f, 1.25f, 7);
  glm::vec3 screen = camera->WorldToScreen(world);
  glm::vec3 back = camera->ScreenToWorld(glm::vec2(screen), 7);
  EXPECT_NEAR(back.x, world.x, 1e-4);
  EXPECT_NEAR(back.y, world.y, 1e-4);
  EXPECT_EQ(back.z, 7);
  // The pixel matrix agrees with the screen mapping for a 375 x 667 picture (y flipped).
  glm::vec4 pixel = camera->WorldToPixels({375, 667}, {0, 0}) * glm::vec4(world, 1);
  EXPECT_NEAR(pixel.x, screen.x / 2, 1e-3);
  EXPECT_NEAR(pixel.y, 667 - screen.y / 2, 1e-3);
}

}  // namespace
}  // namespace ss
