// Tweens: values that move over time, and sequences of them.
//
// A tween belongs to the engine, which steps every live tween once a frame (TweenEngine::Update, called by
// the host after the scene's frame). Game code holds a Tween handle: its setters chain, and do nothing once
// the tween has ended. A tween with a target (a Node or a Component) dies with it, silently: no completion
// callback, no error. Tweens keep running while their target is hidden. The last step of a tween puts its
// value exactly on the end value (or, after an even number of yoyo passes, exactly on the start value).
//
// Callbacks are guarded: an error inside one is logged and the engine goes on. A callback may kill, create or
// pause tweens and destroy nodes, its own target included.
#pragma once

#include <functional>
#include <memory>

#include "platform/core/ref.h"
#include "platform/tween/ease.h"

namespace ss {

namespace detail {
struct TweenCore;
}

enum class LoopType {
  kRestart,  // every pass runs from the start value to the end value
  kYoyo,     // passes alternate forward and backward
};

class Tween {
 public:
  Tween() = default;

  // Not yet completed or killed.
  bool IsActive() const;
  // Seconds of one pass, without delay or loops.
  double Duration() const;

  Tween& SetEase(Ease ease);
  Tween& SetDelay(double seconds);
  // The number of passes; -1 runs for ever (until killed or its target dies).
  Tween& SetLoops(int loops, LoopType type = LoopType::kRestart);
  // Steps with real time, not the game's scaled time (menus that run while the game is slowed or stopped).
  Tween& SetUnscaled(bool unscaled = true);
  // Ties the tween's life to an object: it ends, without callbacks, when the object is destroyed.
  Tween& SetTarget(const Object* target);

  // When the first pass begins (after the delay).
  Tween& OnStart(std::function<void()> call);
  // After every step that moved the tween.
  Tween& OnStep(std::function<void()> call);
  // Once, when the last pass ends, or when Complete or Kill(true) is called. Never when killed or its target
  // dies.
  Tween& OnComplete(std::function<void()> call);

  void Pause();
  void Play();  // resumes a paused tween
  // Ends now. With `complete`, the value jumps to its end and the completion callback runs first.
  void Kill(bool complete = false);
  void Complete() { Kill(true); }

  bool operator==(const Tween& other) const;

 protected:
  explicit Tween(std::shared_ptr<detail::TweenCore> core);
  std::shared_ptr<detail::TweenCore> Lock() const { return core_.lock(); }

 private:
  friend class TweenEngine;
  friend class Sequence;
  std::weak_ptr<detail::TweenCore> core_;
};

// Tweens and callbacks laid out on one time line. A tween put into a sequence is run by it, and no longer by
// the engine on its own. Callbacks at a time run when play passes that time going forward, in order of time,
// then in the order they were added. Build a sequence before its first step.
class Sequence : public Tween {
 public:
  Sequence() = default;

  // After everything so far.
  Sequence& Append(const Tween& tween);
  // At the same time as the last appended tween.
  Sequence& Join(const Tween& tween);
  // At a given time from the sequence's start.
  Sequence& Insert(double at, const Tween& tween);
  Sequence& AppendInterval(double seconds);
  Sequence& AppendCallback(std::function<void()> call);
  Sequence& InsertCallback(double at, std::function<void()> call);

 private:
  friend class TweenEngine;
  using Tween::Tween;
  void Add(double at, const Tween& tween, bool append);
};

class TweenEngine {
 public:
  // Steps every live tween: `delta` seconds of scaled time, `unscaled_delta` of real time.
  static void Update(double delta, double unscaled_delta);
  // The same with the frame clock's deltas: the host calls this once a frame, after the scene's frame.
  static void Update();

  // A tween of `duration` seconds. `begin` runs when it starts (after any delay) and reads the start value;
  // `apply` gets the eased progress, 0 at the start value and exactly 1 at the end value (the back curves go
  // beyond in between). With a target, it dies with the target; a dead target gives an inactive handle.
  static Tween Create(const Object* target, double duration, std::function<void()> begin,
                      std::function<void(float)> apply);
  static Sequence CreateSequence(const Object* target = nullptr);

  // Every tween of that target (tweens inside sequences included). With `complete`, they jump to their end
  // and run their completion callbacks.
  static int Kill(const Object* target, bool complete = false);
  static void Pause(const Object* target);
  static void Resume(const Object* target);
  static bool IsTweening(const Object* target);
  static void KillAll();
  // Tweens the engine runs on their own (not counting those inside sequences).
  static size_t ActiveCount();
};

}  // namespace ss
