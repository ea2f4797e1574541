// One ice-cream base or topping; a copy is also the owned one.
#pragma once

#include <cstdint>
#include <string>

#include "framework/tables/game_config_db.h"

namespace ss {

// Serves as table row and owned item with one Fields list, so isLocked passes through the same
// visitor as the descriptive columns.
struct IceData : GameConfigDB {
  int32_t Id = 0;
  std::string map_id;
  std::string name;
  std::string desc;
  std::string img_path_show;
  std::string img_path_item;
  int32_t type = 0;
  std::string mood_img_path;
  // A whole number here, whereas RecipesData keeps its price as text.
  int32_t price = 0;
  // False in a default-built record.
  bool isLocked = false;

  std::string getFilePath() const override { return "IceData"; }
  template <class V>
  void Fields(V& v) {
    v("Id", Id);
    v("map_id", map_id);
    v("name", name);
    v("desc", desc);
    v("img_path_show", img_path_show);
    v("img_path_item", img_path_item);
    v("type", type);
    v("mood_img_path", mood_img_path);
    v("price", price);
    v("isLocked", isLocked);
  }
};

}  // namespace ss
