// One part of a cake: `type` is the slot it fills (holder, cake, cream, fruit, decoration).
#pragma once

#include <cstdint>
#include <string>

#include "framework/tables/game_config_db.h"

namespace ss {

struct CakeData : GameConfigDB {
  int32_t Id = 0;
  std::string name;
  std::string img_path;
  int32_t type = 0;

  std::string getFilePath() const override { return "CakeData"; }
  template <class V>
  void Fields(V& v) {
    v("Id", Id);
    v("name", name);
    v("img_path", img_path);
    v("type", type);
  }
};

}  // namespace ss
