/*
 * Runs tweens and sequences of tweens from one shared list. Tween and Sequence are handles that
 * reach a TweenCore through Lock() and do nothing when it yields none. Each frame Update passes
 * the top-level cores to Step, which advances the time and calls Seek; Seek applies an eased value
 * or, for a sequence, goes through ShowSequence and Render, which Seek the children in turn. User
 * callbacks can kill tweens at almost any point, so Alive is checked again after they run.
 */
#include "platform/tween/tween.h"

#include <cmath>
#include <limits>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/error.h"
#include "platform/core/log.h"

namespace ss {
namespace detail {

// `at` counts from the start of a pass, so the sequence's own delay is not part of it. `fired`
// matters for callbacks only; tweens use their own `completed`.
struct SequenceEntry {
  double at = 0;
  std::shared_ptr<TweenCore> tween;  // a tween, or else
  std::function<void()> call;        // a callback
  bool fired = false;                // the callback ran in this pass
};

struct TweenCore {
  // Set-up
  Ref<Object> target;
  // Kept beside `target` to tell "never had a target" (null) from "the target died", and to find
  // tweens by target. It is only compared, not dereferenced.
  const Object* target_key = nullptr;
  // One pass, without delay or loops. For a sequence it grows as entries are added.
  double duration = 0;
  double delay = 0;
  int loops = 1;  // -1: for ever
  LoopType loop_type = LoopType::kRestart;
  Ease ease = kDefaultEase;
  bool unscaled = false;
  std::function<void()> begin;
  std::function<void(float)> apply;
  std::function<void()> on_start, on_step, on_complete;

  // Sequences
  bool is_sequence = false;
  std::vector<SequenceEntry> entries;  // by time, then in the order added
  double last_append_at = 0;
  int pass = 0;          // the pass last shown
  double line_time = 0;  // the place on the time line last shown, within the pass

