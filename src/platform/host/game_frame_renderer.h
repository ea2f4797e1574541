// The game's frame renderer: letterboxes the canvas on every resize, builds the frame's draw list and hands
// it to the render backend.
#pragma once

#include <functional>

#include "platform/host/frame_renderer.h"
#include "platform/render/draw_list.h"

namespace ss {

class GameFrameRenderer final : public FrameRenderer {
 public:
  // `submit` draws a list into the window (the render backend's SDL side).
  explicit GameFrameRenderer(std::function<void(const DrawList&)> submit) : submit_(std::move(submit)) {}

  void Resize(int pixel_width, int pixel_height) override;
  void Draw(Scene& scene) override;

 private:
  std::function<void(const DrawList&)> submit_;
  DrawList list_;  // kept from frame to frame, so that its buffers are reused
};

}  // namespace ss
