#include "framework/timers/timer_mgr.h"

#include <algorithm>

#include "platform/core/clock.h"
#include "platform/core/error.h"

namespace ss {

void TimerMgr::Init() {
  timers_.clear();
  newAddTimers_.clear();
  autoIncId_ = 1;
}

int TimerMgr::Schedule(TimerHandler func, std::any param, int repeat, float duration, float delay) {
  TimerNode node;
  node.callback = std::move(func);
  node.param = std::move(param);
  node.repeat = repeat;
  node.duration = duration;
  node.delay = delay;
  node.passedTime = duration;
  node.timerId = autoIncId_++;
  newAddTimers_.push_back(std::move(node));
  return newAddTimers_.back().timerId;
}

int TimerMgr::Schedule(std::function<void()> func, int repeat, float duration, float delay) {
  return Schedule([f = std::move(func)](const std::any&) { f(); }, std::any(), repeat, duration, delay);
}

int TimerMgr::ScheduleOnce(std::function<void()> func, float delay) {
  return Schedule(std::move(func), 1, 0, delay);
}

int TimerMgr::ScheduleOnce(TimerHandler func, std::any param, float delay) {
  return Schedule(std::move(func), std::move(param), 1, 0, delay);
}

TimerNode* TimerMgr::FindNode(int timerId) {
  for (auto* list : {&timers_, &newAddTimers_}) {
    for (auto& node : *list) {
      if (node.timerId == timerId) return &node;
    }
  }
  return nullptr;
}

void TimerMgr::Unschedule(int timerId) {
  if (TimerNode* node = FindNode(timerId)) node->isRemoved = true;
}

bool TimerMgr::IsScheduled(int timerId) const {
  const TimerNode* node = const_cast<TimerMgr*>(this)->FindNode(timerId);
  return node && !node->isRemoved;
}

void TimerMgr::Update() { Sweep(static_cast<float>(FrameTime::Get().delta)); }

void TimerMgr::Sweep(float dt) {
  for (auto& node : newAddTimers_) timers_.push_back(std::move(node));
  newAddTimers_.clear();

  // Callbacks may schedule (into newAddTimers_) and cancel (a flag), never resize timers_: index it.
  bool any_removed = false;
  for (size_t i = 0, n = timers_.size(); i < n; ++i) {
    TimerNode& node = timers_[i];
    if (node.isRemoved) {
      any_removed = true;
      continue;
    }
    node.passedTime += dt;
    const float due = node.delay + node.duration;
    if (node.passedTime < due) continue;
    // A failing callback still counts as called, so that it is not due again at once, and the timers
    // after it get their turn.
    Guarded("TimerMgr", [&node] { node.callback(node.param); });
    node.passedTime -= due;
    node.delay = 0;
    if (node.repeat > 0 && --node.repeat == 0) {
      node.isRemoved = true;
      any_removed = true;
    }
  }
  if (any_removed) std::erase_if(timers_, [](const TimerNode& node) { return node.isRemoved; });
}

}  // namespace ss
