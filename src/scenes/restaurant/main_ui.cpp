/*
 * Turns taps on the restaurant HUD into screens and animates its money and experience from the
 * numbers in DataMgr. OnCreate finds the buttons, publishes them to the guide, subscribes to the
 * gold event and then fills counters and badges once. A tap first passes the guide checks; most
 * then go through OpenDelayed, which plays one of two exit animations and leaves the opening to
 * OpenLater. The counters store no number of their own: the label's text is where the next count
 * starts. JudgmentNeedRedpt hands its answer to UpdateAchievementRedpt through have_redpt.
 */
#include "scenes/restaurant/main_ui.h"

#include <cmath>
#include <cstdlib>

#include "flow/guide/guide.h"
#include "framework/assets/res_mgr.h"
#include "framework/badges/red_point_mgr.h"
#include "framework/events/event_mgr.h"
#include "framework/screens/ui_mgr.h"
#include "framework/timers/timer_mgr.h"
#include "platform/animation/animator.h"
#include "platform/core/log.h"
#include "platform/text/label.h"
#include "platform/tween/tweens.h"
#include "platform/ui/slider.h"
#include "scenes/kit/flow_calls.h"
#include "scenes/kit/open_screen.h"
#include "scenes/kit/ui_click.h"
#include "scenes/restaurant/game_map_scene_ctl.h"
#include "state/data_mgr.h"
#include "state/models/guest_model.h"
#include "state/models/guide_for_beginner_model.h"
#include "state/records/map_data.h"

