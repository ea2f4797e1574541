#include "platform/scene/template.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "platform/core/line_numbers.h"
#include "platform/scene/scene.h"
#include "platform/scene/template_depth.h"

namespace ss {
namespace {

struct TemplateMarker : Component::Copyable<TemplateMarker> {
  static constexpr std::string_view kTypeName = "Marker";
  std::string text;
  Color color;
  Ref<Node> target;
  void RemapRefs(const CloneMap& map) override { map.Remap(target); }
};

class TemplateTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    RegisterComponentReader("marker", [](const TemplateElement& e) {
      auto* m = e.node().Add<TemplateMarker>();
      m->text = e.Text("text");
      m->color = e.ColorValue("color");
      if (e.Has("target")) {
        std::string path = e.Text("target");
        Node* node = &e.node();
        e.Later([m, node, path] { m->target = ResolvePath(*node, path); });
      }
    });
  }
  void SetUp() override { Scene::SetCurrent(&scene); }
  void TearDown() override { Scene::SetCurrent(nullptr); }
  Scene scene;
};

constexpr std::string_view kShop = R"(<template kind="ui">
  <node name="ShopUI" anchor="stretch" size="0,0">
    <node name="bg" size="640,900" pos="0,-20">
      <node name="btnclose" anchor="topright" pivot="1,1" size="80,80" pos="-12,-12">
        <marker text="关闭" color="#f58a73" target="../../tabs/tab2"/>
      </node>
    </node>
    <node name="tabs" active="false">
      <node name="tab1"/>
      <node name="tab2"/>
    </node>
  </node>
</template>)";

TEST_F(TemplateTest, BuildsNodesRectsAndComponents) {
  Node& canvas = scene.CreateNode("Canvas");
  canvas.MakeRect();
  canvas.SetSizeDelta({750, 1334});
  Node& shop = BuildFromXml(scene, kShop, "Shop.prefab", &canvas);
  EXPECT_EQ(shop.name(), "ShopUI");
  EXPECT_EQ(shop.RectSize(), glm::vec2(750, 1334));
  Node& close = shop.At("bg/btnclose");
  EXPECT_NEAR(close.WorldPosition().x, 320 - 12, 1e-3);
  EXPECT_NEAR(close.WorldPosition().y, 450 - 20 - 12, 1e-3);
  auto* marker = close.Get<TemplateMarker>();
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(marker->text, "关闭");
  EXPECT_EQ(marker->color.To32(), (Color32{0xf5, 0x8a, 0x73, 0xff}));
  // Paths resolved after the build point into the copy, not the prototype.
  EXPECT_EQ(marker->target.TryGet(), shop.Find("tabs/tab2"));
  EXPECT_FALSE(shop.At("tabs").active_self());
}

// A component written enabled="false" starts switched off, whatever its kind; the others are on.
TEST_F(TemplateTest, AComponentMayStartSwitchedOff) {
  Node& built = BuildFromXml(scene, R"(<template kind="ui">
  <node name="cone"><marker text="on"/><marker text="off" enabled="false"/></node>
</template>)",
                             "Cone.prefab");
  ASSERT_EQ(built.components().size(), 2u);
  EXPECT_TRUE(built.components()[0]->enabled());
  EXPECT_FALSE(built.components()[1]->enabled());
}

