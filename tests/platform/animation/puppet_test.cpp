#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "platform/animation/puppet.h"
#include "platform/animation/puppet_graphic.h"
#include "platform/animation/puppet_renderer.h"
#include "platform/core/error.h"
#include "platform/render/render_system.h"
#include "platform/render/screen.h"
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

// A figure's slots (the attachments they show, their colours as drawn) are set again only while an animation
// with slot lines plays or crossfades, or once after the skins, the pins or the tint change.
TEST_F(PuppetTest, SlotsAreSetAgainOnlyWhenSomethingChangesThem) {
  Color tint = Color::White();
  struct Step {
    const char* what;
    std::function<void()> change;
    size_t passes, tints;  // over the ten frames that follow
    const char* eyes;      // the picture the eyes show then
  };
  const Step steps[] = {
      {"a bone's animation", [&] { puppet.Play(0, "swing", true); }, 1, 1, "P/open"},
      {"a skin", [&] { puppet.SetSkin("green"); }, 1, 1, "P/open"},
      {"another tint",
       [&] {
         tint = Color{1, 0.5f, 0.5f, 1};
       },
       0, 1, "P/open"},
      {"crossfading to slot lines", [&] { puppet.Play(0, "lift", true, {}, 0.3f); }, 10, 10, "P/shut"},
      {"back to the bone's", [&] { puppet.Play(0, "swing", true); }, 1, 1, "P/open"},
      {"a pin", [&] { puppet.SetAttachment("eyes", "shut"); }, 1, 1, "P/shut"},
      {"unpinned", [&] { puppet.ResetAttachment("eyes"); }, 1, 1, "P/open"},
  };
  for (const Step& step : steps) {
    step.change();
    const size_t passes = puppet.slot_passes(), tints = puppet.tints();
    DrawList list;
    for (int frame = 0; frame < 10; ++frame) {
      puppet.Update(0.1f, nullptr);
      list.Clear();
      DrawContext context{list, glm::mat4(1)};
      puppet.Draw(context, 1, tint);
    }
    EXPECT_EQ(puppet.slot_passes() - passes, step.passes) << step.what;
    EXPECT_EQ(puppet.tints() - tints, step.tints) << step.what;
    EXPECT_EQ(puppet.ShownAttachment("eyes")->picture, step.eyes) << step.what;
    ASSERT_FALSE(list.vertices().empty()) << step.what;
    for (const Vertex& v : list.vertices()) EXPECT_EQ(v.color, tint.To32()) << step.what;
  }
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

// Bones that move, turn, stretch and mirror, a key eased past the next one, and a slot that switches
// pictures.
constexpr std::string_view kRestless = R"(<puppet>
  <bone name="root"/>
  <bone name="hip" parent="root" pos="0,30"/>
  <bone name="arm" parent="hip" pos="12,10" rot="20"/>
  <bone name="hand" parent="arm" pos="25,0"/>
  <slot name="body" bone="hip" attachment="body"/>
  <slot name="hand" bone="hand" attachment="fist"/>
  <slot name="flag" bone="root"/>
  <skin name="default">
    <attachment slot="body" name="body" picture="P/body" size="20,40" pos="0,5"/>
    <attachment slot="hand" name="fist" picture="P/fist" size="6,6" rot="45"/>
    <attachment slot="hand" name="open" picture="P/open" size="10,4" pos="3,0"/>
    <attachment slot="flag" name="flag" picture="P/flag" size="30,20" pos="0,80"/>
  </skin>
  <animation name="hop" duration="1"><bone name="root">
    <translate keys="0:0,0:outback 0.5:10,40:inback 1:0,0"/></bone></animation>
  <animation name="wave" duration="1">
    <bone name="arm"><rotate keys="0:0 0.5:170 1:-60"/></bone>
    <bone name="hand"><scale keys="0:1,1 0.5:-1.5,2 1:1,1"/></bone>
    <slot name="hand"><attachment keys="0:fist 0.3:open"/></slot>
  </animation>
  <animation name="flag" duration="1"><slot name="flag"><attachment keys="0.5:flag"/></slot></animation>
</puppet>)";

// Whatever its animations do, alone, on two tracks or crossfaded, every pose stays within the figure's reach.
TEST_F(PuppetTest, EveryPoseLiesWithinTheReach) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, const char*>> plays;  // track, animation
    const char* then = nullptr;                      // crossfaded to on track 0 after 0.3 s
  };
  const Case cases[] = {
      {"hop", {{0, "hop"}}},
      {"wave", {{0, "wave"}}},
      {"flag", {{0, "flag"}}},
      {"two tracks", {{0, "hop"}, {1, "wave"}, {2, "flag"}}},
      {"crossfade", {{0, "hop"}}, "wave"},
  };
  const auto restless = ParsePuppet(kRestless, "restless.puppet");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Puppet figure{restless};
    for (auto [track, animation] : c.plays) figure.Play(track, animation, true);
    glm::vec4 reach;
    ASSERT_TRUE(figure.Reach(reach));
    for (int step = 1; step <= 200; ++step) {
      figure.Update(0.01f, nullptr);
      if (c.then && step == 30) figure.Play(0, c.then, true, {}, 0.4f);
      const glm::vec4 box = figure.Bounds();
      SCOPED_TRACE(step);
      EXPECT_LE(reach.x, box.x);
      EXPECT_LE(reach.y, box.y);
      EXPECT_GE(reach.z, box.z);
      EXPECT_GE(reach.w, box.w);
    }
  }
}

