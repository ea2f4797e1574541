// The login screen that stands in the start scene: the login button starts the sign-in, the exit button
// signs the player out of the store account, and the notice button shows the notice panel.
#pragma once

#include <string_view>

#include "framework/screens/ui_ctl.h"

namespace ss {

class LoginUI_UICtl final : public Component::Copyable<LoginUI_UICtl, UICtl> {
 public:
  static constexpr std::string_view kTypeName = "LoginUI_UICtl";

  Ref<Node> rulemask;

  void OnCreate() override;
  void EnterGame();
  void ExitTap();
  void OnRule();
  void CloseRule();
};

}  // namespace ss
