// The restaurant buildings (houses): which the player owns, which one stands on the restaurant map, and on
// which maps each may be used.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "state/data_mgr.h"
#include "state/records/house_data_entity.h"

namespace ss {

enum class HouseItemLockState { LOCKED = 0, UNLOCK = 1 };
enum class HouseItemUsingState { UNUSE = 0, USING = 1 };
enum class HouseItemMapState { Available = 0, UnAvailable = 1 };

struct HouseData {
  int32_t Id = 0;
  std::string map_id;  // the maps where it may be used, joined by "|"
  std::string name;
  std::string desc;
  std::string img_path;
  std::string lockstr;  // "1|price" or "2|price"; anything else is free
  std::string bonus_desc;
  std::string bonus_num;
  std::vector<std::string> map_keys;
  std::vector<std::string> map_names;
  int32_t cost_type = 2;
  int32_t cost_num = 99999;
  HouseItemLockState lock_state = HouseItemLockState::LOCKED;
  HouseItemMapState map_state = HouseItemMapState::UnAvailable;
  HouseItemUsingState use_state = HouseItemUsingState::UNUSE;

  HouseData() = default;
  HouseData(const HouseDataEntity& row, std::string_view cur_map_id);
  void UpdateData(const HouseDataEntity& row, std::string_view cur_map_id);
  void UpdateCurMapId(std::string_view cur_map_id);

  template <class V>
  void Fields(V& v) {
    v("Id", Id);
    v("map_id", map_id);
    v("name", name);
    v("desc", desc);
    v("img_path", img_path);
    v("lockstr", lockstr);
    v("bonus_desc", bonus_desc);
    v("bonus_num", bonus_num);
    v("map_keys", map_keys);
    v("map_names", map_names);
    v("cost_type", cost_type);
    v("cost_num", cost_num);
    v("lock_state", lock_state);
    v("map_state", map_state);
    v("use_state", use_state);
  }
};

class HouseModel {
 public:
  static constexpr int kDefaultHouse = 1001;
  static constexpr int kSkippedHouse = 3001;  // a house row that is never offered
  static constexpr std::string_view kHouseInfoKey = "houseInfo";
  static constexpr std::string_view kTemplateFolder = "UI/UIPrefab/_House/";

  explicit HouseModel(DataMgr& data);

  Dict<int, std::shared_ptr<HouseData>> houseInfo;
  int default_house_id = kDefaultHouse;

  void ReadSaveData();
  void InitTableData();
  void SetDefaultMap();
  void ConfirmSaveData();
  void UpdateCurMapId();
  void UpdateHouseUseState(const HouseData& house);
  void UpdateHouseLockState(const HouseData& house);
  int GetAllHouseNum() const { return static_cast<int>(houseInfo.size()); }
  int GetHasHouseNum() const;
  // The template the restaurant map builds its building from.
  std::string HouseTemplatePath() const;

 private:
  DataMgr& data_;
};

// One piece of a suit's one-key layout.
struct OneKeyData {
  int32_t Id = 0;
  int32_t Fid = 0;  // the furniture kind placed
  std::string suit_id;
  std::string name;
  int32_t need_num = 0;
  std::string grid_pos;  // "x|y"
  int32_t face = 1;      // a Constant::GCurFace
};

}  // namespace ss
