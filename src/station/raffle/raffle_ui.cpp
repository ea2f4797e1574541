/*
 * Runs the capsule machine's screen. A press goes to Draw, which takes the tickets, fills the
 * shared `prizes` list, has it saved and then hands it to the animation screen through
 * ShowAnimation, at once or after a timer. While that timer runs, `drawing_` turns away further
 * draws and closing. The two tabs change pictures, title and figures only; draws keep using the
 * `map_id` set in OnCreate.
 */
#include "station/raffle/raffle_ui.h"

#include "flow/game_mgr.h"
#include "framework/assets/res_mgr.h"
#include "framework/screens/ui_mgr.h"
#include "framework/sound/sound_mgr.h"
#include "framework/timers/timer_mgr.h"
#include "platform/animation/animator.h"
#include "platform/text/label.h"
#include "platform/tween/tweens.h"
#include "platform/ui/image.h"
#include "scenes/restaurant/game_map_scene_ctl.h"
#include "state/data_mgr.h"
#include "state/models/guide_for_beginner_model.h"
#include "state/records/map_data.h"
#include "station/map/main_map.h"
#include "station/map/space_station_main_ui.h"
#include "station/map/space_station_map_ctl.h"
#include "station/raffle/raffle_ani_ui.h"
#include "station/raffle/raffle_ruler_ui.h"

