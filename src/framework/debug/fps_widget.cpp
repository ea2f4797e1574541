/*
 * Counts Update calls and turns them into a rate once enough unscaled time has passed, then
 * restarts both count and clock.
 */
#include "framework/debug/fps_widget.h"

#include <fmt/format.h>

#include "platform/core/clock.h"
#include "platform/scene/scene.h"
#include "platform/text/label.h"

namespace ss {

void FPSWidget::OnStart() {
  // The first reading must measure from here, not from the clock's zero.
  prevTime_ = FrameTime::Get().unscaled_time;
  Node& label = node().scene().CreateNode("fps", &node());
  label.MakeRect();
  label.SetAnchors({0, 0}, {0, 0});
  label.SetPivot({0, 0});
  label.SetSizeDelta(kSize);
  label.SetAnchoredPosition(kAt);
  Label& text = *label.Add<Label>();
  TextStyle style = text.style();
  style.size = kFontSize;
  style.h_align = HAlign::kLeft;
  style.v_align = VAlign::kBottom;
  text.SetStyle(style);
  text.color = Color::White();
  label_ = &label;
}

void FPSWidget::Update() {
  ++frameCounter_;
  double now = FrameTime::Get().unscaled_time;
  if (now < prevTime_ + deltaTime) return;
  // Divides by the time really elapsed, not by `deltaTime`: 33 frames in 0.55 seconds give 60.
  fpsNum = static_cast<float>(frameCounter_ / (now - prevTime_));
  prevTime_ = now;
  frameCounter_ = 0;
  if (Node* label = label_.TryGet()) label->Get<Label>()->SetText(fmt::format("FPS:{:.2f}", fpsNum));
}

}  // namespace ss
