// One daily task.
#pragma once

#include <cstdint>
#include <string>

#include "framework/tables/game_config_db.h"

namespace ss {

// A plain table row that hands its columns by name to a visitor. DailyTaskData is constructed from
// it and has members of the same names, so a column the tasks need must be added in both.
struct DailyTaskDataEntity : GameConfigDB {
  int32_t Id = 0;
  int32_t typeId = 0;
  std::string name;
  std::string desc;
  std::string imgPath;
  int32_t actionType = 0;
  int32_t num = 0;
  int32_t relateId = 0;
  int32_t score = 0;

  std::string getFilePath() const override { return "DailyTaskDataEntity"; }
  template <class V>
  void Fields(V& v) {
    v("Id", Id);
    v("typeId", typeId);
    v("name", name);
    v("desc", desc);
    v("imgPath", imgPath);
    v("actionType", actionType);
    v("num", num);
    v("relateId", relateId);
    v("score", score);
  }
};

}  // namespace ss
