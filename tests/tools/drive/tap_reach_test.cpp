// The tap check that drive runs over each settled screen: composed screens with a dead part and without.
#include "tap_reach.h"

#include "platform/render/graphic.h"
#include "platform/text/label.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_fixture.h"

namespace ss::drive {
namespace {

// A piece that is only dragged (a seed onto a field, a shovel onto a crop): a press on it starts the drag.
struct SeedDrag : Component::Copyable<SeedDrag>, DragHandler {
  static constexpr std::string_view kTypeName = "SeedDrag";
  void OnDrag(PointerEvent&) override {}
};

class TapReachCheckTest : public test::UiFixture {
 protected:
  // A screen filling the canvas, behind everything else.
  Node& Screen() {
    Node& screen = Rect(*canvas, "Shop", {0, 0}, {750, 1334});
    screen.Add<Image>();
    return screen;
  }
  Node& ButtonAt(Node& parent, std::string name, glm::vec2 at, glm::vec2 size = {120, 80}) {
    Node& n = Rect(parent, std::move(name), at, size);
    n.Add<Image>();
    n.Add<Button>();
    return n;
  }
  std::vector<std::string> Dead(Node& screen, std::function<bool(const Node&)> over = nullptr) {
    if (!over) over = [](const Node&) { return false; };
    return DeadTaps(scene, screen, over);
  }
};

// A row of list cells side by side, each a plate with its claim button and a picture over the button's
// upper half: beside it as the plate's child, the claim button's bottom strip alone takes the tap.
TEST_F(TapReachCheckTest, APictureBesideAButtonInAListCellLeavesItsFaceDead) {
  Node& screen = Screen();
  Node& content = Rect(screen, "Content", {30, 300}, {690, 240});
  content.Add<RectClip>();
  for (int i = 0; i < 4; ++i) {
    Node& cell = Rect(content, "cell" + std::to_string(i), {i * 200.0f, 0}, {190, 240});
    cell.Add<Image>();
    ButtonAt(cell, "btn", {35, 20});
    Rect(cell, "leaded", {35, 60}, {120, 60}).Add<Image>();
  }
  const auto dead = Dead(screen);
  // The fourth cell is cut by the list's edge: only its points inside the list are the finger's.
  ASSERT_EQ(dead.size(), 4u);
  EXPECT_NE(dead[0].find("control Shop/Content/cell0/btn: 3 of 9 points reach it"), std::string::npos)
      << dead[0];
  EXPECT_NE(dead[0].find("lies Canvas/Shop/Content/cell0/leaded"), std::string::npos) << dead[0];
  EXPECT_NE(dead[3].find("cell3/btn: 1 of 3 points"), std::string::npos) << dead[3];
}

// A float over the band of its bar: its centre within the band's rectangle on the screen, the panel that
// holds both drawn at half size and the float in a frame of its own inside it.
TEST_F(TapReachCheckTest, ANodeIsOverAnotherWhenItsCentreLiesWithinItsRectangleOnTheScreen) {
  Node& panel = Rect(*canvas, "panel", {100, 100}, {400, 800});
  panel.SetLocalScale(0.5f);
  Node& band = Rect(panel, "band", {0, 300}, {240, 108});
  Node& frame = Rect(panel, "frame", {0, 100}, {400, 600});
  Node& piao = Rect(frame, "piao", {0, 0}, {128, 160});
  struct Case {
    glm::vec2
        at;  // the float's corner in its frame: its centre is 64, 80 from it, and 100 higher in the panel
    bool over;
  };
  const Case cases[] = {
      {{56, 140}, true},    // centre 120, 320 in the panel: inside the band
      {{56, 40}, false},    // 120, 220: below it
      {{56, 229}, false},   // 120, 409: just above it
      {{56, 227}, true},    // 120, 407: just inside its top
      {{190, 140}, false},  // 254, 320: beside it
  };
  for (const Case& c : cases) {
    piao.SetAnchoredPosition(c.at);
    EXPECT_EQ(CentreOver(piao, band), c.over) << c.at.x << "," << c.at.y;
  }
  EXPECT_FALSE(CentreOver(band, piao));
}

// What lies over a button and whether the button still takes its taps.
TEST_F(TapReachCheckTest, WhatCoversAButtonDecidesWhetherItIsDead) {
  struct Case {
    const char* what;
    bool dead;
    std::function<void(Node& screen, Node& button)> cover;
  };
  const Case cases[] = {
      {"a picture inside it", false,
       [&](Node&, Node& b) {
         Rect(b, "icon", {0, 40}, {120, 60}).Add<Image>();
       }},
      {"a long caption beside it", false,
       [&](Node& s, Node&) {
         Rect(s, "price", {300, 300}, {120, 80}).Add<Label>()->SetText("一段很长很长的价格说明文字");
       }},
      {"a picture that takes no taps", false,
       [&](Node& s, Node&) {
         Rect(s, "shine", {300, 300}, {120, 80}).Add<Image>()->raycast_target = false;
       }},
      {"a panel of the screen slid over it", false,
       [&](Node& s, Node&) {
         Rect(s, "panel", {0, 0}, {750, 700}).Add<Image>();
       }},
      {"a catcher over the whole screen", false,
       [&](Node& s, Node&) {
         Node& catcher = ButtonAt(s, "btn_close_choose", {0, 0}, {750, 1334});
         catcher.Get<Image>()->color = Color::Clear();
       }},
      {"a twin of its size (a claimed look)", false,
       [&](Node& s, Node&) {
         ButtonAt(s, "btnclaimed", {305, 300});
       }},
      {"a clear picture beside it", true,
       [&](Node& s, Node&) {
         Rect(s, "hitarea", {290, 290}, {200, 120}).Add<Image>()->color = Color::Clear();
       }},
      {"a clear larger button beside it", true,
       [&](Node& s, Node&) {
         ButtonAt(s, "btnwide", {250, 250}, {400, 200}).Get<Image>()->color = Color::Clear();
       }},
      {"a toast that takes taps", true,
       [&](Node&, Node&) {
         Rect(*canvas, "Warning", {200, 280}, {400, 120}).Add<Image>();
       }},
      // Over every point inside but short of its rim, the button still shows round it: no layer hides it.
      {"a picture beside it over its middle", true,
       [&](Node& s, Node&) {
         Rect(s, "gift", {320, 315}, {80, 50}).Add<Image>();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Node& screen = Screen();
    Node& button = ButtonAt(screen, "btnbuy", {300, 300});
    c.cover(screen, button);
    const auto dead = Dead(screen);
    EXPECT_EQ(!dead.empty(), c.dead) << (dead.empty() ? "" : dead.front());
    if (c.dead && !dead.empty()) {
      EXPECT_NE(dead.front().find("control Shop/btnbuy: 0 of 9 points"), std::string::npos) << dead.front();
    }
    while (canvas->child_count() > 0) Scene::Destroy(canvas->child(0));
    scene.EndFrame();
  }
}

// A piece that is only dragged takes its press over its whole face as a button does: a picture laid over its
// middle beside it leaves the drag dead there.
TEST_F(TapReachCheckTest, APictureOverAPieceThatIsDraggedLeavesItDead) {
  Node& screen = Screen();
  Node& seed = Rect(screen, "seed", {300, 300}, {120, 120});
  seed.Add<Image>();
  seed.Add<SeedDrag>();
  EXPECT_TRUE(Dead(screen).empty());
  Rect(screen, "count", {320, 320}, {80, 80}).Add<Image>();
  const auto dead = Dead(screen);
  ASSERT_EQ(dead.size(), 1u);
  EXPECT_NE(dead.front().find("control Shop/seed: 0 of 9 points"), std::string::npos) << dead.front();
}

// A popup or a guide opened over the screen takes what it covers, as it should.
TEST_F(TapReachCheckTest, WhatStandsOverTheScreenOnPurposeMayCoverIt) {
  Node& screen = Screen();
  ButtonAt(screen, "btnclose", {600, 1200});
  Node& guide = Rect(*canvas, "GuideTalkUI", {0, 0}, {750, 1334});
  guide.Add<Image>()->color = Color::Clear();
  EXPECT_EQ(Dead(screen).size(), 1u);
  EXPECT_TRUE(Dead(screen, [&](const Node& hit) { return hit.IsChildOf(&guide); }).empty());
}

}  // namespace
}  // namespace ss::drive
