/*
 * Gives the guest code a plain view of placed furniture: HallSeats collects the pieces under the
 * item node, and the small accessors read one piece, returning 0 for a missing row or sprite.
 */
#include "guests/street/guest_seat.h"

#include "platform/render/sprite_renderer.h"
#include "state/constant.h"

namespace ss {

int SeatType(const GuestSeat& seat) { return seat.row ? seat.row->type : 0; }
int SeatColumn(const GuestSeat& seat) { return static_cast<int>(seat.curGridPoint.x); }
int SeatFace(const GuestSeat& seat) { return static_cast<int>(seat.curFace); }
int SeatOrder(const GuestSeat& seat) {
  SpriteRenderer* sprite = seat.VisibleSprite();
  return sprite ? sprite->sorting_order : 0;
}
// A reference cast throws std::bad_cast if the piece is not a Component; those from HallSeats are.
Node& SeatNode(const GuestSeat& seat) { return dynamic_cast<const Component&>(seat).node(); }
bool OnFirstFloor(const GuestSeat& seat) { return SeatColumn(seat) > kFloorSplitColumn; }

std::vector<GuestSeat*> HallSeats() {
  std::vector<GuestSeat*> seats;
  Node* items = Constant::ItemParent.TryGet();
  if (!items) return seats;
  for (const auto& child : items->children()) {
    for (const auto& component : child->components()) {
      if (auto* seat = dynamic_cast<GuestSeat*>(component.get())) {
        seats.push_back(seat);
        // At most one piece is taken per child.
        break;
      }
    }
  }
  return seats;
}

}  // namespace ss
