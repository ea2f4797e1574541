// The game's sources of time and chance. There is one wall clock (local and zone-less), one frame clock and
// one random source; tests and scripted runs replace the wall clock and seed the random source, so that the
// same seed, clock and taps give the same game.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/date_time.h"

namespace ss {

class WallClock {
 public:
  virtual ~WallClock() = default;
  virtual DateTime Now() const = 0;

  // The clock in use. The system's local time until another is installed.
  static DateTime GetNow();
  static void Install(std::shared_ptr<WallClock> clock);
  static std::shared_ptr<WallClock> Current();
};

// The device's local time.
class SystemClock final : public WallClock {
 public:
  DateTime Now() const override;
};

// A clock that moves only when told: by the frames that the host steps, or by a jump.
class SimulatedClock final : public WallClock {
 public:
  explicit SimulatedClock(DateTime start) : now_(start) {}
  DateTime Now() const override { return now_; }
  void Set(DateTime now) { now_ = now; }
  void Advance(TimeSpan span) { now_ = now_ + span; }

 private:
  DateTime now_;
};

// Facts about the frame being run. The host advances it before each frame's updates.
struct FrameTime {
  double delta = 0;           // seconds since the last frame, scaled
  double unscaled_delta = 0;  // seconds since the last frame
  double time = 0;            // scaled seconds since start
  double unscaled_time = 0;   // seconds since start
  double scale = 1;           // 0 stops scaled time
  int64_t frame = 0;          // frames run so far
  double fixed_step = 0.02;   // the fixed step that fixed-step waits use

  static FrameTime& Get();
  void Advance(double real_seconds);
};

// The one random source. Integer ranges leave out their upper end; float ranges include both ends.
class Random {
 public:
  static void Seed(uint64_t seed);
  static int Range(int min, int max_exclusive);
  static float Range(float min, float max_inclusive);
  static float Value();  // 0..1, both included
  static uint64_t Next();
};

}  // namespace ss
