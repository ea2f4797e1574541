// One furniture kind. The owned piece is FurnitureData.
#pragma once

#include <cstdint>
#include <string>

#include "framework/tables/game_config_db.h"

namespace ss {

// Describes a furniture kind as a table row, with Fields naming each column for a visitor. It has
// no owned count, unlike ClothData: every owned piece is a FurnitureData record of its own, whose
// `ID` refers to `Id` here. Several members exist in both types but differ in name, type or
// default, so copying between them has to go member by member.
struct FurnitureDataEntity : GameConfigDB {
  int32_t Id = 0;
  std::string map_id;
  int32_t level = 0;
  std::string name;
  std::string desc;
  int32_t type = 0;
  std::string prefab;
  std::string img_path;
  std::string img_path1;
  std::string img_path2;
  // The owned record calls its member `gird` and visits it under that key, so the two names are
  // not interchangeable.
  std::string grid;
  std::string suit_id;
  std::string suit_name;
  std::string suit_img;
  std::string suit_desc;
  // Text, while `need_num` below is a whole number.
  std::string suit_num;
  std::string price;
  std::string reward;
  int32_t need_num = 0;
  int32_t ispresent = 0;
  int32_t isqyg = 0;
  int32_t isjl = 0;
  int32_t isjhb = 0;
  int32_t issilver = 0;
  int32_t outorin = 0;
  int32_t size_x = 0;
  int32_t size_y = 0;
  int32_t upordown = 0;
  int32_t charilink = 0;
  std::string collider;
  std::string collider_1;
  // Text here but a glm::vec2 in FurnitureData, so it must be parsed into two numbers on the way.
  std::string pos;
  std::string furniture;
  std::string furniture_1;
  int32_t doubleDesk = 0;
  int32_t floor_num = 0;
  int32_t eff = 0;
  int32_t st = 0;
  std::string zb;
  std::string res;
  int32_t faceMax = 0;
  std::string skin;
  // Defaults to 0, whereas a fresh FurnitureData starts at 1.
  int32_t face = 0;
  int32_t room = 0;
  int32_t scene = 0;
  std::string points;
  int32_t ratio = 0;
  int32_t islimit = 0;

  std::string getFilePath() const override { return "FurnitureDataEntity"; }
  // Runs in declaration order; keep a member, its line here and its key in step when adding a
  // column.
  template <class V>
  void Fields(V& v) {
    v("Id", Id);
    v("map_id", map_id);
    v("level", level);
    v("name", name);
    v("desc", desc);
    v("type", type);
    v("prefab", prefab);
    v("img_path", img_path);
    v("img_path1", img_path1);
    v("img_path2", img_path2);
    v("grid", grid);
    v("suit_id", suit_id);
    v("suit_name", suit_name);
    v("suit_img", suit_img);
    v("suit_desc", suit_desc);
    v("suit_num", suit_num);
    v("price", price);
    v("reward", reward);
    v("need_num", need_num);
    v("ispresent", ispresent);
    v("isqyg", isqyg);
    v("isjl", isjl);
    v("isjhb", isjhb);
    v("issilver", issilver);
    v("outorin", outorin);
    v("size_x", size_x);
    v("size_y", size_y);
    v("upordown", upordown);
    v("charilink", charilink);
    v("collider", collider);
    v("collider_1", collider_1);
    v("pos", pos);
    v("furniture", furniture);
    v("furniture_1", furniture_1);
    v("doubleDesk", doubleDesk);
    v("floor_num", floor_num);
    v("eff", eff);
    v("st", st);
    v("zb", zb);
    v("res", res);
    v("faceMax", faceMax);
    v("skin", skin);
    v("face", face);
    v("room", room);
    v("scene", scene);
    v("points", points);
    v("ratio", ratio);
    v("islimit", islimit);
  }
};

}  // namespace ss
