#include "framework/text/countdown.h"

#include <cmath>

#include "framework/text/time_text.h"
#include "platform/core/clock.h"
#include "platform/core/error.h"
#include "platform/text/label.h"

namespace ss {
namespace {
constexpr std::string_view kTick = "Countdown";
}

void Countdown::Start(DateTime end, std::function<void()> on_done) {
  if (!node().Get<Label>()) throw MissingError("label for a countdown on", node().name());
  end_ = end;
  on_done_ = std::move(on_done);
  running_ = true;
  CancelInvoke(kTick);
  InvokeRepeating(std::string(kTick), kTickSeconds, kTickSeconds, [this] { Tick(); });
  node().Get<Label>()->SetText(Text(SecondsLeft()));
}

void Countdown::StartFor(double seconds, std::function<void()> on_done) {
  Start(WallClock::GetNow() + TimeSpan::FromSeconds(seconds), std::move(on_done));
}

void Countdown::Stop() {
  running_ = false;
  CancelInvoke(kTick);
}

int64_t Countdown::SecondsLeft() const {
  double left = (end_ - WallClock::GetNow()).TotalSeconds();
  return left > 0 ? static_cast<int64_t>(std::ceil(left)) : 0;
}

std::string Countdown::Text(int64_t seconds) const {
  if (seconds <= 0 && !done_text.empty()) return done_text;
  return prefix + (format == Format::kHms ? HmsText(seconds) : MsText(seconds));
}

void Countdown::Tick() {
  int64_t left = SecondsLeft();
  if (Label* label = node().Get<Label>()) label->SetText(Text(left));
  if (left > 0) return;
  Stop();
  // The action may close the screen, and this countdown with it.
  if (auto done = std::move(on_done_)) done();
}

}  // namespace ss
