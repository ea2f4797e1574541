#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <functional>
#include <vector>

#include "platform/render/camera.h"
#include "platform/render/graphic.h"
#include "platform/render/screen.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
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

// Every corner drawn goes through OnPlane in place of the whole product: the same pixels need the same
// floats.
TEST(OnPlane, GivesTheXAndYOfTheWholeProductExactly) {
  const glm::mat4 one(1);
  const glm::mat4 cases[] = {
      one,
      glm::translate(one, {375.25f, -667.5f, 3}),
      glm::rotate(glm::translate(one, {12.5f, 7.75f, 0}), 0.7f, {0, 0, 1}),
      glm::scale(glm::rotate(one, -2.1f, {0, 0, 1}), {-1.5f, 0.01f, 0}),  // flipped, squashed flat in z
      glm::scale(glm::translate(one, {1e4f, -3e3f, -5}), {100, -100, 1}) *
          glm::rotate(one, 0.3f, {0.2f, 0.3f, 1}),  // tilted out of the plane
  };
  // Among them points whose sums round otherwise when added in another order (0.1, 0.2 in the third case).
  const glm::vec2 points[] = {
      {0, 0}, {1, -1}, {0.1f, 0.2f}, {333.3f, -0.07f}, {12.34f, 56.78f}, {1024.5f, -768.25f}, {1e-6f, 3e5f}};
  for (size_t c = 0; c < std::size(cases); ++c) {
    for (const glm::vec2 p : points) {
      const glm::vec2 whole(cases[c] * glm::vec4(p, 0, 1));
      const glm::vec2 on_plane = OnPlane(cases[c], p);
      EXPECT_EQ(on_plane.x, whole.x) << "case " << c << " at " << p.x << ", " << p.y;
      EXPECT_EQ(on_plane.y, whole.y) << "case " << c << " at " << p.x << ", " << p.y;
    }
  }
}

// Every camera asks every sprite for its world bounds every frame, and most sprites stand still: they are
// worked out again only when the node's place (its own or an ancestor's), the sprite's rectangle or the flips
// changed.
TEST(SpriteBounds, AreWorkedOutAgainOnlyWhenWhatTheyDependOnChanged) {
  Scene scene;
  Scene::SetCurrent(&scene);
  auto wide = Texture::FromPixels("wide", 40, 20, std::vector<uint8_t>(40 * 20 * 4, 255));
  auto tall = Texture::FromPixels("tall", 10, 30, std::vector<uint8_t>(10 * 30 * 4, 255));
  Node& parent = scene.CreateNode("parent");
  Node& node = scene.CreateNode("sprite", &parent);
  auto* sprite = node.Add<SpriteRenderer>();
  sprite->sprite = Sprite::Whole(wide, 10);  // 4 x 2 units
  sprite->sprite->pivot = {0.25f, 0.5f};
  struct Change {
    const char* what;
    std::function<void()> make;
    glm::vec4 bounds;  // min x, min y, max x, max y
    size_t worked_out;
  };
  const Change changes[] = {
      {"first asked", [] {}, {-1, -1, 3, 1}, 1},
      {"nothing", [] {}, {-1, -1, 3, 1}, 0},
      {"the node moved",
       [&] {
         node.SetLocalPosition({3, 1, 0});
       },
       {2, 0, 6, 2},
       1},
      {"its parent moved twice",
       [&] {
         parent.SetLocalPosition({1, 0, 0});
         parent.SetLocalPosition({10, 0, 0});
       },
       {12, 0, 16, 2},
       1},
      {"its parent grew", [&] { parent.SetLocalScale(2); }, {14, 0, 22, 4}, 1},
      {"flipped", [&] { sprite->flip_x = true; }, {10, 0, 18, 4}, 1},
      {"its pivot moved",
       [&] {
         sprite->sprite->pivot = {0.5f, 0.5f};
       },
       {12, 0, 20, 4},
       1},
      {"another picture", [&] { sprite->sprite = Sprite::Whole(tall, 10); }, {15, -1, 17, 5}, 1},
  };
  for (const Change& c : changes) {
    c.make();
    const size_t before = sprite->boxes();
    for (int frame = 0; frame < 5; ++frame) EXPECT_EQ(sprite->WorldBounds(), c.bounds) << c.what;
    EXPECT_EQ(sprite->boxes() - before, c.worked_out) << c.what;
  }
  // A copy on another node stands where that node is.
  Node& elsewhere = scene.CreateNode("elsewhere");
  auto* copy = static_cast<SpriteRenderer*>(elsewhere.AddComponent(sprite->Clone()));
  EXPECT_EQ(copy->WorldBounds(), glm::vec4(-0.5f, -1.5f, 0.5f, 1.5f));
  Scene::SetCurrent(nullptr);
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
