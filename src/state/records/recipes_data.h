// One recipe; a copy is also the owned recipe.
#pragma once

#include <cstdint>
#include <string>

#include "framework/tables/game_config_db.h"

namespace ss {

// Holds a recipe's table columns next to the player's state for it, such as the research time, and
// Fields visits them in one list. Copying the record therefore copies both.
struct RecipesData : GameConfigDB {
  int32_t Id = 0;
  std::string map_id;
  std::string name;
  std::string desc;
  std::string img_path;
  std::string crop_material;
  std::string fish_material;
  int32_t sell_num = 0;
  std::string guest;
  // Text and not a number, so it must be parsed before it is added to gold.
  std::string price;
  std::string Research_time;  // empty until a research starts
  // Both flags are false in a default-built record and are independent of each other.
  bool islead = false;
  bool isLocked = false;

  std::string getFilePath() const override { return "RecipesData"; }
  template <class V>
  void Fields(V& v) {
    v("Id", Id);
    v("map_id", map_id);
    v("name", name);
    v("desc", desc);
    v("img_path", img_path);
    v("crop_material", crop_material);
    v("fish_material", fish_material);
    v("sell_num", sell_num);
    v("guest", guest);
    v("price", price);
    v("Research_time", Research_time);
    v("islead", islead);
    v("isLocked", isLocked);
  }
};

}  // namespace ss
