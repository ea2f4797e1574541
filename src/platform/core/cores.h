#pragma once

#include <algorithm>
#include <cstddef>
#include <thread>

namespace ss {

// The cores the process may run on, at least one. The standard library asks the system anew at each call,
// reading a file; the count does not change while the game runs, so it is asked once.
inline size_t Cores() {
  static const size_t cores = std::max(1u, std::thread::hardware_concurrency());
  return cores;
}

}  // namespace ss
