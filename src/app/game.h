// Puts the platform, the start scene and the screen table together.
#pragma once

namespace ss {

// Opens the window and plays until the player quits. Returns the process exit code.
int RunGame();

}  // namespace ss
