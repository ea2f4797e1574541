// One fish; a copy is also the owned fish.
#pragma once

#include <cstdint>
#include <string>

#include "framework/tables/game_config_db.h"

namespace ss {

// One record for both the fish kind and the owned fish, visited through a single Fields list.
struct FishesData : GameConfigDB {
  int32_t Id = 0;
  std::string map_id;
  std::string name;
  std::string img_path;
  int32_t fish_type = 0;
  // Starts at 0 and is visited with the table columns, so it goes wherever the rest of the record
  // goes.
  int32_t num = 0;
  int32_t level = 0;

  std::string getFilePath() const override { return "FishesData"; }
  template <class V>
  void Fields(V& v) {
    v("Id", Id);
    v("map_id", map_id);
    v("name", name);
    v("img_path", img_path);
    v("fish_type", fish_type);
    v("num", num);
    v("level", level);
  }
};

}  // namespace ss
