// One elf kind; a copy is also an owned elf, with its stamina, level, work state and clock.
#pragma once

#include <cstdint>
#include <string>

#include "framework/tables/game_config_db.h"

namespace ss {

struct ElfData : GameConfigDB {
  int32_t Id = 0;
  std::string map_id;
  int32_t level = 0;
  std::string name;
  std::string desc;
  std::string img_path;
  std::string pre_path;
  float physical = 0;
  std::string leveltime;
  std::string bonus_desc;
  std::string bonus_num;
  int32_t workState = 0;
  std::string time;

  std::string getFilePath() const override { return "ElfData"; }
  template <class V>
  void Fields(V& v) {
    v("Id", Id);
    v("map_id", map_id);
    v("level", level);
    v("name", name);
    v("desc", desc);
    v("img_path", img_path);
    v("pre_path", pre_path);
    v("physical", physical);
    v("leveltime", leveltime);
    v("bonus_desc", bonus_desc);
    v("bonus_num", bonus_num);
    v("workState", workState);
    v("time", time);
  }
};

}  // namespace ss
