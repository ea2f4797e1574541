// Routines: C++20 coroutines that a component starts and that end with it.
//
//   Routine Blink() {
//     co_await WaitSeconds{0.5};
//     co_await NextFrame{};
//     co_await OtherRoutine();      // runs the inner routine to its end first
//   }
//   StartRoutine(Blink());
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace ss {

// Something a routine can wait for, such as a file request: done when IsDone says so.
class Waitable {
 public:
  virtual ~Waitable() = default;
  virtual bool IsDone() const = 0;
};

struct WaitSeconds {  // scaled frame time
  double seconds;
};
struct WaitRealSeconds {  // unscaled frame time
  double seconds;
};
struct NextFrame {};
struct WaitFixedStep {};
struct WaitUntil {
  std::function<bool()> done;
};
struct WaitFor {  // a Waitable that the caller keeps alive
  const Waitable* what;
};

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle handle) : handle_(handle) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Destroy(); }

  bool valid() const { return static_cast<bool>(handle_); }
  bool done() const { return !handle_ || handle_.done(); }

  // Advances the routine if what it waits for has come; returns whether it is still running.
  // Errors that escape its body are logged, and end it.
  bool Step();
  // Logs the error that ended the routine, if one did.
  void ReportFailure() const;

  // An awaiting routine drives its inner routine through these.
  bool await_ready() const noexcept { return done(); }
  void await_suspend(std::coroutine_handle<promise_type> outer) noexcept;
  void await_resume() const;  // an error inside the inner routine goes on in the outer one

  struct WaitState {
    enum class Kind { kNone, kScaled, kReal, kFrame, kFixed, kUntil, kWaitable, kInner } kind = Kind::kNone;
    double until = 0;
    long long frame = 0;
    std::function<bool()> done;
    const Waitable* waitable = nullptr;
    Routine* inner = nullptr;
  };

  struct promise_type {
    WaitState wait;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }

    std::suspend_always await_transform(WaitSeconds w);
    std::suspend_always await_transform(WaitRealSeconds w);
    std::suspend_always await_transform(NextFrame);
    std::suspend_always await_transform(WaitFixedStep);
    std::suspend_always await_transform(WaitUntil w);
    std::suspend_always await_transform(WaitFor w);
    Routine& await_transform(Routine& inner) { return inner; }
    Routine&& await_transform(Routine&& inner) { return std::move(inner); }
  };

 private:
  void Destroy() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  bool Advance(bool report_errors);
  bool Ready() const;

  Handle handle_;
};

}  // namespace ss
