#include "platform/ui/toggle.h"

#include "platform/ui/image.h"
#include "platform/ui/toggle_group.h"
#include "ui_fixture.h"

namespace ss {
namespace {

class ToggleTest : public test::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    group = canvas->Add<ToggleGroup>();
    for (int i = 0; i < 3; ++i) {
      Node& n = Rect(*canvas, "tab" + std::to_string(i), {i * 200.0f, 0}, {100, 100});
      n.Add<Image>();
      Toggle* t = n.Add<Toggle>();
      t->on_value_changed.Add([this, i](bool on) { heard.push_back(std::to_string(i) + (on ? "+" : "-")); });
      toggles.push_back(t);
    }
  }
  void JoinAll() {
    for (Toggle* t : toggles) t->SetGroup(group);
  }
  void TapTab(int i) { Tap({i * 200.0f + 50, 50}); }

  ToggleGroup* group = nullptr;
  std::vector<Toggle*> toggles;
  std::vector<std::string> heard;
};

TEST_F(ToggleTest, OnlyRealChangesAreTold) {
  Toggle& t = *toggles[0];
  t.SetIsOn(false);  // already off
  t.SetIsOn(true);
  t.SetIsOn(true);
  t.SetIsOnWithoutNotify(false);
  TapTab(0);
  EXPECT_EQ(heard, (std::vector<std::string>{"0+", "0+"}));
}

TEST_F(ToggleTest, GroupSwitchesOthersOffAndNeverSelectsItself) {
  JoinAll();
  EXPECT_FALSE(group->AnyOn());  // joining selects nothing
  TapTab(1);
  TapTab(2);
  EXPECT_EQ(heard, (std::vector<std::string>{"1+", "1-", "2+"}));
  TapTab(2);  // the one that is on stays on when switching off is not allowed
  EXPECT_TRUE(toggles[2]->is_on());
  toggles[2]->SetIsOn(false);  // code may still switch it off, and the group picks no other
  EXPECT_FALSE(group->AnyOn());
  group->allow_switch_off = true;
  TapTab(0);
  TapTab(0);
  EXPECT_FALSE(group->AnyOn());
  EXPECT_EQ(heard, (std::vector<std::string>{"1+", "1-", "2+", "2-", "0+", "0-"}));
}

TEST_F(ToggleTest, ListenerMaySwitchAnotherToggleInsideTheCall) {
  JoinAll();
  // Selecting tab 0 forwards the selection to tab 1 at once (a screen that redirects its first tab).
  toggles[0]->on_value_changed.Add([this](bool on) {
    if (on) toggles[1]->SetIsOn(true);
  });
  toggles[0]->SetIsOn(true);
  EXPECT_FALSE(toggles[0]->is_on());
  EXPECT_TRUE(toggles[1]->is_on());
  EXPECT_EQ(heard, (std::vector<std::string>{"0+", "0-", "1+"}));
}

TEST_F(ToggleTest, JoiningAtRunTimeWhileOnSwitchesTheOthersOff) {
  toggles[0]->SetGroup(group);
  toggles[0]->SetIsOn(true);
  toggles[1]->SetIsOn(true);  // not in the group yet: both on
  EXPECT_TRUE(toggles[0]->is_on());
  toggles[1]->SetGroup(group);
  EXPECT_FALSE(toggles[0]->is_on());
  EXPECT_TRUE(toggles[1]->is_on());
}

TEST_F(ToggleTest, CopiesJoinTheirCopiedGroup) {
  Node& bar = Rect(*canvas, "bar", {0, 500}, {600, 100});
  bar.Add<ToggleGroup>();
  for (int i = 0; i < 2; ++i) Rect(bar, "t" + std::to_string(i), {i * 200.0f, 0}, {100, 100}).Add<Toggle>();
  for (int i = 0; i < 2; ++i) bar.child(i)->Get<Toggle>()->SetGroup(bar.Get<ToggleGroup>());
  Node& copy = scene.Instantiate(bar, canvas);
  auto* group_copy = copy.Get<ToggleGroup>();
  EXPECT_EQ(copy.child(0)->Get<Toggle>()->group(), group_copy);
  EXPECT_EQ(group_copy->toggles().size(), 2u);
  EXPECT_EQ(bar.Get<ToggleGroup>()->toggles().size(), 2u);
}

}  // namespace
}  // namespace ss
