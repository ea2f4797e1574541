#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "platform/animation/puppet.h"
#include "platform/animation/puppet_graphic.h"
#include "platform/animation/puppet_renderer.h"
#include "platform/core/error.h"
#include "platform/render/texture.h"
#include "platform/scene/scene.h"
#include "support/log_watch.h"

namespace ss {
namespace {

constexpr std::string_view kFigure = R"(<puppet>
  <bone name="root"/>
  <bone name="arm" parent="root" pos="10,0"/>
  <slot name="body_main" bone="root" attachment="torso"/>
  <slot name="body_hat" bone="arm" attachment="hat"/>
  <slot name="eyes" bone="root" attachment="open"/>
  <skin name="default">
    <attachment slot="body_main" name="torso" picture="P/torso" size="20,40"/>
    <attachment slot="eyes" name="open" picture="P/open" size="10,4"/>
    <attachment slot="eyes" name="shut" picture="P/shut" size="10,2"/>
  </skin>
  <skin name="red"><attachment slot="body_hat" name="hat" picture="P/red" size="8,8"/></skin>
  <skin name="green"><attachment slot="body_hat" name="hat" picture="P/green" size="8,8"/></skin>
  <animation name="swing" duration="1">
    <bone name="arm"><rotate keys="0:0 1:80"/></bone>
  </animation>
  <animation name="lift" duration="0.5">
    <bone name="arm"><translate keys="0:0,0 0.5:0,10"/></bone>
    <slot name="eyes"><attachment keys="0:shut"/></slot>
    <event time="0.25" name="top"/>
  </animation>
</puppet>)";

// Another figure's clothes, taken slot by slot.
constexpr std::string_view kClothes = R"(<puppet>
  <bone name="root"/>
  <slot name="any" bone="root"/>
  <skin name="summer">
    <attachment slot="any" name="cap" picture="C/cap"/>
    <attachment slot="any" name="cloth_shoe_1" picture="C/shoe"/>
    <attachment slot="any" name="cloth_hat_2" picture="C/straw" size="9,9"/>
    <attachment slot="any" name="cloth_hat_3" picture="C/other" size="9,9"/>
  </skin>
</puppet>)";

class Pictures : public AssetLookup {
 public:
  std::shared_ptr<Asset> Find(std::string_view path) const override {
    auto& texture = made_[std::string(path)];
    if (!texture) texture = Texture::FromPixels(std::string(path), 4, 4, std::vector<uint8_t>(64, 255));
    return texture;
  }

 private:
  mutable std::map<std::string, std::shared_ptr<Texture>> made_;
};

class PuppetTest : public ::testing::Test {
 protected:
  void SetUp() override { AssetLookup::Install(&pictures); }
  void TearDown() override { AssetLookup::Install(nullptr); }
  Pictures pictures;
  std::shared_ptr<PuppetData> data = ParsePuppet(kFigure, "figure.puppet");
  Puppet puppet{data};
};

TEST_F(PuppetTest, CompletionRunsOncePerPlayAndNeverWhenInterrupted) {
  std::vector<std::string> done;
  puppet.Play(0, "swing", false, [&] { done.push_back("first"); });
  puppet.Update(0.5f, nullptr);
  puppet.Play(0, "lift", false, [&] { done.push_back("second"); });  // interrupts the first
  puppet.Update(0.4f, nullptr);
  EXPECT_TRUE(done.empty());
  puppet.Update(0.2f, nullptr);
  EXPECT_EQ(done, (std::vector<std::string>{"second"}));
  puppet.Update(1, nullptr);
  EXPECT_EQ(done.size(), 1u);  // a finished play stays finished
  EXPECT_EQ(puppet.CurrentAnimation(), "lift");

  int passes = 0;
  puppet.Play(0, "lift", true, [&] { ++passes; });
  puppet.Update(1.1f, nullptr);  // two passes of 0.5 s
  EXPECT_EQ(passes, 2);
}

