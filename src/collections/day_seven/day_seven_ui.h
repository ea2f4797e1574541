// "DaySeven/DaySevenUI": the seven-day plan's eight entries; a due entry unlocks a building of the big map.
#pragma once

#include <string_view>

#include "framework/screens/popup.h"

namespace ss {

class DaySevenUI_UICtl final : public Component::Copyable<DaySevenUI_UICtl, Popup> {
 public:
  static constexpr std::string_view kTypeName = "DaySevenUI_UICtl";
  static constexpr std::string_view kPath = "DaySeven/DaySevenUI";
  void UpdateContent();
  void OnCreate() override;
  void OnStart() override;

 private:
  void ShowRoomUI();
  void OpenRuleUI();
  void CloseRuleUI();
  void BackUnLockBg();
  void OnChangeRoom();
};

class DaySevenItem final : public Component::Copyable<DaySevenItem, UICtl> {
 public:
  static constexpr std::string_view kTypeName = "DaySevenItem";
  int index = 0;
  void Updated(int _index);
  void OnClick();
  void OnCreate() override;
};

}  // namespace ss
