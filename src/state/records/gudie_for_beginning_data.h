// One line of the beginner guide's script; the lines play in table order.
#pragma once

#include <cstdint>
#include <string>

#include "framework/tables/game_config_db.h"

namespace ss {

struct GudieForBeginningData : GameConfigDB {
  int32_t Id = 0;
  std::string character;
  std::string desc;
  int32_t have_ani = 0;
  int32_t stage = 0;
  int32_t ordinal = 0;
  int32_t isend = 0;
  int32_t anitype = 0;

  std::string getFilePath() const override { return "GudieForBeginningData"; }
  template <class V>
  void Fields(V& v) {
    v("Id", Id);
    v("character", character);
    v("desc", desc);
    v("have_ani", have_ani);
    v("stage", stage);
    v("ordinal", ordinal);
    v("isend", isend);
    v("anitype", anitype);
  }
};

}  // namespace ss
