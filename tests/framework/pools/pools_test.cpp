/*
 * Tests two pools of scene nodes. One keeps stacks keyed by node name and is fed by whatever is
 * given back; the other is filled ahead per prefab path and keeps its copies as children of a
 * holder node, whose child order is the queue. Much of the behaviour follows from those keys: a
 * copy is reused only if it returns under the key that the next request looks up.
 */
#include <gtest/gtest.h>

#include "framework/pools/node_pool_mgr.h"
#include "framework/pools/pool_manager.h"
#include "framework/support/scene_fixture.h"
#include "framework/support/test_assets.h"

namespace ss {
namespace {

constexpr char kBadge[] = "UI/UIPrefab/Common/RedPt.prefab";

class PoolsTest : public test::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    // Registers a small template under the path, so that loading it by path gives a node named
    // "RedPt".
    assets.PutTemplate(kBadge,
                       R"(<template kind="ui"><node name="RedPt"><node name="txt"/></node></template>)");
  }
  // A copy of `prefab` given back under the template's own name, so that the pool hands it out again.
  static Node* PooledUnderItsTemplatesName(const Node& prefab) {
    Node* made = poolManager::Instance().getNode(prefab, nullptr, true);
    // Copies are named "GridCell(Clone)", but getNode looks under "GridCell". Without the rename
    // the copy would not be found again.
    made->SetName(prefab.name());
    poolManager::Instance().putNode(made);
    return made;
  }
  test::TestAssets assets;
};

TEST_F(PoolsTest, PoolByNameReusesOnlyWhatCarriesTheTemplatesName) {
  Node& cell = scene.CreateNode("GridCell");
  Node& parent = scene.CreateNode("grid");
  poolManager& pool = poolManager::Instance();

  Node* first = pool.getNode(cell, &parent, true);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->name(), "GridCell(Clone)");
  pool.putNode(first);  // still "(Clone)": it goes to a stack that getNode never reads
  Node* second = pool.getNode(cell, &parent, true);
  EXPECT_NE(second, first);

  second->SetName("GridCell");
  pool.putNode(second);
  // Giving back detaches and deactivates the node; the next getNode undoes both with the parent
  // and flag it is passed.
  EXPECT_EQ(second->parent(), nullptr);
  EXPECT_FALSE(second->active_self());
  Node* third = pool.getNode(cell, &parent, true);
  EXPECT_EQ(third, second);
  EXPECT_EQ(third->parent(), &parent);
  EXPECT_TRUE(third->ActiveInHierarchy());
  // Giving back null is accepted and does nothing.
  pool.putNode(nullptr);
}

TEST_F(PoolsTest, ADestroyedPooledObjectIsReplacedByACopy) {
  Node& cell = scene.CreateNode("GridCell");
  poolManager& pool = poolManager::Instance();
  Node* made = PooledUnderItsTemplatesName(cell);
  Scene::Destroy(made);
  // The stack still has an entry for the destroyed node. It must be passed over for a new copy,
  // which is inactive because the flag is false.
  Node* next = pool.getNode(cell, nullptr, false);
  ASSERT_NE(next, nullptr);
  EXPECT_TRUE(next->IsAlive());
  EXPECT_FALSE(next->active_self());
}

TEST_F(PoolsTest, PoolByPathHandsOutTheOldestAndTakesBackAsNewest) {
  Node& start = scene.CreateNode("GameEntry");
  NodePoolMgr* pool = start.Add<NodePoolMgr>();
  pool->Init();
  pool->AddNodePool(kBadge, 3);
  // Adding a path that already has a pool changes nothing: the count stays 3, not 6.
  pool->AddNodePool(kBadge, 3);
  EXPECT_EQ(pool->pooled(kBadge), 3u);

  Node* holder = start.At("NodePoolRoot").FindChild(kBadge);
  Node* oldest = holder->child(0);
  Node* got = pool->Get(kBadge);
  EXPECT_EQ(got, oldest);
  EXPECT_EQ(got->parent(), pool->temp_root());
  pool->Recycle(kBadge, got);
  // With two copies left at indexes 0 and 1, the returned one goes to the end at index 2 and is
  // handed out last.
  EXPECT_EQ(holder->child(2), got);

  for (int i = 0; i < 3; ++i) pool->Get(kBadge);
  Node* fresh = pool->Get(kBadge);  // the holder is empty: a new copy
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->name(), "RedPt(Clone)");
  // A path that cannot be loaded gives null, so callers have to check.
  EXPECT_EQ(pool->Get("UI/UIPrefab/Nope.prefab"), nullptr);
}

TEST_F(PoolsTest, UnknownPathsWarn) {
  Node& start = scene.CreateNode("GameEntry");
  NodePoolMgr* pool = start.Add<NodePoolMgr>();
  pool->Init();
  Node& loose = scene.CreateNode("loose");
  pool->Recycle("UI/UIPrefab/Other.prefab", &loose);  // only a warning; the node stays where it is
  EXPECT_EQ(loose.parent(), nullptr);
}

TEST_F(PoolsTest, ClearingAPathKeepsItsNewestCopies) {
  Node& start = scene.CreateNode("GameEntry");
  NodePoolMgr* pool = start.Add<NodePoolMgr>();
  pool->Init();
  pool->AddNodePool(kBadge, 4);
  Node* holder = start.At("NodePoolRoot").FindChild(kBadge);
  Node* newest = holder->child(3);
  // Keeps 1 of 4: the three at the front go and the one from index 3 moves to index 0. The removed
  // nodes must leave the holder at once for the next checks to hold.
  pool->ClearNodePool(kBadge, 1);
  ASSERT_EQ(pool->pooled(kBadge), 1u);
  EXPECT_EQ(holder->child(0), newest);
  // A negative count is treated as zero and empties the pool.
  pool->ClearNodePool(kBadge, -3);
  EXPECT_EQ(pool->pooled(kBadge), 0u);
  // Clearing a path that was never pooled must pass without an exception.
  pool->ClearNodePool("UI/UIPrefab/Nope.prefab", 0);
}

TEST_F(PoolsTest, ClearingANamedStackLeavesItsObjectsAlive) {
  Node& cell = scene.CreateNode("GridCell");
  poolManager& pool = poolManager::Instance();
  Node* made = PooledUnderItsTemplatesName(cell);
  // Clearing only forgets the nodes and does not destroy them, so a cleared node remains in the
  // scene, and the next request makes a new copy.
  pool.clearPool("GridCell");
  EXPECT_EQ(pool.pooled("GridCell"), 0u);
  EXPECT_TRUE(made->IsAlive());
  EXPECT_NE(pool.getNode(cell, nullptr, true), made);
}

}  // namespace
}  // namespace ss
