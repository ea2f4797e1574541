/*
 * Runs guest traffic from repeating timers: GenGuestOnStreet starts one that spawns figures, one
 * that advances the entry gate and one that re-sorts depth, while Init starts a separate one for
 * the home rooms. Spawned figures get their Guest component and record here, and their movement
 * code later reads can_enter and calls CheckSeat or CheckBarSeat to claim furniture. Live figures
 * are tracked in Constant::Guests and longer-lived records in DataMgr. Pause removes the figures
 * and stops the three street timers, but the home timer runs on until OnDestroy.
 */
#include "guests/street/guest_mgr.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "framework/pools/pool_manager.h"
#include "framework/timers/timer_mgr.h"
#include "guests/prefabs.h"
#include "guests/presents/favour_rules.h"
#include "guests/street/guest.h"
#include "guests/street/guest_seat.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/scene/scene.h"
#include "scenes/kit/util_scene.h"
#include "state/constant.h"
#include "state/data_mgr.h"
#include "state/models/guest_model.h"
#include "state/models/guide_for_beginner_model.h"
#include "state/models/hall_furniture_model.h"
#include "state/models/ice_model.h"
#include "state/models/map_data_model.h"
#include "state/models/recipe_model.h"
#include "state/records/cuisine_data.h"
#include "state/records/guests_data.h"

