// What the game's wiring takes from the kitchen: its screens' controllers, registered once at start.
#pragma once

namespace ss {

// Registers every screen and cell controller of the kitchen with the screen manager.
void RegisterKitchenScreens();

}  // namespace ss
