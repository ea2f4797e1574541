/*
 * Runs the timing game one panel after another, a float sliding back and forth until its button is
 * tapped. PlayPiaoAni sets ani_index, waits, then enables the button and starts the endless
 * RepeatAni; the tap goes through OnClick, which stops the float, adds to the score and starts the
 * next panel or CloseUI. The shared fish model's fish_type sets both the float's speed and the
 * number of panels, so it must hold the fish's size before OnStart.
 */
#include "station/fishing/fishing_ui.h"

#include <fmt/format.h>

#include "framework/screens/ui_mgr.h"
#include "platform/core/log.h"
#include "platform/tween/tweens.h"
#include "platform/ui/button.h"
#include "state/data_mgr.h"
#include "state/models/draw.h"
#include "state/models/fish_model.h"
#include "station/fishing/catch_rules.h"
#include "station/map/space_station_map_ctl.h"

namespace ss {

namespace {

constexpr int kPanels = 3;
// Each panel's float runs between the top and the bottom of the screen; panel 2 runs the other diagonal.
constexpr glm::vec3 kTrackTop[] = {{-262, 657, 0}, {262, 656, 0}, {-262, 657, 0}};
constexpr glm::vec3 kTrackBottom[] = {{336, -626, 0}, {-336, -626.3f, 0}, {336, -626, 0}};
constexpr int kBarLeft = -230;
constexpr int kBarRight = 229;

}  // namespace

// Builds node paths from the 1-based panel number: 2 with "/btn" gives "fishing02/btn", and an
// empty part gives the panel's own root.
std::string FishingUI_UICtl::Panel(int panel, std::string_view part) {
  return fmt::format("fishing0{}{}", panel, part);
}

void FishingUI_UICtl::OnCreate() {
  UICtl::OnCreate();
  constexpr void (FishingUI_UICtl::*kTaps[kPanels])() = {
      &FishingUI_UICtl::OnClick01, &FishingUI_UICtl::OnClick02, &FishingUI_UICtl::OnClick03};
  for (int panel = 1; panel <= kPanels; ++panel) {
    AddButtonListener(Panel(panel, "/btn"), [this, tap = kTaps[panel - 1]] { (this->*tap)(); });
    // The button stays off until PlayPiaoAni has finished its wait, so a tap on a resting float
    // cannot score.
    ViewGet<Button>(Panel(panel, "/btn")).interactable = false;
  }
}

void FishingUI_UICtl::OnStart() {
  move_speed = static_cast<float>(DataMgr::Instance().fishModel->fish_type) * kFloatSpeedPerSize;
  View("fishing02").SetActive(false);
  View("fishing03").SetActive(false);
  for (int panel = 1; panel <= kPanels; ++panel) {
    Node& piao = View(Panel(panel, "/img_piao"));
    for (const auto& mark : piao.children()) mark->SetActive(false);
  }
  SetSliderPos();
  StartRoutine(PlayPiaoAni01());
}

void FishingUI_UICtl::SetSliderPos() {
  for (int panel = 1; panel <= kPanels; ++panel)
    View(Panel(panel, "/img_tiao")).SetAnchoredPosition(BarPosition(panel, DrawBetween(kBarLeft, kBarRight)));
}

Routine FishingUI_UICtl::PlayPiaoAni(int panel) {
  // Set before the wait, because OnClick and StopSliderAni both use it to tell which panel is
  // being played.
  ani_index = panel;
  Node& piao = View(Panel(panel, "/img_piao"));
  glm::vec3 top = kTrackTop[panel - 1];
  piao.SetAnchoredPosition(glm::vec2(top));
  co_await WaitSeconds{kPanelWait};
  // The last panel's mark has had its moment; the new panel takes the screen.
  if (panel > 1) View(Panel(panel - 1, "")).SetActive(false);
  View(Panel(panel, "")).SetActive(true);
  ViewGet<Button>(Panel(panel, "/btn")).interactable = true;
  // A larger fish shortens each leg: size 2 takes half the time of size 1. A speed of zero would
  // divide by zero, so it runs at the pace of size 1.
  float leg = move_speed > 0 ? kFloatLeg / move_speed : kFloatLeg / kFloatSpeedPerSize;
  RepeatAni(piao.ref(), top, kTrackBottom[panel - 1], leg);
}

void FishingUI_UICtl::RepeatAni(Ref<Node> obj, glm::vec3 from, glm::vec3 to, float time) {
  Node* node = obj.TryGet();
  if (!node) return;
  node->SetAnchoredPosition(glm::vec2(from));
  // Each leg replaces t, so killing t stops whichever leg is running. On completion the next leg
  // starts with its ends swapped.
  t = Tweens::AnchorPos(*node, glm::vec2(to), time).SetEase(Ease::kLinear);
  Ref<FishingUI_UICtl> self(this);
  t.OnComplete([self, obj, from, to, time] {
    if (FishingUI_UICtl* game = self.TryGet()) game->RepeatAni(obj, to, from, time);
  });
}

void FishingUI_UICtl::OnClick(int panel) {
  Button& button = ViewGet<Button>(Panel(panel, "/btn"));
  // A second tap, or one on a panel that is not being played, is dropped before it can score.
  if (!button.interactable || panel != ani_index) return;
  button.interactable = false;
  StopSliderAni();
  int size = DataMgr::Instance().fishModel->fish_type;
  // With a fish of size 2, panel 1 leads to panel 2, and panel 2 falls through to the close.
  if (panel < size) {
    StartRoutine(panel == 1 ? PlayPiaoAni02() : PlayPiaoAni03());
    return;
  }
  LogInfo("钓鱼的分数：{}", DataMgr::Instance().fishModel->score);
  StartRoutine(CloseUI());
}

void FishingUI_UICtl::StopSliderAni() {
  t.Kill();
  int panel = ani_index;
  // Only the heights are compared; how far apart the float and bar are sideways does not count.
  float a = View(Panel(panel, "/img_piao")).AnchoredPosition().y;
  float b = View(Panel(panel, "/img_tiao")).AnchoredPosition().y;
  int score = TapScore(a, b);
  const char* mark = score == kPerfectScore ? "/img_piao/prefact"
                     : score == kGoodScore  ? "/img_piao/good"
                                            : "/img_piao/miss";
  View(Panel(panel, mark)).SetActive(true);
  // The score adds up over the panels and stays in the model after this screen is gone.
  DataMgr::Instance().fishModel->score += score;
}

Routine FishingUI_UICtl::CloseUI() {
  co_await WaitSeconds{kCloseWait};
  // The catch first: removing this screen ends this routine.
  if (SpaceStationMapCtl* station = SpaceStationMapCtl::Instance.TryGet()) station->InitFishBubble();
  UIMgr::Instance().RemoveUIView(kPath);
}

}  // namespace ss
