#include "guests/guests.h"

#include "guests/coins/gold.h"
#include "guests/street/guest.h"
#include "guests/street/guest_mgr.h"
#include "guests/visitors/function_guest.h"
#include "scenes/kit/scene_guests.h"

namespace ss {

Component* AddGuestMgr(Node& guest_mgr) {
  GuestMgr* mgr = guest_mgr.Add<GuestMgr>();
  mgr->Init();
  return mgr;
}

void ShowGuests(bool show) { GuestMgr::Instance().ShowGuests(show); }

void InstallGuestHooks() {
  SceneGuestHooks& hooks = GuestHooks();
  hooks.show_guests = [](bool show) { GuestMgr::Instance().ShowGuests(show); };
  hooks.gen_guest_on_street = [] { GuestMgr::Instance().GenGuestOnStreet(); };
  hooks.pause = [] { GuestMgr::Instance().Pause(); };
  hooks.is_accept = [] { return GuestMgr::Instance().is_accept; };
  hooks.remove_guest = [](Component& guest) {
    if (auto* g = dynamic_cast<Guest*>(&guest)) g->RemoveGuest();
  };
  hooks.check_click = [](Node& tapped) {
    if (auto* g = tapped.GetInParent<Guest>()) g->CheckClick();
  };
  hooks.pick_coin = [](Node& coin) {
    if (auto* gold = coin.Get<Gold>()) gold->DropoutFun(Gold::kHopSeconds, true);
  };
  hooks.add_visitor = [](int index, Node& figure) { AddVisitor(index, figure); };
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