TEST_F(PuppetTest, CallbackThatDestroysItsOwnerStopsTheRest) {
  Scene scene;
  Node& node = scene.CreateNode("figure");
  auto* renderer = node.Add<PuppetRenderer>();
  renderer->SetData(data);
  int later = 0;
  renderer->puppet().Play(0, "lift", false, [&] { Scene::Destroy(&node); });
  renderer->puppet().Play(1, "lift", false, [&] { ++later; });
  renderer->puppet().Update(1, renderer);
  EXPECT_EQ(later, 0);
  scene.EndFrame();
}

TEST_F(PuppetTest, CrossfadeWeighsOldAndNewAndEmptyReturnsToSetup) {
  puppet.Play(0, "swing", true);
  puppet.Update(0.5f, nullptr);
  EXPECT_FLOAT_EQ(puppet.bone("arm").rotation, 40);
  puppet.Play(0, "lift", false, {}, 0.4f);
  puppet.Update(0.1f, nullptr);
  EXPECT_FLOAT_EQ(puppet.MixWeight(), 0.25f);
  // swing (at 0.6 s: 48 degrees) fades out as lift (at 0.1 s: 2 up) comes in.
  EXPECT_NEAR(puppet.bone("arm").rotation, 48 * 0.75f, 1e-3f);
  EXPECT_NEAR(puppet.bone("arm").position.y, 2 * 0.25f, 1e-4f);
  puppet.Update(0.4f, nullptr);
  EXPECT_EQ(puppet.MixWeight(), 1);
  EXPECT_EQ(puppet.bone("arm").rotation, 0);

  puppet.PlayEmpty(0, 0.2f);
  puppet.Update(0.1f, nullptr);
  EXPECT_EQ(puppet.CurrentAnimation(), "");
  EXPECT_NEAR(puppet.bone("arm").position.y, 5, 1e-4f);  // halfway from 10 back to 0
  puppet.Update(0.2f, nullptr);
  EXPECT_EQ(puppet.bone("arm").position, glm::vec2(10, 0));  // its setup place
  EXPECT_EQ(puppet.ShownAttachment("eyes")->name, "open");   // the setup attachment is back too
}

TEST_F(PuppetTest, HigherTracksGoOnTopAndEventsFire) {
  std::vector<std::string> events;
  puppet.SetOnEvent([&](std::string_view e) { events.emplace_back(e); });
  puppet.Play(0, "swing", true);
  puppet.Play(1, "lift", true);
  puppet.Update(0.3f, nullptr);
  EXPECT_NEAR(puppet.bone("arm").rotation, 24, 1e-4f);
  EXPECT_NEAR(puppet.bone("arm").position.y, 6, 1e-4f);
  EXPECT_EQ(puppet.ShownAttachment("eyes")->name, "shut");
  puppet.Update(0.5f, nullptr);
  EXPECT_EQ(events, (std::vector<std::string>{"top", "top"}));
}

TEST_F(PuppetTest, SkinsCombineAndSlotsTakeAttachmentsOnTheSecondNamePart) {
  EXPECT_EQ(puppet.ShownAttachment("body_hat"), nullptr);
  puppet.SetSkins({"red", "green"});
  EXPECT_EQ(puppet.ShownAttachment("body_hat")->picture, "P/green");  // the later skin wins
  EXPECT_EQ(puppet.ShownAttachment("body_main")->name, "torso");      // default still answers
  EXPECT_THROW(puppet.SetSkin("blue"), MissingError);

  auto clothes = ParsePuppet(kClothes, "clothes.puppet");
  EXPECT_TRUE(puppet.TakeAttachment("body_hat", clothes, "summer"));
  EXPECT_EQ(puppet.ShownAttachment("body_hat")->name, "cloth_hat_3");   // the last match
  EXPECT_FALSE(puppet.TakeAttachment("body_main", clothes, "summer"));  // "main" matches nothing
  EXPECT_EQ(puppet.ShownAttachment("body_main")->name, "torso");
  EXPECT_FALSE(puppet.TakeAttachment("eyes", clothes, "summer"));  // no "_": matches nothing
  EXPECT_EQ(SecondNamePart("cap"), "");
  EXPECT_EQ(SecondNamePart("cloth_hat"), "hat");

  clothes.reset();  // the slot keeps the other figure's data alive
  EXPECT_EQ(puppet.ShownAttachment("body_hat")->picture, "C/other");
  puppet.ClearAttachment("body_hat");
  EXPECT_EQ(puppet.ShownAttachment("body_hat"), nullptr);
  puppet.ResetAttachment("body_hat");
  EXPECT_EQ(puppet.ShownAttachment("body_hat")->picture, "P/green");
}

