// One planner day: the day at 04:00, the chosen ice creams, clothes and plan lines.
#pragma once

#include <tsl/ordered_map.h>

#include <cstdint>
#include <string>
#include <vector>

#include "framework/tables/game_config_db.h"
#include "platform/core/date_time.h"

namespace ss {

struct PlaneData : GameConfigDB {
  DateTime time;
  tsl::ordered_map<int32_t, int32_t> ice_data;
  std::vector<int32_t> cloth_data;
  std::vector<std::string> plane_data;

  template <class V>
  void Fields(V& v) {
    v("time", time);
    v("ice_data", ice_data);
    v("cloth_data", cloth_data);
    v("plane_data", plane_data);
  }
};

}  // namespace ss
