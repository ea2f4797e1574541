// Which target a tap reaches: the topmost UI first, the guide's spotlight, scene colliders below the UI.
#include "platform/physics/collider_2d.h"
#include "platform/render/camera.h"
#include "platform/text/label.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/spotlight_mask.h"
#include "ui_fixture.h"

namespace ss {
namespace {

struct SceneTap : Component::Copyable<SceneTap>, PointerClickHandler {
  static constexpr std::string_view kTypeName = "SceneTap";
  int clicks = 0;
  void OnPointerClick(PointerEvent& e) override {
    if (e.on_scene) ++clicks;
  }
};

class RoutingTest : public test::UiFixture {
 protected:
  Button& MakeButton(Node& parent, std::string name, glm::vec2 at, std::vector<std::string>& log) {
    Node& n = Rect(parent, name, at, {100, 100});
    n.Add<Image>();
    auto* b = n.Add<Button>();
    b->AddListener(nullptr, [&log, name] { log.push_back(name); });
    return *b;
  }
  std::vector<std::string> log;
};

TEST_F(RoutingTest, TopmostTargetTakesTheTap) {
  Button& under = MakeButton(*canvas, "under", {100, 100}, log);
  Button& over = MakeButton(*canvas, "over", {150, 150}, log);
  EXPECT_EQ(EventSystem::Get().WhatTapHits(scene, {180, 180}).click, &over);
  Tap({180, 180});
  Tap({120, 120});  // only the lower one is there
  under.node().SetAsLastSibling();
  Tap({180, 180});
  EXPECT_EQ(log, (std::vector<std::string>{"over", "under", "under"}));

  // A picture over both covers them: the driver sees the cover and refuses the tap.
  Rect(*canvas, "cover", {0, 0}, {750, 1334}).Add<Image>()->color = Color::Clear();  // alpha 0 still blocks
  auto target = EventSystem::Get().WhatTapHits(scene, {180, 180});
  EXPECT_EQ(target.hit.TryGet(), canvas->Find("cover"));
  EXPECT_FALSE(target.click);
  Tap({180, 180});
  EXPECT_EQ(log.size(), 3u);
}

// Text takes a tap only as part of a control. A caption drawn over a button as its sibling lets the tap
// through to the button; one inside a button, even past the button's picture, takes it for that button; a
// lone caption over the map is no UI, so the map takes the tap.
TEST_F(RoutingTest, ALabelTakesTapsOnlyAsPartOfAControl) {
  Button& claim = MakeButton(*canvas, "claim", {100, 100}, log);
  Rect(*canvas, "caption", {100, 100}, {100, 100}).Add<Label>()->SetText("奖励");
  Tap({150, 150});
  EXPECT_EQ(log, std::vector<std::string>{"claim"});

  Node& inner = Rect(claim.node(), "txt", {0, 0}, {200, 100});  // wider than its button
  inner.Add<Label>()->SetText("领取");
  EXPECT_EQ(EventSystem::Get().WhatTapHits(scene, {150, 150}).hit.TryGet(), &inner);
  Tap({280, 150});  // over the text only
  EXPECT_EQ(log, (std::vector<std::string>{"claim", "claim"}));

  Rect(*canvas, "note", {400, 400}, {200, 60}).Add<Label>()->SetText("说明");
  EXPECT_FALSE(EventSystem::Get().IsOverUi(scene, {450, 430}));
  Button& text_only = *Rect(*canvas, "more", {400, 600}, {200, 60}).Add<Button>();
  text_only.node().Add<Label>()->SetText("更多");
  text_only.AddListener(nullptr, [this] { log.push_back("more"); });
  Tap({450, 630});
  EXPECT_EQ(log.back(), "more");
}

TEST_F(RoutingTest, SpotlightPassesTapsInsideItsHoleOnly) {
  MakeButton(*canvas, "goal", {300, 300}, log);
  MakeButton(*canvas, "other", {500, 800}, log);
  Node& mask_node = Rect(*canvas, "guide", {0, 0}, {750, 1334});
  auto* mask = mask_node.Add<SpotlightMask>();
  mask->SetHoleAround(canvas->At("goal"), SpotlightMask::Shape::kCircle, 10);
  Tap({350, 350});
  Tap({550, 850});
  EXPECT_EQ(log, std::vector<std::string>{"goal"});

  mask->SetRectHole({550, 850}, {120, 120});  // the guide moves on
  Tap({350, 350});
  Tap({550, 850});
  EXPECT_EQ(log, (std::vector<std::string>{"goal", "other"}));

  DrawList list;
  DrawContext context{list};
  mask->Draw(context);
  EXPECT_FALSE(list.vertices().empty());
}

// A pass area overrides the hole: a tap passes within its radius of the centre, wherever the hole is drawn,
// and a radius of 0 lets nothing pass.
TEST_F(RoutingTest, SpotlightPassAreaDecidesOverTheHole) {
  MakeButton(*canvas, "goal", {300, 300}, log);
  MakeButton(*canvas, "near", {300, 480}, log);
  Node& mask_node = Rect(*canvas, "guide", {0, 0}, {750, 1334});
  auto* mask = mask_node.Add<SpotlightMask>();
  mask->SetCircleHole({350, 350}, 20);
  mask->SetPassArea({350, 350}, 180);
  Tap({350, 500});  // outside the hole, 150 from the centre: passes
  Tap({350, 560});  // 210 from the centre: caught, though a button lies below
  EXPECT_EQ(log, std::vector<std::string>{"near"});
  mask->SetPassArea({350, 350}, 0);
  Tap({350, 350});
  EXPECT_EQ(log, std::vector<std::string>{"near"});
  mask->ClearPassArea();
  Tap({350, 350});
  EXPECT_EQ(log, (std::vector<std::string>{"near", "goal"}));
}

TEST_F(RoutingTest, SceneCollidersTakeTapsThatNoUiTakes) {
  Node& camera = scene.CreateNode("Main Camera");
  camera.SetTag("MainCamera");
  camera.Add<Camera>()->size = 6.67f;
  Node& house = scene.CreateNode("house");
  house.SetLocalPosition(glm::vec3(2, 1, 0));
  house.Add<Collider2D>()->SetBox({2, 2});
  auto* tap = house.Add<SceneTap>();
  MakeButton(*canvas, "hud", {0, 0}, log);

  glm::vec2 on_house = glm::vec2(camera.Get<Camera>()->WorldToScreen({2, 1, 0}));
  Tap(on_house);
  EXPECT_EQ(tap->clicks, 1);
  auto target = EventSystem::Get().WhatTapHits(scene, on_house);
  EXPECT_TRUE(target.on_scene);
  EXPECT_EQ(target.hit.TryGet(), &house);

  // A button drawn over the house takes the tap instead.
  canvas->At("hud").SetAnchoredPosition(on_house - glm::vec2(50, 50));
  Tap(on_house);
  EXPECT_EQ(tap->clicks, 1);
  EXPECT_EQ(log, std::vector<std::string>{"hud"});
}

// While a screen is on its way, a new press reaches nothing, UI or scene, and the maps see the whole screen
// as covered; a press already down goes on. The hold ends on release, with its owner, or by itself.
TEST_F(RoutingTest, AHoldKeepsNewPressesFromEverything) {
  Node& camera = scene.CreateNode("Main Camera");
  camera.SetTag("MainCamera");
  camera.Add<Camera>()->size = 6.67f;
  Node& house = scene.CreateNode("house");
  house.Add<Collider2D>()->SetBox({2, 2});
  auto* tap = house.Add<SceneTap>();
  MakeButton(*canvas, "hud", {0, 0}, log);
  const glm::vec2 on_house = glm::vec2(camera.Get<Camera>()->WorldToScreen({0, 0, 0}));
  const glm::vec2 on_hud{50, 50};

  Node& owner = scene.CreateNode("opener");
  Input::Get().TouchDown(0, on_hud);  // down before the hold: its tap still lands
  Step();
  EventSystem::Get().Hold(&owner);
  Input::Get().TouchUp(0, on_hud);
  Step();
  EXPECT_EQ(log, std::vector<std::string>{"hud"});
  Tap(on_hud);
  Tap(on_house);
  EXPECT_EQ(log.size(), 1u);
  EXPECT_EQ(tap->clicks, 0);
  EXPECT_TRUE(EventSystem::Get().IsOverUi(scene, on_house));

  EventSystem::Get().Release(&owner);
  EXPECT_FALSE(EventSystem::Get().IsOverUi(scene, on_house));
  Tap(on_hud);
  Tap(on_house);
  EXPECT_EQ(log.size(), 2u);
  EXPECT_EQ(tap->clicks, 1);

  EventSystem::Get().Hold(&owner);
  Scene::Destroy(&owner);
  Step();
  Tap(on_hud);
  EXPECT_EQ(log.size(), 3u);

  Node& stuck = scene.CreateNode("stuck");
  EventSystem::Get().Hold(&stuck);
  Step(EventSystem::kLongestHold - 0.5);
  Tap(on_hud);
  EXPECT_EQ(log.size(), 3u);
  Step(1);
  Tap(on_hud);
  EXPECT_EQ(log.size(), 4u);
}

}  // namespace
}  // namespace ss