namespace ss {
namespace {

constexpr std::string_view kNormalFigures = "Puppet/PuppetPrefab/_Guest/Normal/";
constexpr std::array<int, 3> kHoomRooms = {201, 202, 203};

}  // namespace

// Rush takes precedence over the bonus and ignores the interval. An interval of 10 gives 10, 8
// with the bonus, and 5 in a rush.
float GuestMgr::GateThreshold(float interval, bool guest_bonus, bool rush) {
  if (rush) return kRushInterval;
  return guest_bonus ? interval - kGuestBonusLess : interval;
}

void GuestMgr::Init() {
  // Runs before the timer is set up, so the room checks raise favour on the shared records and not
  // on separate copies.
  ShareRecords(DataMgr::Instance());
  Ref<GuestMgr> self(this);
  // A repeated Init replaces the timer; two running at once would check the rooms twice as often.
  if (hoomTimerId > 0) TimerMgr::Instance().Unschedule(hoomTimerId);
  hoomTimerId = TimerMgr::Instance().Schedule(
      [self] {
        if (!self) return;
        for (int room : kHoomRooms) self->CheckHoomGuest(room);
      },
      0, kHoomCheckPeriod, kHoomCheckDelay);
}

void GuestMgr::ShareRecords(DataMgr& data) {
  // Levels are matched by Id. A guest whose level has no record keeps the object it already holds.
  for (auto& [id, guest] : data.GuestsInfo) {
    if (!guest || !guest->level_data) continue;
    auto level = data.GuestsLevelInfo.find(guest->level_data->Id);
    if (level != data.GuestsLevelInfo.end() && level->second) guest->level_data = level->second;
  }
  if (!data.hallFurnitureModel) return;
  for (auto it = data.hallFurnitureModel->hoom_guest_info.begin();
       it != data.hallFurnitureModel->hoom_guest_info.end(); ++it) {
    if (!it->second) continue;
    auto shared = data.GuestsInfo.find(it->second->ID);
    // Replaces only the pointer, under the same room key; the resident then also sees the level
    // shared by the loop above.
    if (shared != data.GuestsInfo.end() && shared->second) it.value() = shared->second;
  }
}

void GuestMgr::GenGuestOnStreet() {
  is_stop = false;
  ShowGuests(true);
  // Clears earlier timers first, so calling this twice does not double the traffic.
  StopGen();
  Ref<GuestMgr> self(this);
  TimerMgr& timers = TimerMgr::Instance();
  guestScheduleId = timers.Schedule(
      [self] {
        if (!self) return;
        // The draw spans a width of 2 and only the lowest 0.04 of it falls below -0.96, so about
        // one beat in fifty tries a story guest.
        if (Random::Range(-1.0f, 1.0f) >= kStoryGuestDraw) {
          self->GenGuest();
        } else {
          self->GenSpecialGuest();
        }
      },
      0, gen_seconds, gen_seconds);
  enterScheduleId = timers.Schedule(
      [self] {
        if (self) self->GateStep();
      },
      0, kGateStep, 0);
  orderScheduleId = timers.Schedule(
      [self] {
        if (self) self->orderGuests();
      },
      0, kOrderPeriod, 0);
}

// Adds half a second per call, so an interval of 10 opens the gate on the twentieth step. Without
// a map model the interval is 0 and, outside a rush, each step opens it. The gate then stays open
// until something clears can_enter.
void GuestMgr::GateStep() {
  DataMgr& data = DataMgr::Instance();
  gen_counter += kGateStep;
  float interval = data.mapDataModel ? data.mapDataModel->guest_gen_interval : 0;
  bool bonus = data.recipeModel && data.recipeModel->add_guest;
  bool rush = data.guestModel && data.guestModel->is_mry_add;
  if (gen_counter >= GateThreshold(interval, bonus, rush)) {
    gen_counter = 0;
    can_enter = true;
  }
}

void GuestMgr::StopGen() {
  for (int* id : {&guestScheduleId, &enterScheduleId, &orderScheduleId}) {
    if (*id > 0) TimerMgr::Instance().Unschedule(*id);
    *id = -1;
  }
}

// The flag also makes GenGuest and GenSpecialGuest return early, so while guests are hidden the
// timers keep running but add nobody.
void GuestMgr::ShowGuests(bool show) {
  is_show = show;
  for (const Ref<Node>& figure : Constant::Guests) {
    if (Node* n = figure.TryGet()) n->SetActive(show);
  }
}

void GuestMgr::ClearGuests() {
  // Iterates over a copy, so the loop stays valid even if destroying a figure changes the shared
  // list.
  std::vector<Ref<Node>> figures = Constant::Guests;
  for (const Ref<Node>& figure : figures) {
    if (Node* n = figure.TryGet()) Scene::Destroy(n);
  }
  Constant::Guests.clear();
}

void GuestMgr::Pause() {
  is_stop = true;
  ClearGuests();
  StopGen();
}

// Returns nullptr when no prefab is found. The record is shared, not cloned, so a story guest
// works on the same object DataMgr holds.
Guest* GuestMgr::Spawn(std::string_view prefab, std::shared_ptr<GuestsData> data) {
  const Node* figure = CachedPrefab(prefab);
  if (!figure) return nullptr;
  Node* parent = Constant::GuestFixedNode.TryGet();
  if (!parent) parent = &node();
  Node& guest_node = node().scene().Instantiate(*figure, parent);
  Guest* guest = guest_node.Add<Guest>();
  guest->SetData(std::move(data));
  return guest;
}

void GuestMgr::GenGuest() {
  if (!is_show) return;
  // Each ordinary guest gets a fresh record with only its prefab path filled in here, unlike story
  // guests, who bring their own.
  auto data = std::make_shared<GuestsData>();
  float draw = Random::Value();
  std::string prefab(kNormalFigures);
  if (DataMgr::Instance().curMapId.find("1001") != std::string::npos) {
    prefab += draw > 0.5f ? "Guest_1001_2" : "Guest_1001_1";
  } else {
    prefab += draw > 0.5f ? "Guest_2001_1" : "Guest_2001_2";
  }
  data->pre_path = prefab;
  Spawn(prefab, data);
}

// Tries to send a story guest, and each check that rejects the choice calls GenGuest instead, so
// the beat is not lost.
void GuestMgr::GenSpecialGuest() {
  if (!is_show) return;
  DataMgr& data = DataMgr::Instance();
  int chosen = kFirstStoryGuest;
  // Until special_guest_guide is set, the choice is fixed to kFirstStoryGuest; afterwards it is
  // drawn from the records of the current map.
  if (data.guideModel && data.guideModel->guide_data.special_guest_guide) {
    std::vector<int> candidates;
    for (const auto& [id, record] : data.GuestsInfo) {
      if (record && record->map_id == data.curMapId) candidates.push_back(id);
    }
    if (candidates.empty()) {
      GenGuest();
      return;
    }
    chosen = candidates[static_cast<size_t>(Random::Range(0, static_cast<int>(candidates.size())))];
  }
  if (data.hallFurnitureModel) {
    for (int room : kHoomRooms) {
      auto found = data.hallFurnitureModel->hoom_guest_info.find(room);
      if (found == data.hallFurnitureModel->hoom_guest_info.end() || !found->second) continue;
      if (found->second->ID == chosen) {
        GenGuest();
        return;
      }
      break;
    }
  }
  auto record = data.GuestsInfo.find(chosen);
  // An entry in GuestsOnMapInfo means this guest is already out, so the same one is not spawned
  // twice.
  if (record == data.GuestsInfo.end() || !record->second || data.GuestsOnMapInfo.contains(chosen)) {
    GenGuest();
    return;
  }
  const std::string& need = record->second->need_recipe;
  // A shorter string counts as no requirement. Otherwise its leading digits are read, "1203"
  // becoming 1203, and compared with the first entry of CuisineInfo only.
  if (need.size() >= static_cast<size_t>(kNeedRecipeDigits)) {
    int recipe = 0;
    std::from_chars(need.data(), need.data() + need.size(), recipe);
    if (data.CuisineInfo.empty() || !data.CuisineInfo.front() ||
        data.CuisineInfo.front()->recipe_key != recipe) {
      LogInfo("处方中没有 {} 制作，特殊客人不会出现,生成普通客人", recipe);
      GenGuest();
      return;
    }
  }
  // Registered only after a successful spawn; a missing prefab would otherwise block this guest as
  // already present.
  if (Spawn(record->second->pre_path, record->second)) data.GuestsOnMapInfo[chosen] = record->second;
}

namespace {
// Takes a plain function pointer, so the lambdas passed in cannot capture. Entries whose node is
// gone or has no Guest are not counted.
int CountGuests(bool (*in)(GGuestState)) {
  int n = 0;
  for (const Ref<Node>& figure : Constant::Guests) {
    Node* node = figure.TryGet();
    Guest* guest = node ? node->Get<Guest>() : nullptr;
    if (guest && in(guest->state)) ++n;
  }
  return n;
}
}  // namespace

int GuestMgr::getStreetGuestCnt() const {
  return CountGuests([](GGuestState s) {
    return s == GGuestState::left2right_street || s == GGuestState::right2left_street;
  });
}

int GuestMgr::getRoomGuestCnt() const {
  // Depends on the numeric order of GGuestState: a new state numbered above bar is counted as in
  // the room.
  return CountGuests([](GGuestState s) { return static_cast<int>(s) > static_cast<int>(GGuestState::bar); });
}

void GuestMgr::guestLeave(Node& figure) {
  tempGuests.clear();
  for (const Ref<Node>& guest : Constant::Guests) {
    if (guest.TryGet() != &figure) tempGuests.push_back(guest);
  }
  // The list is replaced before the figure goes to the pool, so no entry still refers to a pooled
  // node.
  Constant::Guests = tempGuests;
  tempGuests.clear();
  poolManager::Instance().putNode(&figure);
}

void GuestMgr::orderGuests() { UtilScene::orderGuest(Constant::GuestFixedNode.TryGet()); }

// Searches in item-node order and treats a set guestNode as taken. The chair is bound before it is
// returned, so callers must not bind it again.
GuestSeat* GuestMgr::CheckSeat(Guest& guest) {
  for (GuestSeat* seat : HallSeats()) {
    if (SeatType(*seat) != kChairSeatType || seat->guestNode) continue;
    guest.SitBind(*seat);
    LogInfo("{} 坐下了客人 {} ({})", SeatNode(*seat).name(), guest.mdata ? guest.mdata->ID : -1,
            guest.node().name());
    return seat;
  }
  return nullptr;
}

// Unlike chairs, the counter is not tested for guestNode: several guests may share it, limited by
// the empty slots in bar_guest_list. GuestBarKey admits one guest per level Id, so asking again
// for the same level gives nullptr while its key remains.
GuestSeat* GuestMgr::CheckBarSeat(Guest& guest) {
  DataMgr& data = DataMgr::Instance();
  if (!guest.mdata || !guest.mdata->level_data || !data.guestModel) return nullptr;
  int level_id = guest.mdata->level_data->Id;
  for (GuestSeat* seat : HallSeats()) {
    if (SeatType(*seat) != kBarSeatType) continue;
    if (data.GuestBarKey.contains(level_id)) continue;
    bool slot_free =
        std::any_of(data.guestModel->bar_guest_list.begin(), data.guestModel->bar_guest_list.end(),
                    [](const auto& slot) { return !slot.second; });
    if (!slot_free) continue;
    data.GuestBarKey[level_id] = 1;
    guest.BarBind(*seat);
    return seat;
  }
  return nullptr;
}

void GuestMgr::EndCakeWish() {
  is_make_cake = false;
  is_accept = false;
  cake_list.clear();
  DataMgr& data = DataMgr::Instance();
  if (data.iceModel) data.iceModel->ensure_cake_list.clear();
}

void GuestMgr::CheckHoomGuest(int room) {
  DataMgr& data = DataMgr::Instance();
  if (!data.hallFurnitureModel) return;
  HallFurnitureModel& home = *data.hallFurnitureModel;
  auto resident = home.hoom_guest_info.find(room);
  if (resident == home.hoom_guest_info.end() || !resident->second) return;
  int64_t now = HomeStamp();
  // A stamp from a damaged save may lie anywhere in 64 bits: the time since saturates, and the favour it
  // gives stops at the most a count holds.
  int64_t elapsed = 0;
  if (__builtin_sub_overflow(now, home.hoom_guest_time[room], &elapsed))
    elapsed = std::numeric_limits<int64_t>::max();
  LogInfo("home room {}: now {}, elapsed {}", room, now, elapsed);
  // The stamp is left alone until a full interval has passed, so time adds up across checks.
  if (static_cast<float>(elapsed) < home.hoom_exp_interval) return;
  home.hoom_guest_time[room] = now;
  // Holds its own reference, because the full-favour branch clears the room's entry and still
  // needs the record.
  std::shared_ptr<GuestsData> guest = resident->second;
  if (auto& level = guest->level_data) {
    if (level->cur_favor < level->favor) {
      // Whole intervals count: 250 elapsed at an interval of 100 gives 2, and the next count
      // starts from now. The sum is formed in double and capped before the cast, so it cannot
      // overflow int.
      const double gain = std::floor(static_cast<float>(elapsed) / home.hoom_exp_interval);
      level->cur_favor = static_cast<int>(
          std::min(level->cur_favor + gain, static_cast<double>(std::numeric_limits<int>::max())));
    } else {
      // Favour was already full before this check, so the guest moves to the mail table and the
      // room empties; later checks stop at the null resident.
      home.hoom_mail_info[room] = guest;
      home.hoom_guest_info[room] = nullptr;
      home.hoom_guest_time[room] = -1;
    }
  }
  data.SaveHoomGuestData();
  data.SaveGuestData();
}

void GuestMgr::OnDestroy() {
  StopGen();
  if (hoomTimerId > 0 && TimerMgr::HasInstance()) TimerMgr::Instance().Unschedule(hoomTimerId);
  hoomTimerId = -1;
}

}  // namespace ss
