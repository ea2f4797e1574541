/*
 * Maps a tween's linear progress to eased progress, and curve names to curves. Evaluate settles
 * both ends itself and computes the chosen curve in between, leaving the bounce to OutBounce,
 * while ParseEase searches a fixed table. Nothing here keeps state between calls.
 */
#include "platform/tween/ease.h"

#include <cctype>
#include <cmath>
#include <numbers>
#include <utility>

namespace ss {
namespace {

constexpr float kBack = 1.70158f;

// Four parabolas that meet at the value 1: the first reaches it at t = 1/2.75, about 0.364, and
// the second dips to 0.75 at t = 1.5/2.75, about 0.545.
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

}  // namespace

float Evaluate(Ease ease, float t) {
  // The ends are exact whatever the curve's arithmetic gives there.
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  switch (ease) {
    case Ease::kLinear:
      return t;
    case Ease::kInQuad:
      return t * t;
    case Ease::kOutQuad:
      return t * (2 - t);
    case Ease::kInOutQuad:
      return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::kOutCubic: {
      float u = 1 - t;
      return 1 - u * u * u;
    }
    case Ease::kInOutSine:
      return 0.5f * (1 - std::cos(std::numbers::pi_v<float> * t));
    case Ease::kInBack:
      // Goes below 0 first: t = 0.5 gives about -0.088. kOutBack is its mirror image and gives
      // about 1.088 there.
      return t * t * ((kBack + 1) * t - kBack);
    case Ease::kOutBack: {
      float u = t - 1;
      return 1 + u * u * ((kBack + 1) * u + kBack);
    }
    case Ease::kOutBounce:
      return OutBounce(t);
  }
  return t;
}

std::optional<Ease> ParseEase(std::string_view name) {
  static constexpr std::pair<std::string_view, Ease> kNames[] = {
      {"linear", Ease::kLinear},       {"inquad", Ease::kInQuad},     {"outquad", Ease::kOutQuad},
      {"inoutquad", Ease::kInOutQuad}, {"outcubic", Ease::kOutCubic}, {"inoutsine", Ease::kInOutSine},
      {"inback", Ease::kInBack},       {"outback", Ease::kOutBack},   {"outbounce", Ease::kOutBounce},
      {"default", kDefaultEase},
  };
  for (const auto& [text, ease] : kNames) {
    if (text.size() != name.size()) continue;
    bool same = true;
    // Only `name` is lowered, so the table's entries must stay in lower case.
    for (size_t i = 0; i < text.size() && same; ++i)
      same = text[i] == std::tolower(static_cast<unsigned char>(name[i]));
    if (same) return ease;
  }
  return std::nullopt;
}

}  // namespace ss
