// One cooked batch in the dish stock: its price text, portions left, recipe and cooking time.
#pragma once

#include <cstdint>
#include <string>

#include "framework/tables/game_config_db.h"

namespace ss {

struct CuisineData : GameConfigDB {
  std::string price;
  int32_t cuisine_num = 0;
  int32_t recipe_key = 0;
  std::string time;

  template <class V>
  void Fields(V& v) {
    v("price", price);
    v("cuisine_num", cuisine_num);
    v("recipe_key", recipe_key);
    v("time", time);
  }
};

}  // namespace ss
