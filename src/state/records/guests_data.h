// One guest: a story guest built from its table row (its current level is `level_data`), or an ordinary
// street guest built from no row (only `ID` -1).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "state/records/guest_data_entity.h"
#include "state/records/guest_level_data.h"

namespace ss {

struct GuestsData {
  int32_t ID = -1;
  // A story guest starts these at "0|0", "0|0" and 1; an ordinary street guest keeps them empty.
  std::string like_present;    // found flags of the first two liked presents, "1" once given
  std::string unlike_present;  // the same for the disliked ones
  std::vector<std::string> reward;
  int32_t isFirst = 0;  // a story guest: 1 until the first talk
  int32_t isSet = 0;
  bool isTriggerDialogue = false;
  std::string map_id;
  std::string name;
  std::string desc;
  std::string birthday;
  std::string favor_str;
  std::string pre_path;
  std::string photo_path;
  std::string photo_pos_scale;
  std::string first_talk;
  std::string talk_1;
  std::string talk_2;
  std::string talk_3;
  std::string click_talk;
  std::string like_string;
  std::string normal_string;
  std::string bad_string;
  std::string reward_str;
  std::string need_recipe;
  int32_t level_id = 0;  // the first level's id; not moved on with the level
  std::shared_ptr<GuestLevelData> level_data;

  static constexpr int kLevelIdFactor = 100;
  static constexpr std::string_view kNoneFound = "0|0";  // neither of the first two presents given yet

  GuestsData() = default;
  explicit GuestsData(const GuestDataEntity& row);

  template <class V>
  void Fields(V& v) {
    v("ID", ID);
    v("like_present", like_present);
    v("unlike_present", unlike_present);
    v("reward", reward);
    v("isFirst", isFirst);
    v("isSet", isSet);
    v("isTriggerDialogue", isTriggerDialogue);
    v("map_id", map_id);
    v("name", name);
    v("desc", desc);
    v("birthday", birthday);
    v("favor_str", favor_str);
    v("pre_path", pre_path);
    v("photo_path", photo_path);
    v("photo_pos_scale", photo_pos_scale);
    v("first_talk", first_talk);
    v("talk_1", talk_1);
    v("talk_2", talk_2);
    v("talk_3", talk_3);
    v("click_talk", click_talk);
    v("like_string", like_string);
    v("normal_string", normal_string);
    v("bad_string", bad_string);
    v("reward_str", reward_str);
    v("need_recipe", need_recipe);
    v("level_id", level_id);
    v("level_data", level_data);
  }
};

}  // namespace ss
