// One item of a kitchen theme; a copy is also the owned item with its three flags.
#pragma once

#include <cstdint>
#include <string>

#include "framework/tables/game_config_db.h"

namespace ss {

struct CookingRoomData : GameConfigDB {
  int32_t Id = 0;
  std::string map_id;
  std::string name;
  std::string desc;
  std::string img_path;
  std::string items_path;
  int32_t item_type = 0;
  std::string room_name;
  std::string room_pic;
  int32_t price = 0;
  bool isLocked = false;
  bool isUsed = false;
  bool isLeaded = false;

  std::string getFilePath() const override { return "CookingRoomData"; }
  template <class V>
  void Fields(V& v) {
    v("Id", Id);
    v("map_id", map_id);
    v("name", name);
    v("desc", desc);
    v("img_path", img_path);
    v("items_path", items_path);
    v("item_type", item_type);
    v("room_name", room_name);
    v("room_pic", room_pic);
    v("price", price);
    v("isLocked", isLocked);
    v("isUsed", isUsed);
    v("isLeaded", isLeaded);
  }
};

}  // namespace ss
