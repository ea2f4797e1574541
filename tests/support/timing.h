// Time bounds in tests. A bound is on the processor time that the work took, of the test's own thread (or of
// the whole process, for work spread over threads), not on the wall clock: a busy machine shares its cores
// among more programs and stretches the wall clock, while the work costs about the same. The sanitizer build
// runs several times slower, so its runs check what happens and leave how fast it happens to the release
// build.
#pragma once

#include <time.h>

namespace ss::test {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kTimedBuild = false;
#else
inline constexpr bool kTimedBuild = true;
#endif

// How long a test lets the saves' writer try again a disk that refuses before it counts the writes as lost.
// A flush waits for a slow disk however long it takes, so this is no limit on a busy machine; the game's own
// five seconds at quitting are its patience with a refusing disk, a choice for the player.
inline constexpr double kFlushPatience = 600;

// Milliseconds of processor time of the calling thread, or of the whole process.
inline double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}
inline double ProcessCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// The processor milliseconds that `work` took on the calling thread.
template <class Work>
double CpuMsOf(Work&& work) {
  const double before = ThreadCpuMs();
  work();
  return ThreadCpuMs() - before;
}

}  // namespace ss::test
