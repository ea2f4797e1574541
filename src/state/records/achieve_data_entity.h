// One tier of an achievement line.
#pragma once

#include <cstdint>
#include <string>

#include "framework/tables/game_config_db.h"

namespace ss {

// A table row whose columns are listed once, in Fields, for whatever visitor is passed in.
// AchieveData is built from it and adds the parsed reward.
struct AchieveDataEntity : GameConfigDB {
  int32_t Id = 0;
  int32_t typeId = 0;
  int32_t categoryId = 0;
  std::string name;
  std::string desc;
  int32_t isLoop = 0;
  int32_t actionType = 0;
  int32_t num = 0;
  int32_t ratio = 0;
  // Still raw text here; ParseAchieveReward splits it into kind and amount.
  std::string reward;

  std::string getFilePath() const override { return "AchieveDataEntity"; }
  // A new member needs its line here, or visitors never see it.
  template <class V>
  void Fields(V& v) {
    v("Id", Id);
    v("typeId", typeId);
    v("categoryId", categoryId);
    v("name", name);
    v("desc", desc);
    v("isLoop", isLoop);
    v("actionType", actionType);
    v("num", num);
    v("ratio", ratio);
    v("reward", reward);
  }
};

}  // namespace ss
