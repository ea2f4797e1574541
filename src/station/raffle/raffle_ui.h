// The capsule machine: one or ten draws for raffle tickets, the planet's prizes (clothes and furniture),
// granted and saved before the animation shows them.
#pragma once

#include <memory>
#include <string>

#include "framework/screens/ui_ctl.h"
#include "station/raffle/raffle_draw.h"

namespace ss {

class RaffleUI_UICtl final : public Component::Copyable<RaffleUI_UICtl, UICtl> {
 public:
  static constexpr std::string_view kTypeName = "RaffleUI_UICtl";
  static constexpr std::string_view kPath = "Raffle/RaffleUI";
  static constexpr float kAnimationDelay = 1;  // the pressed button's animation plays first
  static constexpr int kRaffleGuideStage = 20;

  Ref<Node> num;
  // The last draw command's prizes, clothes first; the animation and results screens read this same list.
  std::shared_ptr<RafflePrizes> prizes = std::make_shared<RafflePrizes>();
  std::string map_id;

  void OnCreate() override;

  void ChouJiang_Once(bool need_play_ani) { Draw(1, need_play_ani); }
  void ChouJiang_Tenth(bool need_play_ani) { Draw(10, need_play_ani); }
  void InitUI();
  void OnClickNormal();
  void OnClickEspecial();
  void OpenRuler();
  void OnClose();
  // A draw waits its second before the animation: further draws and closing wait with it.
  bool drawing() const { return drawing_; }

 private:
  void Draw(int n, bool need_play_ani);
  void ShowAnimation(int n);
  void Tab(bool normal);
  bool drawing_ = false;
};

}  // namespace ss
