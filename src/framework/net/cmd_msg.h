// One decoded command of the packet layer. The game plays offline: nothing sends or receives these.
#pragma once

#include <cstdint>
#include <vector>

namespace ss {

struct cmd_msg {
  int stype = 0;  // service type
  int ctype = 0;  // command type
  std::vector<uint8_t> body;
};

}  // namespace ss
