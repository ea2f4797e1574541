// The few calls the rules make up into the screens: refreshing the restaurant HUD, the kitchen's dish
// counter, and floating toasts. The screens install an implementation; without one (tests, or before the
// restaurant is built) each call is a no-op, so the rules never depend on a screen being there.
#pragma once

#include <string_view>

namespace ss {

class StateUiHooks {
 public:
  virtual ~StateUiHooks() = default;

  // The restaurant HUD's money and experience display, when the restaurant map exists.
  virtual void RefreshMoneyAndExperience() {}
  // The kitchen screen's dish counter, when it is open.
  virtual void RefreshCookingCuisineNum() {}
  // The kitchen screen's staff and dish counter, when it is open: the work sheet changed who works.
  virtual void RefreshCookingStaff() {}
  // A floating toast with the game's message.
  virtual void ShowToast(std::string_view /*text*/) {}
  // The restaurant HUD's daily-task red dot, when the restaurant map and its HUD exist.
  virtual void RefreshTaskRedDot() {}
  // The rest house's panels, when its screen is open.
  virtual void RefreshRestHouse() {}
  // Whether the space station's scene is loaded (a release only ends there).
  virtual bool SpaceStationLoaded() { return false; }

  // The installed hooks, or ones that do nothing.
  static StateUiHooks& Get();
  // Null restores the do-nothing hooks. The caller keeps ownership.
  static void Install(StateUiHooks* hooks);
};

}  // namespace ss
