// One egg kind; a copy is also an owned egg in an incubator.
#pragma once

#include <cstdint>
#include <string>

#include "framework/tables/game_config_db.h"

namespace ss {

struct ElfEggData : GameConfigDB {
  int32_t Id = 0;
  std::string map_id;
  std::string img_path;
  float next_level_time = 0;
  std::string sprite_id;
  int32_t state = 0;
  int32_t price = 0;
  int32_t elf_key = 0;
  std::string time;

  std::string getFilePath() const override { return "ElfEggData"; }
  template <class V>
  void Fields(V& v) {
    v("Id", Id);
    v("map_id", map_id);
    v("img_path", img_path);
    v("next_level_time", next_level_time);
    v("sprite_id", sprite_id);
    v("state", state);
    v("price", price);
    v("elf_key", elf_key);
    v("time", time);
  }
};

}  // namespace ss
