// The click of the screens over a map: a single press that lands on an enabled button, or on a toggle's
// check mark, clicks, unless the object is tagged "ClickAudio" (its screen plays its own sound). And the
// one-shot sounds that the maps and their screens play.
#pragma once

#include <string_view>

namespace ss {

class Node;
class Scene;

inline constexpr std::string_view kClickAudioTag = "ClickAudio";
inline constexpr std::string_view kUiClickSound = "Audio/click4.mp3";

// Whether a press on this UI object clicks.
bool ClicksWhenPressed(const Node& hit);
// A sound played once; nothing before the sound manager stands.
void PlaySceneSound(std::string_view clip);
// Called by a map controller each frame: clicks for this frame's press, if it is one.
void PlayUiClick(Scene& scene);

}  // namespace ss
