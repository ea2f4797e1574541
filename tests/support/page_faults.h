// Page faults in tests: what the allocator's rules (freed_memory.h) and the renderer's kept blocks save is
// memory the system need not fault in afresh, counted on the test's own thread.
#pragma once

#include <sys/resource.h>

namespace ss::test {

// The sanitizer's build allocates through an allocator of its own, which the system allocator's rules do not
// reach: tests of them are skipped there.
inline constexpr bool kSystemAllocator =
#if defined(__SANITIZE_ADDRESS__)
    false;
#else
    true;
#endif

// The calling thread's minor page faults so far.
inline long FaultsSoFar() {
  rusage usage{};
  getrusage(RUSAGE_THREAD, &usage);
  return usage.ru_minflt;
}

}  // namespace ss::test
