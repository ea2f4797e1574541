// The owned seeds and eggs of a kind sit under slot numbers. A new one takes the lowest free slot and is
// listed in slot order, so the screens' lists read 0, 1, 2, ... even after a gap was filled.
#pragma once

#include <utility>

namespace ss {

template <class Map>
int LowestFreeSlot(const Map& slots) {
  int slot = 0;
  while (slots.contains(slot)) ++slot;
  return slot;
}

// Puts `value` under `slot`, before the first greater slot; a taken slot is replaced where it stands.
template <class Map, class V>
void PutInSlotOrder(Map& slots, int slot, V value) {
  if (auto it = slots.find(slot); it != slots.end()) {
    it.value() = std::move(value);
    return;
  }
  auto at = slots.begin();
  while (at != slots.end() && at->first < slot) ++at;
  slots.insert_at_position(at, {slot, std::move(value)});
}

}  // namespace ss
