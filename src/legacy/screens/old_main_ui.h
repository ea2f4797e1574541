// The older HUD of the prototype shop map: the money counters and the map's experience bar as the live HUD
// shows them, a builder button that lets the map's furniture be picked, a work-sheet button, a wheel of
// three shop buttons that only closes, and a row of buttons still without behaviour. It listens to no
// event: whoever changes the money calls UpdateMoneyAndExperence.
#pragma once

#include "framework/screens/ui_ctl.h"
#include "platform/tween/tween.h"

namespace ss {

class GameMapCtl;

class MainUI final : public Component::Copyable<MainUI, UICtl> {
 public:
  static constexpr std::string_view kTypeName = "MainUI";
  static constexpr double kWheelSeconds = 1, kExitSeconds = 0.5;
  static constexpr glm::vec2 kWheelDrop{50, 50};

  Sequence tween;
  int shopAniState = 0;
  GameMapCtl* gameMap = nullptr;

  void OnStart() override;
  void UpdateMoneyAndExperence();
  void CloseShopRotate();
  void ClickWorkSheet();
  void ClickBuilderBtn();
};

// The HUD's shop-group button: its one handler tweens the wheel's scale to 1 while it stands at 1.
class mainuiBlcon final : public Component::Copyable<mainuiBlcon> {
 public:
  static constexpr std::string_view kTypeName = "mainuiBlcon";
  Ref<Node> RotconRoot;
  Ref<Node> Btnshopgroup;
  void Init();
};

}  // namespace ss