// A torso and an arm a world unit long that swings round once a second, from pointing right through left.
constexpr std::string_view kSwinger = R"(<puppet>
  <bone name="root"/>
  <bone name="arm" parent="root" pos="0,20"/>
  <slot name="body" bone="root" attachment="torso"/>
  <slot name="arm" bone="arm" attachment="stick"/>
  <skin name="default">
    <attachment slot="body" name="torso" picture="P/torso" size="20,40" pos="0,20"/>
    <attachment slot="arm" name="stick" picture="P/stick" size="100,4" pos="50,0"/>
  </skin>
  <animation name="wave" duration="1"><bone name="arm"><rotate keys="0:0 0.5:180 1:360"/></bone></animation>
</puppet>)";

constexpr std::string_view kBanner = R"(<puppet>
  <bone name="root"/>
  <slot name="s" bone="root"/>
  <skin name="default"><attachment slot="s" name="banner" picture="P/banner" size="700,10"/></skin>
</puppet>)";

// Figures that lie outside the view in every pose they can take are passed by unposed, and one inside it in
// every pose is drawn without its box; one that only its swinging arm brings into view is drawn in just those
// frames, and one pinned to a picture that reaches in is drawn from then on.
TEST_F(PuppetTest, FiguresOutOfReachOfTheViewAreNotPosed) {
  Scene scene;
  Scene::SetCurrent(&scene);
  Viewport::Get().Fit(750, 1334);
  Node& eye = scene.CreateNode("Main Camera");
  eye.SetTag("MainCamera");
  eye.SetLocalPosition(glm::vec3(0, 0, -10));
  const glm::vec4 view = eye.Add<Camera>()->WorldView();
  const auto swinger = ParsePuppet(kSwinger, "swinger.puppet");
  struct Figure {
    const char* name;
    float x;  // the origin, in world units
    PuppetRenderer* renderer = nullptr;
    std::string frames_drawn;  // a digit for each frame (of ten) it was drawn in
  };
  Figure figures[] = {
      {"inside", view.x + 2},
      {"arm swings in", view.z + 0.5f},  // at rest the arm points away, out of view
      {"far beyond", view.z + 3},
      {"pinned later", view.z + 3},
  };
  for (size_t i = 0; i < std::size(figures); ++i) {
    Node& node = scene.CreateNode(figures[i].name);
    node.SetLocalPosition(glm::vec3(figures[i].x, 0, 0));
    figures[i].renderer = node.Add<PuppetRenderer>();
    figures[i].renderer->SetData(swinger);
    figures[i].renderer->color = Color{(i + 1) / 8.0f, 1, 1, 1};
    figures[i].renderer->puppet().Play(0, "wave", true);
  }
  DrawList list;
  auto frame = [&](int number) {
    for (Figure& f : figures) f.renderer->puppet().Update(0.1f, nullptr);
    RenderSystem::Get().BuildFrame(scene, list);
    for (size_t i = 0; i < std::size(figures); ++i) {
      const uint8_t r = Color{(i + 1) / 8.0f, 1, 1, 1}.To32().r;
      bool drawn = false;
      for (const Vertex& v : list.vertices()) drawn = drawn || (v.color.r == r && v.color.g == 255);
      if (drawn) figures[i].frames_drawn += static_cast<char>('0' + number);
    }
  };
  for (int n = 0; n < 10; ++n) frame(n);
  EXPECT_EQ(figures[0].frames_drawn, "0123456789");
  EXPECT_EQ(figures[0].renderer->puppet().poses(), 10u);
  EXPECT_EQ(figures[0].renderer->puppet().boxes(), 0u);  // inside the view whatever its pose
  EXPECT_EQ(figures[1].frames_drawn, "345");             // the arm at 144, 180 and 216 degrees
  EXPECT_EQ(figures[1].renderer->puppet().boxes(), 10u);
  EXPECT_EQ(figures[2].frames_drawn, "");
  EXPECT_EQ(figures[2].renderer->puppet().poses(), 0u);
  EXPECT_EQ(figures[3].renderer->puppet().poses(), 0u);

  const auto banner = ParsePuppet(kBanner, "banner.puppet");
  figures[3].renderer->puppet().SetAttachment("body", banner, &banner->skins[0].entries[0].attachment);
  figures[3].frames_drawn.clear();
  for (int n = 0; n < 2; ++n) frame(n);
  EXPECT_EQ(figures[3].frames_drawn, "01");
  EXPECT_EQ(figures[2].renderer->puppet().poses(), 0u);
  Scene::SetCurrent(nullptr);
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
