// The restaurant HUD's buttons by taps: the guide's refusals, the settings' sound switch kept over a
// restart, the rules popup, the experience bar's maximum, and the badges on the task and honour buttons.
#include <gtest/gtest.h>

#include <functional>

#include "framework/screens/ui_mgr.h"
#include "platform/text/label.h"
#include "platform/ui/button.h"
#include "platform/ui/toggle.h"
#include "scenes/kit/ui_click.h"
#include "scenes/restaurant/game_map_scene_ctl.h"
#include "scenes/restaurant/main_ui.h"
#include "scenes/support/map_fixture.h"
#include "scenes/toolbar/set_ui.h"
#include "state/models/guest_model.h"
#include "state/models/guide_for_beginner_model.h"
#include "state/records/achieve_data.h"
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

namespace ss::test {
namespace {

// The task button carries one badge however many task points wait, at (20, 21) from the button's middle, and
// gives it back when none waits.
TEST_F(HudTest, TheTaskButtonCarriesOneBadgeWhileTaskPointsWait) {
  data->d_task_redpt_num = 0;
  data->w_task_redpt_num = 0;
  EnterRestaurant();
  Node& button = Hud().View("rightcon/btndate");
  const size_t own = button.child_count();
  struct Case {
    int daily, weekly;
    bool badge;
  };
  for (const Case& c : {Case{3, 2, true}, Case{3, 2, true}, Case{0, 0, false}, Case{0, 1, true},
                        Case{1, 0, true}, Case{0, 0, false}}) {
    data->d_task_redpt_num = c.daily;
    data->w_task_redpt_num = c.weekly;
    Hud().UpdateRedpt();
    ASSERT_EQ(button.child_count(), own + (c.badge ? 1 : 0)) << c.daily << "+" << c.weekly;
    Node* badge = Hud().task_redpt.TryGet();
    ASSERT_EQ(badge != nullptr, c.badge);
    if (!badge) continue;
    EXPECT_EQ(badge->parent(), &button);
    EXPECT_TRUE(badge->active_self());
    EXPECT_EQ(badge->LocalScale(), glm::vec3(1));
    EXPECT_EQ(glm::vec2(badge->LocalPosition()), glm::vec2(20, 21));
  }
}

// The honour button's badge: the first tier of each line in the four books' order, a claimed tier handing
// over to its next, a line claimed to its end counting nothing, and the first claimable tier ending the
// search.
TEST_F(HudTest, TheHonourBadgeShowsWhenSomeLinesCurrentTierCanBeClaimed) {
  EnterRestaurant();
  AchieveModel& model = *data->achieveModel;
  auto tier = [](int id, int type, int num, int loop = 0, int ratio = 0) {
    auto t = std::make_shared<AchieveData>();
    t->Id = id;
    t->typeId = type;
    t->num = num;
    t->isLoop = loop;
    t->ratio = ratio;
    t->actionType = 1;  // progress from the saved counters
    return AchieveModel::Tier(t);
  };
  for (AchieveModel::Lines* lines :
       {&model.jingyingInfo, &model.shoujiInfo, &model.yangchengInfo, &model.jihuaInfo})
    lines->clear();
  model.finish_dic.clear();
  model.num_dic.clear();
  model.loop_dic.clear();
  model.jingyingInfo[1001] = {tier(1, 1001, 5), tier(2, 1001, 10)};  // claimed to its end below
  model.shoujiInfo[2001] = {tier(11, 2001, 3), tier(12, 2001, 6)};
  model.jihuaInfo[4001] = {tier(21, 4001, 4, 1, 2)};  // repeats: 4, then 6, 8...
  model.finish_dic[1001] = 2;
  model.num_dic[1001] = 99;
  Node& button = Hud().View("rightcon/btnhonor");
  const size_t own = button.child_count() - (Hud().achieve_redpt ? 1 : 0);  // a new game may have a badge
  struct Case {
    int claimed_2001, count_2001, loops_4001, count_4001;
    bool badge;
  };
  for (const Case& c : {
           Case{0, 2, 0, 3, false},   // nothing reaches its goal; the claimed line counts nothing
           Case{0, 3, 0, 0, true},    // the first tier of 2001 is reached
           Case{11, 5, 0, 0, false},  // claimed, so its next (6) is the goal
           Case{11, 6, 0, 0, true},
           Case{11, 5, 1, 5, false},  // a repeating tier's goal rises with each claim: 4 + 1 x 2
           Case{11, 5, 1, 6, true},
       }) {
    model.finish_dic[2001] = c.claimed_2001;
    model.num_dic[2001] = c.count_2001;
    model.loop_dic[4001] = c.loops_4001;
    model.num_dic[4001] = c.count_4001;
    Hud().UpdateAchievementRedpt();
    EXPECT_EQ(Hud().have_redpt, c.badge) << c.claimed_2001 << " " << c.count_2001 << " " << c.count_4001;
    EXPECT_EQ(button.child_count(), own + (c.badge ? 1 : 0));
  }
}

}  // namespace
}  // namespace ss::test

