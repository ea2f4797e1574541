/*
 * Checks the life cycle, tree operations, cloning and layout of scene nodes. Small components act
 * as instruments: one writes its callbacks to a shared journal, others destroy their node, throw,
 * or hold handles to other nodes. The fixture empties the journal and makes its own scene current
 * before a test body runs. Tests then build nodes, drive time by calling Frame by hand, and
 * compare the journal or node state. EndFrame is a separate step, so a test can look at destroyed
 * nodes before they are released.
 */
#include "platform/scene/node.h"

#include <gtest/gtest.h>

#include "platform/scene/scene.h"
#include "support/log_watch.h"

namespace ss {
namespace {

// Shared by every Probe and outlives a single test, so SetUp has to clear it. Entries look like
// "a:create", and their order is part of what the tests compare.
std::vector<std::string> journal;

struct Probe : Component::Copyable<Probe> {
  static constexpr std::string_view kTypeName = "Probe";
  std::string tag;
  Probe() = default;
  explicit Probe(std::string t) : tag(std::move(t)) {}
  void Log(const char* what) { journal.push_back(tag + ":" + what); }
  void OnCreate() override { Log("create"); }
  void OnEnable() override { Log("enable"); }
  void OnStart() override { Log("start"); }
  void Update() override { Log("update"); }
  void OnDisable() override { Log("disable"); }
  void OnDestroy() override { Log("destroy"); }
};

struct SelfDestruct : Component::Copyable<SelfDestruct> {
  static constexpr std::string_view kTypeName = "SelfDestruct";
  int after = 0;
  // Destroys its own node in mid-callback, then still reads the name. For a node called "screen"
  // the result is 6 letters plus 1, so 7 shows that execution reached the last statement.
  void Update() override {
    Scene::Destroy(&node());
    after = static_cast<int>(node().name().size());  // memory still valid this frame
    ++after;
  }
};

struct Thrower : Component::Copyable<Thrower> {
  static constexpr std::string_view kTypeName = "Thrower";
  void Update() override { throw MissingError("key", "gold"); }
};

struct Holder : Component::Copyable<Holder> {
  static constexpr std::string_view kTypeName = "Holder";
  Ref<Node> target;
  Ref<Node> outside;
  // Both handles are offered to the map, although only one may point into the copied subtree. The
  // clone test relies on the other one coming through unchanged.
  void RemapRefs(const CloneMap& map) override {
    map.Remap(target);
    map.Remap(outside);
  }
};

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    journal.clear();
    Scene::SetCurrent(&scene);
  }
  // The scene is a fixture member and dies after TearDown, so the global pointer is reset here
  // while the scene still exists.
  void TearDown() override { Scene::SetCurrent(nullptr); }
  Scene scene;
};

TEST_F(SceneTest, CreateAndEnableRunInsideAddStartBeforeFirstUpdate) {
  Node& n = scene.CreateNode("n");
  n.Add<Probe>("a");
  EXPECT_EQ(journal, (std::vector<std::string>{"a:create", "a:enable"}));
  scene.Frame(0.016);
  EXPECT_EQ(journal, (std::vector<std::string>{"a:create", "a:enable", "a:start", "a:update"}));
}

// A frame passes while the node is inactive, to show that ticking alone does not trigger the
// delayed create. Activation runs create and enable synchronously, before SetActive returns.
TEST_F(SceneTest, InactiveNodeDefersCreateUntilActivated) {
  Node& n = scene.CreateNode("n");
  n.SetActive(false);
  n.Add<Probe>("a");
  EXPECT_TRUE(journal.empty());
  scene.Frame(0.016);
  EXPECT_TRUE(journal.empty());
  n.SetActive(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"a:create", "a:enable"}));
}

