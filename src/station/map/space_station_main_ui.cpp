/*
 * Keeps the station's HUD in step with the player's data and leads from it to the other screens.
 * The update methods read DataMgr and hand each figure to a tween that runs from what is shown now
 * to the new value. Showing and hiding go through Play, which runs one animator state in either
 * direction. The way back is locked on creation while the farm lesson is unfinished, and Update
 * lifts that lock once.
 */
#include "station/map/space_station_main_ui.h"

#include <cmath>

#include "flow/guide/guide.h"
#include "framework/assets/res_mgr.h"
#include "framework/events/event_mgr.h"
#include "framework/screens/ui_mgr.h"
#include "platform/animation/animator.h"
#include "platform/text/label.h"
#include "platform/tween/tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "state/constant.h"
#include "state/data_mgr.h"
#include "state/models/guide_for_beginner_model.h"
#include "state/util/texts.h"
#include "station/map/station_hooks.h"
#include "station/map/station_rules.h"
#include "station/raffle/raffle_ui.h"

namespace ss {

void SpaceStationMainUI_UICtl::OnCreate() {
  UICtl::OnCreate();
  // The farm lesson's last step points at the way back.
  guide::Publish("SpaceStationMainUI.btnclose", View("btnbacktomap"));
  AddButtonListener("btnbacktomap", [this] { BackToMap(); });
  AddButtonListener("btntostation", [this] { BackToStation(); });
  AddButtonListener("btnchangemap", [this] { ChangeMap(); });
  btnclose = View("btnbacktomap").ref();
  UpdateMoneyAndExperence();
  // The player stays on the station until the farm guide is done.
  if (!DataMgr::Instance().guideModel->guide_data.farm_guide) {
    SetBackEnabled(false);
    lesson_lock_ = true;
  }
}

void SpaceStationMainUI_UICtl::SetBackEnabled(bool enabled) {
  // A HUD whose button is already gone is passed over, so callers need not check.
  if (Node* back = btnclose.TryGet())
    if (auto* button = back->Get<Button>()) button->interactable = enabled;
}

void SpaceStationMainUI_UICtl::Play(std::string_view parameter, std::string_view state, bool forwards) {
  auto* animator = node().Get<Animator>();
  if (!animator) return;
  animator->SetFloat(parameter, forwards ? 1.f : -1.f);
  // Playing backwards starts at the state's end, 1, with the parameter at -1; from 0 there would
  // be nothing to rewind.
  animator->Play(state, -1, forwards ? 0.f : 1.f);
}

void SpaceStationMainUI_UICtl::CountTo(std::string_view path, int value) {
  Label& label = ViewGet<Label>(path);
  // The counter shows ":" and a whole number; it counts on from what it shows now.
  std::string shown = label.text();
  auto colon = shown.find(':');
  // A label showing ":120" counts on from 120; text without a colon is parsed whole, and text that
  // is no number counts from 0.
  int from = ParseIntOr(colon == std::string::npos ? shown : shown.substr(colon + 1), 0);
  // The earlier count is stopped first, or two tweens would write to the same label. A count cut
  // short leaves its last figure as the new start.
  Tweens::Kill(&label);
  Tweens::Number(&label, from, value, kCountSeconds, [ref = Ref<Label>(&label)](double v) {
    if (Label* l = ref.TryGet()) l->SetText(":" + std::to_string(static_cast<int>(std::floor(v))));
  });
}

void SpaceStationMainUI_UICtl::UpdateMoneyAndExperence() {
  // Nothing is refreshed on a hidden HUD, so figures that changed meanwhile need another call once
  // it shows.
  if (!node().ActiveInHierarchy()) return;
  DataMgr& data = DataMgr::Instance();
  // Puts the gold picture back, since UpdateSilver uses the same icon and counter for silver.
  UIMgr::Instance().SetImage(&ViewGet<Image>("imgresbg/res1bg/resicon"), "UI/UIRes/Common/Jb");
  CountTo("imgresbg/res1bg/txtres1", data.gold_coin);
  CountTo("imgresbg/res2bg/txtres2", data.planet_coin);
  auto id = ParseInt(data.curMapId);
  if (!id || !data.MapInfo.count(*id)) return;
  const MapData& map = *data.MapInfo.at(*id);
  // An experience of 25 fills a quarter of the bar on a main map and half of it on a copy map.
  float of = map.belongMap.empty() ? 100.f : 50.f;
  ViewGet<Label>("imgresbg/expbar/txtexp").SetText(std::to_string(static_cast<int>(map.experience)));
  ViewGet<Label>("imgresbg/expbar/txtexp1").SetText(map.belongMap.empty() ? "/100" : "/50");
  Slider& bar = ViewGet<Slider>("imgresbg/expbar");
  Tweens::Kill(&bar);
  Tweens::Float(
      &bar, [ref = Ref<Slider>(&bar)] { return ref.TryGet() ? ref.TryGet()->value() : 0.f; },
      [ref = Ref<Slider>(&bar)](float v) {
        if (Slider* s = ref.TryGet()) s->SetValue(v);
      },
      map.experience / of, kBarSeconds);
}

void SpaceStationMainUI_UICtl::UpdateSilver() {
  if (!node().ActiveInHierarchy()) return;
  UIMgr::Instance().SetImage(&ViewGet<Image>("imgresbg/res1bg/resicon"), "UI/UIRes/Common/GB");
  CountTo("imgresbg/res1bg/txtres1", DataMgr::Instance().silver);
}

void SpaceStationMainUI_UICtl::BackToMap() {
  StationHooks::Get().close_finger();
  EventMgr::Instance().Emit(std::string(Constant::EVENT_ENTERSTAGE_GAMEMAP));
  StationHooks::Get().after_back_to_map();
}

void SpaceStationMainUI_UICtl::BackToStation() {
  // A draw already paid for waits its second before the show: leaving then would lose its prizes' show.
  if (auto* raffle = static_cast<RaffleUI_UICtl*>(UIMgr::Instance().Find("RaffleUI"));
      raffle && raffle->drawing())
    return;
  // Undoes the raffle mode that the station map plays forwards when the capsule machine is tapped.
  PlayRaffleMode(false);
  UIMgr::Instance().RemoveUIView("Raffle/RaffleUI");
}

void SpaceStationMainUI_UICtl::Update() {
  // The way back opens as soon as the farm lesson is done, however the lesson's last talk ended.
  if (lesson_lock_ && DataMgr::Instance().guideModel->guide_data.farm_guide) {
    // Clearing the flag makes this happen once; enabling the button every frame would override
    // whoever disables it later, as ChangeMap does.
    lesson_lock_ = false;
    SetBackEnabled(true);
  }
}

void SpaceStationMainUI_UICtl::ChangeMap() {
  if (!DataMgr::Instance().guideModel->guide_data.first_period_guide) {
    ResMgr::Instance().InstantiateWarning(&node(), kGuideFirst);
    return;
  }
  // Open screens are listed by their short name, without the folder used to show them.
  if (UIMgr::Instance().ctls.count("ChangeMapUI")) return;
  SetBackEnabled(false);
  PlayEntry(false);
  UIMgr::Instance().ShowUIView("ChangeMap/ChangeMapUI");
}

}  // namespace ss
