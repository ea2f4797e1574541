// One story guest.
#pragma once

#include <cstdint>
#include <string>

#include "framework/tables/game_config_db.h"

namespace ss {

// Holds one story guest's table row as it is read; the GuestsData constructor copies these values
// into the record that changes during play. Fields hands each member to a visitor under its column
// name.
struct GuestDataEntity : GameConfigDB {
  int32_t Id = 0;
  std::string map_id;
  std::string name;
  std::string desc;
  std::string birthday;
  std::string favor;
  std::string pre_path;
  std::string photo_path;
  std::string photo_pos_scale;
  // Not carried into GuestsData: the member of the same name there holds found flags and starts at
  // "0|0". The same goes for unlike_present, so the present lists themselves have to be read from
  // this row.
  std::string like_present;
  std::string unlike_present;
  std::string first_talk;
  std::string talk_1;
  std::string talk_2;
  std::string talk_3;
  std::string click_talk;
  std::string like_string;
  std::string normal_string;
  std::string bad_string;
  // GuestsData keeps this text as reward_str; its reward list is not filled from it on
  // construction.
  std::string reward;
  std::string need_recipe;

  std::string getFilePath() const override { return "GuestDataEntity"; }
  template <class V>
  void Fields(V& v) {
    v("Id", Id);
    v("map_id", map_id);
    v("name", name);
    v("desc", desc);
    v("birthday", birthday);
    v("favor", favor);
    v("pre_path", pre_path);
    v("photo_path", photo_path);
    v("photo_pos_scale", photo_pos_scale);
    v("like_present", like_present);
    v("unlike_present", unlike_present);
    v("first_talk", first_talk);
    v("talk_1", talk_1);
    v("talk_2", talk_2);
    v("talk_3", talk_3);
    v("click_talk", click_talk);
    v("like_string", like_string);
    v("normal_string", normal_string);
    v("bad_string", bad_string);
    v("reward", reward);
    v("need_recipe", need_recipe);
  }
};

}  // namespace ss
