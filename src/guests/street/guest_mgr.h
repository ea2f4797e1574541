// The one guest manager: street traffic at a steady beat, the entry gate that lets one ordinary guest in
// at a time, chair and bar-slot binding, the depth re-sort, showing and hiding every guest, the running cake
// wish, and the favour clock of the story guests who live in the player's home.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "framework/singleton/scene_singleton.h"
#include "platform/core/date_time.h"

namespace ss {

class DataMgr;
class Guest;
class GISceneItemParent;
using GuestSeat = GISceneItemParent;
struct GuestsData;

class GuestMgr final : public SceneSingleton<GuestMgr> {
 public:
  static constexpr std::string_view kTypeName = "GuestMgr";
  static constexpr float kGateStep = 0.5f;
  static constexpr float kOrderPeriod = 0.1f;
  static constexpr float kGuestBonusLess = 2;
  static constexpr float kRushInterval = 5;
  static constexpr float kStoryGuestDraw = -0.96f;  // draws in [-1, 1] below this try a story guest
  static constexpr float kHoomCheckPeriod = 30;
  static constexpr float kHoomCheckDelay = 2;
  static constexpr int kFirstStoryGuest = 1001001;
  static constexpr int kNeedRecipeDigits = 4;
  static constexpr int kRoomLimit = 10;

  int guestScheduleId = -1;
  int enterScheduleId = -1;
  int orderScheduleId = -1;
  bool is_stop = false;
  bool is_make_cake = false;
  bool is_accept = false;
  std::map<int, int> cake_list;
  DateTime start_wait_cake_time;
  int hoomTimerId = -1;
  bool can_enter = false;
  float gen_seconds = 2;
  float gen_counter = 0;
  bool is_show = true;
  // Scratch list of guestLeave's rebuild.
  std::vector<Ref<Node>> tempGuests;

  void Init();
  // Records read back from their saves are shared again, as they were when they were made: a guest's level
  // is the level record, and a home resident is the guest's own record. Otherwise the home's favour clock
  // and the present screens would raise one copy of the favour and save another.
  static void ShareRecords(DataMgr& data);
  void GenGuestOnStreet();
  void ShowGuests(bool show);
  void Pause();
  void StopGen();
  void ClearGuests();
  void GenGuest();
  void GenSpecialGuest();
  void orderGuests();
  // One step of the gate clock (every half second).
  void GateStep();
  // Binds and returns the first free chair, or nullptr.
  GuestSeat* CheckSeat(Guest& guest);
  // Binds and returns the bar counter when a bar slot is free for the guest, or nullptr.
  GuestSeat* CheckBarSeat(Guest& guest);
  void CheckHoomGuest(int room);
  // Closes the gate; nothing calls it.
  void ResetEnterFlag() { can_enter = false; }
  // Kept for a street queue that never came; nothing calls them. Guests on the street (states 101 and 102),
  // guests past the bar (above 301), the room's size, and a leave that takes the figure off the list and
  // back to the pool.
  int getStreetGuestCnt() const;
  int getRoomGuestCnt() const;
  static int getRoomMaxGuests() { return kRoomLimit; }
  void guestLeave(Node& figure);
  // Ends the running cake wish and forgets the wished cake.
  void EndCakeWish();

  // The gate's threshold in seconds for the map's interval and the running bonuses.
  static float GateThreshold(float interval, bool guest_bonus, bool rush);

  void OnDestroy() override;

 private:
  Guest* Spawn(std::string_view prefab, std::shared_ptr<GuestsData> data);
};

}  // namespace ss
