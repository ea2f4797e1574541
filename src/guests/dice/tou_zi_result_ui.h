// The dice result: a win pays a random prize one level above the stake, a loss takes one staked item, both
// saved the moment the popup opens. "再来一局" goes back to the dice, "离开" ends the game.
#pragma once

#include "framework/screens/popup.h"

namespace ss {

class TouZiResultUI_UICtl final : public Component::Copyable<TouZiResultUI_UICtl, Popup> {
 public:
  static constexpr std::string_view kTypeName = "TouZiResultUI_UICtl";
  static constexpr std::string_view kPath = "SpecialGuest/touzi/TouZiResultUI";
  static constexpr std::string_view kWinBanner = "UI/UIRes/SpecialGuest/2touzi/touzi_1";
  static constexpr std::string_view kLoseBanner = "UI/UIRes/SpecialGuest/2touzi/touzi_2";
  static constexpr float kItemSide = 100;

  bool winOrlose = false;

  void OnCreate() override;
  void Updated(bool win_lose, int level);

 private:
  void OnceAgain();
  void OnClose();
};

}  // namespace ss
