// One present for the story guests; a copy is also the owned item (`num` owned).
#pragma once

#include <cstdint>
#include <string>

#include "framework/tables/game_config_db.h"

namespace ss {

struct FavItemsData : GameConfigDB {
  int32_t Id = 0;
  std::string name;
  std::string map_id;
  std::string img_path;
  std::string desc;
  std::string fav_guest;
  std::string unfav_guest;
  int32_t price = 0;
  int32_t num = 0;

  std::string getFilePath() const override { return "FavItemsData"; }
  template <class V>
  void Fields(V& v) {
    v("Id", Id);
    v("name", name);
    v("map_id", map_id);
    v("img_path", img_path);
    v("desc", desc);
    v("fav_guest", fav_guest);
    v("unfav_guest", unfav_guest);
    v("price", price);
    v("num", num);
  }
};

}  // namespace ss