TEST_F(PuppetTest, PinnedSlotIgnoresAnimatedSwitches) {
  puppet.SetAttachment("eyes", "open");
  puppet.Play(0, "lift", true);
  puppet.Update(0.1f, nullptr);
  EXPECT_EQ(puppet.ShownAttachment("eyes")->name, "open");
}

TEST_F(PuppetTest, DrawsMirroredAndFlatWithoutHarm) {
  puppet.ClearAttachment("eyes");
  DrawList list;
  DrawContext plain{list, glm::mat4(1)};
  puppet.Draw(plain, 1, Color::White());
  ASSERT_EQ(list.vertices().size(), 4u);  // the torso only
  EXPECT_EQ(list.vertices()[0].position, glm::vec2(-10, 20));
  DrawList mirrored_list;
  // Mirrored in x and flat in z, as a figure turned round with a z scale of 0.
  DrawContext mirrored{mirrored_list, glm::scale(glm::mat4(1), glm::vec3(-1, 1, 0))};
  puppet.Draw(mirrored, 1, Color::White());
  ASSERT_EQ(mirrored_list.vertices().size(), 4u);
  EXPECT_EQ(mirrored_list.vertices()[0].position, glm::vec2(10, 20));
  EXPECT_EQ(mirrored_list.vertices()[0].uv, glm::vec2(0, 0));  // the picture flips with it
}

// The box is kept while the pose stands, found again when it moves, and not kept while a picture's size is
// unknown: a picture without a size of its own takes its texture's, found when it is first drawn.
TEST_F(PuppetTest, BoundsFollowThePoseAndAPicturesSizeOnceKnown) {
  puppet.SetSkin("red");
  const glm::vec4 still = puppet.Bounds();
  EXPECT_EQ(still.z, 14);  // the hat, on the arm ten pixels out
  EXPECT_EQ(puppet.Bounds(), still);
  DrawList before;
  DrawContext at_rest{before, glm::mat4(1)};
  puppet.Draw(at_rest, 1, Color::White());
  puppet.Play(0, "swing", true);
  puppet.Update(0.5f, nullptr);
  EXPECT_GT(puppet.Bounds().z, still.z);  // the hat turns with the arm, its corner further out
  // And is drawn where it turned to, not where the box found it before.
  DrawList after;
  DrawContext swung{after, glm::mat4(1)};
  puppet.Draw(swung, 1, Color::White());
  ASSERT_EQ(after.vertices().size(), before.vertices().size());
  float reach = -INFINITY;
  for (const Vertex& v : after.vertices()) reach = std::max(reach, v.position.x);
  EXPECT_EQ(reach, puppet.Bounds().z);

  Puppet sizeless{ParsePuppet(R"(<puppet><bone name="root"/><slot name="s" bone="root" attachment="a"/>
  <skin name="default"><attachment slot="s" name="a" picture="P/a"/></skin></puppet>)",
                              "sizeless.puppet")};
  EXPECT_EQ(sizeless.Bounds(), glm::vec4(0));
  DrawList list;
  DrawContext context{list, glm::mat4(1)};
  sizeless.Draw(context, 1, Color::White());
  EXPECT_EQ(sizeless.Bounds(), glm::vec4(-2, -2, 2, 2));  // the 4 x 4 picture
}

