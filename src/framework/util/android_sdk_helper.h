// The one bridge from the game's code to the phone side: calls a method of the current activity. Every
// failure (no phone side, no such method) is dropped silently, and the caller goes on.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ss {

class AndroidSDKHelper {
 public:
  static void FuncCall(std::string_view methodName, const std::vector<std::string>& param = {});
};

}  // namespace ss
