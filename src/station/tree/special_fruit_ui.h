// The special fruit tree's three popups: the countdown while it grows, the harvest of its seeds, and its
// rules. Its clock is the farm's tree clock; 3 hours give 6 seeds, 6 hours or more give 12.
#pragma once

#include "framework/screens/popup.h"

namespace ss {

class GrowFruitUI_UICtl final : public Component::Copyable<GrowFruitUI_UICtl, Popup> {
 public:
  static constexpr std::string_view kTypeName = "GrowFruitUI_UICtl";
  static constexpr std::string_view kPath = "FirstOrderInterface/SpecialFruit/GrowFruitUI";
  static constexpr int kGuideStage = 23;

  void OnCreate() override;
  void OnStart() override;
  void UpdateTime();
};

class CanLeadFruitUI_UICtl final : public Component::Copyable<CanLeadFruitUI_UICtl, Popup> {
 public:
  static constexpr std::string_view kTypeName = "CanLeadFruitUI_UICtl";
  static constexpr std::string_view kPath = "FirstOrderInterface/SpecialFruit/CanLeadFruitUI";

  void OnCreate() override;
  void OnStart() override;
  void GetCrop();
};

class SpecialFruitRuleUI_UICtl final : public Component::Copyable<SpecialFruitRuleUI_UICtl, Popup> {
 public:
  static constexpr std::string_view kTypeName = "SpecialFruitRuleUI_UICtl";
  static constexpr std::string_view kPath = "FirstOrderInterface/SpecialFruit/SpecialFruitRuleUI";

  void OnCreate() override;
};

// Seconds left until the tree is ripe, as the countdown shows them (the elapsed seconds rounded up).
int64_t TreeSecondsLeft();

}  // namespace ss
