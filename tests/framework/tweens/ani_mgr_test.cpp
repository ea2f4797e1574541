/*
 * Checks the tweens that AniMgr plays on a node: AniPlay waits before it starts one, while the
 * static Play takes no wait. The screen manager's DoAni, run as a routine, is checked beside them.
 * Frames are run in 0.01 s steps, and the node's own values are then compared with the target.
 */
#include "framework/tweens/ani_mgr.h"

#include <gtest/gtest.h>

#include "framework/assets/res_mgr.h"
#include "framework/screens/ui_mgr.h"
#include "framework/support/scene_fixture.h"
#include "platform/ui/image.h"
#include "support/log_watch.h"

namespace ss {
namespace {

class AniMgrTest : public test::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    ani = scene.CreateNode("GameEntry").Add<AniMgr>();
    cell = &scene.CreateNode("cell");
    cell->MakeRect();
    // One frame passes before any test asks the manager for a step.
    Run();  // the manager has started
  }
  AniMgr* ani = nullptr;
  Node* cell = nullptr;
};

TEST_F(AniMgrTest, ACellPopsInAfterItsDelay) {
  cell->SetLocalScale(0.0f);
  bool done = false;
  // The wait is 0.15 s and the growth takes 0.1 s. At 0.14 s the cell has not moved yet; at 0.27 s
  // it is past the end at 0.25 s, and the action has run.
  ani->AniPlay(AniType::scale, 1, 0.1f, 5 * 0.03f, *cell, Ease::kLinear, [&] { done = true; });
  RunSeconds(0.14, 0.01);
  EXPECT_FLOAT_EQ(cell->LocalScale().x, 0);
  RunSeconds(0.13, 0.01);
  EXPECT_FLOAT_EQ(cell->LocalScale().x, 1);
  EXPECT_TRUE(done);
}

// The kitchen lists' cells pop in through the screen manager's own step.
TEST_F(AniMgrTest, TheScaleStepOfTheScreenManagerGrowsOnlyForScale) {
  Node& other = scene.CreateNode("other");
  other.MakeRect();
  cell->SetLocalScale(0.0f);
  other.SetLocalScale(0.0f);
  scene.CreateNode("Canvas");
  UIMgr& ui = *scene.CreateNode("ui").Add<UIMgr>();
  ui.StartRoutine(ui.DoAni(cell->ref(), "scale", 1, 0.1f, 0.05f));
  // Given the same target and times, the "fade" routine must leave the scale at 0, which shows
  // that the name decides the effect.
  ui.StartRoutine(ui.DoAni(other.ref(), "fade", 1, 0.1f, 0.05f));
  RunSeconds(0.04, 0.01);
  EXPECT_FLOAT_EQ(cell->LocalScale().x, 0);
  RunSeconds(0.2, 0.01);
  EXPECT_FLOAT_EQ(cell->LocalScale().x, 1);
  EXPECT_FLOAT_EQ(other.LocalScale().x, 0);
}

// Even with no wait and no duration, the position is unchanged when AniPlay returns; the jump to
// 100 comes in a later frame.
TEST_F(AniMgrTest, NoWaitMeansTheNextFixedStepNotThisFrame) {
  ani->AniPlay(AniType::localmovey, 100, 0, 0, *cell, Ease::kLinear);
  EXPECT_FLOAT_EQ(cell->LocalPosition().y, 0);
  RunSeconds(0.1, 0.01);
  EXPECT_FLOAT_EQ(cell->LocalPosition().y, 100);
}

// From 350 to 10 degrees the short way is 20 degrees, so halfway lies at 360, which may read back
// as 0. The long way would pass 180 there.
TEST_F(AniMgrTest, RotationTakesTheShortWayAndFadesNeedAnImage) {
  cell->SetLocalEuler({0, 0, 350});
  AniMgr::Play(AniType::localrotate, 10, 1, *cell, Ease::kLinear, {});
  RunSeconds(0.5, 0.01);
  float half = cell->LocalEuler().z;
  EXPECT_TRUE(std::abs(half) < 1e-3 || std::abs(half - 360) < 1e-3) << half;  // through 0, not back via 180
  // Without an Image on the node, the fade throws from the call itself, not from a later frame.
  EXPECT_THROW(AniMgr::Play(AniType::fade, 0, 1, *cell, Ease::kLinear, {}), MissingError);
  Image* image = cell->Add<Image>();
  AniMgr::Play(AniType::fillamount, 0.25f, 0.1f, *cell, Ease::kLinear, {});
  RunSeconds(0.2, 0.01);
  EXPECT_FLOAT_EQ(image->fill_amount(), 0.25f);
}

// The cell goes while both steps are still waiting. Its action must never run, and the sibling's
// step, played by the same manager, must still reach 2.
TEST_F(AniMgrTest, AnObjectDestroyedDuringTheWaitEndsTheStepQuietlyWithoutItsAction) {
  bool done = false;
  Node& sibling = scene.CreateNode("sibling");
  sibling.MakeRect();
  ani->AniPlay(AniType::scale, 2, 0.1f, 0.1f, *cell, Ease::kLinear, [&] { done = true; });
  ani->AniPlay(AniType::scale, 2, 0.1f, 0.1f, sibling, Ease::kLinear);
  Scene::Destroy(cell);
  RunSeconds(0.3, 0.01);  // the fixture fails on any logged error
  EXPECT_FALSE(done);
  EXPECT_FLOAT_EQ(sibling.LocalScale().x, 2);
}

}  // namespace
}  // namespace ss
