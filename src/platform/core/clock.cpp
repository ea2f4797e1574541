/*
 * Keeps the installed wall clock, the frame clock and the random generator in function-local
 * statics, each built on first use. WallClock's static calls read or swap the installed clock, and
 * Random's calls all draw from one generator, so an added or dropped draw shifts every later
 * result.
 */
#include "platform/core/clock.h"

#include <chrono>
#include <ctime>

namespace ss {
namespace {

// Returned by reference so that Install can replace the pointer in place.
std::shared_ptr<WallClock>& InstalledClock() {
  static std::shared_ptr<WallClock> clock = std::make_shared<SystemClock>();
  return clock;
}

// xoshiro256**: small, fast, and the same numbers on every machine.
struct Xoshiro {
  uint64_t s[4];
  static uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
  void Seed(uint64_t seed) {
    for (auto& word : s) {  // splitmix64 spreads one seed over the state
      seed += 0x9e3779b97f4a7c15ULL;
      uint64_t z = seed;
      z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
      z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
      word = z ^ (z >> 31);
    }
  }
  uint64_t Next() {
    uint64_t result = Rotl(s[1] * 5, 7) * 9;
    uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 45);
    return result;
  }
};

Xoshiro& Source() {
  static Xoshiro source = [] {
    Xoshiro x{};
    // Until Random::Seed is called, the seed comes from the steady clock, so runs differ.
    x.Seed(static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return x;
  }();
  return source;
}

}  // namespace

DateTime WallClock::GetNow() { return InstalledClock()->Now(); }
void WallClock::Install(std::shared_ptr<WallClock> clock) { InstalledClock() = std::move(clock); }
std::shared_ptr<WallClock> WallClock::Current() { return InstalledClock(); }

DateTime SystemClock::Now() const {
  auto now = std::chrono::system_clock::now();
  std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  // Taken from the same reading as the seconds, so the fraction belongs to that second.
  auto micros =
      std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count() % 1'000'000;
  return DateTime::FromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                             local.tm_min, local.tm_sec, static_cast<int>(micros < 0 ? 0 : micros));
}

FrameTime& FrameTime::Get() {
  static FrameTime time;
  return time;
}

void FrameTime::Advance(double real_seconds) {
  unscaled_delta = real_seconds;
  // Scale touches only the scaled pair: at 0.5, 0.02 real seconds add 0.01 to time.
  delta = real_seconds * scale;
  unscaled_time += real_seconds;
  time += delta;
  ++frame;
}

void Random::Seed(uint64_t seed) { Source().Seed(seed); }
uint64_t Random::Next() { return Source().Next(); }

int Random::Range(int min, int max_exclusive) {
  // An empty range uses up no draw, and the modulo below never sees a zero span.
  if (max_exclusive <= min) return min;
  // Widened before subtracting, since INT_MIN to INT_MAX would overflow an int.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max_exclusive) - min);
  // Rejection keeps every value equally likely.
  uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  uint64_t r;
  // The limit is a multiple of span. For a span of 10, UINT64_MAX % 10 is 5, so the top six values
  // are drawn again.
  do r = Next();
  while (r >= limit);
  return static_cast<int>(min + static_cast<int64_t>(r % span));
}

float Random::Value() {
  // The top 53 bits fit a double exactly, and dividing by 2^53 - 1 lets all ones give 1.0.
  return static_cast<float>(static_cast<double>(Next() >> 11) / static_cast<double>((1ULL << 53) - 1));
}

float Random::Range(float min, float max_inclusive) { return min + (max_inclusive - min) * Value(); }

}  // namespace ss
