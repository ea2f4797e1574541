// What the game's wiring takes from the collections: its screens' controllers, registered once at start.
#pragma once

namespace ss {

// Registers every screen and cell controller of the collections with the screen manager.
void RegisterCollectionScreens();

}  // namespace ss
