#include "station/fishing/show_fish_ui.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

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
// room above), how far its rim keeps from the screen's edges and from the spot's caption, and how far the
// bubble's rounded corners reach in, in canvas points.
constexpr glm::vec2 kAboveFeet{30, 60};
constexpr glm::vec2 kBelowFeet{30, -40};
constexpr float kEdge = 12;
constexpr float kCaptionGap = 40;
constexpr float kCorner = 60;
constexpr float kBeside = 10;       // how far a bubble beside the caption reaches below the tail's tip
constexpr float kDotShare = 0.45f;  // where the larger dot stands, from the rim towards the tip
constexpr float kTipRadius = 12;    // the dots' sizes in the template, halved
constexpr float kDotRadius = 20;

struct Box {
  glm::vec2 min, max;
  bool Overlaps(const Box& o) const {
    return min.x < o.max.x && max.x > o.min.x && min.y < o.max.y && max.y > o.min.y;
  }
  bool Holds(glm::vec2 p) const { return p.x > min.x && p.x < max.x && p.y > min.y && p.y < max.y; }
};
Box Around(glm::vec2 centre, glm::vec2 half) { return {centre - half, centre + half}; }

// The spot's caption on the canvas under the screen, measured from its middle, when the map shows it.
std::optional<Box> CaptionOn(const Node& canvas, glm::vec2 middle, SpaceStationMapCtl& station) {
  const Node* caption = station.node().Find("mapbg/diaoyu/name/txt");
  if (!caption || !caption->ActiveInHierarchy() || !caption->HasRect()) return std::nullopt;
  const glm::vec4 r = caption->LocalRect();
  const glm::vec2 a =
      ScreenToLocal(canvas, WorldToScreen(*caption, caption->TransformPoint({r.x, r.y, 0}))) - middle;
  const glm::vec2 b =
      ScreenToLocal(canvas, WorldToScreen(*caption, caption->TransformPoint({r.x + r.z, r.y + r.w, 0}))) -
      middle;
  return Box{glm::min(a, b), glm::max(a, b)};
}

// Where the larger dot stands: between the tip and the bubble's rim, on the way from the bubble's rounded
// middle to the tip.
glm::vec2 DotBetween(const Box& bubble, glm::vec2 tip) {
  const glm::vec2 inner =
      glm::clamp(tip, bubble.min + kCorner, glm::max(bubble.min + kCorner, bubble.max - kCorner));
  float t = 1;
  for (int i = 0; i < 2; ++i) {
    if (tip[i] > bubble.max[i]) t = std::min(t, (bubble.max[i] - inner[i]) / (tip[i] - inner[i]));
    if (tip[i] < bubble.min[i]) t = std::min(t, (bubble.min[i] - inner[i]) / (tip[i] - inner[i]));
  }
  const glm::vec2 rim = inner + t * (tip - inner);
  return rim + kDotShare * (tip - rim);
}

// The bubble stands over the angler wherever the camera has left the pier, its tail's tip by his head and the
// bubble whole on the screen. Where it would cover the caption over his pier, or its tail would, it stands
// beside the caption instead, or hangs below him, its tail reaching to him from its nearest side.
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
  const glm::vec4 area = canvas->LocalRect();
  const glm::vec2 middle{area.x + area.z / 2, area.y + area.w / 2};
  const glm::vec2 feet = ScreenToLocal(*canvas, WorldToScreen(*angler, angler->WorldPosition())) - middle;
  const glm::vec2 room = canvas->RectSize() / 2.0f - half - kEdge;
  const std::optional<Box> caption = CaptionOn(*canvas, middle, *station);
  const glm::vec2 above = feet + kAboveFeet, below = feet + kBelowFeet;
  const bool no_room_above = above.y + drop > room.y;

  struct Place {
    glm::vec2 centre, head;
  };
  std::vector<Place> places;
  if (!no_room_above) {
    places.push_back({above + glm::vec2(0, drop), above});
    if (caption) {
      const float y = above.y - kBeside + half.y;
      places.push_back({{caption->max.x + kCaptionGap + half.x, y}, above});
      places.push_back({{caption->min.x - kCaptionGap - half.x, y}, above});
    }
  }
  places.push_back({below - glm::vec2(0, drop), below});
  auto clear = [&](const Place& p) {
    const Box box = Around(p.centre, half);
    if (box.Holds(feet)) return false;
    if (!caption) return true;
    const Box dots[] = {Around(p.head, glm::vec2(kTipRadius)),
                        Around(DotBetween(box, p.head), glm::vec2(kDotRadius))};
    return !box.Overlaps(*caption) && !dots[0].Overlaps(*caption) && !dots[1].Overlaps(*caption);
  };
  Place chosen = places.front();
  for (Place& p : places) {
    p.centre = glm::clamp(p.centre, -room, room);
    if (clear(p)) {
      chosen = p;
      break;
    }
  }
  if (!clear(chosen)) chosen.centre = glm::clamp(chosen.centre, -room, room);
  bubble.SetAnchoredPosition(chosen.centre);
  // The dots are anchored at the bubble's foot.
  const glm::vec2 foot = chosen.centre - glm::vec2(0, half.y);
  tip.SetAnchoredPosition(chosen.head - foot);
  dot.SetAnchoredPosition(DotBetween(Around(chosen.centre, half), chosen.head) - foot);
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
