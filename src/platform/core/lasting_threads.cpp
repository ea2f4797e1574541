#include "platform/core/lasting_threads.h"

#include <atomic>

namespace ss {
namespace {

// Counted from before the thread starts, so that a thread just started is never missed.
std::atomic<int64_t> running{0};

}  // namespace

std::thread StartLastingThread(std::function<void()> work) {
  ++running;
  try {
    return std::thread([work = std::move(work)] {
      work();
      --running;
    });
  } catch (...) {
    --running;
    throw;
  }
}

int64_t LastingThreadsRunning() { return running; }

}  // namespace ss
