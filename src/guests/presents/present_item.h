// One gift of the present screens' list: its picture and how many the player owns. A tap gives one to the
// guest; the cell goes when the last is given. The hall's and the home's cells are one implementation.
#pragma once

#include "framework/screens/ui_ctl.h"

namespace ss {

class PresentScreen;

class PresentCell : public UICtl {
 public:
  static constexpr float kIconSide = 80;

  int key = 0;
  Ref<PresentScreen> screen;

  void OnCreate() override;
  void Updated(int gift, PresentScreen& owner);
  void OnClick();

 protected:
  PresentCell() = default;
  PresentCell(const PresentCell& other) : UICtl(other) {}
};

class PresentItem final : public Component::Copyable<PresentItem, PresentCell> {
 public:
  static constexpr std::string_view kTypeName = "PresentItem";
};

class HoomPresentItem final : public Component::Copyable<HoomPresentItem, PresentCell> {
 public:
  static constexpr std::string_view kTypeName = "HoomPresentItem";
};

}  // namespace ss
