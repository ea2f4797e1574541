/*
 * Settles a decided throw and shows what it gave or took. Updated changes the player's goods first
 * and then fills the popup from the item returned, so it runs once for each popup. A loss draws on
 * the lists the dice screen built at the throw. The two buttons then either reset the dice screen
 * below or close both screens.
 */
#include "guests/dice/tou_zi_result_ui.h"

#include "framework/screens/ui_mgr.h"
#include "framework/timers/timer_mgr.h"
#include "guests/dice/dice_rules.h"
#include "guests/dice/tou_zi_ui.h"
#include "guests/visitors/function_guest.h"
#include "platform/text/label.h"
#include "platform/ui/image.h"
#include "state/data_mgr.h"
#include "state/models/guest_model.h"

namespace ss {

void TouZiResultUI_UICtl::OnCreate() {
  Popup::OnCreate();
  AddButtonListener("bg/onceagainbtn", [this] { OnceAgain(); });
  AddButtonListener("bg/exitbtn", [this] { OnClose(); });
}

void TouZiResultUI_UICtl::Updated(bool win_lose, int level) {
  winOrlose = win_lose;
  DataMgr& data = DataMgr::Instance();
  auto* dice = dynamic_cast<TouZiUI_UICtl*>(UIMgr::Instance().Find("TouZiUI"));
  std::optional<DiceItem> item;
  if (win_lose) {
    item = WinItem(level, data, DiceMapId(data));
  } else if (dice) {
    // A loss needs the dice screen's lists; when that screen is not found, nothing is taken and
    // the item parts stay hidden.
    item = LoseItem(level, data, dice->lists);
  }
  UIMgr::Instance().SetImage(&ViewGet<Image>("bg/resultimg"), win_lose ? kWinBanner : kLoseBanner, true);
  ViewGet<Label>("bg/txt").SetText(win_lose ? "获得了物品" : "失去了物品");
  View("bg/imgbg").SetActive(item.has_value());
  View("bg/txtname").SetActive(item.has_value());
  if (!item) return;
  ViewGet<Label>("bg/txtname").SetText(item->name);
  UIMgr::Instance().SetImage(&ViewGet<Image>("bg/imgbg"), item->background);
  UIMgr::Instance().SetImage(&ViewGet<Image>("bg/imgbg/Image"), item->picture, true, kItemSide);
}

void TouZiResultUI_UICtl::OnceAgain() {
  if (closing()) return;
  // InitUI also lifts the dice screen's roll lock, without which the next throw would be refused.
  if (auto* dice = dynamic_cast<TouZiUI_UICtl*>(UIMgr::Instance().Find("TouZiUI"))) dice->InitUI();
  Close();
}

void TouZiResultUI_UICtl::OnClose() {
  if (closing()) return;
  // The visitor speaks from its own side: a win for the player is its kLost line.
  if (MK* visitor = StandingVisitor<MK>()) visitor->InitText(winOrlose ? MK::kLost : MK::kWon);
  Close();
  // The dice screen stays under the shrinking popup; both are gone when it has shrunk.
  TimerMgr::Instance().ScheduleOnce([] { TouZiUI_UICtl::AfterClose(true); }, kPopSeconds);
}

}  // namespace ss
