#include "guests/street/guest_seat.h"

#include "state/constant.h"

namespace ss {

std::vector<GuestSeat*> HallSeats() {
  std::vector<GuestSeat*> seats;
  Node* items = Constant::ItemParent.TryGet();
  if (!items) return seats;
  for (const auto& child : items->children()) {
    for (const auto& component : child->components()) {
      if (auto* seat = dynamic_cast<GuestSeat*>(component.get())) {
        seats.push_back(seat);
        break;
      }
    }
  }
  return seats;
}

}  // namespace ss
