// The room layouts of the hall and the three home rooms, the edit cache, and the home guests' slots.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "state/data_mgr.h"

namespace ss {

class HallFurnitureModel {
 public:
  // The home-guest slots.
  static constexpr int kHoomSlots[] = {201, 202, 203};
  static constexpr int64_t kEmptySlotTime = -1;

  static constexpr std::string_view kHallKey = "saveFurnitureDic";
  static constexpr std::string_view kHoomKeys[] = {"saveHoomFurnitureDic", "saveHoom02FurnitureDic",
                                                   "saveHoom03FurnitureDic"};

  explicit HallFurnitureModel(DataMgr& data) : data_(data) {}

  // The saved layouts: the hall and the three home rooms.
  std::vector<FurnitureRef> saveFurnitureDic;
  std::vector<FurnitureRef> saveHoomFurnitureDic;
  std::vector<FurnitureRef> saveHoom02FurnitureDic;
  std::vector<FurnitureRef> saveHoom03FurnitureDic;

  // Home-guest slot to the guest living there (or none), to the time of moving in (whole seconds, -1 while
  // empty), and to the guest whose letter waits (or none).
  Dict<int, std::shared_ptr<GuestsData>> hoom_guest_info;
  Dict<int, int64_t> hoom_guest_time;
  Dict<int, std::shared_ptr<GuestsData>> hoom_mail_info;

  // The layout of home room 0, 1 or 2.
  std::vector<FurnitureRef>& HoomLayout(int room);

 private:
  [[maybe_unused]] DataMgr& data_;
};

}  // namespace ss
