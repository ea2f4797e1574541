/*
 * Connects the guests to the rest of the game. AddGuestMgr creates the manager,
 * RegisterGuestScreens ties controller names to their types, and InstallGuestHooks fills a shared
 * table of callbacks through which the map scenes reach the guests. The callbacks capture nothing
 * and look up the manager when called, so they can be installed before it exists but need it by
 * the time those that use it run.
 */
#include "guests/guests.h"

#include "framework/screens/ui_mgr.h"
#include "guests/coins/gold.h"
#include "guests/dice/tou_zi_result_ui.h"
#include "guests/dice/tou_zi_ui.h"
#include "guests/kiwi/qi_yi_guo_buy_ui.h"
#include "guests/kiwi/qi_yi_guo_ui.h"
#include "guests/presents/give_present_ui.h"
#include "guests/street/guest.h"
#include "guests/street/guest_mgr.h"
#include "guests/street/host.h"
#include "guests/talk/talk_ui.h"
#include "guests/visitors/function_guest.h"
#include "guests/visitors/mry_talk_ui.h"
#include "scenes/kit/scene_guests.h"

namespace ss {

Component* AddGuestMgr(Node& guest_mgr) {
  GuestMgr* mgr = guest_mgr.Add<GuestMgr>();
  mgr->Init();
  return mgr;
}

void ShowGuests(bool show) { GuestMgr::Instance().ShowGuests(show); }

void RegisterGuestScreens() {
  UIMgr::RegisterController<TalkUI_UICtl>("TalkUI_UICtl");
  UIMgr::RegisterController<GivePresentUI_UICtl>("GivePresentUI_UICtl");
  UIMgr::RegisterController<HoomGivePresentUI_UICtl>("HoomGivePresentUI_UICtl");
  UIMgr::RegisterController<MRYTalkUI_UICtl>("MRYTalkUI_UICtl");
  UIMgr::RegisterController<QiYiGuoUI_UICtl>("QiYiGuoUI_UICtl");
  UIMgr::RegisterController<QiYiGuoBuyUI_UICtl>("QiYiGuoBuyUI_UICtl");
  UIMgr::RegisterController<TouZiUI_UICtl>("TouZiUI_UICtl");
  UIMgr::RegisterController<TouZiResultUI_UICtl>("TouZiResultUI_UICtl");
}

void InstallGuestHooks() {
  SceneGuestHooks& hooks = GuestHooks();
  hooks.show_guests = [](bool show) { GuestMgr::Instance().ShowGuests(show); };
  hooks.gen_guest_on_street = [] { GuestMgr::Instance().GenGuestOnStreet(); };
  hooks.pause = [] { GuestMgr::Instance().Pause(); };
  hooks.is_accept = [] { return GuestMgr::Instance().is_accept; };
  // Scenes pass a plain Component; one that is not a Guest is ignored.
  hooks.remove_guest = [](Component& guest) {
    if (auto* g = dynamic_cast<Guest*>(&guest)) g->RemoveGuest();
  };
  // The tap may land on a child of the figure, so the guest is looked for up the hierarchy.
  hooks.check_click = [](Node& tapped) {
    if (auto* g = tapped.GetInParent<Guest>()) g->CheckClick();
  };
  hooks.pick_coin = [](Node& coin) {
    if (auto* gold = coin.Get<Gold>()) gold->DropoutFun(Gold::kHopSeconds, true);
  };
  hooks.add_visitor = [](int index, Node& figure) { AddVisitor(index, figure); };
  // Marking the same owner twice leaves a single Host.
  hooks.mark_host = [](Node& owner) {
    if (!owner.Get<shop::Host>()) owner.Add<shop::Host>();
  };
  // Tells the caller whether the figure carried a visitor. The cast finds any type derived from
  // FunctionGuest, and the loop returns straight after Leave, so it does not walk on through the
  // component list after the visitor has been told to go.
  hooks.visitor_leave = [](Node& figure) {
    for (const auto& component : figure.components()) {
      if (auto* visitor = dynamic_cast<FunctionGuest*>(component.get())) {
        visitor->Leave(figure);
        return true;
      }
    }
    return false;
  };
}

}  // namespace ss
