// The countdown and counter texts that many screens show, written one way everywhere. Callers compute the
// whole seconds left (each screen says whether it floors, rounds or takes the ceiling); a negative count
// shows as zero.
#pragma once

#include <cstdint>
#include <string>

namespace ss {

// "02:59:58": whole hours (two digits at least), minutes and seconds.
std::string HmsText(int64_t seconds);
// "03:00": whole minutes (two digits at least) and seconds.
std::string MsText(int64_t seconds);
// "3/4".
std::string CounterText(int64_t count, int64_t of);

}  // namespace ss
