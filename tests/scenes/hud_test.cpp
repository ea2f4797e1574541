// The restaurant HUD's buttons by taps: the guide's refusals, the settings' sound switch kept over a
// restart, the rules popup, and the experience bar's maximum.
#include <gtest/gtest.h>

#include "framework/screens/ui_mgr.h"
#include "platform/text/label.h"
#include "platform/ui/button.h"
#include "platform/ui/toggle.h"
#include "scenes/kit/ui_click.h"
#include "scenes/restaurant/game_map_scene_ctl.h"
#include "scenes/restaurant/main_ui.h"
#include "scenes/support/map_fixture.h"
#include "scenes/toolbar/set_ui.h"
#include "state/models/guide_for_beginner_model.h"
#include "state/saves.h"

namespace ss::test {
namespace {

TEST(HudCounters, ReadTheNumberShown) {
  EXPECT_EQ(MainUI_UICtl::CounterText(0), ":0");
  EXPECT_EQ(MainUI_UICtl::CounterText(1234567), ":1234567");
  EXPECT_EQ(MainUI_UICtl::ShownNumber(":1234"), 1234);
  EXPECT_EQ(MainUI_UICtl::ShownNumber(MainUI_UICtl::CounterText(905)), 905);
  EXPECT_EQ(MainUI_UICtl::ExperienceMax(false), 100);
  EXPECT_EQ(MainUI_UICtl::ExperienceMax(true), 50);
}

class HudTest : public MapFixture {
 protected:
  MainUI_UICtl& Hud() { return *GameMapSceneCtl::Instance->Hud(); }
};

TEST_F(HudTest, ButtonsWaitForTheGuide) {
  EnterRestaurant();
  TapNode(Hud().View("rightcon/btnsetting"));
  Seconds(0.7);
  EXPECT_EQ(Screen("SetUI"), nullptr);
  TapNode(Hud().View("btnbuild"));
  EXPECT_EQ(Screen("BuilderTopBtnUI"), nullptr);
}

TEST_F(HudTest, TheSoundSettingIsSavedAndShownAgain) {
  data->guideModel->guide_data.first_period_guide = true;
  EnterRestaurant();
  TapNode(Hud().View("rightcon/btnsetting"));
  TapNode(Hud().View("rightcon/btnsetting"));  // a second tap while it is on its way
  Seconds(0.7);
  UICtl* settings = Screen("SetUI");
  ASSERT_NE(settings, nullptr);
  EXPECT_TRUE(settings->ViewGet<Toggle>("bg/tggroup/tg1").is_on());
  Shot("settings");
  TapNode(settings->View("bg/tggroup/tg2"));
  EXPECT_EQ(data->voice, 0);
  TapNode(settings->View("bg/btnclose"));
  Seconds(0.6);
  EXPECT_EQ(Screen("SetUI"), nullptr);
  int saved = -1;
  EXPECT_TRUE(LoadSaved(kDefaultSave, SetUI_UICtl::kVoiceKey, saved));
  EXPECT_EQ(saved, 0);
  TapNode(Hud().View("rightcon/btnsetting"));
  Seconds(0.7);
  ASSERT_NE(Screen("SetUI"), nullptr);
  EXPECT_TRUE(Screen("SetUI")->ViewGet<Toggle>("bg/tggroup/tg2").is_on());
}

TEST_F(HudTest, TheCountersStartAtColonZeroAndCountUpFromWhatTheyShow) {
  data->gold_coin = 0;
  EnterRestaurant();
  auto& gold = Hud().ViewGet<Label>("imgresbg/res1bg/txtres1");
  EXPECT_EQ(gold.text(), ":0");
  EXPECT_EQ(Hud().ViewGet<Label>("imgresbg/res2bg/txtres2").text().front(), ':');
  data->gold_coin = 250;
  Hud().OnUpdateGold({}, {});
  Seconds(0.5);
  int halfway = MainUI_UICtl::ShownNumber(gold.text());
  EXPECT_GT(halfway, 0);
  EXPECT_LT(halfway, 250);
  Seconds(0.7);
  EXPECT_EQ(gold.text(), ":250");
}

// While a screen is on its way (the HUD sliding out for half a second) the whole HUD ignores taps: a second
// tap on the same button, or one on another button, opens nothing more, so one screen opens, never two.
// Once it is open, the HUD's buttons answer again.
TEST_F(HudTest, APendingScreenHoldsEveryHudButton) {
  data->guideModel->guide_data.first_period_guide = true;
  EnterRestaurant();
  TapNode(Hud().View("rightcon/btnsetting"));
  TapNode(Hud().View("rightcon/btnsetting"));  // opening it twice would be a logged error
  TapNode(Hud().View("rightcon/btnbag"));
  Seconds(0.3);
  EXPECT_EQ(Screen("SetUI"), nullptr);  // still on its way
  TapNode(Hud().View("rightcon/btnbag"));
  Seconds(0.4);
  EXPECT_NE(Screen("SetUI"), nullptr);
  Seconds(1);
  EXPECT_EQ(Screen("BackpackUI"), nullptr);

  UIMgr::Instance().RemoveUIView("SetUI");
  Hud().View("rightcon/btnbag").Get<Button>()->Click();  // the HUD, slid out, is not where a finger is
  Seconds(0.7);
  EXPECT_NE(Screen("BackpackUI"), nullptr);
}

TEST_F(HudTest, TheRulesOpenAndClose) {
  data->guideModel->guide_data.first_period_guide = true;
  EnterRestaurant();
  TapNode(Hud().View("imgresbg/btnexrule"));
  Seconds(0.5);
  ASSERT_NE(Screen("ExRuleUI"), nullptr);
  Shot("rules");
  TapNode(Screen("ExRuleUI")->View("btnclose"));
  Seconds(0.6);
  EXPECT_EQ(Screen("ExRuleUI"), nullptr);
}

}  // namespace
}  // namespace ss::test

