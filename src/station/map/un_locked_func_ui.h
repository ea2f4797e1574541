// The popup that shows, once in a game, that a station building has opened.
#pragma once

#include "framework/screens/popup.h"

namespace ss {

class UnLockedFuncUI_UICtl final : public Component::Copyable<UnLockedFuncUI_UICtl, Popup> {
 public:
  static constexpr std::string_view kTypeName = "UnLockedFuncUI_UICtl";
  static constexpr std::string_view kPath = "UnLockedFunc/UnLockedFuncUI";
  static constexpr float kNextPopupDelay = 0.4f;

  void OnCreate() override;
  // Caption and picture of the building `index`; another index leaves the template as it is.
  void Updated(int index);
  void OnEnsure();
};

}  // namespace ss
