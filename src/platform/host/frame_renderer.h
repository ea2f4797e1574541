// What the host needs of the renderer: to know the window's size in real pixels, and to draw a frame of the
// scene into the window. The host presents what was drawn.
#pragma once

namespace ss {

class Scene;

class FrameRenderer {
 public:
  virtual ~FrameRenderer() = default;
  // The window's drawable size changed (and once before the first frame).
  virtual void Resize(int pixel_width, int pixel_height) = 0;
  virtual void Draw(Scene& scene) = 0;
};

}  // namespace ss
