/*
 * Exercises buttons through simulated touches on the fixture's canvas: clicks, the dip while held,
 * listener lifetime, errors in handlers and the click sound hook. Tests either feed the shared
 * Input by hand and call Step before looking at the result, or use Tap and Drag for a whole
 * gesture. The sound hook belongs to the Button class and not to one button, so the test that sets
 * it also clears it.
 */
#include "platform/ui/button.h"

#include "platform/ui/image.h"
#include "support/log_watch.h"
#include "ui_fixture.h"

namespace ss {
namespace {

class ButtonTest : public test::UiFixture {
 protected:
  // The position is the lower left corner: a button at {100, 100} covers x 100 to 200 and y 100 to
  // 160, so a tap at {150, 130} hits its middle.
  Button& MakeButton(Node& parent, std::string name, glm::vec2 at) {
    Node& n = Rect(parent, std::move(name), at, {100, 60});
    n.Add<Image>();
    return *n.Add<Button>();
  }
};

// A controller that owns listeners, as a screen's would.
struct Controller : Component::Copyable<Controller> {
  static constexpr std::string_view kTypeName = "Controller";
};

TEST_F(ButtonTest, TapClicksAndDipsWhileHeld) {
  Button& button = MakeButton(*canvas, "ok", {100, 100});
  int clicks = 0;
  button.AddListener(nullptr, [&] { ++clicks; });
  Input::Get().TouchDown(0, {150, 130});
  Step();
  // Checked between press and release, because the dip lasts only while the finger is down and the
  // click must wait for the release.
  EXPECT_FLOAT_EQ(button.node().LocalScale().x, Button::kDipScale);
  EXPECT_EQ(clicks, 0);
  Input::Get().TouchUp(0, {150, 130});
  Step();
  EXPECT_FLOAT_EQ(button.node().LocalScale().x, 1);
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, DisabledButtonsIgnoreTaps) {
  Button& plain = MakeButton(*canvas, "plain", {0, 0});
  Button& grouped = MakeButton(*canvas, "grouped", {200, 0});
  Button& switched_off = MakeButton(*canvas, "off", {400, 0});
  plain.interactable = false;
  grouped.node().Add<CanvasGroup>()->interactable = false;
  switched_off.SetEnabled(false);
  int clicks = 0;
  // The three buttons share one counter, so a single zero at the end covers the button's own flag,
  // the group's flag and the disabled component.
  for (Button* b : {&plain, &grouped, &switched_off}) b->AddListener(nullptr, [&] { ++clicks; });
  for (glm::vec2 at : {glm::vec2(50, 30), glm::vec2(250, 30), glm::vec2(450, 30)}) Tap(at);
  EXPECT_EQ(clicks, 0);
  EXPECT_FLOAT_EQ(plain.node().LocalScale().x, 1);  // no dip either
}

TEST_F(ButtonTest, ReleasingElsewhereIsNoClick) {
  Button& button = MakeButton(*canvas, "ok", {100, 100});
  int clicks = 0;
  button.AddListener(nullptr, [&] { ++clicks; });
  Input::Get().TouchDown(0, {150, 130});
  Step();
  // {600, 900} is far outside the button, so the press began on it but the release does not belong
  // to it.
  Input::Get().TouchMove(0, {600, 900});
  Step();
  Input::Get().TouchUp(0, {600, 900});
  Step();
  EXPECT_EQ(clicks, 0);
  EXPECT_FLOAT_EQ(button.node().LocalScale().x, 1);
}

// A finger that slides over a button and lifts on it again did not tap it, with or without a list around
// to take the drag; a tremble under the drag distance is still a tap.
TEST_F(ButtonTest, ASlideThatEndsOnTheButtonIsNoClick) {
  Button& button = MakeButton(*canvas, "wide", {100, 100});
  // Widened to cover x 100 to 500, so that the drag from 120 to 480 stays inside and only the
  // distance moved can cancel the click.
  button.node().SetSizeDelta({400, 60});
  int clicks = 0;
  button.AddListener(nullptr, [&] { ++clicks; });
  Drag({120, 130}, {480, 130});  // along the button, never leaving it
  EXPECT_EQ(clicks, 0);
  EXPECT_FLOAT_EQ(button.node().LocalScale().x, 1);  // let go of its dip as the slide began
  // The final false leaves the finger down, which lets the lines below bring it back and lift it
  // themselves.
  Drag({120, 130}, {480, 130}, 5, false);
  Input::Get().TouchMove(0, {120, 130});  // and back to where it went down
  Step();
  Input::Get().TouchUp(0, {120, 130});
  Step();
  EXPECT_EQ(clicks, 0);
  // Two short of the threshold still counts as a tap. The count of 1 also shows that neither slide
  // before it added a click.
  Drag({150, 130}, {150 + EventSystem::kDragThreshold - 2, 130});
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, ListenersDieWithTheirOwner) {
  Button& button = MakeButton(*canvas, "bg", {100, 100});
  Node& first = scene.CreateNode("first");
  Node& second = scene.CreateNode("second");
  auto* suit = first.Add<Controller>();
  auto* single = second.Add<Controller>();
  std::vector<std::string> heard;
  button.AddListener(suit, [&] { heard.push_back("suit"); });
  button.AddListener(single, [&] { heard.push_back("single"); });
  // Nobody calls RemoveListeners for this owner; destroying it is enough to drop its listener,
  // while the other owner's stays.
  Scene::Destroy(suit);
  Tap({150, 130});
  EXPECT_EQ(heard, std::vector<std::string>{"single"});
  // The other way out: the owner lives on and its listeners are taken off by hand, so the second
  // tap adds nothing to the one entry heard.
  button.RemoveListeners(single);
  Tap({150, 130});
  EXPECT_EQ(heard.size(), 1u);
}

TEST_F(ButtonTest, HandlerMayDestroyItsOwnScreenAndGoOn) {
  Node& screen = Rect(*canvas, "ShopUI", {0, 0}, {750, 1334});
  Button& close = MakeButton(screen, "btnclose", {600, 1200});
  // The Ref does not keep the node alive; it turns false once the node is really gone, which the
  // test checks after the tap.
  Ref<Node> screen_ref(&screen);
  std::string read_after;
  int later = 0;
  close.AddListener(nullptr, [&] {
    Scene::Destroy(&screen);
    read_after = close.node().name();  // still readable until the frame ends
  });
  // Added after the destroying listener, to show that the rest of the list still runs when an
  // earlier handler destroys the button's screen.
  close.AddListener(nullptr, [&] { ++later; });
  Tap({650, 1230});
  EXPECT_EQ(read_after, "btnclose");
  EXPECT_EQ(later, 1);
  EXPECT_FALSE(screen_ref);
  EXPECT_EQ(canvas->child_count(), 0u);
  Tap({650, 1230});  // nothing there any more
  EXPECT_EQ(later, 1);
}

TEST_F(ButtonTest, ThrowingListenerIsLoggedAndOthersStillRun) {
  Button& button = MakeButton(*canvas, "ok", {100, 100});
  int after = 0;
  button.AddListener(nullptr, [] { throw MissingError("key", "gold"); });
  button.AddListener(nullptr, [&] { ++after; });
  // Set up before the tap, since the error naming "gold" is logged while the click is being
  // handled.
  test::ExpectError expect("gold");
  Tap({150, 130});
  EXPECT_EQ(after, 1);
}

TEST_F(ButtonTest, ClickSoundHookHearsClicks) {
  MakeButton(*canvas, "loud", {0, 0});
  Button& quiet = MakeButton(*canvas, "quiet", {200, 0});
  quiet.click_sound = false;
  std::vector<std::string> sounds;
  Button::SetClickSound([&](Button& b) { sounds.push_back(b.node().name()); });
  Tap({50, 30});
  Tap({250, 30});
  // The hook captures the local vector by reference and would outlive it, so it has to be cleared
  // before the test returns.
  Button::SetClickSound(nullptr);
  EXPECT_EQ(sounds, std::vector<std::string>{"loud"});
}

}  // namespace
}  // namespace ss
