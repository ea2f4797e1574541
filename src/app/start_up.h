// Where the start-up flow joins the game. It runs once, when the start scene stands (the canvas with the
// loading screen and, over it, the login screen; the main camera) and before its first frame: the flow adds
// its start-up object and the two screens' controllers here.
#pragma once

namespace ss {

class Game;

// The game's start-up. Until the sign-in flow takes the login screen over, the screen stands ready by itself:
// its notice panel folded away, its buttons pressable.
void StartUp(Game& game);

}  // namespace ss
