// The fishing spot's part of the station map: the cast, and the catch once the timing game is over.
#include "framework/assets/res_mgr.h"
#include "framework/events/event_mgr.h"
#include "framework/screens/ui_mgr.h"
#include "framework/sound/sound_mgr.h"
#include "framework/timers/timer_mgr.h"
#include "platform/animation/puppet_renderer.h"
#include "state/data_mgr.h"
#include "state/models/draw.h"
#include "state/models/fish_model.h"
#include "state/models/goal_events.h"
#include "state/models/guide_for_beginner_model.h"
#include "station/fishing/catch_rules.h"
#include "station/map/space_station_main_ui.h"
#include "station/map/space_station_map_ctl.h"
#include "station/map/station_hooks.h"
#include "station/map/station_rules.h"

namespace ss {

void SpaceStationMapCtl::StartFishing(Node& spot) {
  DataMgr& data = DataMgr::Instance();
  if (!data.guideModel->guide_data.first_period_guide) {
    Refuse(kGuideFirst);
    return;
  }
  FishModel& fish = *data.fishModel;
  if (fish.is_fishing) return;
  if (data.bait < 1) {
    if (SpaceStationMainUI_UICtl* hud = main_ui.TryGet())
      ResMgr::Instance().InstantiateWarning(&hud->node(), "鱼饵不足");
    return;
  }
  EventMgr::Instance().Emit(std::string(EventName(DailyTaskEvent::FISH)), 1);
  SoundMgr::Instance().PlaySound("Audio/fish.mp3", false);
  fish.is_fishing = true;
  data.bait -= 1;
  data.SaveMoney();
  InitRaffleTickteAndBaitNum();
  SetCameraControlEnabled(false);
  HideHud();
  if (auto* p = spot.Get<PuppetRenderer>(); p && p->puppet().HasAnimation("dakai"))
    p->puppet().Play(0, "dakai", false);
  // The bite comes 2 to 5 seconds after the cast.
  int wait = DrawBetween(2, 5);
  Invoke("bite", wait, [] {
    if (!UIMgr::Instance().ctls.count("ShowFishUI") && UIMgr::HasController("ShowFishUI_UICtl"))
      UIMgr::Instance().ShowUIView("Fishing/ShowFishUI");
  });
}

void SpaceStationMapCtl::InitFishBubble() {}

}  // namespace ss