namespace ss::test {
namespace {

// The HUD's buttons against the beginner guide: what each opens, or which refusal it shows, at each step
// that decides it.
TEST_F(HudTest, EachButtonOpensOrRefusesByTheGuidesStep) {
  constexpr std::string_view kFirst = "请先完成新手教程", kBefore = "请先完成前置新手教程",
                             kSheetBefore = "请完成前置新手教程";
  EnterRestaurant();
  const std::string home_map = data->curMapId;
  GuideForBeginnerModel& guide = *data->guideModel;
  GuideForBeginnerData& flags = guide.guide_data;
  // Whether a refusal reads on the screen now; and every refusal wiped, so that the next case starts clear.
  std::function<bool(Node&, std::string_view, bool)> reads = [&](Node& at, std::string_view text, bool wipe) {
    bool found = false;
    if (auto* label = at.Get<Label>(); label && at.ActiveInHierarchy()) {
      for (std::string_view refusal : {kFirst, kBefore, kSheetBefore}) {
        if (label->text() != refusal) continue;
        found = found || refusal == text;
        if (wipe) label->SetText("");
      }
    }
    for (const auto& child : at.children()) found = reads(*child, text, wipe) || found;
    return found;
  };
  struct Case {
    const char* why;
    bool special, first, shanhaijing, recipe, cake, build;
    std::string map;
    int stage, index;
    const char* button;
    const char* screen;     // opened, or nullptr: the menu's and the sheet's screens are not in these tests
    std::string_view said;  // the refusal shown, or empty
  };
  const std::string second = "2001";
  const Case cases[] = {
      {"a story guest's lesson locks the menu too", true, true, true, true, true, true, home_map, 0, 0,
       "imgheadbg/btnmenu", nullptr, kFirst},
      {"and every other button", true, true, true, true, true, true, home_map, 0, 0, "rightcon/btnbag",
       nullptr, kFirst},
      {"the second planet's lesson locks the bag", false, true, false, true, true, true, second, 0, 0,
       "rightcon/btnbag", nullptr, kFirst},
      {"but not the menu", false, true, false, true, true, true, second, 0, 0, "imgheadbg/btnmenu", nullptr,
       ""},
      {"the menu waits for its step", false, false, false, true, false, false, home_map, 4, 0,
       "imgheadbg/btnmenu", nullptr, kBefore},
      {"silently once the cake lesson is done", false, false, false, true, true, false, home_map, 4, 0,
       "imgheadbg/btnmenu", nullptr, ""},
      {"and answers at stage 5", false, false, false, true, false, false, home_map, 5, 0, "imgheadbg/btnmenu",
       nullptr, ""},
      {"the sheet waits for stage 2 step 4", false, false, false, false, false, false, home_map, 2, 3,
       "btnsign", nullptr, kSheetBefore},
      {"and answers there", false, false, false, false, false, false, home_map, 2, 4, "btnsign", nullptr, ""},
      {"the bag opens once the first period is done", false, true, false, true, true, true, home_map, 0, 0,
       "rightcon/btnbag", "BackpackUI", ""},
      {"the bag waits for the first period", false, false, false, true, true, true, home_map, 5, 0,
       "rightcon/btnbag", nullptr, kFirst},
      {"the station waits for the recipe lesson", false, false, false, false, false, false, home_map, 0, 0,
       "blcon/btnspacestation", nullptr, kBefore},
  };
  for (const Case& c : cases) {
    flags.first_period_guide = c.first;
    flags.shanhaijing_guide = c.shanhaijing;
    flags.recipe_guide = c.recipe;
    flags.cake_guide = c.cake;
    flags.build_guide = c.build;
    data->guestModel->special_guest_guide_ing = c.special;
    data->curMapId = c.map;
    guide.stage = c.stage;
    guide.index = c.index;
    reads(*UIMgr::Instance().canvas, {}, true);
    Hud().View(c.button).Get<Button>()->Click();
    for (std::string_view refusal : {kFirst, kBefore, kSheetBefore}) {
      EXPECT_EQ(reads(*UIMgr::Instance().canvas, refusal, false), refusal == c.said)
          << c.why << ": " << refusal;
    }
    Seconds(0.7);
    UICtl* opened = c.screen ? Screen(c.screen) : nullptr;
    EXPECT_EQ(opened != nullptr, c.screen != nullptr) << c.why;
    if (!c.screen) {
      EXPECT_EQ(Screen("BackpackUI"), nullptr) << c.why;
    }
    if (opened) UIMgr::Instance().RemoveUIView(c.screen);
    Seconds(1.1);  // the toast is gone
  }
}

}  // namespace
}  // namespace ss::test
