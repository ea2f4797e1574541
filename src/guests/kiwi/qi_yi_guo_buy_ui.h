// The kiwi shop's buy dialog: the piece (or the surprise pack) with its description and price; buying pays
// the kiwi fruit, grants the goods, marks the entry sold and closes. A second tap does nothing.
#pragma once

#include "framework/screens/popup.h"

namespace ss {

class QiYiGuoBuyUI_UICtl final : public Component::Copyable<QiYiGuoBuyUI_UICtl, Popup> {
 public:
  static constexpr std::string_view kTypeName = "QiYiGuoBuyUI_UICtl";
  static constexpr std::string_view kPath = "SpecialGuest/qiyiguo/QiYiGuoBuyUI";
  static constexpr std::string_view kPackIcon = "UI/UIRes/SpecialGuest/1qiyiguo/QYGFruitPresent";
  static constexpr std::string_view kCelebration = "Congratulations/CongratulationsUI";
  static constexpr float kIconSide = 120;

  int index = 0;  // the entry being bought

  void OnCreate() override;
  // A piece of entry `entry` (0 the discounted one, 2..9 the plain ones).
  void InitUIItem(int entry);
  void InitPresentItem();
  void OnBuy();
};

}  // namespace ss
