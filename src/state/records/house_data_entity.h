// One house of the restaurant street.
#pragma once

#include <cstdint>
#include <string>

#include "framework/tables/game_config_db.h"

namespace ss {

// Holds the table row of one house and offers its columns by name to a visitor; it has no methods
// that change it.
struct HouseDataEntity : GameConfigDB {
  int32_t Id = 0;
  std::string map_id;
  std::string name;
  std::string desc;
  std::string img_path;
  std::string lockstr;
  std::string bonus_desc;
  // Kept as text despite its name, so it must be parsed before any arithmetic.
  std::string bonus_num;

  std::string getFilePath() const override { return "HouseDataEntity"; }
  template <class V>
  void Fields(V& v) {
    v("Id", Id);
    v("map_id", map_id);
    v("name", name);
    v("desc", desc);
    v("img_path", img_path);
    v("lockstr", lockstr);
    v("bonus_desc", bonus_desc);
    v("bonus_num", bonus_num);
  }
};

}  // namespace ss
