/*
 * Checks two kinds of single instance: a component that lives in the current scene, and a plain
 * object built on the first call to Instance. The scene kind is looked up in the scene, made on a
 * node of its own if none is there, and made anew after its node is destroyed. The plain types
 * count their constructions in statics, and each is used by one test only, so its count starts at
 * zero.
 */
#include "framework/singleton/singleton.h"

#include <gtest/gtest.h>

#include "framework/singleton/scene_singleton.h"
#include "framework/support/scene_fixture.h"

namespace ss {
namespace {

class PoolLike final : public SceneSingleton<PoolLike> {
 public:
  static constexpr std::string_view kTypeName = "PoolLike";
};

// A second type lets two different singletons share the GameEntry node.
class OtherMgr final : public SceneSingleton<OtherMgr> {
 public:
  static constexpr std::string_view kTypeName = "OtherMgr";
};

using SceneSingletonTest = test::SceneFixture;

TEST_F(SceneSingletonTest, FirstUseMakesANodeNamedAfterTheClassWithOneComponent) {
  PoolLike& first = PoolLike::Instance();
  Node* host = scene.Find("PoolLike");
  ASSERT_NE(host, nullptr);
  EXPECT_EQ(&first.node(), host);
  EXPECT_EQ(host->components().size(), 1u);
  Run();
  EXPECT_EQ(&PoolLike::Instance(), &first);
  // Still one root: the later call found the first component and made no second host.
  EXPECT_EQ(scene.roots().size(), 1u);
}

TEST_F(SceneSingletonTest, FindsOneAlreadyInTheScene) {
  Node& start = scene.CreateNode("GameEntry");
  auto* added = start.Add<PoolLike>();
  EXPECT_EQ(&PoolLike::Instance(), added);
  EXPECT_EQ(scene.roots().size(), 1u);
}

TEST_F(SceneSingletonTest, AfterItsNodeIsDestroyedANewOneIsMade) {
  PoolLike* first = &PoolLike::Instance();
  Scene::Destroy(&first->node());
  PoolLike* second = &PoolLike::Instance();
  EXPECT_NE(second, first);
  EXPECT_TRUE(second->IsAlive());
}

TEST_F(SceneSingletonTest, ASecondComponentTakesItsWholeNodeWithIt) {
  Node& start = scene.CreateNode("GameEntry");
  start.Add<PoolLike>();
  auto other = Ref<OtherMgr>(start.Add<OtherMgr>());
  Node& stray = scene.CreateNode("Stray");
  auto stray_ref = stray.ref();
  // The duplicate destroys its host node inside Add, so the reference to Stray is taken
  // beforehand. The PoolLike on GameEntry is no duplicate, being of another type.
  stray.Add<OtherMgr>();
  EXPECT_FALSE(stray_ref);
  EXPECT_TRUE(other);
  EXPECT_EQ(&OtherMgr::Instance(), other.TryGet());
}

struct Counted : Singleton<Counted> {
  static inline int made = 0;
  Counted() { ++made; }
};

struct Failing : Singleton<Failing> {
  static inline int tries = 0;
  Failing() {
    // The try is counted before the throw, so the first construction fails at 1 and the second
    // succeeds at 2.
    if (++tries == 1) throw std::runtime_error("first try fails");
  }
};

TEST(SingletonTest, MadeOnceAndSharedByEveryCall) {
  Counted& a = Counted::Instance();
  Counted& b = Counted::Instance();
  EXPECT_EQ(&a, &b);
  EXPECT_EQ(Counted::made, 1);
}

TEST(SingletonTest, AFailedConstructionReachesTheCallerAndIsRetried) {
  EXPECT_THROW(Failing::Instance(), std::runtime_error);
  EXPECT_NO_THROW(Failing::Instance());
  EXPECT_EQ(Failing::tries, 2);
}

}  // namespace
}  // namespace ss
