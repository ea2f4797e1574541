#include <gtest/gtest.h>

#include "framework/support/scene_fixture.h"
#include "framework/support/test_assets.h"
#include "framework/util/bg_moving.h"
#include "framework/util/game_object_util.h"
#include "framework/util/text_spacing.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "platform/text/label.h"
#include "platform/ui/image.h"

namespace ss {
namespace {

using SceneObjectsTest = test::SceneFixture;

TEST_F(SceneObjectsTest, LetterSpacingHoldsWhileEnabled) {
  Node& node = scene.CreateNode("title");
  Label& label = *node.Add<Label>();
  TextSpacing& spacing = *node.Add<TextSpacing>();
  EXPECT_FLOAT_EQ(label.style().spacing, 1);
  spacing.SetEnabled(false);
  EXPECT_FLOAT_EQ(label.style().spacing, 0);
  spacing.fSpacing = 2;
  spacing.SetEnabled(true);
  EXPECT_FLOAT_EQ(label.style().spacing, 2);
}

TEST_F(SceneObjectsTest, TheBackgroundSlidesAndStartsAgain) {
  Node& bg = scene.CreateNode("bg");
  bg.SetLocalPosition(glm::vec3(100, 200, 0));
  bg.Add<BGMoving>();
  Run();
  RunSeconds(5);
  EXPECT_NEAR(bg.LocalPosition().x, 100 - 746 / 2.0, 5);
  EXPECT_NEAR(bg.LocalPosition().y, 200 - 1090 / 2.0, 5);
  RunSeconds(5.5);
  EXPECT_NEAR(bg.LocalPosition().x, 100 - 746 * 0.05, 5);  // half a second into the second slide
}

TEST_F(SceneObjectsTest, LayersSkipHiddenObjectsAndOrdersReachEveryRenderer) {
  Node& root = scene.CreateNode("talk");
  Node& shown = scene.CreateNode("shown", &root);
  Node& hidden = scene.CreateNode("hidden", &root);
  hidden.SetActive(false);
  GameObjectUtil::SetLayer(root, 5);
  EXPECT_EQ(shown.layer(), 5);
  EXPECT_EQ(hidden.layer(), 0);

  SpriteRenderer& a = *shown.Add<SpriteRenderer>();
  SpriteRenderer& b = *hidden.Add<SpriteRenderer>();
  GameObjectUtil::SetEffectOrder(root, 7);
  EXPECT_EQ(a.sorting_order, 7);
  EXPECT_EQ(b.sorting_order, 7);
  EXPECT_EQ(&GameObjectUtil::GetOrCreatComponent<SpriteRenderer>(shown), &a);
}

TEST_F(SceneObjectsTest, PicturesForImages) {
  test::TestAssets assets;
  assets.Put("UI/UIRes/Common/face.png",
             Texture::FromPixels("face", 300, 150, std::vector<uint8_t>(300 * 150 * 4, 255)));
  Node& node = scene.CreateNode("icon");
  node.MakeRect();
  Image& image = *node.Add<Image>();
  GameObjectUtil::AutoLoadTexture(&image, "UI/UIRes/Common/none.png", true);
  EXPECT_EQ(image.sprite, nullptr);
  GameObjectUtil::AutoLoadTexture(&image, "UI/UIRes/Common/face.png", true);
  EXPECT_EQ(node.RectSize(), glm::vec2(300, 150));
  GameObjectUtil::AutoLoadSprite(image, "UI/UIRes/Common/face", 100, true);
  EXPECT_EQ(node.RectSize(), glm::vec2(100, 50));
  int found = 0;
  GameObjectUtil::LoadTexture("UI/UIRes/Common/face.png", [&](auto) { ++found; });
  GameObjectUtil::LoadTexture("", [&](auto) { ++found; });
  EXPECT_EQ(found, 1);
}

}  // namespace
}  // namespace ss
