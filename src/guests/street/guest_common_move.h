// How a guest gets where its state machine sends it: the path for each state, a straight step a frame
// toward the next waypoint (never past it), facing, and the seat search while it waits at the door.
#pragma once

#include <vector>

#include "guests/street/guest_states.h"
#include "platform/core/ref.h"
#include "platform/scene/node.h"

namespace ss {

class Guest;
class GuestSkin;

class GuestCommonMove final : public Component::Copyable<GuestCommonMove> {
 public:
  static constexpr std::string_view kTypeName = "GuestCommonMove";
  static constexpr float kArriveDistance = 0.1f;
  static constexpr float kFigureScale = 0.6f;
  static constexpr float kSmallChairRaise = 0.4f;
  static constexpr float kIconSeconds = 3;
  static constexpr int kSeatChecks = 7;
  static constexpr int kLeave1Inside = 1;  // past this leave1 index taps only toast
  static constexpr int kLeave2Inside = 4;

  Ref<Guest> guest;
  Ref<GuestSkin> skin;
  float speed = 2;
  std::vector<Ref<Node>> paths_trans;
  int cur_pt_index = 0;
  int timerId = -1;
  float trigger_check_num = 1;
  float cur_check_num = 0;
  int check_count = 0;

  void OnStart() override;
  void Update() override;
  void SetState(GGuestState state);
  void CheckFace();
  void CheckTimer();

  void UpdateStreet();
  void UpdateWait();
  void UpdateBar();
  void UpdateFindBar();
  void UpdateFloor1();
  void UpdateFloor2();
  void UpdateFindSeat();
  void UpdateLeave1();
  void UpdateLeave2();

  // The point walked to now, or nullptr.
  Node* Target() const;
  bool Arrived() const;

 private:
  void Bind();
  void UpdatePath(const std::vector<Ref<Node>>& fallback, GGuestState at_end);
  void UpdateLeave(int inside_after);
};

}  // namespace ss
