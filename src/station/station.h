// The space station's entry points for the game: its screens' controllers, and the controller that the
// station stage adds to the freshly made station map.
#pragma once

namespace ss {

class Component;
class Node;

// Registers every station screen and cell controller with the screen manager, once at start.
void RegisterStationScreens();
// Adds the station's map controller to the station map object; it opens the HUD and the farm panel itself.
Component* AddSpaceStation(Node& map);

}  // namespace ss
