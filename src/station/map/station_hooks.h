// What the station asks of the game manager, the beginner guide's talk and the restaurant map: closing the
// guide finger, dressing the player's figure and putting a tool in its hand, turning the map camera's control
// off and on, and continuing the guide on the restaurant after the way back. The game fills them in at start;
// a call left empty does nothing, so the station runs (and its tests run) on its own.
#pragma once

#include <functional>
#include <string_view>

namespace ss {

class Node;

struct StationHooks {
  std::function<void()> close_finger = [] {};
  std::function<void(Node& figure)> dress_player = [](Node&) {};
  // The hand tools "shouchi/diaoyugan" (the rod) and "shouchi/chanzi" (the shovel); `wear` false empties
  // them.
  std::function<void(Node& figure, std::string_view tool, bool wear)> hand_tool = [](Node&, std::string_view,
                                                                                     bool) {};
  std::function<void()> after_back_to_map = [] {};
  // The tree's seeds were taken: the big map's tree goes back to growing and its HUD's countdown restarts.
  std::function<void()> tree_harvested = [] {};

  static StationHooks& Get();
};

// The map camera's control on the main camera, on or off (a drag on the map, fishing).
void SetCameraControlEnabled(bool enabled);

}  // namespace ss
