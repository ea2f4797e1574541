// One map (planet); a copy is also its saved state: unlock, experience and the four upgrade flags.
#pragma once

#include <cstdint>
#include <string>

#include "framework/tables/game_config_db.h"

namespace ss {

// Joins a map's table columns and the player's state in one record, and Fields visits both
// together. A visitor that fills the record from a source therefore can replace the state along
// with the descriptions.
struct MapData : GameConfigDB {
  int32_t Id = 0;
  // A text id, separate from the number in Id. RewardMgr::PresentItemId works on such a text and
  // uses its first three characters as a prefix.
  std::string map_id;
  std::string belongMap;
  std::string name;
  std::string img_path;
  std::string unlock_method;
  std::string have_copy;
  std::string desc;
  std::string unlock_desc;
  int32_t have_recipe_num = 0;
  std::string ani_path;
  // The one fractional value in the record; it starts at 0.
  float experience = 0;
  bool isused = false;
  bool isLocked = false;
  // Four separate flags and not a counter, so one can be set without the ones before it.
  bool isLead01 = false;
  bool isLead02 = false;
  bool isLead03 = false;
  bool isLead04 = false;

  std::string getFilePath() const override { return "MapData"; }
  template <class V>
  void Fields(V& v) {
    v("Id", Id);
    v("map_id", map_id);
    v("belongMap", belongMap);
    v("name", name);
    v("img_path", img_path);
    v("unlock_method", unlock_method);
    v("have_copy", have_copy);
    v("desc", desc);
    v("unlock_desc", unlock_desc);
    v("have_recipe_num", have_recipe_num);
    v("ani_path", ani_path);
    v("experience", experience);
    v("isused", isused);
    v("isLocked", isLocked);
    v("isLead01", isLead01);
    v("isLead02", isLead02);
    v("isLead03", isLead03);
    v("isLead04", isLead04);
  }
};

}  // namespace ss
