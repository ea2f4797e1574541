// One seed; a copy is also an owned seed, with the planting fields filled in.
#pragma once

#include <cstdint>
#include <string>

#include "framework/tables/game_config_db.h"

namespace ss {

// Serves as seed kind and as owned seed, so the planting members travel through the same Fields
// call as the table columns. A visitor can't tell from the call which of the two it is handling.
struct CropData : GameConfigDB {
  int32_t Id = 0;
  std::string MapId;
  int32_t level = 0;
  std::string seed_name;
  std::string seed_desc;
  std::string seed_pic;
  std::string crop_puppet_a;
  std::string crop_puppet_b;
  std::string crop_puppet_c;
  std::string flash_puppet;
  int32_t price = 0;
  int32_t fruit_id = 0;
  std::string need_mask;
  // The planting members are text and start empty, so a reader must expect an empty string before
  // parsing a time or position.
  std::string plant_time;
  std::string plant_pos;
  std::string plant_map;

  std::string getFilePath() const override { return "CropData"; }
  // Not const: the visitor is handed the members themselves and may fill them as well as read
  // them.
  template <class V>
  void Fields(V& v) {
    v("Id", Id);
    v("MapId", MapId);
    v("level", level);
    v("seed_name", seed_name);
    v("seed_desc", seed_desc);
    v("seed_pic", seed_pic);
    v("crop_puppet_a", crop_puppet_a);
    v("crop_puppet_b", crop_puppet_b);
    v("crop_puppet_c", crop_puppet_c);
    v("flash_puppet", flash_puppet);
    v("price", price);
    v("fruit_id", fruit_id);
    v("need_mask", need_mask);
    v("plant_time", plant_time);
    v("plant_pos", plant_pos);
    v("plant_map", plant_map);
  }
};

}  // namespace ss
