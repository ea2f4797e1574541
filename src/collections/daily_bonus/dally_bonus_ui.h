// "DallyBonus/DallyBonusUI": the day's three bonus recipes and a saying that 200 gold draws again, through
// the confirm popup "DallyBonus/DailyEnsureUI".
#pragma once

#include <string_view>

#include "framework/screens/popup.h"

namespace ss {

class DallyBonusUI_UICtl final : public Component::Copyable<DallyBonusUI_UICtl, UICtl> {
 public:
  static constexpr std::string_view kTypeName = "DallyBonusUI_UICtl";
  static constexpr std::string_view kPath = "DallyBonus/DallyBonusUI";
  void InitUI();
  // Shows the text; with need_fresh a new one is drawn and its index saved first (the confirm popup pays).
  void ChangeText(bool need_fresh);
  void OnCreate() override;

 private:
  void OpenEnsureUI();
  void OnClose();
};

class DailyEnsureUI_UICtl final : public Component::Copyable<DailyEnsureUI_UICtl, Popup> {
 public:
  static constexpr std::string_view kTypeName = "DailyEnsureUI_UICtl";
  static constexpr std::string_view kPath = "DallyBonus/DailyEnsureUI";
  void OnCreate() override;

 private:
  void OnEnsure();
};

}  // namespace ss
