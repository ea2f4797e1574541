// What a chair or the bar counter offers the guests: its kind, the grid column that tells the floors apart,
// its footprint and facing (which decide how a guest sits on it), its drawing depth and the guest bound to
// it. A placed piece of furniture carries a component with this face; the guests find the pieces under the
// hall's item node.
#pragma once

#include <glm/vec2.hpp>

#include <vector>

#include "platform/core/ref.h"
#include "platform/scene/node.h"

namespace ss {

class GuestSeat {
 public:
  static constexpr int kBarType = 1;    // the furniture row type of the bar counter
  static constexpr int kChairType = 3;  // ... and of a chair

  virtual int SeatType() const = 0;
  virtual int SeatColumn() const = 0;      // the piece's grid column
  virtual glm::vec2 SeatSize() const = 0;  // footprint in cells for the face shown
  virtual int SeatFace() const = 0;        // 1..4
  virtual int SeatOrder() const = 0;       // sorting order of the piece's picture
  virtual Node& SeatNode() = 0;
  // The guest sitting here (none when free).
  Ref<Component> guestNode;

 protected:
  ~GuestSeat() = default;
};

// The seats placed in the hall, in the order the pieces stand under the item node.
std::vector<GuestSeat*> HallSeats();

// Columns above this one are the first floor; this one and below the second.
inline constexpr int kFloorSplitColumn = 13;
inline bool OnFirstFloor(const GuestSeat& seat) { return seat.SeatColumn() > kFloorSplitColumn; }

}  // namespace ss
