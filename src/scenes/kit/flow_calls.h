// What the map scenes call of the game flow that sits below them but is reached through the game's
// wiring: dressing the player's figure, the guide's finger, and the offline-earnings flag the game manager
// sets on resume. Filled in once at start; an empty call does nothing.
#pragma once

#include <glm/vec2.hpp>

#include <functional>

namespace ss {

class Node;

struct SceneFlowCalls {
  std::function<void(Node& figure)> dress_player;
  std::function<void()> close_finger;
  // Passes the guide talk's current step.
  std::function<void()> advance_guide;
  std::function<bool()> guide_talking;
  // Points the guide's finger at a screen element (offset in canvas units).
  std::function<void(Node& target, glm::vec2 offset, bool flipx, bool flipy)> point_at;
  // The game manager's flag: offline earnings were computed on resume and wait to be shown.
  std::function<bool()> have_outline_coin;
  std::function<void()> clear_outline_coin;
  // The menu map is shown once the signpost's animation has played: its pictures can be made ready meanwhile.
  std::function<void()> ready_menu_map;
};

SceneFlowCalls& FlowCalls();

}  // namespace ss
