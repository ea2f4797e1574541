// Opening another feature's screen from a map or a HUD. A screen whose template or controller the game does
// not have (a feature still to come) is skipped with a warning, so that a tap never fails on it; a screen
// already open is not opened twice.
#pragma once

#include <string_view>

namespace ss {

class UICtl;

bool ScreenAvailable(std::string_view path);
// The screen's controller: the open one, the new one, or nullptr when it is not available.
UICtl* OpenScreen(std::string_view path);

}  // namespace ss