TEST_F(TemplateTest, ErrorsNameTheSourceAndLine) {
  struct Case {
    std::string_view xml;
    std::string_view message;
  } cases[] = {
      {"<template><node name=\"a\">\n<wobble/></node></template>", "x.prefab:2: unknown component <wobble>"},
      {"<template><node name=\"a\">\n\n<marker color=\"red\"/></node></template>",
       "x.prefab:3: <marker> color="},
      {"<template><node name=\"a\" scale=\"1,2,3,4\"/></template>", "x.prefab:1: <node> scale takes"},
      {"<template><node name=\"a\"></template>", "x.prefab:1:"},
      {"<nodes/>", "must be <template>"},
  };
  for (const auto& c : cases) {
    try {
      BuildFromXml(TemplateAsset::Store(), c.xml, "x.prefab");
      ADD_FAILURE() << "no error for " << c.xml;
    } catch (const DataError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

// A screen's template of a thousand lines and hundreds of elements is read once for its line numbers, however
// many elements it has, and a fault far down it still names its line.
TEST_F(TemplateTest, LineNumbersReadTheTemplateOnce) {
  constexpr int kRows = 400;
  std::string xml = "<template kind=\"ui\">\n<node name=\"list\">\n";
  for (int i = 0; i < kRows; ++i)
    xml += fmt::format("<node name=\"row{}\" size=\"600,80\"><marker text=\"{}\"/></node>\n", i, i);
  const std::string good = xml + "</node>\n</template>";
  const int64_t before = LineNumbers::characters_read();
  Node& built = BuildFromXml(TemplateAsset::Store(), good, "rows.prefab");
  EXPECT_EQ(built.child_count(), static_cast<size_t>(kRows));
  EXPECT_LE(LineNumbers::characters_read() - before, static_cast<int64_t>(good.size()));
  Scene::Destroy(&built);
  TemplateAsset::Store().EndFrame();
  try {
    BuildFromXml(TemplateAsset::Store(), xml + "<node name=\"last\"><wobble/></node>\n</node>\n</template>",
                 "rows.prefab");
    ADD_FAILURE() << "an unknown component was built";
  } catch (const DataError& e) {
    EXPECT_NE(
        std::string(e.what()).find(fmt::format("rows.prefab:{}: unknown component <wobble>", kRows + 3)),
        std::string::npos)
        << e.what();
  }
}

// Nodes nested a node a line, deeper than any template of ours: refused at the first one too deep, by line,
// rather than built a call a level.
std::string NestedTemplate(int depth) {
  std::string xml = "<template>\n";
  for (int i = 0; i < depth; ++i) xml += fmt::format("<node name=\"n{}\">\n", i);
  for (int i = 0; i < depth; ++i) xml += "</node>";
  return xml + "</template>";
}

TEST_F(TemplateTest, ATemplateNestedTooDeepIsRefusedAtItsLine) {
  try {
    BuildFromXml(TemplateAsset::Store(), NestedTemplate(5000), "deep.prefab");
    ADD_FAILURE() << "a template 5,000 levels deep was built";
  } catch (const DataError& e) {
    EXPECT_NE(std::string(e.what()).find(fmt::format("deep.prefab:{}: elements nested deeper than {} levels",
                                                     kMaxTemplateDepth + 2, kMaxTemplateDepth)),
              std::string::npos)
        << e.what();
  }
  Node& built = BuildFromXml(TemplateAsset::Store(), NestedTemplate(kMaxTemplateDepth), "deep.prefab");
  Scene::Destroy(&built);
  TemplateAsset::Store().EndFrame();
}

// Building into the live scene goes through the template store; neither a finished nor a failed build
// leaves anything there, and a failed one leaves nothing in the scene either.
TEST_F(TemplateTest, ABuildLeavesNothingInTheStoreAndAFailedOneNothingAnywhere) {
  const size_t stored = TemplateAsset::Store().roots().size();
  Node& shop = BuildFromXml(scene, kShop, "shop.prefab");
  EXPECT_EQ(TemplateAsset::Store().roots().size(), stored);
  const size_t shop_children = shop.child_count();
  EXPECT_THROW(
      BuildFromXml(scene, "<template><node name=\"a\"><node name=\"b\"><wobble/></node></node></template>",
                   "bad.prefab", &shop),
      DataError);
  EXPECT_EQ(shop.child_count(), shop_children);
  EXPECT_EQ(TemplateAsset::Store().roots().size(), stored);
  EXPECT_EQ(scene.roots().size(), 1u);
}

TEST_F(TemplateTest, APrototypeIsBuiltOnceAndNeverRuns) {
  TemplateAsset asset("UI/UIPrefab/Shop/ShopUI.prefab", std::string(kShop));
  Node& a = asset.prototype();
  Node& b = asset.prototype();
  EXPECT_EQ(&a, &b);
  EXPECT_FALSE(a.scene().live());
  Node& copy = scene.Instantiate(a);
  EXPECT_EQ(copy.name(), "ShopUI(Clone)");
  EXPECT_EQ(copy.At("bg/btnclose").Get<TemplateMarker>()->target.TryGet(), copy.Find("tabs/tab2"));
}

// The prototype is what every copy is made from: the template's text goes once it is built, and one that
// fails to build keeps its text and fails the same way when asked again.
TEST_F(TemplateTest, ATemplateLetsItsTextGoOnceItsPrototypeIsBuilt) {
  TemplateAsset asset("UI/UIPrefab/Shop/ShopUI.prefab", std::string(kShop));
  EXPECT_GE(asset.held_bytes(), kShop.size());
  Node& built = asset.prototype();
  EXPECT_EQ(asset.held_bytes(), 0u);
  EXPECT_EQ(&asset.prototype(), &built);
  EXPECT_EQ(scene.Instantiate(built).At("bg/btnclose").name(), "btnclose");
  TemplateAsset bad("bad.prefab", "<template><node name=\"a\"><wobble/></node></template>");
  for (int i = 0; i < 2; ++i) EXPECT_THROW(bad.prototype(), DataError);
  EXPECT_GT(bad.held_bytes(), 0u);
}

TEST_F(TemplateTest, APrototypeGoesWithItsTemplate) {
  const size_t stored = TemplateAsset::Store().roots().size();
  Ref<Node> prototype;
  {
    TemplateAsset asset("UI/UIPrefab/Shop/ShopUI.prefab", std::string(kShop));
    prototype = asset.prototype().ref();
    EXPECT_EQ(TemplateAsset::Store().roots().size(), stored + 1);
  }
  EXPECT_FALSE(prototype);
  EXPECT_EQ(TemplateAsset::Store().roots().size(), stored);
  TemplateAsset next("UI/UIPrefab/Shop/ShopUI.prefab", std::string(kShop));
  EXPECT_EQ(next.prototype().name(), "ShopUI");
}

}  // namespace
}  // namespace ss
