// A special event of the expedition's log ("SpritesExploring/SpecialThingUI"): what the party came upon,
// and, once looked at, what came of it. Only an event looked at counts when the expedition is settled.
#pragma once

#include <string_view>

#include "framework/screens/ui_ctl.h"
#include "platform/core/date_time.h"

namespace ss {

class SpecialThingUI_UICtl final : public Component::Copyable<SpecialThingUI_UICtl, UICtl> {
 public:
  static constexpr std::string_view kTypeName = "SpecialThingUI_UICtl";
  static constexpr std::string_view kPath = "SpritesExploring/SpecialThingUI";

  DateTime ex_time;

  void Updated(DateTime _ex_time);
  void OnEnsure();
  void OnClose(bool need_init);

  void OnCreate() override;
  void OnStart() override;

 private:
  bool looked_ = false, closing_ = false;
};

// The withdraw confirmation ("SpritesExploring/WithdrawExUI"): what was found so far is settled at the cost
// of the time spent; with nothing logged yet the party only comes home.
class WithdrawExUI_UICtl final : public Component::Copyable<WithdrawExUI_UICtl, UICtl> {
 public:
  static constexpr std::string_view kTypeName = "WithdrawExUI_UICtl";
  static constexpr std::string_view kPath = "SpritesExploring/WithdrawExUI";

  Ref<Node> btnensure, btncancel;

  void OnEnsure();
  void OnCancel();

  void OnCreate() override;
  void OnStart() override;

 private:
  bool done_ = false;
};

}  // namespace ss
