// The motion module's start-up: the ".puppet" asset kind and the `animator` and `puppet` template elements.
#pragma once

namespace ss {

void RegisterAnimation();

}  // namespace ss