namespace ss::test {
namespace {

TEST_F(HudTest, APressClicksOnAnEnabledButtonOrACheckMarkUnlessItsScreenSoundsItself) {
  Node& canvas = *UIMgr::Instance().canvas;
  auto made = [&](const char* name) -> Node& {
    Node& n = scene.CreateNode(name, &canvas);
    n.MakeRect();
    return n;
  };
  Node& button = made("btn");
  button.Add<Button>();
  Node& own_sound = made("btncell");
  own_sound.Add<Button>();
  own_sound.SetTag(std::string(kClickAudioTag));
  Node& off = made("btnoff");
  off.Add<Button>()->interactable = false;
  EXPECT_TRUE(ClicksWhenPressed(button));
  EXPECT_TRUE(ClicksWhenPressed(made("Checkmark")));
  EXPECT_FALSE(ClicksWhenPressed(own_sound));
  EXPECT_FALSE(ClicksWhenPressed(off));
  EXPECT_FALSE(ClicksWhenPressed(made("icon")));
  // The restaurant asks the mark only without a button; the other maps ask both in turn.
  Node& buttoned_mark = made("Checkmark");
  buttoned_mark.Add<Button>();
  Node& silent_mark = made("Checkmark");
  silent_mark.Add<Button>();
  silent_mark.SetTag(std::string(kClickAudioTag));
  struct Case {
    Node* hit;
    int instead, after;
  };
  for (const Case& c : {Case{&button, 1, 1}, Case{&made("Checkmark"), 1, 1}, Case{&buttoned_mark, 1, 2},
                        Case{&silent_mark, 0, 0}, Case{&off, 0, 0}}) {
    EXPECT_EQ(ClicksWhenPressed(*c.hit, MarkClick::kInsteadOfButton), c.instead) << c.hit->name();
    EXPECT_EQ(ClicksWhenPressed(*c.hit, MarkClick::kAfterButton), c.after) << c.hit->name();
  }
}

}  // namespace
}  // namespace ss::test
