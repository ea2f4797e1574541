/*
 * Turns window pixels into screen points through Viewport and passes them to Input as touches,
 * wheel steps, text and keys. Pointer keeps in down_ the ids that are pressed, so that CancelAll
 * can end them when their releases will not come.
 */
#include "platform/host/game_input_feed.h"

#include <algorithm>

#include "platform/input/input.h"
#include "platform/render/screen.h"

namespace ss {

void GameInputFeed::Pointer(int id, PointerPhase phase, glm::vec2 pixel) {
  glm::vec2 at = Viewport::Get().PixelToScreen(pixel);
  Input& input = Input::Get();
  switch (phase) {
    case PointerPhase::kDown:
      input.TouchDown(id, at);
      // A second down for the same id is not stored twice, so CancelAll cancels it once.
      if (std::find(down_.begin(), down_.end(), id) == down_.end()) down_.push_back(id);
      break;
    case PointerPhase::kMove:
      input.TouchMove(id, at);
      break;
    case PointerPhase::kUp:
      input.TouchUp(id, at);
      std::erase(down_, id);
      break;
    case PointerPhase::kCancel:
      input.TouchCancel(id);
      std::erase(down_, id);
      break;
  }
}

void GameInputFeed::Wheel(float steps, glm::vec2 pixel) {
  Input::Get().Wheel(steps, Viewport::Get().PixelToScreen(pixel));
}

void GameInputFeed::Text(std::string_view utf8) { Input::Get().TypeText(utf8); }

void GameInputFeed::Key(HostKey key) {
  // Only the input fields read keys; the rest have no use in the game.
  if (key == HostKey::kBackspace) Input::Get().Backspace();
  // Enter submits; keys such as kLeft or kEscape fall through without effect.
  if (key == HostKey::kEnter) Input::Get().Submit();
}

void GameInputFeed::CancelAll() {
  for (int id : down_) Input::Get().TouchCancel(id);
  down_.clear();
}

}  // namespace ss
