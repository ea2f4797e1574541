// The maps (planets and their copy maps): which are unlocked, which is in use, each map's experience (capped
// at 100); and the three shop-upgrade tracks of ten levels (tip case, offline earnings, guest interval) with
// the player's level on each.
#pragma once

#include <string>
#include <vector>

#include "state/data_mgr.h"

namespace ss {

class MapDataModel {
 public:
  static constexpr int kMaxLevel = 10;
  static constexpr float kMaxExperience = 100;
  static constexpr std::string_view kMapKey = "map";
  static constexpr std::string_view kLevelUpKey = "levelup";
  static constexpr std::string_view kFirstMap = "1001";

  // Builds the tracks, then loads (or builds and saves) the maps and the levels; sets the hub's curMapId.
  explicit MapDataModel(DataMgr& data);

  // Each level of a track: the price in planet coins to reach it, "|", the value.
  Dict<int, std::string> max_case;
  Dict<int, std::string> outline_earn;
  Dict<int, std::string> guest_num;
  int max_case_level = 1;
  int outline_earn_level = 1;
  int guest_num_level = 1;
  float guest_gen_interval = 0;
  std::vector<int> first_guest_id;
  std::vector<int> map_guest_id;
  std::vector<int> set_guest_id;

  void GetMapData();
  void GetLevelUpData();
  void SaveMapData();
  void SaveLevelUpData();
  // Seconds between guest entries at the current guest-interval level.
  float getGenInterval() const;
  // The tip pot's cap at the current tip-case level.
  float TipCap() const;
  // Adds experience to a map, at most up to 100, and saves. Throws MissingError for an unknown map.
  void AddMapEx(int map_id, float amount);

  // The three tracks' ten levels, as the model starts with them.
  static void BuildTracks(Dict<int, std::string>& max_case, Dict<int, std::string>& outline_earn,
                          Dict<int, std::string>& guest_num);
  // The parts of one level of a track.
  static int TrackPrice(const Dict<int, std::string>& track, int level);
  static std::string TrackValue(const Dict<int, std::string>& track, int level);

 private:
  DataMgr& data_;
};

}  // namespace ss
