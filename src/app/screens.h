// The table from controller class names to the screens' classes, filled once at start.
#pragma once

namespace ss {

void RegisterScreens();

}  // namespace ss
