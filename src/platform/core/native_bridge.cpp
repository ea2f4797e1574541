#include "platform/core/native_bridge.h"

namespace ss {

bool CallActivityMethod(std::string_view /*method*/, const std::vector<std::string>& /*args*/) {
  return false;
}

}  // namespace ss
