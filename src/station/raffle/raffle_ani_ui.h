// The capsule machine's show: the machine's layers play, then one card a prize turns over to show its kind
// and level; the results follow. And the results: one slot or ten, and the way to draw again.
#pragma once

#include <memory>

#include "framework/screens/popup.h"
#include "platform/scene/routine.h"
#include "station/raffle/raffle_draw.h"

namespace ss {

// The card's skin for a prize of `level` (1..3): "FZ_A".."FZ_C" for clothes, "JJ_A".."JJ_C" for furniture;
// empty for another level.
std::string CardSkin(int level, bool cloth);
// Slot `i` of a draw: the clothes first, then the furniture, each in draw order. Level, icon path, id.
struct PrizeSlot {
  int level = 0;
  bool cloth = true;
  std::string icon;
  int id = 0;
  std::string name;
};
PrizeSlot SlotOf(const RafflePrizes& prizes, int i);

class RaffleAniUI_UICtl final : public Component::Copyable<RaffleAniUI_UICtl, UICtl> {
 public:
  static constexpr std::string_view kTypeName = "RaffleAniUI_UICtl";
  static constexpr std::string_view kPath = "Raffle/RaffleAniUI";
  static constexpr std::string_view kTicket = "UI/UIPrefab/Raffle/Ticket";
  static constexpr float intervel_time = 0.13f;
  static constexpr float change_ticket_time = 0.825f;
  static constexpr float kTicketLife = 1.65f;

  int number = 1;
  std::shared_ptr<const RafflePrizes> prizes;

  void OnCreate() override;
  void Updated(int _number, std::shared_ptr<const RafflePrizes> _prizes);
  void OnGoOn();
  void OnSkip();

 private:
  Routine TicketAni(int i);
  void PlayLayer(std::string_view path, std::string_view animation, bool loop,
                 std::function<void()> done = {});
  int generation_ = 0;  // a new draw replays the show; the last one's cards stop with it
};

class RaffleResultUI_UICtl final : public Component::Copyable<RaffleResultUI_UICtl, Popup> {
 public:
  static constexpr std::string_view kTypeName = "RaffleResultUI_UICtl";
  static constexpr std::string_view kPath = "Raffle/RaffleResultUI";

  int number = 1;
  Ref<Node> raffle_num;
  Ref<Node> one_group;
  Ref<Node> ten_group;

  void OnCreate() override;
  void Updated(int _number, const RafflePrizes& prizes);
  void ClickTen() { Again(10); }
  void ClickOne() { Again(1); }
  void OnClose();

 private:
  void Again(int n);
};

}  // namespace ss
