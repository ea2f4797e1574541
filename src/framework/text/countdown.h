// A label that counts down to a moment of the wall clock: it shows the time left once a second, and calls
// its end action once when the moment comes. Screens with work, growth or refresh clocks put one on each
// clock label:
//
//   Countdown& clock = *View("bg/time").Add<Countdown>();
//   clock.prefix = "剩余时间：";
//   clock.Start(elf.finish_time, [this] { Refresh(); });
//
// The seconds left are rounded up, so "00:00:00" shows only when the time is over. It goes on while its
// screen is hidden and ends with it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/date_time.h"
#include "platform/scene/node.h"

namespace ss {

class Countdown final : public Component::Copyable<Countdown> {
 public:
  static constexpr std::string_view kTypeName = "Countdown";
  static constexpr double kTickSeconds = 1;
  enum class Format {
    kHms,  // "02:59:58"
    kMs,   // "59:58"
  };

  Format format = Format::kHms;
  std::string prefix;     // shown before the time, as in "剩余时间：02:59:58"
  std::string done_text;  // shown once the time is over; empty: the zero time

  // Counts down to `end`, showing the time left at once. A moment already past ends at the next tick.
  void Start(DateTime end, std::function<void()> on_done = {});
  // Counts down `seconds` from now.
  void StartFor(double seconds, std::function<void()> on_done = {});
  // Stops the ticks and leaves the text as it is.
  void Stop();
  bool running() const { return running_; }
  // Whole seconds left, rounded up; 0 once over.
  int64_t SecondsLeft() const;
  // The text for a number of seconds left, in this countdown's format.
  std::string Text(int64_t seconds) const;

 private:
  void Tick();

  DateTime end_;
  std::function<void()> on_done_;
  bool running_ = false;
};

}  // namespace ss
