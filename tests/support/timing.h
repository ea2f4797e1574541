// Whether a test's time bounds apply to this build: the sanitizer build runs several times slower, so its
// runs check what happens and leave how fast it happens to the release build.
#pragma once

namespace ss::test {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kTimedBuild = false;
#else
inline constexpr bool kTimedBuild = true;
#endif

}  // namespace ss::test
