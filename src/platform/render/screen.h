// The game's screen: a portrait canvas of 750 x 1334 logical pixels, letterboxed in the window and drawn
// sharp at the window's real resolution. Screen points are logical pixels with the origin at the bottom left
// and y up; touches arrive in them.
#pragma once

#include <glm/vec2.hpp>

namespace ss {

class Viewport {
 public:
  static constexpr float kWidth = 750;
  static constexpr float kHeight = 1334;

  static Viewport& Get();

  // Fits the canvas into a window (or picture) of this many real pixels, bars left and right or above and
  // below.
  void Fit(int pixel_width, int pixel_height);
  glm::vec2 pixel_size() const { return pixel_size_; }  // the canvas's size in real pixels
  float scale() const { return scale_; }                // real pixels per logical pixel
  glm::vec2 offset() const { return offset_; }          // real pixels of the canvas's top left corner

  glm::vec2 ScreenToPixel(glm::vec2 screen) const;  // logical, y up -> real, y down
  glm::vec2 PixelToScreen(glm::vec2 pixel) const;
  bool Contains(glm::vec2 screen) const;

 private:
  glm::vec2 pixel_size_{kWidth, kHeight};
  float scale_ = 1;
  glm::vec2 offset_{0, 0};
};

}  // namespace ss
