// The dice player's game: choose a stake (low, normal, high), then throw. Four dice roll, two for the
// visitor and two for the player, and the higher sum wins; a decided throw opens the result popup, a tie
// only spends the throw. Five throws a visit.
#pragma once

#include <array>
#include <string>

#include "framework/screens/popup.h"
#include "guests/dice/dice_rules.h"

namespace ss {

class Label;

class TouZiUI_UICtl final : public Component::Copyable<TouZiUI_UICtl, Popup> {
 public:
  static constexpr std::string_view kTypeName = "TouZiUI_UICtl";
  static constexpr std::string_view kPath = "SpecialGuest/touzi/TouZiUI";
  static constexpr std::string_view kDiceFaces = "UI/UIRes/SpecialGuest/2touzi/TZshu/";
  static constexpr std::string_view kDecide = "ShowResultUI";
  static constexpr double kRevealSeconds = 1;

  Ref<Node> startbtn, exit_btn, close_btn, levelbtn_group, touzi_ani, player, guest_ani;
  Ref<Label> exit_btn_txt, guest_txt, num_txt;
  int level = 1;
  std::array<int, 4> touzi_num{};
  std::string map_id;
  int result = 0;  // the last decided throw here: 0 none, 1 won, 2 lost
  StakeLists lists;

  void OnCreate() override;
  void OnStart() override;
  void InitUI();
  void ClickLevelUp();
  void ClickLevelDown();
  void OnClickBack();
  void OnThrow();
  void ShowResultUI();
  void OnClose();
  // Once the game's screen (or its result over it) has shrunk away: the dice screen goes when it is still
  // there, the HUD comes back, and the visitor walks out when no throw is left.
  static void AfterClose(bool remove_screen);

 private:
  void PlayAni();
  void SetStakeButtons(bool live);
  void Pose(std::string_view animation);
  bool rolling_ = false;
};

}  // namespace ss
