// One line of the daily bonus board.
#pragma once

#include <cstdint>
#include <string>

#include "framework/tables/game_config_db.h"

namespace ss {

struct DallyAddText : GameConfigDB {
  int32_t Id = 0;
  std::string txt;

  std::string getFilePath() const override { return "DallyAddText"; }
  template <class V>
  void Fields(V& v) {
    v("Id", Id);
    v("txt", txt);
  }
};

}  // namespace ss
