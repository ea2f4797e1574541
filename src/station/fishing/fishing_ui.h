// The timing game: a float runs up and down a diagonal track and each tap scores by how near it is to the
// bar. A small fish takes one panel, a medium two, a large three.
#pragma once

#include "framework/screens/ui_ctl.h"
#include "platform/scene/routine.h"
#include "platform/tween/tween.h"

namespace ss {

class FishingUI_UICtl final : public Component::Copyable<FishingUI_UICtl, UICtl> {
 public:
  static constexpr std::string_view kTypeName = "FishingUI_UICtl";
  static constexpr std::string_view kPath = "Fishing/FishingUI";
  static constexpr double kPanelWait = 0.5;  // from a panel's start (or the last tap) to the float's run
  static constexpr double kCloseWait = 0.5;

  float move_speed = 0;
  Tween t;
  int ani_index = 1;

  void OnCreate() override;
  void OnStart() override;

  void SetSliderPos();
  // The panels' buttons; each panel takes one tap.
  void OnClick01() { OnClick(1); }
  void OnClick02() { OnClick(2); }
  void OnClick03() { OnClick(3); }
  void StopSliderAni();

 private:
  // The panels' runs: the float at the top of its track, and after a moment running up and down it.
  Routine PlayPiaoAni01() { return PlayPiaoAni(1); }
  Routine PlayPiaoAni02() { return PlayPiaoAni(2); }
  Routine PlayPiaoAni03() { return PlayPiaoAni(3); }
  Routine PlayPiaoAni(int panel);
  void OnClick(int panel);
  Routine CloseUI();
  void RepeatAni(Ref<Node> obj, glm::vec3 from, glm::vec3 to, float time);
  static std::string Panel(int panel, std::string_view part);
};

}  // namespace ss
