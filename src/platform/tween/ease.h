// Easing curves: how a tween's progress (0..1 of its time) becomes progress of its value. Every curve gives
// exactly 0 at 0 and exactly 1 at 1, so a tween ends on its value; the back curves overshoot in between.
#pragma once

#include <optional>
#include <string_view>

namespace ss {

enum class Ease {
  kLinear,
  kInQuad,
  kOutQuad,
  kInOutQuad,
  kOutCubic,
  kInOutSine,
  kInBack,
  kOutBack,
  kOutBounce,
};

// What a tween uses when nothing else is set: a gentle slow-down.
inline constexpr Ease kDefaultEase = Ease::kOutQuad;

float Evaluate(Ease ease, float t);

// "linear", "outback", "inoutsine"... (case-insensitive), and "default"; nullopt for an unknown name.
std::optional<Ease> ParseEase(std::string_view name);

}  // namespace ss
