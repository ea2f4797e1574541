// Requests and loaders that a routine can wait for: `co_await WaitFor{request.get()}`. They are advanced by
// the bundle manager's pass once a frame.
#pragma once

#include "platform/scene/routine.h"

namespace ss {

class ResourceAsyncOperation : public Waitable {
 public:
  bool IsDone() const override = 0;
  virtual float Progress() const = 0;
  bool isDone() const { return IsDone(); }
  float progress() const { return Progress(); }
};

}  // namespace ss
