// The story guests' records and favour-level chains, built from the tables and replaced by the saved ones;
// the travelling visitor now at the restaurant; and the three bar seats.
#pragma once

#include <glm/vec3.hpp>

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/date_time.h"
#include "platform/core/ref.h"
#include "platform/scene/node.h"
#include "state/data_mgr.h"

namespace ss {

class GuestModel {
 public:
  // Visitors by special_guest_index.
  static constexpr int kNoVisitor = 0;
  static constexpr int kKiwiSeller = 1;
  static constexpr int kDicePlayer = 2;
  static constexpr int kMermaid = 3;
  static constexpr std::array<std::string_view, 6> kVisitorFigures = {
      "",
      "Puppet/PuppetPrefab/_Guest/Especial/LGG",
      "Puppet/PuppetPrefab/_Guest/Especial/MK",
      "Puppet/PuppetPrefab/_Guest/Especial/LL",
      "Puppet/PuppetPrefab/_Guest/Especial/WY",
      "Puppet/PuppetPrefab/_Guest/Especial/XT",
  };
  // The dice player comes only to a player with this much to stake.
  static constexpr int kDiceClothes = 20;
  static constexpr int kDiceFurnitureKinds = 50;
  static constexpr int kDiceThrows = 5;
  static constexpr std::array<glm::vec3, 3> kBarSeatPoints = {
      glm::vec3(-4.0f, -1.22f, 0.0f), glm::vec3(-3.0f, -1.75f, 0.0f), glm::vec3(-2.0f, -2.37f, 0.0f)};

  static constexpr std::string_view kGuestKey = "guest";
  static constexpr std::string_view kGuestLevelKey = "guestlevel";
  static constexpr std::string_view kTimeKey = "time";
  static constexpr std::string_view kIndexKey = "guest_index";
  static constexpr std::string_view kTouziKey = "touzi_num";
  static constexpr std::string_view kMryKey = "mry";
  static constexpr std::string_view kMryTimeKey = "mry_time";
  static constexpr std::string_view kBarKey = "guest_bar_key";

  explicit GuestModel(DataMgr& data);

  DateTime special_guest_come_time;
  std::string mry_add_start_time;
  int special_guest_index = kNoVisitor;
  int touzi_num = 0;
  bool is_mry_add = false;
  // Bar seat 1..3 to the story guest seated there (none while free).
  Dict<int, Ref<Node>> bar_guest_list;
  std::vector<Ref<Node>> bar_pos_list;
  bool special_guest_guide_ing = false;

  void InitTableData();
  void ReadSaveData();
  void GetSpecialGuestData();
  // Draws the next visitor; sets no arrival time and saves nothing.
  void GetSpecialGuest();
  void SaveSpecialGuestData();
  void SaveGuestBarKey();

  // The visitors the draw may bring to a player who owns this much.
  static std::vector<int> VisitorCandidates(int clothes_owned, int furniture_kinds_owned);

 private:
  void InitBarSeats();

  DataMgr& data_;
};

}  // namespace ss
