// The big map's HUD ("Main/MenuMapMainUI"): today's date, the seven-day plan's button, the planner's
// badge and two countdowns, with three once-a-second clocks that keep the special fruit, the research and
// the planner buildings in step with the time.
#pragma once

#include <string>

#include "framework/screens/ui_ctl.h"
#include "platform/core/date_time.h"

namespace ss {

class MenuMapMainUI_UICtl final : public Component::Copyable<MenuMapMainUI_UICtl, UICtl> {
 public:
  static constexpr std::string_view kTypeName = "MenuMapMainUI_UICtl";

  void InitPlaneTableState();
  void InvokeMethod();
  void SpecialFruiteTimeSpan();
  void CopyRecipeTimeSpan();
  void PlaneTableState();
  void Click7Day();

  // "hh:mm:ss" of whole seconds.
  static std::string Hms(long seconds);
  // The special fruit's countdown label: the time left, or "已成熟".
  static std::string FruitLabel(DateTime qyg_time, DateTime now);
  // The research's label for a research started at `start` (seconds rounded half to even).
  static std::string ResearchLabel(DateTime start, DateTime now);
  // Today's date as the HUD writes it.
  static std::string LongDate(DateTime now);

  void OnCreate() override;
  void OnStart() override;
};

}  // namespace ss
