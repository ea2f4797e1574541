// A frame-rate label: every half second of real time, the frames counted since the last reading divided by
// the time they took, shown as "FPS:59.94" at the bottom left of the screen.
#pragma once

#include <string_view>

#include "platform/scene/node.h"

namespace ss {

class FPSWidget final : public Component::Copyable<FPSWidget> {
 public:
  static constexpr std::string_view kTypeName = "FPSWidget";
  static constexpr float kFontSize = 48;
  static constexpr glm::vec2 kAt{40, 60};  // from the bottom left
  static constexpr glm::vec2 kSize{200, 200};

  float deltaTime = 0.5f;  // seconds between readings
  float fpsNum = 0;

  void OnStart() override;
  void Update() override;

 private:
  double prevTime_ = 0;
  int frameCounter_ = 0;
  Ref<Node> label_;
};

}  // namespace ss
