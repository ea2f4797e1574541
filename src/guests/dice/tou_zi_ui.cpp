/*
 * Runs the dice game from the choice of stake to the result. OnThrow checks and spends a throw and
 * rolls the numbers, PlayAni shows them through two animations in turn, and ShowResultUI judges
 * them afterwards. A tie resets the screen at once, while a win or loss opens the popup, whose
 * buttons lead back to InitUI or on to AfterClose. The lock rolling_ holds from an accepted throw
 * until InitUI, so the stake, the lists and the dice stay fixed while the result is pending.
 */
#include "guests/dice/tou_zi_ui.h"

#include "flow/game_mgr.h"
#include "framework/assets/res_mgr.h"
#include "framework/screens/ui_mgr.h"
#include "framework/sound/sound_mgr.h"
#include "framework/timers/timer_mgr.h"
#include "guests/dice/tou_zi_result_ui.h"
#include "guests/visitors/function_guest.h"
#include "platform/animation/animator.h"
#include "platform/animation/puppet_graphic.h"
#include "platform/core/clock.h"
#include "platform/text/label.h"
#include "platform/tween/tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "scenes/kit/open_screen.h"
#include "state/data_mgr.h"
#include "state/models/guest_model.h"

namespace ss {
namespace {

constexpr std::string_view kGreeting = "要来一把吗？来点大的还是小的？";
constexpr std::string_view kTie = "居然是平局...还要来一把吗";

GuestModel& Visit() { return *DataMgr::Instance().guestModel; }

}  // namespace

void TouZiUI_UICtl::OnCreate() {
  Popup::OnCreate();
  startbtn = View("bg/startbtn").ref();
  exit_btn = View("talk_img/exit_btn").ref();
  close_btn = View("bg/btnclose").ref();
  levelbtn_group = View("talk_img/btn_img").ref();
  touzi_ani = View("TouziAni").ref();
  player = View("charcterpos").ref();
  guest_ani = View("guest").ref();
  exit_btn_txt = &ViewGet<Label>("talk_img/exit_btn/Text");
  guest_txt = &ViewGet<Label>("guest/talk_img/Text");
  num_txt = &ViewGet<Label>("guest/talk_img/once_txt");
  map_id = DiceMapId(DataMgr::Instance());
  AddButtonListener("bg/btnclose", [this] { OnClose(); });
  AddButtonListener("talk_img/btn_img/levelup_btn", [this] { ClickLevelUp(); });
  AddButtonListener("talk_img/btn_img/leveldown_btn", [this] { ClickLevelDown(); });
  AddButtonListener("talk_img/exit_btn", [this] { OnClickBack(); });
  AddButtonListener("bg/startbtn", [this] { OnThrow(); });
  // The canvas stands before the camera for as long as the dice screen is there; each way out puts it back.
  UIMgr::Instance().SetCanvasBeforeCamera(true);
  if (GameMgr::HasInstance()) GameMgr::Instance().InitCharacterCloth(*player);
}

void TouZiUI_UICtl::OnStart() {
  Popup::OnStart();
  InitUI();
}

void TouZiUI_UICtl::Pose(std::string_view animation) {
  if (auto* graphic = guest_ani->Get<PuppetGraphic>()) graphic->puppet().Play(0, animation, true);
}

void TouZiUI_UICtl::SetStakeButtons(bool live) {
  for (const char* path :
       {"talk_img/exit_btn", "talk_img/btn_img/levelup_btn", "talk_img/btn_img/leveldown_btn"})
    ViewGet<Button>(path).interactable = live;
}

// Returns the screen to its state before a throw; used at the start, after a tie and for another
// game. The stake goes back to normal, but result is kept, so leaving later still speaks of the
// last decided throw.
void TouZiUI_UICtl::InitUI() {
  rolling_ = false;
  touzi_num = {};
  // The animator stays off until PlayAni starts it, after the dice faces have been set.
  if (auto* animator = node().Get<Animator>()) animator->SetEnabled(false);
  startbtn->SetActive(true);
  close_btn->SetActive(true);
  for (const char* path : {"bg/guest_img_group/img01", "bg/guest_img_group/img02",
                           "bg/character_img_group/img01", "bg/character_img_group/img02"})
    View(path).SetActive(false);
  touzi_ani->SetActive(false);
  level = static_cast<int>(DiceStake::kNormal);
  num_txt->SetText("剩余：" + std::to_string(Visit().touzi_num) + "次");
  exit_btn_txt->SetText("");
  guest_txt->SetText(std::string(kGreeting));
  levelbtn_group->SetActive(true);
  exit_btn->SetActive(false);
  SetStakeButtons(true);
  Pose("daiji");
}

// The stake buttons are hidden once one is chosen, so moving between high (2) and low (0) goes
// through OnClickBack and normal (1).
void TouZiUI_UICtl::ClickLevelUp() {
  if (rolling_) return;
  level = static_cast<int>(DiceStake::kHigh);
  exit_btn->SetActive(true);
  levelbtn_group->SetActive(false);
  exit_btn_txt->SetText("玩的也不怎么样嘛");
  ResMgr::Instance().InstantiateWarning(&node(), "所压的物品等级提升了");
  Pose("zhuangtai1");
}

void TouZiUI_UICtl::ClickLevelDown() {
  if (rolling_) return;
  level = static_cast<int>(DiceStake::kLow);
  exit_btn->SetActive(true);
  levelbtn_group->SetActive(false);
  exit_btn_txt->SetText("我是新手！！！");
  ResMgr::Instance().InstantiateWarning(&node(), "所压的物品等级降低了");
  Pose("zhuangtai2");
}

void TouZiUI_UICtl::OnClickBack() {
  if (rolling_) return;
  level = static_cast<int>(DiceStake::kNormal);
  exit_btn->SetActive(false);
  levelbtn_group->SetActive(true);
  exit_btn_txt->SetText("");
  Pose("daiji");
}

// Refuses a throw when none is left or the stake has nothing to lose; neither refusal costs a
// throw. The check also refills lists, which the result popup uses for a loss, so they match the
// stake of this throw.
void TouZiUI_UICtl::OnThrow() {
  if (rolling_ || closing()) return;
  GuestModel& visit = Visit();
  bool left = visit.touzi_num > 0;
  if (!left || !SummitCanLoseItem(level, DataMgr::Instance(), map_id, lists)) {
    SoundMgr::Instance().PlaySound("Audio/click5.mp3", false);
    ResMgr::Instance().InstantiateWarning(&node(), left ? "没有物品进行游戏" : "次数不足");
    return;
  }
  rolling_ = true;
  SoundMgr::Instance().PlaySound("Audio/click4.mp3", false);
  startbtn->SetActive(false);
  close_btn->SetActive(false);
  // Spent before the roll and saved below whatever the outcome, so ties and losses cost a throw as
  // well.
  --visit.touzi_num;
  SetStakeButtons(false);
  for (int& die : touzi_num) die = Random::Range(1, 7);
  PlayAni();
  visit.SaveSpecialGuestData();
}

void TouZiUI_UICtl::PlayAni() {
  const char* faces[] = {"bg/guest_img_group/img01", "bg/guest_img_group/img02",
                         "bg/character_img_group/img01", "bg/character_img_group/img02"};
  for (size_t i = 0; i < touzi_num.size(); ++i) {
    UIMgr::Instance().SetImage(&ViewGet<Image>(faces[i]),
                               std::string(kDiceFaces) + std::to_string(touzi_num[i]));
  }
  touzi_ani->SetActive(true);
  // The animation may end after the screen has gone, so the callback holds a Ref and gives up when
  // it no longer resolves.
  Ref<TouZiUI_UICtl> self(this);
  auto revealed = [self] {
    TouZiUI_UICtl* screen = self.TryGet();
    if (!screen) return;
    screen->touzi_ani->SetActive(false);
    if (auto* animator = screen->node().Get<Animator>()) {
      animator->SetEnabled(true);
      animator->Play("TouZiUI", -1, 0);
    }
    // The result waits kRevealSeconds (1 second) after the animator starts, leaving time to see
    // the dice.
    screen->Invoke(std::string(kDecide), kRevealSeconds, [screen] { screen->ShowResultUI(); });
  };
  if (auto* graphic = touzi_ani->Get<PuppetGraphic>()) {
    graphic->puppet().Play(0, "animation", false, revealed);
  } else {
    // Without a puppet graphic no end callback would come and the roll would never finish, so the
    // reveal runs directly.
    revealed();
  }
}

// Indexes 0 and 1 are the visitor's dice, 2 and 3 the player's: {3, 4, 6, 2} is 7 against 8, so
// the player wins and result becomes 1.
void TouZiUI_UICtl::ShowResultUI() {
  std::optional<bool> won = PlayerWins(touzi_num);
  if (!won) {
    InitUI();
    // Set after InitUI, which would otherwise overwrite the tie text with the greeting.
    guest_txt->SetText(std::string(kTie));
    return;
  }
  result = *won ? 1 : 2;
  if (auto* popup = dynamic_cast<TouZiResultUI_UICtl*>(OpenScreen(TouZiResultUI_UICtl::kPath)))
    popup->Updated(*won, level);
}

void TouZiUI_UICtl::OnClose() {
  if (rolling_ || closing()) return;
  Close();
  // Chosen now and captured by value, so the delayed callback does not touch this screen after it
  // has closed. The line is the visitor's view: result 1, a win for the player, gives kLost.
  int line = result == 0 ? MK::kNotYet : result == 1 ? MK::kLost : MK::kWon;
  TimerMgr::Instance().ScheduleOnce(
      [line] {
        if (MK* visitor = StandingVisitor<MK>()) visitor->InitText(line);
        AfterClose(false);
      },
      kPopSeconds);
}

// Static, because the dice screen may already be gone when the timer fires. The result popup
// passes true, as it closes only itself and the dice screen still has to be removed; OnClose
// passes false, having closed the screen already.
void TouZiUI_UICtl::AfterClose(bool remove_screen) {
  UIMgr& ui = UIMgr::Instance();
  ui.SetCanvasBeforeCamera(false);
  if (remove_screen && ui.Find("TouZiUI")) ui.RemoveUIView(kPath);
  if (ui.Find("MainUI")) ui.ShowMainUI();
  if (Visit().touzi_num == 0) {
    if (MK* visitor = StandingVisitor<MK>()) visitor->Leave(visitor->node());
  }
}

}  // namespace ss
