/*
 * Checks the life of a red badge: made from a template, handed out by the badge manager, and given
 * back to the node pool singly or for a whole screen. The fixture readies the pool and the
 * template but leaves the badge manager's Init to each test, since one of them checks the state
 * before it. Pool counts are read under the badge prefab's name.
 */
#include "framework/badges/red_point_mgr.h"

#include <gtest/gtest.h>

#include "framework/badges/red_point_flag.h"
#include "framework/pools/node_pool_mgr.h"
#include "framework/support/scene_fixture.h"
#include "framework/support/test_assets.h"
#include "platform/text/label.h"

namespace ss {
namespace {

class RedPointMgrTest : public test::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    // The label starts as "9", so the test for an empty number proves that the text was cleared,
    // and 30 by 30 is the size a reused badge must return to.
    assets.PutTemplate(std::string(RedPointMgr::kBadgePrefab), R"(<template kind="ui">
      <node name="RedPt" size="30,30"><node name="num" size="30,30"><label text="9"/></node></node></template>)");
    Node& start = scene.CreateNode("GameEntry");
    start.Add<NodePoolMgr>()->Init();
    badges = start.Add<RedPointMgr>();
  }
  test::TestAssets assets;
  RedPointMgr* badges = nullptr;
};

TEST_F(RedPointMgrTest, BeforeInitThereIsNoBadge) { EXPECT_THROW(badges->CreateRedPoint(), MissingError); }

TEST_F(RedPointMgrTest, ThePoolGrowsPastFiftyAndKeepsWhatIsGivenBack) {
  badges->Init();
  std::vector<Node*> out;
  // One more than fifty: the last badge has to be made beyond that number, and all 51 are kept
  // when given back.
  for (int i = 0; i < 51; ++i) out.push_back(&badges->CreateRedPoint());
  EXPECT_EQ(NodePoolMgr::Instance().pooled(std::string(RedPointMgr::kBadgePrefab)), 0u);
  for (Node* badge : out) {
    EXPECT_NE(badge->Get<RedPointFlag>(), nullptr);
    badges->DestroyRedPoint(*badge);
  }
  EXPECT_EQ(NodePoolMgr::Instance().pooled(std::string(RedPointMgr::kBadgePrefab)), 51u);
}

// A badge sized for one place (the station's sign takes 0.4 by 0.4) comes back from the pool as its template.
TEST_F(RedPointMgrTest, ABadgeHandedOutAgainHasItsTemplatesSize) {
  badges->Init();
  Node& badge = badges->CreateRedPoint();
  badge.SetSizeDelta({0.4f, 0.4f});
  badges->DestroyRedPoint(badge);
  // The pool hands out the longest-kept first: the sized badge comes after the others.
  const size_t kept = NodePoolMgr::Instance().pooled(std::string(RedPointMgr::kBadgePrefab));
  // The count is read before this loop because taking badges lowers it. It also bounds the search,
  // so a lost badge fails the check below.
  Node* again = nullptr;
  for (size_t i = 0; i < kept && again != &badge; ++i) again = &badges->CreateRedPoint();
  ASSERT_EQ(again, &badge);
  EXPECT_EQ(badge.SizeDelta(), glm::vec2(30, 30));
}

TEST_F(RedPointMgrTest, BadgesShowNoNumber) {
  badges->Init();
  Node& badge = badges->CreateRedPoint();
  badges->SetRedPointValue(badge, 7);
  EXPECT_EQ(badge.At("num").Get<Label>()->text(), "");
}

TEST_F(RedPointMgrTest, GivingBackAllBelowAScreenTakesOnlyItsShownBadges) {
  badges->Init();
  Node& screen = scene.CreateNode("TaskUI");
  Node& shown_button = scene.CreateNode("btntask", &screen);
  Node& hidden_button = scene.CreateNode("btnhidden", &screen);
  // The badge under this button must stay where it is, while the one under the active button is
  // taken from its parent.
  hidden_button.SetActive(false);
  Node& shown = badges->CreateRedPoint();
  shown.SetParent(&shown_button, false);
  shown.SetActive(true);
  Node& hidden = badges->CreateRedPoint();
  hidden.SetParent(&hidden_button, false);
  badges->DestroyAllRedPoints(screen);
  EXPECT_EQ(shown_button.child_count(), 0u);
  EXPECT_EQ(hidden.parent(), &hidden_button);
}

}  // namespace
}  // namespace ss
