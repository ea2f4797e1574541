// The ice-cream stall: the flavours and decorations owned, the last seven batches, the selection being made,
// and the coins it earned while the player was away. Also the small maps of the cake maker.
#pragma once

#include <glm/vec3.hpp>

#include <string_view>
#include <vector>

#include "state/constant.h"
#include "state/util/dicts.h"

namespace ss {

class DataMgr;

class IceModel {
 public:
  static constexpr std::string_view kSaveFile = save_files::kIce;
  static constexpr std::string_view kIceKey = "ice";
  static constexpr std::string_view kHistoryKey = "ice_history";
  static constexpr std::string_view kCoinKey = "outline_coin";
  static constexpr std::string_view kDishesKey = "need_cusine";
  // When the player last left the game, in the default file (written by the game manager).
  static constexpr std::string_view kLeftAtKey = "timeout";
  // Ids up to this one are owned unlocked from the first run.
  static constexpr int kLastFreeId = 1001103;
  static constexpr size_t kHistoryLength = 7;
  static constexpr int kMostChoices = 3;
  enum Kind : int { kFlavour = 0, kDecoration = 1 };

  explicit IceModel(DataMgr& data);

  void GetIceAndOutlineCoinData();
  void GetIceHistoryData();
  // Whether a batch is running, and the selection of a recent one; the ice-cream screen calls it on opening.
  void InitIcecreamState();
  // Adds a flavour (the new count) or a decoration (its slot, 1 to 3) to the selection; -1 when full.
  int AddIceOrIceDecToList(int key, int iceOrIceDec);
  // A new batch from the selection; the screen saves the history right after.
  void SetStartTime();
  // The coins the stall earned while the player was away.
  void LineOutEarn();
  void SaveOutLineCoin();
  void SaveIceData();
  void SaveIceHistoryData();

  std::vector<int> chooseIce;
  tsl::ordered_map<int, int> chooseIceDec;
  std::vector<glm::vec3> ice_dec_pos;
  bool ice_making = false;
  int timeout_coin = 0;
  int need_cusine_num = 0;
  tsl::ordered_map<int, int> make_cake_list;
  tsl::ordered_map<int, int> ensure_cake_list;

 private:
  DataMgr& data_;
};

}  // namespace ss
