// The chairs and the bar counter as the guests see the hall's placed furniture: the kind of piece, the grid
// column that tells the floors apart, its footprint and facing (which decide how a guest sits on it), its
// drawing depth and the guest bound to it (`guestNode`).
#pragma once

#include <vector>

#include "platform/scene/node.h"
#include "scenes/kit/scene_item_parent.h"

namespace ss {

using GuestSeat = GISceneItemParent;

inline constexpr int kBarSeatType = static_cast<int>(FurnitureBaseType::bar);
inline constexpr int kChairSeatType = static_cast<int>(FurnitureBaseType::seat);

int SeatType(const GuestSeat& seat);
int SeatColumn(const GuestSeat& seat);
int SeatFace(const GuestSeat& seat);
int SeatOrder(const GuestSeat& seat);
Node& SeatNode(const GuestSeat& seat);

// The pieces placed in the hall, in the order they stand under the item node.
std::vector<GuestSeat*> HallSeats();

// Columns above this one are the first floor; this one and below the second.
inline constexpr int kFloorSplitColumn = 13;
bool OnFirstFloor(const GuestSeat& seat);

}  // namespace ss
