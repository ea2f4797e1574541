// One plain entry of the kiwi shop's list: the piece, its level frame, its price in kiwi fruit, how many
// are owned, and the sold mark.
#pragma once

#include "framework/screens/ui_ctl.h"

namespace ss {

class QiYiGuoItem final : public Component::Copyable<QiYiGuoItem, UICtl> {
 public:
  static constexpr std::string_view kTypeName = "QiYiGuoItem";
  static constexpr float kIconSide = 100;

  int index = 0;  // the cell's place; its entry is index + 2

  void OnCreate() override;
  void InitItem(int cell_index);
  void OnClick();
};

}  // namespace ss
