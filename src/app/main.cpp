// Star Street Bistro.
#include "app/game.h"

int main() { return ss::RunGame(); }