TEST_F(PuppetTest, SwappingDataStartsOverAndKeepsSharedSkins) {
  Scene scene;
  Node& node = scene.CreateNode("figure");
  auto* figure = node.Add<PuppetGraphic>();
  figure->start.animation = "swing";
  figure->start.skins = {"red"};
  figure->SetData(data);
  EXPECT_EQ(figure->puppet().CurrentAnimation(), "swing");
  figure->puppet().Update(0.5f, figure);
  figure->SetData(ParsePuppet(kClothes, "clothes.puppet"));  // lacks both the skin and the animation
  EXPECT_EQ(figure->puppet().CurrentAnimation(), "");
  EXPECT_TRUE(figure->puppet().skins().empty());
  figure->SetData(data);
  EXPECT_EQ(figure->puppet().TrackTime(), 0);
  EXPECT_EQ(figure->puppet().ShownAttachment("body_hat")->picture, "P/red");
}

TEST(PuppetParseTest, ErrorsNameTheFileAndLine) {
  struct Case {
    std::string_view xml;
    std::string_view message;
  };
  const Case cases[] = {
      {"<puppet>\n<bone name=\"root\"/>\n<bone name=\"a\" parent=\"nope\"/>\n</puppet>",
       "f.puppet:3: parent bone"},
      {"<puppet>\n<bone name=\"root\"/>\n<slot name=\"s\" bone=\"root\" attachment=\"x\"/>\n</puppet>",
       "f.puppet:3: no skin has attachment \"x\""},
      {"<puppet>\n<bone name=\"root\"/>\n<animation name=\"a\" duration=\"1\">\n<bone name=\"root\">\n"
       "<rotate keys=\"0:0 2:1\"/>\n</bone>\n</animation>\n</puppet>",
       "f.puppet:5: key \"2:1\" lies past"},
      {"<puppet>\n<bone name=\"root\"/>\n<animation name=\"a\" duration=\"1\">\n<bone name=\"root\">\n"
       "<scale keys=\"0:1 1:2:wobbly\"/>\n</bone>\n</animation>\n</puppet>",
       "f.puppet:5: unknown ease \"wobbly\""},
      {"<puppet>\n<bone name=\"root\" pos=\"1\"/>\n</puppet>", "f.puppet:2: pos \"1\" needs two numbers"},
      {"<puppet>\n<bone name=\"root\"/>\n<sprite/>\n</puppet>", "f.puppet:3: unknown element <sprite>"},
      {"<puppet>\n<bone name=\"root\">\n</puppet>", "f.puppet:3:"},
  };
  for (const Case& c : cases) {
    try {
      ParsePuppet(c.xml, "f.puppet");
      ADD_FAILURE() << "accepted: " << c.xml;
    } catch (const DataError& e) {
      EXPECT_NE(std::string_view(e.what()).find(c.message), std::string_view::npos) << e.what();
    }
  }
}

TEST(PuppetParseTest, TheSampleFigureListsWhatTheBakeChecks) {
  std::ifstream file(STARSTREET_SOURCE_DIR "/tests/platform/animation/data/elf.puppet.xml");
  std::stringstream text;
  text << file.rdbuf();
  PuppetSummary summary = ValidatePuppet(text.str(), "elf.puppet.xml");
  EXPECT_EQ(summary.animations, (std::vector<std::string>{"idle", "blink", "walk", "wave"}));
  EXPECT_EQ(summary.skins, (std::vector<std::string>{"default", "hat_red", "hat_green"}));
  EXPECT_EQ(summary.slots.size(), 8u);
  EXPECT_EQ(summary.pictures.size(), 8u);  // the leg and the arm, used twice, are listed once
}

}  // namespace
}  // namespace ss
