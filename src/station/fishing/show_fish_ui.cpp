#include "station/fishing/show_fish_ui.h"

#include <cmath>

#include "framework/screens/ui_mgr.h"
#include "framework/timers/timer_mgr.h"
#include "platform/text/label.h"
#include "platform/tween/tweens.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_space.h"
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
// Where the bubble's tail points, above the angler's feet (or below them, when the screen's top leaves no
// room above), and how far its rim keeps from the screen's edges, in canvas points.
constexpr glm::vec2 kAboveFeet{30, 60};
constexpr glm::vec2 kBelowFeet{30, -40};
constexpr float kEdge = 12;

// The bubble stands over the angler wherever the camera has left the pier, its tail's tip by his head and the
// bubble whole on the screen; its two tail dots lean towards him when an edge pushes it aside, and it hangs
// below him, its dots turned up, when he stands too near the top.
void PlaceOverAngler(Node& root, Node& bubble) {
  SpaceStationMapCtl* station = SpaceStationMapCtl::Instance.TryGet();
  Node* angler = station ? station->player.TryGet() : nullptr;
  // Measured on the canvas under the screen, which its opening scale does not touch.
  const Node* canvas = root.parent();
  if (!angler || !canvas || !canvas->HasRect() || !bubble.HasRect()) return;
  Node& tip = bubble.At("tail2");
  Node& dot = bubble.At("tail1");
  const glm::vec2 half = bubble.RectSize() / 2.0f;
  const float drop = std::abs(half.y - tip.AnchoredPosition().y);  // the tip from the bubble's centre
  const float dot_drop = std::abs(half.y - dot.AnchoredPosition().y);
  const glm::vec4 area = canvas->LocalRect();
  const glm::vec2 middle{area.x + area.z / 2, area.y + area.w / 2};
  const glm::vec2 feet = ScreenToLocal(*canvas, WorldToScreen(*angler, angler->WorldPosition())) - middle;
  const glm::vec2 room = canvas->RectSize() / 2.0f - half - kEdge;
  const bool below = feet.y + kAboveFeet.y + drop > room.y;
  const glm::vec2 head = feet + (below ? kBelowFeet : kAboveFeet);
  const glm::vec2 centre = glm::clamp(head + glm::vec2(0, below ? -drop : drop), -room, room);
  bubble.SetAnchoredPosition(centre);
  // The dots stay by the bubble's edge, leaning as far towards the angler as its rounded corners allow.
  const float lean = glm::clamp(head.x - centre.x, -half.x + 70, half.x - 70);
  const float side = below ? -1.0f : 1.0f;
  tip.SetAnchoredPosition({lean, half.y - side * drop});
  dot.SetAnchoredPosition({lean * 0.6f, half.y - side * dot_drop});
}

// The bubble pops up over the angler.
void Pop(Node& root, Node& bubble) {
  PlaceOverAngler(root, bubble);
  bubble.SetActive(true);
  bubble.SetLocalScale(0.4f);
  Tweens::Scale(bubble, 1, 0.35).SetEase(Ease::kOutBack);
}
}  // namespace

void ShowFishUI_UICtl::ShowQ() {
  Pop(node(), *bubble);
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
  Pop(node(), *bubble);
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
