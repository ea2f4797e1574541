// The stamina and tip sign by the restaurant's door ("tiroot"): the stamina as "n/max" with its bar, the
// tips waiting in the jar, and, when tapped, a bubble with the time to the next point of stamina that closes
// itself after ten seconds. Once a second it also gives back stamina: a point for every full five minutes.
#pragma once

#include <string>

#include "platform/core/date_time.h"
#include "platform/scene/node.h"

namespace ss {

class SpriteRenderer;
class TextMesh;

class MapTiRoot final : public Component::Copyable<MapTiRoot> {
 public:
  static constexpr std::string_view kTypeName = "MapTiRoot";
  static constexpr int kRefillSeconds = 300;
  static constexpr double kBubbleSeconds = 10;

  Ref<SpriteRenderer> progress;
  Ref<TextMesh> txtti, txtfee, time;
  Ref<Node> bg;
  DateTime bg_active_time;

  void SetFee(const std::string& text);
  void SetTi(int n);
  void TimeSpan();
  // The sign's tap: the bubble opens for ten seconds.
  void OpenBubble();
  // The countdown shown in the bubble for a stamp, now: "mm:ss", "00:00" at full stamina.
  static std::string Countdown(const std::string& last_physical_time, DateTime now);

  void OnCreate() override;
  void OnStart() override;
};

}  // namespace ss