TEST_F(SceneTest, HandlerDestroysItsOwnNodeAndGoesOn) {
  Node& parent = scene.CreateNode("parent");
  Node& n = scene.CreateNode("screen", &parent);
  auto* c = n.Add<SelfDestruct>();
  // Taken before the frame because the handle must be seen turning false on destruction, while the
  // raw pointer c stays readable until EndFrame empties the graveyard.
  Ref<Node> handle = n.ref();
  scene.Frame(0.016);
  EXPECT_EQ(c->after, 7);
  EXPECT_FALSE(handle);
  EXPECT_EQ(parent.child_count(), 0u);  // left the list at once
  EXPECT_GT(scene.graveyard_size(), 0u);
  scene.EndFrame();
  EXPECT_EQ(scene.graveyard_size(), 0u);
}

TEST_F(SceneTest, DestroyRunsCallbacksAtOnceAndTwiceIsHarmless) {
  Node& n = scene.CreateNode("n");
  Node& child = scene.CreateNode("child", &n);
  n.Add<Probe>("p");
  child.Add<Probe>("c");
  // Drops the create and enable entries, so the comparison below covers destruction alone.
  journal.clear();
  Scene::Destroy(&n);
  // The order is depth first from the top: the parent gets both disable and destroy before the
  // child gets either.
  EXPECT_EQ(journal, (std::vector<std::string>{"p:disable", "p:destroy", "c:disable", "c:destroy"}));
  // The node reference is still usable because no EndFrame has run. The second call must add
  // nothing, so the count stays at 4.
  Scene::Destroy(&n);
  EXPECT_EQ(journal.size(), 4u);
  EXPECT_EQ(scene.Find("n"), nullptr);
}

TEST_F(SceneTest, ErrorsInCallbacksAreLoggedAndPlayGoesOn) {
  Node& n = scene.CreateNode("n");
  n.Add<Thrower>();
  // Added after the throwing component, so it updates only if the error is contained per
  // component. Two frames give two logged errors and two updates.
  n.Add<Probe>("after");
  test::ExpectError expect("missing key: gold", 2);
  scene.Frame(0.016);
  scene.Frame(0.016);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "after:update"), 2);
}

TEST_F(SceneTest, SetActiveCascadesAndKeepsOwnFlags) {
  Node& a = scene.CreateNode("a");
  Node& b = scene.CreateNode("b", &a);
  Node& c = scene.CreateNode("c", &b);
  // Clears c's own flag first. Switching a off and on again must restore b, which was never
  // switched off itself, but leave c inactive.
  c.SetActive(false);
  a.SetActive(false);
  EXPECT_FALSE(b.ActiveInHierarchy());
  a.SetActive(true);
  EXPECT_TRUE(b.ActiveInHierarchy());
  EXPECT_FALSE(c.ActiveInHierarchy());
}

TEST_F(SceneTest, FindsByPathIncludingInactive) {
  Node& canvas = scene.CreateNode("Canvas");
  Node& screen = scene.CreateNode("ShopUI", &canvas);
  Node& bg = scene.CreateNode("bg", &screen);
  scene.CreateNode("btnclose", &bg).SetActive(false);
  // A scene lookup starts from the root name, while a node lookup is relative to that node and
  // leaves out its own name. Find reports a miss as null; At and child throw instead.
  EXPECT_EQ(scene.Find("Canvas/ShopUI/bg/btnclose")->name(), "btnclose");
  EXPECT_EQ(screen.Find("bg/btnclose"), bg.child(0));
  EXPECT_EQ(screen.Find("bg/none"), nullptr);
  EXPECT_THROW(screen.At("bg/none"), MissingError);
  EXPECT_THROW(bg.child(3), MissingError);
  EXPECT_EQ(scene.FindActiveByName("btnclose"), nullptr);
  EXPECT_EQ(bg.child(0)->Path(), "Canvas/ShopUI/bg/btnclose");
}

TEST_F(SceneTest, SiblingIndexClamps) {
  Node& p = scene.CreateNode("p");
  Node& a = scene.CreateNode("a", &p);
  scene.CreateNode("b", &p);
  scene.CreateNode("c", &p);
  // With three children, 99 lands on the last index, 2, and -5 lands on 0.
  a.SetSiblingIndex(99);
  EXPECT_EQ(p.child(2), &a);
  a.SetSiblingIndex(-5);
  EXPECT_EQ(p.child(0), &a);
}

