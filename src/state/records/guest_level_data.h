// One favour level of one story guest, built from its table row. Favour runs on one scale across the
// levels: level n starts at (n - 1) x 100 and is complete when `cur_favor` reaches `favor`.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "state/records/guest_level_data_entity.h"

namespace ss {

struct GuestLevelData {
  int32_t Id = 0;
  int32_t guest_id = 0;
  std::string name;
  int32_t level = 0;
  std::string map_id;
  std::string favor_name;
  int32_t favor = 0;
  int32_t like_score = 0;
  std::string reward;
  std::string talk_str;
  std::vector<std::string> talk_strs;  // talk_str split at "|", empty lines kept
  std::string like_string;
  std::string normal_string;
  std::string bad_string;
  std::string click_talk;
  int32_t cur_favor = 0;
  int32_t is_talk_done = 0;  // the talk line index reached

  static constexpr int kFavorPerLevel = 100;

  GuestLevelData() = default;
  explicit GuestLevelData(const GuestLevelDataEntity& row);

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
    v("talk_strs", talk_strs);
    v("like_string", like_string);
    v("normal_string", normal_string);
    v("bad_string", bad_string);
    v("click_talk", click_talk);
    v("cur_favor", cur_favor);
    v("is_talk_done", is_talk_done);
  }
};

}  // namespace ss
