// One finger on the screen, as the game reads it. Positions are screen points: logical pixels of the 750 x
// 1334 canvas, origin at the bottom left, y up.
#pragma once

#include <glm/vec2.hpp>

namespace ss {

enum class TouchPhase { kBegan, kMoved, kStationary, kEnded, kCanceled };

struct Touch {
  int id = 0;  // the mouse is 0; real fingers and the emulated pinch have their own ids
  glm::vec2 position{0, 0};
  glm::vec2 delta{0, 0};  // since the previous frame; zero when it began
  TouchPhase phase = TouchPhase::kBegan;
};

}  // namespace ss
