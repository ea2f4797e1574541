// One owned piece of furniture. The same record type serves the backpack, the four room layouts and the edit
// cache; one piece is one shared record, and pieces of a kind are told apart by identity, never by value.
#pragma once

#include <glm/vec2.hpp>

#include <cstdint>
#include <memory>
#include <string>

namespace ss {

struct FurnitureData {
  std::string InstanceID;
  int32_t ID = 0;  // the kind: the furniture table's Id
  std::string map_id;
  int32_t level = 0;
  std::string name;
  int32_t type = 0;  // a FurnitureBaseType
  std::string desc;
  std::string img_path;
  std::string gird;
  std::string suit_id;
  std::string suit_name;
  std::string suit_img;
  std::string suit_num;
  std::string suit_desc;
  std::string price;
  std::string reward;
  int32_t isuse = 0;
  int32_t outorin = 0;
  glm::vec2 pos{0.0f, 0.0f};           // the kind's default cell
  glm::vec2 action_pos{28.0f, 30.0f};  // where it stands in its room
  bool is_zero = false;                // the placeholder that keeps a fully placed kind listed
  int32_t face = 1;
  int32_t faceMax = 0;
  int32_t ispresent = 0;
  int32_t isqyg = 0;
  int32_t isjhb = 0;
  int32_t isjl = 0;
  int32_t issilver = 0;
  int32_t room = 0;
  int32_t need_num = 0;
  int32_t islimit = 0;

  template <class V>
  void Fields(V& v) {
    v("InstanceID", InstanceID);
    v("ID", ID);
    v("map_id", map_id);
    v("level", level);
    v("name", name);
    v("type", type);
    v("desc", desc);
    v("img_path", img_path);
    v("gird", gird);
    v("suit_id", suit_id);
    v("suit_name", suit_name);
    v("suit_img", suit_img);
    v("suit_num", suit_num);
    v("suit_desc", suit_desc);
    v("price", price);
    v("reward", reward);
    v("isuse", isuse);
    v("outorin", outorin);
    v("pos", pos);
    v("action_pos", action_pos);
    v("is_zero", is_zero);
    v("face", face);
    v("faceMax", faceMax);
    v("ispresent", ispresent);
    v("isqyg", isqyg);
    v("isjhb", isjhb);
    v("isjl", isjl);
    v("issilver", issilver);
    v("room", room);
    v("need_num", need_num);
    v("islimit", islimit);
  }
};

using FurnitureRef = std::shared_ptr<FurnitureData>;

}  // namespace ss
