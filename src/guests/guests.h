// What the game's wiring takes from the guests: the guest manager for the game manager's object, and the
// calls the map scenes make into the guests (shown, started, stopped, tapped, coins, visitors).
#pragma once

namespace ss {

class Component;
class Node;

// Adds the guest manager to its object and starts its home favour clock.
Component* AddGuestMgr(Node& guest_mgr);
void ShowGuests(bool show);
// Registers every guest screen and cell controller with the screen manager, once at start.
void RegisterGuestScreens();
// Fills the map scenes' guest calls.
void InstallGuestHooks();

}  // namespace ss
