/*
 * Maps between the logical canvas and window pixels: Fit stores one scale and offset that both
 * conversions read, so a new window size needs a new Fit.
 */
#include "platform/render/screen.h"

#include <algorithm>

namespace ss {

Viewport& Viewport::Get() {
  static Viewport viewport;
  return viewport;
}

void Viewport::Fit(int pixel_width, int pixel_height) {
  // Raised to at least 1, so the scale stays above zero and PixelToScreen can divide by it.
  glm::vec2 window(std::max(pixel_width, 1), std::max(pixel_height, 1));
  scale_ = std::min(window.x / kWidth, window.y / kHeight);
  pixel_size_ = glm::vec2(kWidth, kHeight) * scale_;
  offset_ = (window - pixel_size_) * 0.5f;
}

glm::vec2 Viewport::ScreenToPixel(glm::vec2 screen) const {
  return {offset_.x + screen.x * scale_, offset_.y + (kHeight - screen.y) * scale_};
}

glm::vec2 Viewport::PixelToScreen(glm::vec2 pixel) const {
  return {(pixel.x - offset_.x) / scale_, kHeight - (pixel.y - offset_.y) / scale_};
}

bool Viewport::Contains(glm::vec2 screen) const {
  return screen.x >= 0 && screen.y >= 0 && screen.x <= kWidth && screen.y <= kHeight;
}

}  // namespace ss
