// The station's HUD: gold (or silver) and planet coins counting to their new values, the planet's experience,
// the way back to the restaurant, the way out of the capsule machine, and planet travel.
#pragma once

#include "framework/screens/ui_ctl.h"

namespace ss {

class SpaceStationMainUI_UICtl final : public Component::Copyable<SpaceStationMainUI_UICtl, UICtl> {
 public:
  static constexpr std::string_view kTypeName = "SpaceStationMainUI_UICtl";
  static constexpr std::string_view kPath = "Main/SpaceStationMainUI";
  // The HUD's animator: "speed" drives the entry and the raffle mode, "top_speed" the top bar alone.
  static constexpr std::string_view kEntryState = "SpaceStationMainUI";
  static constexpr std::string_view kTopState = "SpaceStationTopAni";
  static constexpr std::string_view kRaffleState = "ClickRaffleAni";
  static constexpr float kCountSeconds = 1;
  static constexpr float kBarSeconds = 0.5f;

  Ref<Node> btnclose;  // "btnbacktomap": others disable and enable its button

  void OnCreate() override;
  void Update() override;

  // Gold, planet coins and the current map's experience (out of 100, or 50 on a copy map).
  void UpdateMoneyAndExperence();
  // The first counter shows silver until the next UpdateMoneyAndExperence.
  void UpdateSilver();

  void BackToMap();
  void BackToStation();
  void ChangeMap();

  // Plays one of the HUD's states forwards (shows) or backwards (hides).
  void PlayEntry(bool show) { Play("speed", kEntryState, show); }
  void PlayTop(bool show) { Play("top_speed", kTopState, show); }
  void PlayRaffleMode(bool enter) { Play("speed", kRaffleState, enter); }
  void SetBackEnabled(bool enabled);

 private:
  void Play(std::string_view parameter, std::string_view state, bool forwards);
  void CountTo(std::string_view path, int value);
  bool lesson_lock_ = false;
};

}  // namespace ss
