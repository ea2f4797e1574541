// One piece of clothing; a copy of the row is also the owned piece (`num` owned, `iswear` worn).
#pragma once

#include <cstdint>
#include <string>

#include "framework/tables/game_config_db.h"

namespace ss {

// Holds the table's description of a piece and the player's state for it in one record. Fields
// passes both to the visitor alike, so code that copies a row takes the count and worn flag along
// with the description.
struct ClothData : GameConfigDB {
  int32_t Id = 0;
  std::string map_id;
  int32_t type = 0;
  int32_t level = 0;
  std::string name;
  std::string desc;
  std::string img_path;
  std::string pre_path;
  std::string suit_name;
  std::string suit_img_path;
  std::string suit_desc;
  int32_t suit_cloth_num = 0;
  // Text, unlike the whole-number price of CropData, so it can't be used in arithmetic without
  // parsing.
  std::string price;
  std::string reward;
  int32_t ispresent = 0;
  int32_t isqyg = 0;
  int32_t isjl = 0;
  int32_t isjhb = 0;
  int32_t issilver = 0;
  int32_t islimit = 0;
  // This and `iswear` are the owned piece's part of the record; both start at 0.
  int32_t num = 0;
  int32_t iswear = 0;

  std::string getFilePath() const override { return "ClothData"; }
  // The quoted names are the keys the visitor gets; renaming one changes the key even if the
  // member stays the same.
  template <class V>
  void Fields(V& v) {
    v("Id", Id);
    v("map_id", map_id);
    v("type", type);
    v("level", level);
    v("name", name);
    v("desc", desc);
    v("img_path", img_path);
    v("pre_path", pre_path);
    v("suit_name", suit_name);
    v("suit_img_path", suit_img_path);
    v("suit_desc", suit_desc);
    v("suit_cloth_num", suit_cloth_num);
    v("price", price);
    v("reward", reward);
    v("ispresent", ispresent);
    v("isqyg", isqyg);
    v("isjl", isjl);
    v("isjhb", isjhb);
    v("issilver", issilver);
    v("islimit", islimit);
    v("num", num);
    v("iswear", iswear);
  }
};

}  // namespace ss
