// One favour level of a story guest.
#pragma once

#include <cstdint>
#include <string>

#include "framework/tables/game_config_db.h"

namespace ss {

// Holds the table row of one guest level, from which the GuestLevelData constructor builds the
// level record used in play. It carries no progress of its own.
struct GuestLevelDataEntity : GameConfigDB {
  int32_t Id = 0;
  int32_t guest_id = 0;
  std::string name;
  int32_t level = 0;
  std::string map_id;
  std::string favor_name;
  // A point on the guest's running favour scale, not an amount for this level alone: level 3
  // already starts at 200.
  int32_t favor = 0;
  int32_t like_score = 0;
  std::string reward;
  // Several talk lines in one text: "a||b" becomes three lines, the middle one empty.
  std::string talk_str;
  std::string like_string;
  std::string normal_string;
  std::string bad_string;
  std::string click_talk;

  std::string getFilePath() const override { return "GuestLevelDataEntity"; }
  template <class V>
  void Fields(V& v) {
    v("Id", Id);
    v("guest_id", guest_id);
    v("name", name);
    v("level", level);
    v("map_id", map_id);
    v("favor_name", favor_name);
    v("favor", favor);
    v("like_score", like_score);
    v("reward", reward);
    v("talk_str", talk_str);
    v("like_string", like_string);
    v("normal_string", normal_string);
    v("bad_string", bad_string);
    v("click_talk", click_talk);
  }
};

}  // namespace ss
