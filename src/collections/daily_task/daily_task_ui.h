// "DailyTask/DailyTaskUI": today's points and tasks, six day chests and the week track; and the week
// track's info popup "DailyTask/ShowWeekTaskUI".
#pragma once

#include <string_view>

#include "framework/screens/popup.h"

namespace ss {

namespace Recycle {
class RecycleView;
}

class DailyTaskUI_UICtl final : public Component::Copyable<DailyTaskUI_UICtl, Popup> {
 public:
  static constexpr std::string_view kTypeName = "DailyTaskUI_UICtl";
  static constexpr std::string_view kPath = "DailyTask/DailyTaskUI";

  int week_price_index = -1;
  Ref<Node> week_redpt;  // the week button's badge, while it wears one

  void CheckScore();
  // A chest by its threshold: hidden once claimed, badged while it waits.
  void SetRewardState(int score, Node& pobj);
  void CheckDayReward(int score, Node& pobj);
  static void NormalCallback(Node& cell, int index);
  void ShowFinishIamge();
  void UpdateWeekTaskUI();
  void SetWeekTaskData();
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void OnDay5();
  void OnDay20();
  void OnDay40();
  void OnDay60();
  void OnDay80();
  void OnDay100();
  void OnDay(int threshold);
  void ShowWeekPriceUI();
  void ClickWeekPrice();
  void OnClose();

  Ref<Recycle::RecycleView> recycleView;
};

class DailyTaskItemRender final : public Component::Copyable<DailyTaskItemRender, UICtl> {
 public:
  static constexpr std::string_view kTypeName = "DailyTaskItemRender";
  int mIndex = -1;
  void SetData(int index);
  void OnCreate() override;
};

class ShowWeekTaskUI_UICtl final : public Component::Copyable<ShowWeekTaskUI_UICtl, Popup> {
 public:
  static constexpr std::string_view kTypeName = "ShowWeekTaskUI_UICtl";
  static constexpr std::string_view kPath = "DailyTask/ShowWeekTaskUI";
  void OnCreate() override;
};

}  // namespace ss
