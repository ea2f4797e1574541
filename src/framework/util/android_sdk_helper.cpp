#include "framework/util/android_sdk_helper.h"

#include "platform/core/native_bridge.h"

namespace ss {

void AndroidSDKHelper::FuncCall(std::string_view methodName, const std::vector<std::string>& param) {
  try {
    CallActivityMethod(methodName, param);
  } catch (...) {
    // The install path asks and goes on whatever the phone says.
  }
}

}  // namespace ss