namespace ss {

namespace {

constexpr float kTabFront = 275;
constexpr float kTabBack = 350;
constexpr float kTabSlide = 1;
constexpr std::string_view kEventMapName = "咕噜星域";
constexpr glm::vec2 kListSize{200, 0};

// HasInstance is asked first, so that Instance is not called when there is no game manager.
bool OnStation() { return GameMgr::HasInstance() && GameMgr::Instance().spacestationMap; }

}  // namespace

void RaffleUI_UICtl::OnCreate() {
  UICtl::OnCreate();
  AddButtonListener("btnclose", [this] { OnClose(); });
  AddButtonListener("img/btnruler", [this] { OpenRuler(); });
  AddButtonListener("bg/btnonce", [this] { ChouJiang_Once(true); });
  AddButtonListener("bg/btnten", [this] { ChouJiang_Tenth(true); });
  AddButtonListener("btnmenumap", [this] { OnClickNormal(); });
  AddButtonListener("btnactivity", [this] { OnClickEspecial(); });
  num = View("imgprice/num").ref();
  DataMgr& data = DataMgr::Instance();
  // This must come before the tab is chosen, since the picture paths and the map's name are made
  // from `map_id`.
  map_id = CurrentMainMap(data);
  UIMgr::Instance().SetImage(&ViewGet<Image>("btnmenumap"), "UI/UIRes/Raffle/" + map_id);
  OnClickNormal();
  InitUI();
  if (OnStation()) {
    View("btnclose").SetActive(false);
    // On the station the HUD's counters and its way back to the station stay in front of the machine.
    if (SpaceStationMapCtl* station = SpaceStationMapCtl::Instance.TryGet())
      if (auto* hud = station->main_ui.TryGet()) hud->node().SetAsLastSibling();
  }
  if (!data.guideModel->guide_data.raffle_guide)
    UIMgr::Instance().StartGudieForBegin(kRaffleGuideStage, 0.7f, 0);
}

void RaffleUI_UICtl::InitUI() {
  num->Get<Label>()->SetText(std::to_string(DataMgr::Instance().raffle_ticket));
  View("bg/svlist").SetSizeDelta(kListSize);
}

void RaffleUI_UICtl::Tab(bool normal) {
  UIMgr& ui = UIMgr::Instance();
  DataMgr& data = DataMgr::Instance();
  ui.SetImage(&ViewGet<Image>("bg"), normal ? "UI/UIRes/Raffle/Nd1" : "UI/UIRes/Raffle/Nd2");
  ui.SetImage(&ViewGet<Image>("img"),
              normal ? "UI/UIRes/Raffle/RaffleBg_" + map_id : "UI/UIRes/Raffle/RaffleBg_hd1");
  // The chosen tab slides to 275 and the other one to 350, so both buttons move on each change.
  Tweens::AnchorPosX(View("btnmenumap"), normal ? kTabFront : kTabBack, kTabSlide);
  Tweens::AnchorPosX(View("btnactivity"), normal ? kTabBack : kTabFront, kTabSlide);
  std::string name(kEventMapName);
  if (normal) {
    auto it = data.MapInfo.find(std::atoi(map_id.c_str()));
    // A map that is not in MapInfo leaves the title empty instead of failing on a missing key.
    name = it == data.MapInfo.end() ? std::string() : it->second->name;
  }
  ViewGet<Label>("bg/mapname").SetText(name);
  View("bg/timebg").SetActive(!normal);
  View("ani01").SetActive(normal);
  View("ani02").SetActive(!normal);
  View("ani03").SetActive(!normal);
}

void RaffleUI_UICtl::OnClickNormal() { Tab(true); }
void RaffleUI_UICtl::OnClickEspecial() { Tab(false); }

void RaffleUI_UICtl::OpenRuler() {
  if (!UIMgr::Instance().ctls.count("RaffleRulerUI"))
    UIMgr::Instance().ShowUIView(RaffleRulerUI_UICtl::kPath);
}

void RaffleUI_UICtl::Draw(int n, bool need_play_ani) {
  // A press during the wait is dropped before it can take tickets or empty the list that the
  // pending show will read.
  if (drawing_) return;
  if (need_play_ani) {
    if (auto* animator = View(n == 1 ? "bg/btnonce" : "bg/btnten").Get<Animator>()) {
      animator->SetEnabled(true);
      if (n == 1) animator->SetFloat("speed", 1);
      animator->Play("RaffleBtnAni", -1, 0);
    }
  }
  DataMgr& data = DataMgr::Instance();
  UIMgr& ui = UIMgr::Instance();
  // The tickets are checked before anything changes, so a refused draw leaves the last prizes and
  // the count as they were. While the animation screen is open the refusal is heard but no warning
  // text appears.
  if (data.raffle_ticket < n) {
    SoundMgr::Instance().PlaySound("Audio/click5.mp3", false);
    if (!ui.ctls.count("RaffleAniUI")) ResMgr::Instance().InstantiateWarning(&node(), "抽奖券不足");
    return;
  }
  SoundMgr::Instance().PlaySound("Audio/click4.mp3", false);
  // The list is emptied in place, so whoever holds the shared pointer sees the new command's
  // prizes. Without this, SaveManager would grant the previous ones again.
  prizes->clothes.clear();
  prizes->furnitures.clear();
  // The whole price goes at once, 12 tickets becoming 2 for a ten-draw, and both counters are
  // refreshed from the new number. The count reaches the save with SaveManager below.
  data.raffle_ticket -= n;
  InitUI();
  if (SpaceStationMapCtl* station = SpaceStationMapCtl::Instance.TryGet())
    station->InitRaffleTickteAndBaitNum();
  for (int i = 0; i < n; ++i) GetRaffleIndex(data, map_id, *prizes);
  SaveManager(data, *prizes);
  if (!need_play_ani) {
    ShowAnimation(n);
    return;
  }
  drawing_ = true;
  // The show opens once the pressed button's animation is over; its theatre, a picture over the whole
  // screen, is made ready meanwhile.
  if (!ui.ctls.count("RaffleAniUI")) ui.ReadyUIView(RaffleAniUI_UICtl::kPath);
  // The timer may outlive the screen, so it holds a Ref and gives up if the screen is gone. The
  // prizes are already saved by then; just the show is lost.
  TimerMgr::Instance().ScheduleOnce(
      [self = Ref<RaffleUI_UICtl>(this), n] {
        RaffleUI_UICtl* raffle = self.TryGet();
        if (!raffle) return;
        // The lock is lifted before the show opens, so that draws can be made again from then on.
        raffle->drawing_ = false;
        raffle->ShowAnimation(n);
      },
      kAnimationDelay);
}

void RaffleUI_UICtl::ShowAnimation(int n) {
  UIMgr& ui = UIMgr::Instance();
  // An animation screen that is already open is used again, and Updated starts it on the new
  // prizes. The result of Find is used unchecked, which relies on ShowUIView having registered the
  // screen under this name.
  if (!ui.ctls.count("RaffleAniUI")) ui.ShowUIView(RaffleAniUI_UICtl::kPath);
  static_cast<RaffleAniUI_UICtl*>(ui.Find("RaffleAniUI"))->Updated(n, prizes);
}

void RaffleUI_UICtl::OnClose() {
  // Closing during the wait would drop the show of prizes already paid for.
  if (drawing_) return;
  // After the removal the code uses no member of this screen, just the restaurant, whose HUD
  // animation plays from the start if there is one.
  UIMgr::Instance().RemoveUIView(kPath);
  GameMapSceneCtl* restaurant = GameMapSceneCtl::Instance;
  if (!restaurant) return;
  if (Node* hud = restaurant->main_ui.TryGet())
    if (auto* animator = hud->Get<Animator>()) {
      animator->SetFloat("speed", 1);
      animator->Play("MainUIAni", -1, 0);
    }
}

}  // namespace ss
