// The click of the screens over a map: a single press that lands on an enabled button, or on a toggle's
// check mark, clicks, unless the object is tagged "ClickAudio" (its screen plays its own sound). The
// restaurant asks the button first and the mark only without one; the menu map, the home and the station
// ask both in turn, so a check mark that carries its own enabled button clicks twice there. And the
// one-shot sounds that the maps and their screens play.
#pragma once

#include <string_view>

namespace ss {

class Node;
class Scene;

inline constexpr std::string_view kClickAudioTag = "ClickAudio";
inline constexpr std::string_view kUiClickSound = "Audio/click4.mp3";

// How a map asks about a check mark: only when the object has no enabled button, or after the button too.
enum class MarkClick { kInsteadOfButton, kAfterButton };

// How many clicks a press on this UI object plays (0, 1, or 2 for a buttoned mark asked after its button).
int ClicksWhenPressed(const Node& hit, MarkClick mark);
// Whether a press on this UI object clicks at all.
inline bool ClicksWhenPressed(const Node& hit) {
  return ClicksWhenPressed(hit, MarkClick::kInsteadOfButton) > 0;
}
// A sound played once; nothing before the sound manager stands.
void PlaySceneSound(std::string_view clip);
// Called by a map controller each frame: clicks for this frame's press, if it is one.
void PlayUiClick(Scene& scene, MarkClick mark);

}  // namespace ss
