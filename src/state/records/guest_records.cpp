/*
 * Turns guest table rows into the records that change during play. Both constructors copy the
 * row's values, so a record does not depend on its row afterwards, and both add the starting
 * progress that the row does not hold.
 */
#include "state/records/guest_level_data.h"
#include "state/records/guests_data.h"
#include "state/util/texts.h"

namespace ss {

// The talk lines are split once here, so a later change to talk_str does not reach talk_strs.
// Level 3 starts with cur_favor (3 - 1) * 100 = 200.
GuestLevelData::GuestLevelData(const GuestLevelDataEntity& row)
    : Id(row.Id),
      guest_id(row.guest_id),
      name(row.name),
      level(row.level),
      map_id(row.map_id),
      favor_name(row.favor_name),
      favor(row.favor),
      like_score(row.like_score),
      reward(row.reward),
      talk_str(row.talk_str),
      talk_strs(SplitKeepEmpty(row.talk_str, '|')),
      like_string(row.like_string),
      normal_string(row.normal_string),
      bad_string(row.bad_string),
      click_talk(row.click_talk),
      cur_favor((row.level - 1) * kFavorPerLevel) {}

// Row Id 12 gives level_id 12 * 100 + 1 = 1201. level_data stays null here and has to be set
// before it is used.
GuestsData::GuestsData(const GuestDataEntity& row)
    : ID(row.Id),
      like_present(kNoneFound),
      unlike_present(kNoneFound),
      isFirst(1),
      map_id(row.map_id),
      name(row.name),
      desc(row.desc),
      birthday(row.birthday),
      favor_str(row.favor),
      pre_path(row.pre_path),
      photo_path(row.photo_path),
      photo_pos_scale(row.photo_pos_scale),
      first_talk(row.first_talk),
      talk_1(row.talk_1),
      talk_2(row.talk_2),
      talk_3(row.talk_3),
      click_talk(row.click_talk),
      like_string(row.like_string),
      normal_string(row.normal_string),
      bad_string(row.bad_string),
      reward_str(row.reward),
      need_recipe(row.need_recipe),
      level_id(row.Id * kLevelIdFactor + 1) {}

}  // namespace ss