namespace ss {
namespace {

constexpr std::string_view kGold = "imgresbg/res1bg/txtres1";
constexpr std::string_view kPlanetCoins = "imgresbg/res2bg/txtres2";
constexpr std::string_view kHudGuideFirst = "请先完成新手教程";
constexpr std::string_view kHudGuideBefore = "请先完成前置新手教程";
constexpr std::string_view kMenuScreen = "ChangeRecipeMenu/ShipuUI";
constexpr std::string_view kWorkSheet = "WorkSheet/WorkSheetUI";

GuideForBeginnerModel& Guide() { return *DataMgr::Instance().guideModel; }
const GuideForBeginnerData& Flags() { return Guide().guide_data; }

void CloseHudFinger() {
  if (FlowCalls().close_finger) FlowCalls().close_finger();
}

}  // namespace

// Parses what follows the first colon, so ":250" gives 250; text without a colon is parsed whole.
// Empty or non-numeric text gives 0, and the next count then starts from zero.
int MainUI_UICtl::ShownNumber(std::string_view text) {
  auto colon = text.find(':');
  if (colon != std::string_view::npos) text.remove_prefix(colon + 1);
  return std::atoi(std::string(text).c_str());
}

std::string MainUI_UICtl::CounterText(int number) { return ":" + std::to_string(number); }

void MainUI_UICtl::OnCreate() {
  UICtl::OnCreate();
  btnbuild = View("btnbuild").ref();
  btnworksheet = View("btnsign").ref();
  btnmenu = View("imgheadbg/btnmenu").ref();
  spaceStation_obj = View("blcon/btnspacestation").ref();
  guide::Publish("MainUI.btnbuild", *btnbuild);
  guide::Publish("MainUI.btnworksheet", *btnworksheet);
  guide::Publish("MainUI.btnmenu", *btnmenu);
  guide::Publish("MainUI.spaceStation_obj", *spaceStation_obj);
  // OnDestroy must remove the listener with this same event name, object and method.
  EventMgr::Instance().AddListener(std::string(DataMgr::kEventUpdateGold), this, &MainUI_UICtl::OnUpdateGold);
  AddButtonListener("imgheadbg/btnmenu", [this] { ClickHeadMenuBtn(); });
  AddButtonListener("btnbuild", [this] { ClickBuilderBtn(); });
  AddButtonListener("imgresbg/res1bg/btnadd", [] {});
  AddButtonListener("imgresbg/res2bg/btnadd", [] {});
  AddButtonListener("rightcon/btnsetting", [this] { OnSet(); });
  AddButtonListener("rightcon/btnbag", [this] { OnBackpack(); });
  AddButtonListener("rightcon/btnhonor", [this] { OnAchievement(); });
  AddButtonListener("rightcon/btndate", [this] { OnDailyTask(); });
  AddButtonListener("blcon/btnspacestation", [this] { ClickSpacestation(); });
  AddButtonListener("btnsign", [this] { ClickWorkSheet(); });
  AddButtonListener("imgresbg/btnexrule", [this] { OpenExRule(); });
  AddButtonListener("imgheadbg/btn_raffle", [this] { ClickRaffleBtn(); });
  UpdateMoneyAndExperence();
  UpdateRedpt();
  UpdateAchievementRedpt();
}

void MainUI_UICtl::OnDestroy() {
  // The event manager may be gone before the HUD is, so it is used only if it still exists.
  if (EventMgr::HasInstance()) {
    EventMgr::Instance().RemoveListener(std::string(DataMgr::kEventUpdateGold), this,
                                        &MainUI_UICtl::OnUpdateGold);
  }
}

// ---- Counters

namespace {

// With ":120" on the label and 150 as the goal, the text runs from 120 to 150 within
// kCountSeconds. The start is read from the label, so a call in the middle of a count goes on from
// the number shown at that moment. The tween holds a Ref because the label can be destroyed before
// the count ends.
void CountUpLabel(const UICtl& hud, std::string_view path, int to) {
  if (!hud.node().ActiveInHierarchy()) return;
  auto* text = hud.View(path).Get<Label>();
  if (!text) return;
  int from = MainUI_UICtl::ShownNumber(text->text());
  Ref<Label> target(text);
  Tweens::Number(text, from, to, MainUI_UICtl::kCountSeconds, [target](double value) {
    if (Label* live = target.TryGet()) {
      live->SetText(MainUI_UICtl::CounterText(static_cast<int>(std::floor(value))));
    }
  });
}

}  // namespace

void RefreshHudCounters(const UICtl& hud) {
  if (!hud.node().ActiveInHierarchy()) return;
  DataMgr& data = DataMgr::Instance();
  CountUpLabel(hud, kGold, data.gold_coin);
  CountUpLabel(hud, kPlanetCoins, data.planet_coin);
  // MapInfo is keyed by number while curMapId is text. If the map is not found, the experience
  // texts and bar stay as they were, though both money counts have already begun.
  auto it = data.MapInfo.find(std::atoi(data.curMapId.c_str()));
  if (it == data.MapInfo.end() || !it->second) return;
  const MapData& map = *it->second;
  hud.ViewGet<Label>("imgresbg/expbar/txtexp")
      .SetText(std::to_string(static_cast<int>(std::floor(map.experience))));
  // A map with a belongMap counts as a copy. Experience 25 therefore fills half the bar there (25
  // / 50) and a quarter on a main map (25 / 100). The texts change at once; only the bar moves
  // gradually.
  int max = MainUI_UICtl::ExperienceMax(!map.belongMap.empty());
  hud.ViewGet<Label>("imgresbg/expbar/txtexp1").SetText("/" + std::to_string(max));
  Slider& bar = hud.ViewGet<Slider>("imgresbg/expbar");
  Ref<Slider> target(&bar);
  Tweens::Float(
      &bar, [target] { return target ? target->value() : 0.0f; },
      [target](float v) {
        if (Slider* live = target.TryGet()) live->SetValue(v);
      },
      map.experience / static_cast<float>(max), MainUI_UICtl::kBarSeconds);
}

void MainUI_UICtl::CountUp(std::string_view path, int to) { CountUpLabel(*this, path, to); }

void MainUI_UICtl::OnUpdateGold(const std::string&, const std::any&) {
  // The payload is ignored: the amount comes from DataMgr, so the event only says that gold has
  // changed.
  CountUp(kGold, DataMgr::Instance().gold_coin);
}

void MainUI_UICtl::UpdateMoneyAndExperence() { RefreshHudCounters(*this); }

// ---- Badges

void MainUI_UICtl::PlaceBadge(Ref<Node>& badge, std::string_view button, bool shown) {
  Node& host = View(button);
  if (shown) {
    // The badge is made on first need and reused while it stays shown. The Ref belongs to the
    // caller, one for each button, and says whether a badge exists.
    if (!badge) badge = RedPointMgr::Instance().CreateRedPoint().ref();
    Node& dot = *badge;
    dot.SetActive(true);
    dot.SetParent(&host, true);
    // Scale and position are relative to the parent, so they are set after the badge is attached
    // to the button.
    dot.SetLocalScale(glm::vec3(1, 1, 1));
    // At (20, 21) from the button's middle, its pivot.
    if (dot.HasRect()) {
      dot.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
      dot.SetAnchoredPosition(kBadgeAt);
    } else {
      dot.SetLocalPosition(glm::vec3(kBadgeAt, 0));
    }
    RedPointMgr::Instance().SetRedPointValue(dot, 1);
  } else if (badge) {
    RedPointMgr::Instance().DestroyRedPoint(*badge);
    // Emptying the Ref makes the next showing create a new badge instead of using the destroyed
    // one.
    badge = Ref<Node>();
  }
}

void MainUI_UICtl::UpdateRedpt() {
  DataMgr& data = DataMgr::Instance();
  // Both task counts share one badge. It only tells that something is waiting: PlaceBadge passes
  // the value 1 whatever the sum.
  int count = data.d_task_redpt_num + data.w_task_redpt_num;
  PlaceBadge(task_redpt, "rightcon/btndate", count > 0);
}

// Walks a line of tiers to the first one still to be claimed and sets have_redpt by whether its
// progress has reached its target. finish_dic gives the claimed tier Id for a typeId, 0 when
// absent. With 2 claimed, tiers 1 and 2 are passed over and tier 3 is judged, since 2 < 3. A
// repeating tier is judged even when already claimed. The walk relies on Ids rising along the
// line.
void MainUI_UICtl::JudgmentNeedRedpt(AchieveModel::Tier tier) {
  AchieveModel& model = *DataMgr::Instance().achieveModel;
  while (tier) {
    auto claimed_it = model.finish_dic.find(tier->typeId);
    int claimed = claimed_it == model.finish_dic.end() ? 0 : claimed_it->second;
    if (claimed < tier->Id || claimed == 0 || tier->Repeats()) {
      have_redpt = model.Progress(*tier) >= model.Target(*tier);
      return;
    }
    tier = model.GetNextAchieve(*tier);
  }
  have_redpt = false;  // the whole line is claimed
}

void MainUI_UICtl::UpdateAchievementRedpt() {
  AchieveModel& model = *DataMgr::Instance().achieveModel;
  // Reset first, because with no tiers at all JudgmentNeedRedpt is not called and an old answer
  // would remain.
  have_redpt = false;
  for (const AchieveModel::Lines* lines :
       {&model.jingyingInfo, &model.shoujiInfo, &model.yangchengInfo, &model.jihuaInfo}) {
    for (const auto& [type, tiers] : *lines) {
      if (tiers.empty()) continue;
      JudgmentNeedRedpt(tiers.front());
      // One claimable tier is enough for the badge. Going on would also let the next line
      // overwrite the answer.
      if (have_redpt) break;
    }
    if (have_redpt) break;
  }
  PlaceBadge(achieve_redpt, "rightcon/btnhonor", have_redpt);
}

// ---- Buttons

bool MainUI_UICtl::GuideLocked(bool whole) const {
  DataMgr& data = DataMgr::Instance();
  // A special guest's guide locks whatever the argument. The second lock, on map "2001" until
  // shanhaijing_guide is set, applies only when `whole` is true; the head menu button passes false
  // and stays usable there.
  if (data.guestModel->special_guest_guide_ing) return true;
  if (!whole) return false;
  return Flags().first_period_guide && data.curMapId == "2001" && !Flags().shanhaijing_guide;
}

void MainUI_UICtl::Locked(std::string_view text, bool sound) {
  // Callers ask for the sound when GuideLocked refuses the tap; refusals for an unfinished guide
  // step show the text alone.
  if (sound) PlaySceneSound("Audio/click5.mp3");
  ResMgr::Instance().InstantiateWarning(&node(), text);
}

void MainUI_UICtl::MainExit() {
  if (auto* animator = node().Get<Animator>()) {
    // Speed -1 from the clip's end (time 1) plays the animation backwards, which takes the HUD
    // away.
    animator->SetFloat("speed", -1);
    animator->Play("MainUIAni", 0, 1);
  }
}

void MainUI_UICtl::TopExit() {
  if (auto* animator = node().Get<Animator>()) {
    animator->SetFloat("top_speed", -1);
    animator->Play("MainUITopAni", 0, 1);
  }
}

bool MainUI_UICtl::Opening(std::string_view path) const {
  // A pending screen counts whichever it is, not just the one at `path`. Open screens are looked
  // up by short name, without the folder.
  return open_pending() || UIMgr::Instance().Find(UIMgr::ShortName(path));
}

bool MainUI_UICtl::OpenDelayed(std::string_view path, void (MainUI_UICtl::*exit)()) {
  // While one screen is on its way the whole HUD ignores taps (OpenLater holds them): a second tap, on this
  // button or another, would open a second screen over the first.
  if (Opening(path)) return false;
  // Checked before the exit plays, or the HUD would slide away with no screen to follow.
  if (!ScreenAvailable(path)) {
    LogWarning("screen {} is not in this game yet", path);
    return false;
  }
  (this->*exit)();
  // The street may have begun to go meanwhile (its way out plays a door first): what would open on it
  // would stay over the next stage.
  return OpenLater(std::string(path), kOpenDelay, [] {
    GameMapSceneCtl* map = GameMapSceneCtl::Instance;
    return !(map && map->leaving_stage);
  });
}

void MainUI_UICtl::ClickHeadMenuBtn() {
  if (GuideLocked(false)) return Locked(kHudGuideFirst, true);
  // Before the first guide period is over, only stage 5 lets the tap through. Otherwise it warns
  // while cake_guide is unset, and does nothing once it is set.
  if (!(Flags().first_period_guide || Guide().stage == 5)) {
    if (!Flags().cake_guide) Locked(kHudGuideBefore);
    return;
  }
  // OpenDelayed checks this too, but the finger would be closed by then: an ignored tap must leave
  // it in place.
  if (Opening(kMenuScreen)) return;
  CloseHudFinger();
  if (!OpenDelayed(kMenuScreen, &MainUI_UICtl::TopExit)) return;
  // Reached only when the screen is really on its way, so an ignored tap starts no guide.
  if (!Flags().recipe_guide) UIMgr::Instance().StartGudieForBegin(6, 0.4f, 0);
}

void MainUI_UICtl::ClickRaffleBtn() {
  // The setting, backpack, achievement, daily task and rule buttons keep this same order: the
  // guide lock with its sound, then the first period, then the screen.
  if (GuideLocked()) return Locked(kHudGuideFirst, true);
  if (!Flags().first_period_guide) return Locked(kHudGuideFirst);
  OpenDelayed("Raffle/RaffleUI", &MainUI_UICtl::MainExit);
}

void MainUI_UICtl::ClickBuilderBtn() {
  if (GuideLocked()) return Locked(kHudGuideFirst, true);
  // During the first period the builder opens only in stage 1 while build_guide is unset; other
  // taps are dropped without a warning.
  if (!(Flags().first_period_guide || (Guide().stage == 1 && !Flags().build_guide))) return;
  UIMgr& ui = UIMgr::Instance();
  if (ui.Find("BuilderTopBtnUI")) return;
  MainExit();
  // Both builder screens open at once, without OpenDelayed's wait, so the top bar found above is
  // what stops a second tap.
  OpenScreen("Builder/BuilderOverViewUI");
  UICtl* top = OpenScreen("Builder/BuilderTopBtnUI");
  if (UICtl* overview = ui.Find("BuilderOverViewUI")) {
    if (auto* animator = overview->node().Get<Animator>()) animator->SetEnabled(true);
  }
  if (top) {
    if (auto* animator = top->node().Get<Animator>()) {
      // The lesson has its own clip and its own speed parameter. Either clip plays forwards from
      // its start.
      if (Flags().build_guide) {
        animator->SetFloat("speed", 1);
        animator->Play("BuilderTopBtnUI", 0, 0);
      } else {
        animator->SetFloat("guide_speed", 1);
        animator->Play("BuilderTopBtnUIGuideAni", 0, 0);
      }
    }
  }
  CloseHudFinger();
}

void MainUI_UICtl::OnSet() {
  if (GuideLocked()) return Locked(kHudGuideFirst, true);
  if (!Flags().first_period_guide) return Locked(kHudGuideFirst);
  OpenDelayed("ToolBar/Set/SetUI", &MainUI_UICtl::MainExit);
}

void MainUI_UICtl::OnBackpack() {
  if (GuideLocked()) return Locked(kHudGuideFirst, true);
  if (!Flags().first_period_guide) return Locked(kHudGuideFirst);
  OpenDelayed("ToolBar/Backpack/BackpackUI", &MainUI_UICtl::MainExit);
}

void MainUI_UICtl::OnAchievement() {
  if (GuideLocked()) return Locked(kHudGuideFirst, true);
  if (!Flags().first_period_guide) return Locked(kHudGuideFirst);
  OpenDelayed("Achievement/AchievementUI", &MainUI_UICtl::TopExit);
}

void MainUI_UICtl::OnDailyTask() {
  if (GuideLocked()) return Locked(kHudGuideFirst, true);
  if (!Flags().first_period_guide) return Locked(kHudGuideFirst);
  OpenDelayed("DailyTask/DailyTaskUI", &MainUI_UICtl::TopExit);
}

void MainUI_UICtl::OpenExRule() {
  if (GuideLocked()) return Locked(kHudGuideFirst, true);
  if (!Flags().first_period_guide) return Locked(kHudGuideFirst);
  // Opens straight away and leaves the HUD in place, with no exit animation.
  OpenScreen("Main/ExRuleUI");
}

void MainUI_UICtl::ClickSpacestation() {
  // The HUD is still sliding away while the builder opens; the street stays until the builder is closed, or
  // its screens would be left over the station.
  if (UIMgr::Instance().Find("BuilderTopBtnUI")) return;
  if (GuideLocked()) return Locked(kHudGuideFirst, true);
  const GuideForBeginnerData& f = Flags();
  // True from the end of the recipe lesson until the station, goods shop and farm lessons are all
  // done. With recipe_guide set and only farm_guide missing, the player may still go.
  bool station_lesson = f.recipe_guide && (!f.spacestation_guide || !f.goodsshop_guide || !f.farm_guide);
  if (!(f.first_period_guide || station_lesson)) return Locked(kHudGuideBefore);
  CloseHudFinger();
  // The HUD only announces the wish to change stage; the listeners carry it out.
  EventMgr::Instance().Emit(std::string(Constant::EVENT_ENTERSTAGE_SPACESTATION));
}

void MainUI_UICtl::ClickWorkSheet() {
  if (GuideLocked()) return Locked(kHudGuideFirst, true);
  int stage = Guide().stage, index = Guide().index;
  // In the first period the sheet opens only in stage 2, at steps 4 to 6.
  if (!(Flags().first_period_guide || (stage == 2 && index >= 4 && index <= 6))) {
    return Locked("请完成前置新手教程");
  }
  if (Opening(kWorkSheet)) return;
  CloseHudFinger();
  if (!OpenDelayed(kWorkSheet, &MainUI_UICtl::MainExit)) return;
  if (!Flags().ex_guide) {
    // Counted from the tap: the sheet opens after 0.5 s, so the finger comes 0.4 s later. The
    // callback captures nothing of the HUD and looks the node up only when it fires.
    TimerMgr::Instance().ScheduleOnce(
        [] {
          // The sheet's first hand's post, as the sheet publishes its field; nothing while it is not open.
          Node* target = guide::Published("WorkSheetUI.btnadd04");
          if (target && FlowCalls().point_at) FlowCalls().point_at(*target, {0, 0}, false, false);
        },
        kFingerDelay);
  }
}

}  // namespace ss
