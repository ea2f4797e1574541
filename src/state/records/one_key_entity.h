// One piece of a suit's one-key layout.
#pragma once

#include <cstdint>
#include <string>

#include "framework/tables/game_config_db.h"

namespace ss {

// Holds one table row of a layout; suit_id is text, while Id and Fid are numbers.
struct OneKeyEntity : GameConfigDB {
  int32_t Id = 0;
  int32_t Fid = 0;
  std::string suit_id;
  std::string name;
  int32_t need_num = 0;
  // A position packed into text, so it has to be parsed before a piece can be placed.
  std::string grid_pos;
  int32_t face = 0;

  std::string getFilePath() const override { return "OneKeyEntity"; }
  template <class V>
  void Fields(V& v) {
    v("Id", Id);
    v("Fid", Fid);
    v("suit_id", suit_id);
    v("name", name);
    v("need_num", need_num);
    v("grid_pos", grid_pos);
    v("face", face);
  }
};

}  // namespace ss
