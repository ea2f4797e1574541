// What the game's wiring takes from the map scenes: the screens to register by controller name, and the
// stage calls the game manager makes (the camera's control, the map controllers on their fresh maps).
#pragma once

#include <array>

namespace ss {

class Component;
class Node;

// Registers every screen controller of the map scenes with the screen manager.
void RegisterSceneScreens();

Component* AddCameraControl(Node& camera);
// A stage's camera limits: largest x, smallest x, largest y, smallest y, smallest and largest view size.
void AmendCamera(Component& control, const std::array<float, 6>& bounds);
Component* AddGameMap(Node& map);
Component* AddMenuMap(Node& map);
Component* AddHoomMap(Node& map);
void ShowMainUIAndCam(Component& game_map);
Node* PlayerFigure(Component& game_map);
void SetHoomIndex(Component& hoom_map, int index);
// The station's way back: the restaurant map, when it stands, continues the beginner guide.
void ContinueGuideOnGameMap();
// The special tree's seeds were taken: the menu map's tree grows again and its HUD's countdown restarts.
void SpecialTreeHarvested();

}  // namespace ss
