// The bubble over the angler: first the size of the fish that bites, then what was caught.
#pragma once

#include "framework/screens/ui_ctl.h"

namespace ss {

class ShowFishUI_UICtl final : public Component::Copyable<ShowFishUI_UICtl, UICtl> {
 public:
  static constexpr std::string_view kTypeName = "ShowFishUI_UICtl";
  static constexpr std::string_view kPath = "Fishing/ShowFishUI";
  static constexpr float kBiteSeconds = 2;  // the bite shows this long before the timing game

  Ref<Node> bubble;
  Ref<Node> result;
  Ref<Node> fishing;
  Ref<Node> yu_S;
  Ref<Node> yu_M;
  Ref<Node> yu_L;
  Ref<Node> default_obj;
  Ref<Node> succeed_obj;
  Ref<Node> num;

  void OnCreate() override;

  // A fish bites: rolls its size and, after a moment, starts the timing game.
  void ShowQ();
  // Shows and books the catch of 0, 1 or 2 fish; the map takes taps again.
  void ShowFish(int succeed_num);
};

}  // namespace ss