  // Play
  double time = 0;  // seconds since it was first stepped, the delay included
  bool begun = false;
  bool paused = false;
  bool done = false;
  // Set by Sequence::Add and never cleared. From then on the sequence's entry owns the core and
  // moves it, and Update drops it from the list.
  bool in_sequence = false;
  bool completed = false;  // inside a sequence: the completion callback ran
};

}  // namespace detail

using detail::TweenCore;

namespace {

std::vector<std::shared_ptr<TweenCore>>& All() {
  static std::vector<std::shared_ptr<TweenCore>> tweens;
  return tweens;
}

// While this is set, KillAll only marks tweens as done: clearing the list would leave Update's
// loop indexing past its end.
bool updating = false;  // the engine is walking its list

bool Alive(const TweenCore& c) { return !c.done && (!c.target_key || c.target.alive()); }

// The delay counts once, not for each loop: delay 0.5, duration 2 and 3 loops give 6.5.
double Total(const TweenCore& c) {
  if (c.loops < 0) return std::numeric_limits<double>::infinity();
  return c.delay + c.duration * std::max(c.loops, 1);
}

void Call(const std::function<void()>& call) {
  if (call) Guarded("tween callback", call);
}

// The callback is moved out before it runs, so killing the same tween from inside it cannot run it
// a second time, and what it captured is released afterwards.
void CallOnce(std::function<void()>& call) {
  if (!call) return;
  auto once = std::move(call);
  call = nullptr;
  Guarded("tween callback", once);
}

void Seek(TweenCore& c, double t);

// Shows a sequence's time line at `to`, running what lies between the last place shown and `to`.
void Render(TweenCore& c, double to) {
  bool forward = to >= c.line_time;
  auto step_child = [&](detail::SequenceEntry& e) {
    TweenCore& child = *e.tween;
    if (!Alive(child)) return;
    double local = std::clamp(to - e.at, 0.0, Total(child));
    // A child whose time has not come stays untouched, so its `begin` runs only when the time line
    // reaches it.
    if (!child.begun && to < e.at) return;
    // A child that already stands at its end is not applied again; otherwise it would overwrite a
    // later tween of the same value.
    if (child.begun && local == child.time) return;
    Seek(child, local);
    // The child is not marked done, because a looping sequence has to play it again. `completed`
    // limits the callback to once until the flag is reset for another pass.
    if (forward && Alive(child) && local >= Total(child) && !child.completed) {
      child.completed = true;
      Call(child.on_complete);
    }
  };
  size_t n = c.entries.size();
  if (forward) {
    for (size_t i = 0; i < n && Alive(c); ++i) {
      auto& e = c.entries[i];
      if (e.tween) {
        step_child(e);
      } else if (!e.fired && to >= e.at) {
        e.fired = true;
        Call(e.call);
      }
    }
  } else {
    // Going backward, callbacks are not run, and children are stepped in reverse so that the
    // earlier of two overlapping tweens has the last word.
    for (size_t i = n; i-- > 0 && Alive(c);) {
      if (c.entries[i].tween) step_child(c.entries[i]);
    }
  }
  c.line_time = to;
}

// Back to the start of the time line, last entries first, so that the first tween's start value wins.
void Rewind(TweenCore& c) {
  // For example, with x going 0 to 1 and then 1 to 2, the second tween sets x to 1 and the first
  // then sets it to 0. `begun` stays set, so `begin` does not run again.
  for (size_t i = c.entries.size(); i-- > 0;) {
    auto& e = c.entries[i];
    e.fired = false;
    if (e.tween && e.tween->begun && Alive(*e.tween)) {
      Seek(*e.tween, 0);
      e.tween->completed = false;
    }
  }
  c.line_time = 0;
}

void ShowSequence(TweenCore& c, int pass, double line_time) {
  bool yoyo = c.loop_type == LoopType::kYoyo;
  if (pass != c.pass) {
    // Finish the pass shown last in its own direction, so that its callbacks and end values are not skipped.
    bool was_backward = yoyo && (c.pass % 2 == 1);
    // With a duration of 2, a restarting sequence that goes from 1.9 to 2.1 first renders up to 2,
    // then rewinds, and then renders from 0 to 0.1.
    Render(c, was_backward ? 0 : c.duration);
    if (!Alive(c)) return;
    if (!yoyo) {
      Rewind(c);
    } else if (!was_backward) {
      c.line_time = c.duration;  // turning round at the end
    } else {
      // Back at the start after a backward pass: clearing the flags lets callbacks and completions
      // run again on the way forward.
      for (auto& e : c.entries) {
        e.fired = false;
        if (e.tween) e.tween->completed = false;
      }
      c.line_time = 0;
    }
    c.pass = pass;
  }
  Render(c, line_time);
}

// Shows the tween at `t` seconds from its first step, delay included.
void Seek(TweenCore& c, double t) {
  c.time = t;
  if (t < c.delay) {
    if (c.begun && !c.is_sequence && c.apply) c.apply(0);  // a sequence rewound into this tween's delay
    return;
  }
  if (!c.begun) {
    c.begun = true;
    Call(c.begin);
    if (!Alive(c)) return;
    CallOnce(c.on_start);
    if (!Alive(c)) return;
  }
  double local = t - c.delay;
  int pass = 0;
  double progress = 1;
  if (c.duration > 0) {
    double passes = std::floor(local / c.duration);
    // Exactly at the end, the last pass is shown complete instead of a new one at 0: duration 2, 3
    // loops and local 6 give pass 2 with progress 1.
    if (c.loops > 0 && passes >= c.loops) {
      pass = c.loops - 1;
    } else {
      // The cap keeps the cast within int's range. Progress uses the uncapped count: duration 2
      // and local 3.5 give pass 1 and progress 0.75, which a yoyo shows as 0.25.
      pass = static_cast<int>(std::min(passes, 1e9));
      progress = (local - passes * c.duration) / c.duration;
    }
  } else if (c.loops > 0) {
    // Without a duration the progress stays 1, so the tween jumps to its end; a yoyo with 2 loops
    // ends on a backward pass, at its start value.
    pass = c.loops - 1;
  }
  bool backward = c.loop_type == LoopType::kYoyo && (pass % 2 == 1);
  double shown = backward ? 1 - progress : progress;
  if (c.is_sequence) {
    ShowSequence(c, pass, shown * c.duration);
  } else if (c.apply) {
    c.apply(Evaluate(c.ease, static_cast<float>(shown)));
  }
}

void Step(TweenCore& c, double delta) {
  double total = Total(c);
  double t = c.time + delta;
  bool finishing = t >= total;
  if (finishing) t = total;
  Seek(c, t);
  // Still inside the delay, or killed by a callback: no step is reported.
  if (!Alive(c) || !c.begun) return;
  Call(c.on_step);
  if (!Alive(c) || !finishing) return;
  // Set before the callback, which therefore already sees the tween as inactive.
  c.done = true;
  CallOnce(c.on_complete);
}

void Finish(TweenCore& c) {
  if (!Alive(c)) return;
  double end = c.loops < 0 ? c.delay + c.duration * (c.loop_type == LoopType::kYoyo ? 2 : 1) : Total(c);
  Seek(c, end);
  if (!Alive(c)) return;
  c.done = true;
  CallOnce(c.on_complete);
}

template <typename F>
void ForTarget(const Object* target, F&& f) {
  struct Walk {
    static void Visit(TweenCore& c, const Object* target, F& f) {
      // A null target matches the tweens that have none. Children are visited even when their
      // sequence has another target.
      if (c.target_key == target) f(c);
      for (auto& e : c.entries) {
        if (e.tween) Visit(*e.tween, target, f);
      }
    }
  };
  // Callbacks run by `f` may add tweens: walk the ones that were there.
  auto& all = All();
  for (size_t i = 0, n = all.size(); i < n; ++i) {
    auto keep = all[i];
    if (!keep->done && !keep->in_sequence) Walk::Visit(*keep, target, f);
  }
}

}  // namespace

// ---------------------------------------------------------------- Tween

Tween::Tween(std::shared_ptr<TweenCore> core) : core_(core) {}

bool Tween::IsActive() const {
  auto c = Lock();
  return c && Alive(*c);
}

double Tween::Duration() const {
  auto c = Lock();
  return c ? c->duration : 0;
}

Tween& Tween::SetEase(Ease ease) {
  if (auto c = Lock()) c->ease = ease;
  return *this;
}

Tween& Tween::SetDelay(double seconds) {
  if (auto c = Lock()) c->delay = std::max(seconds, 0.0);
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (auto c = Lock()) {
    c->loops = loops < 0 ? -1 : std::max(loops, 1);
    c->loop_type = type;
  }
  return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
  if (auto c = Lock()) c->unscaled = unscaled;
  return *this;
}

Tween& Tween::SetTarget(const Object* target) {
  if (auto c = Lock()) {
    c->target.Reset(const_cast<Object*>(target));
    c->target_key = target;
  }
  return *this;
}

Tween& Tween::OnStart(std::function<void()> call) {
  if (auto c = Lock()) c->on_start = std::move(call);
  return *this;
}

Tween& Tween::OnStep(std::function<void()> call) {
  if (auto c = Lock()) c->on_step = std::move(call);
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> call) {
  if (auto c = Lock()) c->on_complete = std::move(call);
  return *this;
}

void Tween::Pause() {
  if (auto c = Lock()) c->paused = true;
}

void Tween::Play() {
  if (auto c = Lock()) c->paused = false;
}

void Tween::Kill(bool complete) {
  auto c = Lock();
  if (!c) return;
  if (complete) Finish(*c);
  c->done = true;
}

bool Tween::operator==(const Tween& other) const {
  // Compares ownership instead of what Lock() returns, so handles of different tweens stay
  // different after both are gone. Two empty handles are equal.
  return !core_.owner_before(other.core_) && !other.core_.owner_before(core_);
}

// ---------------------------------------------------------------- Sequence

void Sequence::Add(double at, const Tween& tween, bool append) {
  auto c = Lock();
  auto child = tween.Lock();
  if (!c || !child || child == c || child->in_sequence) return;
  if (child->loops < 0) {
    LogWarning("an endless tween inside a sequence runs one pass");
    child->loops = 1;
  }
  child->in_sequence = true;
  at = std::max(at, 0.0);
  if (append) c->last_append_at = at;
  // The child's length is read now, so its delay and loops must be set before it is added.
  // Appending A (1 s) and B (2 s) puts them at 0 and 1 and gives a duration of 3; joining C then
  // puts it at 1, beside B.
  c->duration = std::max(c->duration, at + Total(*child));
  detail::SequenceEntry entry;
  entry.at = at;
  entry.tween = std::move(child);
  // upper_bound places the entry after those of the same time, which keeps the order in which they
  // were added.
  auto it = std::upper_bound(c->entries.begin(), c->entries.end(), at,
                             [](double t, const detail::SequenceEntry& e) { return t < e.at; });
  c->entries.insert(it, std::move(entry));
}

Sequence& Sequence::Append(const Tween& tween) {
  if (auto c = Lock()) Add(c->duration, tween, true);
  return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
  if (auto c = Lock()) Add(c->last_append_at, tween, false);
  return *this;
}

Sequence& Sequence::Insert(double at, const Tween& tween) {
  Add(at, tween, false);
  return *this;
}

Sequence& Sequence::AppendInterval(double seconds) {
  // Leaves last_append_at alone, so a Join after an interval still starts with the last appended
  // tween.
  if (auto c = Lock()) c->duration += std::max(seconds, 0.0);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> call) {
  if (auto c = Lock()) InsertCallback(c->duration, std::move(call));
  return *this;
}

Sequence& Sequence::InsertCallback(double at, std::function<void()> call) {
  auto c = Lock();
  if (!c) return *this;
  at = std::max(at, 0.0);
  c->duration = std::max(c->duration, at);
  detail::SequenceEntry entry;
  entry.at = at;
  entry.call = std::move(call);
  auto it = std::upper_bound(c->entries.begin(), c->entries.end(), at,
                             [](double t, const detail::SequenceEntry& e) { return t < e.at; });
  c->entries.insert(it, std::move(entry));
  return *this;
}

// ---------------------------------------------------------------- Engine

void TweenEngine::Update(double delta, double unscaled_delta) {
  auto& all = All();
  updating = true;
  // Tweens made by callbacks during this pass take their first step in the next.
  for (size_t i = 0, n = all.size(); i < n; ++i) {
    TweenCore* c = all[i].get();
    if (c->done || c->in_sequence || c->paused) continue;
    if (!Alive(*c)) {
      c->done = true;  // the target died: silently
      continue;
    }
    auto keep = all[i];  // a callback may add tweens and move the list
    Step(*c, c->unscaled ? unscaled_delta : delta);
  }
  updating = false;
  // Runs after the walk, so that its indexes stay valid.
  std::erase_if(all, [](const auto& c) { return c->in_sequence || !Alive(*c); });
}

void TweenEngine::Update() {
  const FrameTime& time = FrameTime::Get();
  Update(time.delta, time.unscaled_delta);
}

Tween TweenEngine::Create(const Object* target, double duration, std::function<void()> begin,
                          std::function<void(float)> apply) {
  // A dead target gives an empty handle, on which the setters do nothing.
  if (target && !target->IsAlive()) return Tween();
  auto c = std::make_shared<TweenCore>();
  c->duration = std::max(duration, 0.0);
  c->begin = std::move(begin);
  c->apply = std::move(apply);
  All().push_back(c);
  Tween tween(c);
  if (target) tween.SetTarget(target);
  return tween;
}

Sequence TweenEngine::CreateSequence(const Object* target) {
  if (target && !target->IsAlive()) return Sequence();
  auto c = std::make_shared<TweenCore>();
  // Entries must be added before the first step: an empty sequence has a total of 0 and completes
  // at once.
  c->is_sequence = true;
  c->ease = Ease::kLinear;
  All().push_back(c);
  Sequence sequence(c);
  if (target) sequence.SetTarget(target);
  return sequence;
}

int TweenEngine::Kill(const Object* target, bool complete) {
  int count = 0;
  ForTarget(target, [&](TweenCore& c) {
    if (!Alive(c)) return;
    ++count;
    if (complete) Finish(c);
    c.done = true;
  });
  return count;
}

void TweenEngine::Pause(const Object* target) {
  ForTarget(target, [](TweenCore& c) { c.paused = true; });
}

void TweenEngine::Resume(const Object* target) {
  ForTarget(target, [](TweenCore& c) { c.paused = false; });
}

bool TweenEngine::IsTweening(const Object* target) {
  bool found = false;
  // Paused tweens count too, as Alive ignores the pause.
  ForTarget(target, [&](TweenCore& c) { found = found || Alive(c); });
  return found;
}

void TweenEngine::KillAll() {
  for (auto& c : All()) c->done = true;
  if (!updating) All().clear();
}

size_t TweenEngine::ActiveCount() {
  size_t n = 0;
  // A sequence counts as one, whatever it contains.
  for (auto& c : All()) n += !c->in_sequence && Alive(*c);
  return n;
}

}  // namespace ss
