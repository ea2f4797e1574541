// The loading screen that stands in the start scene under the login screen. The preload moves its bar; 嘟嘟
// behind the bar keeps pace with its paws on the bar's handle. While it is up, the host runs several logic
// frames for each frame it draws, so that the preload's many short pauses pass quickly.
#pragma once

#include <functional>
#include <string_view>

#include "framework/screens/ui_ctl.h"

namespace ss {

class Slider;

// Copies another object's world position every frame.
class MoveFollow final : public Component::Copyable<MoveFollow> {
 public:
  static constexpr std::string_view kTypeName = "MoveFollow";
  Ref<Node> up_img;
  void LateUpdate() override;
};

class UILoading_UICtl final : public Component::Copyable<UILoading_UICtl, UICtl> {
 public:
  static constexpr std::string_view kTypeName = "UILoading_UICtl";
  // Logic frames run for each drawn frame while the bar fills.
  static constexpr int kLogicFramesPerDraw = 8;

  // How the screen tells the host to step faster while it is up; set by the game.
  static void SetFastLogicHook(std::function<void(int frames_per_draw)> hook);
  // The preload asks for fast logic while it runs; the screen's end puts the host back to one frame a draw.
  static void StepFast(bool fast);

  Ref<Slider> progressbar;

  void OnCreate() override;
  void OnDestroy() override;
};

}  // namespace ss