TEST_F(SceneTest, CopiesAreNamedCloneAndRemapTheirHandles) {
  Scene store(Scene::Kind::kTemplates);
  Node& other = scene.CreateNode("other");
  Node& prefab = store.CreateNode("Cell");
  Node& badge = store.CreateNode("RedPt", &prefab);
  auto* holder = prefab.Add<Holder>();
  holder->target = badge.ref();
  // Points outside the prefab's subtree, so the copy has no counterpart for it and must keep the
  // same target.
  holder->outside = other.ref();
  prefab.Add<Probe>("t");
  EXPECT_TRUE(journal.empty());  // templates never run

  Node& copy = scene.Instantiate(prefab);
  EXPECT_EQ(copy.name(), "Cell(Clone)");
  auto* copied = copy.Get<Holder>();
  ASSERT_NE(copied, nullptr);
  // The copy's handle must lead to its own child, not back to the template's badge.
  EXPECT_EQ(copied->target.TryGet(), copy.child(0));
  EXPECT_EQ(copied->outside.TryGet(), &other);
  EXPECT_EQ(journal, (std::vector<std::string>{"t:create", "t:enable"}));
}

TEST_F(SceneTest, ReparentingKeepsWorldOrLocalPose) {
  Node& a = scene.CreateNode("a");
  a.SetLocalPosition(glm::vec3(10, 0, 0));
  Node& b = scene.CreateNode("b");
  b.SetLocalPosition(glm::vec3(1, 2, 0));
  // Keeping the world pose rewrites the local one: world x 1 under a parent at 10 gives local -9.
  // With false, local x stays 1 and the world value becomes 11.
  b.SetParent(&a, true);
  EXPECT_NEAR(b.LocalPosition().x, -9, 1e-5);
  EXPECT_NEAR(b.WorldPosition().x, 1, 1e-5);
  Node& c = scene.CreateNode("c");
  c.SetLocalPosition(glm::vec3(1, 2, 0));
  c.SetParent(&a, false);
  EXPECT_NEAR(c.WorldPosition().x, 11, 1e-5);
}

TEST_F(SceneTest, RectAnchorsFollowTheParent) {
  Node& canvas = scene.CreateNode("Canvas");
  canvas.MakeRect();
  canvas.SetSizeDelta({750, 1334});
  Node& top = scene.CreateNode("top", &canvas);
  top.MakeRect();
  top.SetAnchors({0.5f, 1}, {0.5f, 1});
  top.SetPivot({0.5f, 1});
  top.SetSizeDelta({200, 100});
  top.SetAnchoredPosition({0, -20});
  // The anchor sits at the parent's top edge, 1334 / 2 = 667 above its centre, and the pivot is on
  // the node's own top edge, so only the offset of -20 is added.
  EXPECT_NEAR(top.LocalPosition().y, 667 - 20, 1e-4);
  Node& fill = scene.CreateNode("fill", &canvas);
  fill.SetAnchors({0, 0}, {1, 1});
  fill.SetSizeDelta({-40, -40});
  // Anchors stretched over the whole parent make the size delta relative: 750 - 40 = 710 and 1334
  // - 40 = 1294.
  EXPECT_EQ(fill.RectSize(), glm::vec2(710, 1294));
  canvas.SetSizeDelta({1000, 1000});
  EXPECT_EQ(fill.RectSize(), glm::vec2(960, 960));
  // The resized parent has its top edge at 500, so the unchanged offset gives 480. Setting local y
  // to 400 afterwards works backwards to an offset of 400 - 500 = -100.
  EXPECT_NEAR(top.LocalPosition().y, 480, 1e-4);
  top.SetLocalPosition(glm::vec3(0, 400, 0));
  EXPECT_NEAR(top.AnchoredPosition().y, -100, 1e-4);
}

}  // namespace
}  // namespace ss
