// The house's bubbles that every restaurant controller keeps: the ice-cream stand, the kitchen's no-dish
// bubble, the rest house and the expedition house with its countdown. Each remembers what it last showed
// (the hub's *_a_t numbers), so a second that changes nothing touches nothing.
#pragma once

#include "platform/core/ref.h"

namespace ss {

class Node;

struct HouseBubbles {
  Ref<Node> make_ice, add_food, rest, ex_bg, ex_time, ex_house;
};

// Shows the bubbles as the player's state has them; true when an expedition is under way and its
// countdown must (re)start.
bool RefreshHouseBubbles(const HouseBubbles& bubbles);
// Writes the expedition's time left on the countdown; false once the expedition is over (or none runs).
bool ShowExpeditionLeft(Node* ex_time);

}  // namespace ss
