// What the game's wiring takes from the elves: the screens to register by controller name.
#pragma once

namespace ss {

void RegisterElfScreens();

}  // namespace ss
