// What the host hands the input module: the pointers, wheel, text and keys of each frame, in window pixels
// (origin at the top left, y down). The input module maps pixels to screen points (render/screen.h) and turns
// them into the touches that the game reads: the mouse is pointer 0, fingers are 1 and up, and the wheel
// becomes a pinch.
#pragma once

#include <glm/vec2.hpp>

#include <string_view>

namespace ss {

enum class PointerPhase { kDown, kMove, kUp, kCancel };

enum class HostKey { kBackspace, kDelete, kEnter, kEscape, kLeft, kRight, kHome, kEnd };

class InputFeed {
 public:
  virtual ~InputFeed() = default;
  // Before the frame's events.
  virtual void BeginFrame() {}
  // The mouse moves as pointer 0 only while its left button is down.
  virtual void Pointer(int id, PointerPhase phase, glm::vec2 pixel) = 0;
  // Wheel steps, positive away from the player, at the mouse's place.
  virtual void Wheel(float steps, glm::vec2 pixel) = 0;
  virtual void Text(std::string_view utf8) = 0;
  virtual void Key(HostKey key) = 0;
  // The window lost the pointer (minimised, focus gone): every pointer down is cancelled.
  virtual void CancelAll() {}
};

}  // namespace ss
