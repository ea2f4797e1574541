// One timer of TimerMgr.
#pragma once

#include <any>
#include <functional>

namespace ss {

struct TimerNode {
  using Handler = std::function<void(const std::any& param)>;

  Handler callback;
  float duration = 0;  // seconds between calls after the first
  float delay = 0;     // seconds before the first call; 0 after each call
  int repeat = 1;      // calls left; 0 or less: for ever
  float passedTime = 0;
  std::any param;
  bool isRemoved = false;  // never called again
  int timerId = 0;
};

}  // namespace ss
