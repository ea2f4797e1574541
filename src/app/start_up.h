// Where the start-up flow joins the game. It runs once, when the start scene stands (the canvas with the
// loading screen and, over it, the login screen; the main camera) and before its first frame: the flow adds
// its start-up object and the two screens' controllers here.
//
// Until then the boot bundles (Game::boot_assets) are the asset lookup. The asset manager installs itself as
// the lookup when it is added, so the flow hands it the boot assets then, and the start scene's screens keep
// finding their pictures and the font.
#pragma once

namespace ss {

class Game;

// The game's start-up. Until the sign-in flow takes the login screen over, the screen stands ready by itself:
// its notice panel folded away, its buttons pressable.
void StartUp(Game& game);

}  // namespace ss
