// The home's own screens: its HUD ("Main/HoomMainUI": back to the restaurant, and the builder) and the
// letter a resident leaves when it moves out ("Hoom/HoomMailUI"), read once.
#pragma once

#include "framework/screens/popup.h"
#include "framework/screens/ui_ctl.h"

namespace ss {

class HoomMainUI_UICtl final : public Component::Copyable<HoomMainUI_UICtl, UICtl> {
 public:
  static constexpr std::string_view kTypeName = "HoomMainUI_UICtl";
  void OnBackMainMap();
  void StartBuilder();
  void OnCreate() override;
  void Update() override;
};

class HoomMailUI_UICtl final : public Component::Copyable<HoomMailUI_UICtl, Popup> {
 public:
  static constexpr std::string_view kTypeName = "HoomMailUI_UICtl";
  void OnClose();
  void OnCreate() override;
};

}  // namespace ss
