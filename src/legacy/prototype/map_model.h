// The older, plain form of the map rules: the three upgrade tracks at level 1 and empty guest and name
// lists. It loads and saves nothing; the live rules are MapDataModel, whose tracks it shares.
#pragma once

#include <string>
#include <vector>

#include "state/data_mgr.h"

namespace ss {

struct MapModel {
  MapModel();

  Dict<int, std::string> max_case;
  Dict<int, std::string> outline_earn;
  Dict<int, std::string> guest_num;
  int max_case_level = 1;
  int outline_earn_level = 1;
  int guest_num_level = 1;
  std::vector<int> first_guest_id, map_guest_id, set_guest_id;
  Dict<int, std::string> cloth_suit_name;
  std::vector<int> cloth_single_name;
  Dict<int, std::string> furniture_suit_name;
  std::vector<int> guest_name, map_name, sprite_name;
};

}  // namespace ss
