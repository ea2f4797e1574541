// What the map scenes need of the guests, who live in the layer above: the guest manager's street and
// its figures, the seated guest of a chair, the dropped coins and the visiting special guests. The guests
// fill these in once at start; a hook left empty does nothing (or answers false), so the maps stand without
// them.
#pragma once

#include <functional>

namespace ss {

class Component;
class Node;

struct SceneGuestHooks {
  // The street guests shown or hidden with the restaurant map's edit mode and stage.
  std::function<void(bool show)> show_guests;
  // The street starts sending guests (the cooking step of the guide is done).
  std::function<void()> gen_guest_on_street;
  // Spawning stops and the guests go: the restaurant map is destroyed.
  std::function<void()> pause;
  // A guest waits for a cake that the player accepted to make.
  std::function<bool()> is_accept;
  // A guest sitting on a removed chair leaves the scene with it.
  std::function<void(Component& guest)> remove_guest;
  // A tap on the map reached this object: when it is a guest, the guest takes it.
  std::function<void(Node& tapped)> check_click;
  // A tap on a dropped coin picks it up (and those within reach, see the map).
  std::function<void(Node& coin)> pick_coin;
  // Gives a visitor's figure its behaviour (1 the kiwi vendor, 2 the dice player, 3 the mermaid).
  std::function<void(int index, Node& figure)> add_visitor;
  // The shop owner's figure on a newly built house gets its marker.
  std::function<void(Node& owner)> mark_host;
  // Sends a visitor's figure away; false when the figure carries no visitor behaviour.
  std::function<bool(Node& figure)> visitor_leave;
};

SceneGuestHooks& GuestHooks();

// A guest as the depth sort sees it: whether it stands at the bar (going to its seat there or seated), where
// every bar guest is drawn above the furniture.
class SortableGuest {
 public:
  virtual bool AtBar() const = 0;

 protected:
  ~SortableGuest() = default;
};

}  // namespace ss
