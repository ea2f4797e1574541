/*
 * Builds small XML templates into a live scene and checks what comes out: animators that drive
 * node properties over simulated frames, and puppet elements that become figures in the scene or
 * on a canvas. The fixture makes its scene the current one and installs a lookup that serves a
 * single in-memory figure, so puppet elements resolve without files. Tests either step the scene
 * and read nodes back, or feed a faulty template to the error helper and search the message for
 * the line or the name at fault.
 */
#include <gtest/gtest.h>

#include <pugixml.hpp>  // TemplateElement holds a pugi::xml_node by value

#include "platform/animation/animation.h"
#include "platform/animation/animator.h"
#include "platform/animation/puppet_graphic.h"
#include "platform/animation/puppet_renderer.h"
#include "platform/core/error.h"
#include "platform/scene/scene.h"
#include "platform/scene/template.h"
#include "support/log_watch.h"

namespace ss {
namespace {

// The default skin is empty, so the hat shows only when a template asks for red or green. Both
// skins fill the same slot under the same name, which makes it visible which of them wins.
constexpr std::string_view kMotionFigure = R"(<puppet>
  <bone name="root"/>
  <slot name="body_hat" bone="root" attachment="hat"/>
  <skin name="default"/>
  <skin name="red"><attachment slot="body_hat" name="hat" picture="P/red" size="8,8"/></skin>
  <skin name="green"><attachment slot="body_hat" name="hat" picture="P/green" size="8,8"/></skin>
  <animation name="idle" duration="1"/>
</puppet>)";

class Figures : public AssetLookup {
 public:
  // Matches the full path with its extension only. Templates below that write "Puppets/Test/fig"
  // therefore work only if the extension is added before the lookup.
  std::shared_ptr<Asset> Find(std::string_view path) const override {
    return path == "Puppets/Test/fig.puppet" ? figure : nullptr;
  }
  std::shared_ptr<Asset> figure =
      MakeAsset("Puppets/Test/fig.puppet", {kMotionFigure.begin(), kMotionFigure.end()});
};

class MotionTemplatesTest : public ::testing::Test {
 protected:
  // Runs before the first fixture is constructed, and so before the Figures member calls
  // MakeAsset, which picks the asset's kind by its file extension.
  static void SetUpTestSuite() { RegisterAnimation(); }
  void SetUp() override {
    Scene::SetCurrent(&scene);
    AssetLookup::Install(&figures);
  }
  // Both globals point at members of this fixture, so they are cleared before those members are
  // destroyed.
  void TearDown() override {
    AssetLookup::Install(nullptr);
    Scene::SetCurrent(nullptr);
  }
  // Returns the DataError's text, or "no error" when the template builds, so a search for the
  // expected message then fails. Other exception types pass through and fail the test.
  std::string ErrorOf(std::string_view xml) {
    try {
      BuildFromXml(scene, xml, "t.xml");
    } catch (const DataError& e) {
      return e.what();
    }
    return "no error";
  }
  Figures figures;
  Scene scene;
};

TEST_F(MotionTemplatesTest, AnimatorStartsItsStateAndHoldsWhenDisabled) {
  Node& root = BuildFromXml(scene, R"(<template kind="ui">
  <node name="HUD">
    <animator state="MainUIAni">
      <state name="MainUIAni" length="0.5">
        <track path="btmcon" prop="y" keys="0:-191 0.5:0" ease="outback"/>
        <track path="lock" prop="active" keys="0:false"/>
      </state>
    </animator>
    <node name="btmcon" pos="0,40"/>
    <node name="lock"/>
    <node name="chest">
      <animator state="Open" enabled="false">
        <state name="Open" length="0.2"><track prop="s" keys="0:1 0.2:1.5"/></state>
      </animator>
    </node>
  </node>
</template>)",
                            "t.xml");
  // 40 frames of 0.05 s make 2 s, well past the 0.5 s state. The outback ease overshoots on its
  // way, so the exact 0 below shows that the last key is held, and that it replaces the node's own
  // y of 40.
  for (int i = 0; i < 40; ++i) scene.Frame(0.05);
  EXPECT_EQ(root.At("btmcon").AnchoredPosition().y, 0.0f);
  EXPECT_FALSE(root.At("lock").active_self());
  EXPECT_EQ(root.At("chest").LocalScale().x, 1.0f);  // disabled until the game enables it
  root.At("chest").Get<Animator>()->SetEnabled(true);
  // 0.5 s, past the 0.2 s state, so the scale rests on its last key.
  for (int i = 0; i < 10; ++i) scene.Frame(0.05);
  EXPECT_EQ(root.At("chest").LocalScale().x, 1.5f);
}

