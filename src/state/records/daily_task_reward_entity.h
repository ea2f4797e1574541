// One reward track of the daily tasks: the day chests or the week.
#pragma once

#include <cstdint>
#include <string>

#include "framework/tables/game_config_db.h"

namespace ss {

struct DailyTaskRewardEntity : GameConfigDB {
  int32_t Id = 0;
  int32_t categoryId = 0;
  std::string name;
  std::string desc;
  std::string imgPath;
  int32_t isOpen = 0;
  std::string taskids;
  std::string reward_conf;
  std::string reward_str;

  std::string getFilePath() const override { return "DailyTaskRewardEntity"; }
  template <class V>
  void Fields(V& v) {
    v("Id", Id);
    v("categoryId", categoryId);
    v("name", name);
    v("desc", desc);
    v("imgPath", imgPath);
    v("isOpen", isOpen);
    v("taskids", taskids);
    v("reward_conf", reward_conf);
    v("reward_str", reward_str);
  }
};

}  // namespace ss
