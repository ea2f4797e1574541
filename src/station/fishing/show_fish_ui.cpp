#include "station/fishing/show_fish_ui.h"

#include "framework/screens/ui_mgr.h"
#include "framework/timers/timer_mgr.h"
#include "platform/text/label.h"
#include "platform/tween/tweens.h"
#include "platform/ui/image.h"
#include "state/data_mgr.h"
#include "state/models/fish_model.h"
#include "state/records/fishes_data.h"
#include "state/tables.h"
#include "station/fishing/catch_rules.h"
#include "station/fishing/fishing_ui.h"
#include "station/map/space_station_map_ctl.h"

namespace ss {

void ShowFishUI_UICtl::OnCreate() {
  UICtl::OnCreate();
  bubble = View("bubble").ref();
  result = View("bubble/result").ref();
  fishing = View("bubble/fishing").ref();
  yu_S = View("bubble/fishing/yu_S").ref();
  yu_M = View("bubble/fishing/yu_M").ref();
  yu_L = View("bubble/fishing/yu_L").ref();
  default_obj = View("bubble/result/default").ref();
  succeed_obj = View("bubble/result/succeed").ref();
  num = View("bubble/result/succeed/num").ref();
}

namespace {
// The bubble pops up over the angler.
void Pop(Node& bubble) {
  bubble.SetActive(true);
  bubble.SetLocalScale(0.4f);
  Tweens::Scale(bubble, 1, 0.35).SetEase(Ease::kOutBack);
}
}  // namespace

void ShowFishUI_UICtl::ShowQ() {
  Pop(*bubble);
  fishing->SetActive(true);
  result->SetActive(false);
  FishModel& fish = *DataMgr::Instance().fishModel;
  fish.fish_type = RollBiteSize();
  yu_S->SetActive(fish.fish_type == kSmallFish);
  yu_M->SetActive(fish.fish_type == kMediumFish);
  yu_L->SetActive(fish.fish_type == kLargeFish);
  TimerMgr::Instance().ScheduleOnce(
      [self = Ref<ShowFishUI_UICtl>(this)] {
        if (!self) return;
        UIMgr& ui = UIMgr::Instance();
        if (!ui.ctls.count("FishingUI")) ui.ShowUIView(FishingUI_UICtl::kPath);
        ui.RemoveUIView(kPath);
      },
      kBiteSeconds);
}

void ShowFishUI_UICtl::ShowFish(int succeed_num) {
  DataMgr& data = DataMgr::Instance();
  FishModel& fish = *data.fishModel;
  Pop(*bubble);
  fishing->SetActive(false);
  result->SetActive(true);
  std::optional<int> caught = succeed_num > 0 ? DrawFish(data, fish.fish_type) : std::nullopt;
  default_obj->SetActive(!caught);
  succeed_obj->SetActive(caught.has_value());
  if (caught) {
    num->SetActive(succeed_num == 2);
    const auto row = ConfigRow<FishesData>(*caught);
    UIMgr::Instance().SetImage(&ViewGet<Image>("bubble/result/succeed/fish"), row->img_path, true);
    ViewGet<Label>("bubble/result/succeed/name").SetText(row->name);
    fish.AddFishData(*caught, succeed_num);
  }
  fish.is_fishing = false;
  fish.fish_type = 0;
  fish.score = 0;
  if (SpaceStationMapCtl* station = SpaceStationMapCtl::Instance.TryGet()) station->ReelIn();
}

}  // namespace ss
