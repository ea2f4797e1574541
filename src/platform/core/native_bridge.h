// Calls from the game into the phone side of the app (its current activity). A desktop build has no such
// side: every call does nothing and answers false.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ss {

// Calls the named method of the current activity with text arguments, ignoring any result. False when
// there is no activity or no such method.
bool CallActivityMethod(std::string_view method, const std::vector<std::string>& args);

}  // namespace ss
