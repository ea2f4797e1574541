/*
 * A co_await in a routine's body becomes an entry in its promise's wait state, stamped from the
 * frame clock where time matters, and the coroutine suspends. Step tests that entry through Ready
 * and resumes the body once it is met. Awaiting another routine stores a pointer to it, and Ready
 * advances it from inside the outer one's test, so stepping the outermost routine drives the whole
 * chain.
 */
#include "platform/scene/routine.h"

#include "platform/core/clock.h"
#include "platform/core/error.h"

namespace ss {

using Kind = Routine::WaitState::Kind;

std::suspend_always Routine::promise_type::await_transform(WaitSeconds w) {
  wait = {};
  wait.kind = Kind::kScaled;
  wait.until = FrameTime::Get().time + w.seconds;
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitRealSeconds w) {
  wait = {};
  wait.kind = Kind::kReal;
  wait.until = FrameTime::Get().unscaled_time + w.seconds;
  return {};
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
  wait = {};
  wait.kind = Kind::kFrame;
  wait.frame = FrameTime::Get().frame;
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitFixedStep) {
  wait = {};
  wait.kind = Kind::kFixed;
  wait.frame = FrameTime::Get().frame;
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
  wait = {};
  wait.kind = Kind::kUntil;
  wait.done = std::move(w.done);
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitFor w) {
  wait = {};
  wait.kind = Kind::kWaitable;
  wait.waitable = w.what;
  return {};
}

void Routine::await_suspend(std::coroutine_handle<promise_type> outer) noexcept {
  auto& wait = outer.promise().wait;
  wait = {};
  wait.kind = Kind::kInner;
  wait.inner = this;
}

void Routine::await_resume() const {
  if (handle_ && handle_.promise().error) std::rethrow_exception(handle_.promise().error);
}

bool Routine::Ready() const {
  const auto& wait = handle_.promise().wait;
  const auto& time = FrameTime::Get();
  switch (wait.kind) {
    case Kind::kNone:
      return true;
    case Kind::kScaled:
      return time.time >= wait.until;
    case Kind::kReal:
      return time.unscaled_time >= wait.until;
    case Kind::kFrame:
    case Kind::kFixed:
      // Strictly later: a wait made in frame 10 holds through a Step in frame 10 and ends in frame
      // 11.
      return time.frame > wait.frame;
    case Kind::kUntil:
      return !wait.done || wait.done();
    case Kind::kWaitable:
      return !wait.waitable || wait.waitable->IsDone();
    case Kind::kInner:
      // An error in the inner routine is not logged here, since await_resume rethrows it in the
      // outer body. The outer one resumes in the same step that ends the inner.
      return wait.inner->Advance(false), wait.inner->done();
  }
  return true;
}

bool Routine::Advance(bool report_errors) {
  if (done()) return false;
  if (!Ready()) return true;
  // Cleared before resuming, because the body stores its next wait during resume.
  handle_.promise().wait = {};
  handle_.resume();
  if (report_errors) ReportFailure();
  return !done();
}

void Routine::ReportFailure() const {
  if (!handle_ || !handle_.done() || !handle_.promise().error) return;
  try {
    std::rethrow_exception(handle_.promise().error);
  } catch (const std::exception& e) {
    LogCaught("routine", e);
  } catch (...) {
    LogCaughtUnknown("routine");
  }
}

bool Routine::Step() { return Advance(true); }

}  // namespace ss
