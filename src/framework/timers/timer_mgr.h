// Delayed and repeating calls on the frame clock, identified by the id that scheduling returns (callers keep
// -1 for "no timer"). Nothing is called inside the call that schedules: a new timer is first swept in the
// next frame. A timer is called at most once a frame and catches up by one call a frame after a long one.
//
// Timers outlive the code that made them: capture Refs, never a bare `this`, and cancel them when the owner
// goes. A callback that fails is logged, counts as made, and the sweep goes on with the next timer.
#pragma once

#include <any>
#include <functional>
#include <vector>

#include "framework/singleton/scene_singleton.h"
#include "framework/timers/timer_node.h"

namespace ss {

class TimerMgr final : public SceneSingleton<TimerMgr> {
 public:
  static constexpr std::string_view kTypeName = "TimerMgr";
  using TimerHandler = TimerNode::Handler;
  static constexpr int kNoTimer = -1;

  // Forgets every timer and starts the ids at 1 again.
  void Init();

  int Schedule(TimerHandler func, std::any param, int repeat, float duration, float delay);
  int Schedule(std::function<void()> func, int repeat, float duration, float delay);
  int ScheduleOnce(std::function<void()> func, float delay);
  int ScheduleOnce(TimerHandler func, std::any param, float delay);
  // Unknown, finished and -1 ids do nothing.
  void Unschedule(int timerId);

  // Whether the id names a timer that will still be called.
  bool IsScheduled(int timerId) const;
  size_t live_count() const { return timers_.size() + newAddTimers_.size(); }

  // One sweep over the timers with this frame's time; Update runs it once a frame.
  void Sweep(float dt);
  void Update() override;

 private:
  TimerNode* FindNode(int timerId);

  int autoIncId_ = 1;
  std::vector<TimerNode> timers_;  // in order of entry
  std::vector<TimerNode> newAddTimers_;
};

}  // namespace ss
