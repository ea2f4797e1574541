// The street guest's states, body animations and head icons. The numbers are the ones the cake screens and
// the depth sort compare against, so they stay as they are.
#pragma once

namespace ss {

enum class GGuestState : int {
  nothing = 0,
  left2right_street = 101,
  right2left_street = 102,
  wait = 201,
  bar = 301,
  order_start = 302,
  ordering = 303,
  find_bar_seat = 304,
  sit_in_bar = 305,
  floor1 = 401,
  floor12 = 402,
  lift = 403,
  floor2 = 501,
  findseat = 502,
  eating1 = 601,
  eating2 = 602,
  cake = 603,
  leave1 = 701,
  leave2 = 702,
  leaving = 999,
};

inline int StateValue(GGuestState state) { return static_cast<int>(state); }

// Body animations, each played looping on track 0.
enum class GuestActState : int { ZOULU = 0, ZUOXIA = 1, DAIJI = 2, CHIFAN = 3 };

// The head icon shown above a guest.
enum class GuestIconsState : int {
  GO_EAT = 0,
  EATING = 1,
  XINGQING_GOOD = 2,
  XINGQING_BAD = 3,
  PROGRESS = 4,
  AFTEREAT = 5,
  WAITTALK = 6,
};

}  // namespace ss
