// One special event of an elf expedition.
#pragma once

#include <cstdint>
#include <string>

#include "framework/tables/game_config_db.h"

namespace ss {

// Holds the table row of one expedition event; the event's text and its result text are separate
// columns.
struct SpecialExploreThingData : GameConfigDB {
  int32_t Id = 0;
  std::string thing;
  // A number and not a bool, 0 unless the row gives another value.
  int32_t have_warning = 0;
  std::string content;
  std::string result_desc;

  std::string getFilePath() const override { return "SpecialExploreThingData"; }
  template <class V>
  void Fields(V& v) {
    v("Id", Id);
    v("thing", thing);
    v("have_warning", have_warning);
    v("content", content);
    v("result_desc", result_desc);
  }
};

}  // namespace ss
