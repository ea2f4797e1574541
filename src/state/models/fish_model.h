// The fish the player has caught, and the cast the fishing screens are playing.
#pragma once

#include <string_view>

#include "state/constant.h"

namespace ss {

class DataMgr;

class FishModel {
 public:
  static constexpr std::string_view kSaveFile = save_files::kFish;
  static constexpr std::string_view kFishKey = "fish";

  explicit FishModel(DataMgr& data);

  void GetFishData();
  // Adds (or with a negative count uses) fish of `id`, then saves; the count may reach 0 or less.
  void AddFishData(int id, int count);
  void SaveFishData();

  // The cast being played; the result screen resets them after each cast.
  int fish_type = 0;
  bool is_fishing = false;
  int score = 0;

 private:
  DataMgr& data_;
};

}  // namespace ss