TEST_F(MotionTemplatesTest, AnimatorMistakesNameTheLine) {
  EXPECT_NE(ErrorOf(R"(<template kind="ui"><node name="a">
<animator><state name="s">
<track path="nowhere" prop="x" keys="0:1"/>
</state></animator></node></template>)")
                .find("t.xml:3: no node \"nowhere\""),
            std::string::npos);
  EXPECT_NE(ErrorOf(R"(<template kind="ui"><node name="a">
<animator><state name="s">

<track prop="wobble" keys="0:1"/></state></animator></node></template>)")
                .find("t.xml:4:"),
            std::string::npos);
  EXPECT_NE(ErrorOf(R"(<template kind="ui"><node name="a"><animator state="gone"/></node></template>)")
                .find("gone"),
            std::string::npos);
}

TEST_F(MotionTemplatesTest, PuppetElementMakesSceneAndCanvasFigures) {
  Node& root = BuildFromXml(scene, R"(<template kind="scene">
  <node name="street">
    <node name="guest"><puppet data="Puppets/Test/fig.puppet" skin="red+green" anim="idle" order="7"/></node>
    <node name="plain"><puppet data="Puppets/Test/fig" skin="red"/></node>
    <node name="big" scale="0.5"><puppet data="Puppets/Test/fig" skin="red" size="2"/></node>
    <node name="portrait" size="200,300"><puppet data="Puppets/Test/fig" ui="true" raycast="false"/></node>
  </node>
</template>)",
                            "t.xml");
  auto* guest = root.At("guest").Get<PuppetRenderer>();
  ASSERT_NE(guest, nullptr);
  EXPECT_EQ(guest->sorting_order, 7);
  EXPECT_EQ(guest->puppet().CurrentAnimation(), "idle");
  // With "red+green" both skins offer a hat, and the later one is shown.
  EXPECT_EQ(guest->puppet().ShownAttachment("body_hat")->picture, "P/green");
  // The ui="true" attribute yields a PuppetGraphic where the other nodes get a PuppetRenderer.
  auto* portrait = root.At("portrait").Get<PuppetGraphic>();
  ASSERT_NE(portrait, nullptr);
  EXPECT_FALSE(portrait->raycast_target);
  // A figure printed twice as large under a node at half scale covers what the plain one covers.
  auto* big = root.At("big").Get<PuppetRenderer>();
  ASSERT_NE(big, nullptr);
  // Boxes hold the minimum corner in x, y and the maximum in z, w. Size 2 under scale 0.5 gives 1,
  // so widths and heights must agree.
  glm::vec4 plain = root.At("plain").Get<PuppetRenderer>()->WorldBounds(), doubled = big->WorldBounds();
  EXPECT_NEAR(doubled.z - doubled.x, plain.z - plain.x, 1e-4f);
  EXPECT_NEAR(doubled.w - doubled.y, plain.w - plain.y, 1e-4f);
  // Two empty boxes would also agree, so the plain one must have some width.
  EXPECT_GT(plain.z - plain.x, 0);

  EXPECT_NE(ErrorOf(R"(<template kind="scene"><node name="a">
<puppet data="Puppets/Test/fig" anim="dance"/></node></template>)")
                .find("t.xml:2:"),
            std::string::npos);
  // Zero itself is refused, not just negative sizes.
  EXPECT_NE(
      ErrorOf(
          R"(<template kind="scene"><node name="a"><puppet data="Puppets/Test/fig" size="0"/></node></template>)")
          .find("size must be above 0"),
      std::string::npos);
  EXPECT_NE(
      ErrorOf(R"(<template kind="scene"><node name="a"><puppet data="Puppets/None"/></node></template>)")
          .find("no figure Puppets/None.puppet"),
      std::string::npos);
}

}  // namespace
}  // namespace ss
