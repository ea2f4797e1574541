/*
 * Checks three small helpers on live nodes: letter spacing applied to a label, a background that
 * slides in a loop, and a layer set through a tree of objects.
 */
#include <gtest/gtest.h>

#include "framework/support/scene_fixture.h"
#include "framework/util/bg_moving.h"
#include "framework/util/game_object_util.h"
#include "framework/util/text_spacing.h"
#include "platform/text/label.h"

namespace ss {
namespace {

using SceneObjectsTest = test::SceneFixture;

// Disabling puts the label's spacing back to 0. The new value is set while disabled and reaches
// the label on enabling.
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

// One slide moves by (-746, -1090) in 10 s, so 5 s gives half of it. At 10.5 s the second slide,
// begun again from (100, 200), has covered a twentieth. The tolerance of 5 allows for a few
// frames.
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

TEST_F(SceneObjectsTest, LayersSkipHiddenObjects) {
  Node& root = scene.CreateNode("talk");
  Node& shown = scene.CreateNode("shown", &root);
  Node& hidden = scene.CreateNode("hidden", &root);
  hidden.SetActive(false);
  GameObjectUtil::SetLayer(root, 5);
  EXPECT_EQ(shown.layer(), 5);
  EXPECT_EQ(hidden.layer(), 0);
}

}  // namespace
}  // namespace ss
