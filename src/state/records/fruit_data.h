// One fruit; a copy is also the owned fruit.
#pragma once

#include <cstdint>
#include <string>

#include "framework/tables/game_config_db.h"

namespace ss {

struct FruitData : GameConfigDB {
  int32_t Id = 0;
  std::string map_id;
  std::string name;
  std::string img_path;
  int32_t num = 0;

  std::string getFilePath() const override { return "FruitData"; }
  template <class V>
  void Fields(V& v) {
    v("Id", Id);
    v("map_id", map_id);
    v("name", name);
    v("img_path", img_path);
    v("num", num);
  }
};

}  // namespace ss
