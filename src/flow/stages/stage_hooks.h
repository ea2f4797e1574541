// What the game manager needs of the map scenes, the guests and the space station, which live in the layers
// above it: the map camera's control, the four map controllers and the guest manager. The game fills these
// in once at start (app), before the start-up object is made. A hook left empty does nothing, so the flow
// runs (and its tests run) before a feature exists.
#pragma once

#include <array>
#include <functional>

namespace ss {

class Component;
class Node;

// A stage's camera limits, in this order: largest x, smallest x, largest y, smallest y, smallest and largest
// view size.
using CameraBounds = std::array<float, 6>;

struct StageHooks {
  // Adds the map camera's control to the main camera's object; the game manager turns it off and on.
  std::function<Component*(Node& camera)> add_camera_control;
  // Gives the control a stage's limits: it sets the largest view size and puts the camera at (0, 0, -31).
  std::function<void(Component& control, const CameraBounds& bounds)> amend_camera;

  // Add the stage's controller to a freshly made map object (which then shows its own HUD).
  std::function<Component*(Node& map)> add_menu_map;
  std::function<Component*(Node& map)> add_game_map;
  std::function<Component*(Node& map)> add_space_station;
  std::function<Component*(Node& map)> add_hoom_map;

  // The kept restaurant map shown again: its HUD and camera back, and the player figure to dress.
  std::function<void(Component& game_map)> show_main_ui_and_cam;
  std::function<Node*(Component& game_map)> player_figure;
  // The home's room to show, read when the home's controller starts.
  std::function<void(Component& hoom_map, int index)> set_hoom_index;

  // The guest manager on its own object under the start-up object, and its guests shown or hidden.
  std::function<Component*(Node& guest_mgr)> add_guest_mgr;
  std::function<void(bool show)> show_guests;
};

}  // namespace ss
