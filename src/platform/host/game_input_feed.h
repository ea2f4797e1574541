// The game's input feed: the window's pointers, wheel and keys, from real pixels into the screen points of
// the input module (pointer 0 is the mouse, the wheel becomes a pinch there).
#pragma once

#include <vector>

#include "platform/host/input_feed.h"

namespace ss {

class GameInputFeed final : public InputFeed {
 public:
  void Pointer(int id, PointerPhase phase, glm::vec2 pixel) override;
  void Wheel(float steps, glm::vec2 pixel) override;
  void Text(std::string_view utf8) override;
  void Key(HostKey key) override;
  // Cancels every pointer that went down and did not come up, also one pressed in this very frame.
  void CancelAll() override;

 private:
  std::vector<int> down_;
};

}  // namespace ss
