// One finished ice cream: the bases and toppings used, where the toppings sit, and when it was made.
#pragma once

#include <glm/vec3.hpp>

#include <cstdint>
#include <string>

#include "framework/tables/game_config_db.h"
#include "platform/core/date_time.h"

namespace ss {

struct IceHistoryData : GameConfigDB {
  int32_t iceKey01 = 0;
  int32_t iceKey02 = 0;
  int32_t iceKey03 = 0;
  int32_t iceDecKey01 = 0;
  int32_t iceDecKey02 = 0;
  int32_t iceDecKey03 = 0;
  glm::vec3 pos01;
  glm::vec3 pos03;
  glm::vec3 pos02;
  DateTime lead_time;

  std::string getFilePath() const override { return "IceHistoryData"; }
  template <class V>
  void Fields(V& v) {
    v("iceKey01", iceKey01);
    v("iceKey02", iceKey02);
    v("iceKey03", iceKey03);
    v("iceDecKey01", iceDecKey01);
    v("iceDecKey02", iceDecKey02);
    v("iceDecKey03", iceDecKey03);
    v("pos01", pos01);
    v("pos03", pos03);
    v("pos02", pos02);
    v("lead_time", lead_time);
  }
};

}  // namespace ss
