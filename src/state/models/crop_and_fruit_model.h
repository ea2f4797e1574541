// The farm: eight fields on every main map, the seeds the player owns (planted or not), the fruit stock and
// the clock of the special fruit tree at the home.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/date_time.h"
#include "state/constant.h"

namespace ss {

class DataMgr;
struct CropData;

class CropAndFruitModel {
 public:
  static constexpr std::string_view kSaveFile = save_files::kCrop;
  static constexpr std::string_view kFarmKey = "farm";
  static constexpr std::string_view kSeedsKey = "crop_owner";
  static constexpr std::string_view kFruitKey = "fruit";
  static constexpr std::string_view kTreeKey = "QYG";
  static constexpr int kFieldsPerMap = 8;
  static constexpr int kOpenFields = 2;
  static constexpr int kStartFruit = 30;
  // The special fruit tree gives seeds of this kind, which yield the kiwi.
  static constexpr int kSpecialSeed = 1;

  explicit CropAndFruitModel(DataMgr& data);

  void GetFarmFiledData();
  void GetCropData();
  void GetFruitData();
  void GetQYGTime();

  // One more unplanted seed of `id` in `slot` (-1: the lowest free one). A new kind re-orders the seeds by
  // level, highest first, when `need_order`. Not saved: the granting screen saves.
  void AddCropInfoMessage(int id, int slot = -1, bool need_order = true);
  // Plants the seed in `slot` of kind `seed` in field `field` of `map_id`; saves the seeds and the fields.
  void PlantCrop(const std::string& map_id, int seed, int field, int slot);
  // The harvest of the crop in `field` of `map_id`: the fruit, the achievement event, the emptied field.
  void AddFruitDataAndRemoveCropData(int fruit, int seed, int slot, const std::string& map_id, int field);
  // Adds (or with a negative count uses) fruit; the count may reach 0 or less. Not saved.
  void AddOrDeleteFruitInfoMessage(int fruit, int count);
  // Removes one seed; the kind goes when its last seed goes. Saves the seeds.
  void RemoveCropData(int seed, int slot);

  void SaveFarmFiledData();
  void SaveCropData();
  void SaveFriutData();
  void SaveQYGTime();

  // The special fruit tree: how many seeds it offers now, and taking them (which saves).
  int TreeOffer() const;
  void TakeTreeSeeds(int count);

  // The special fruit tree's clock.
  DateTime QYG_time;

 private:
  // The seeds' kinds ordered by the level of each kind's first seed, highest first, ties in their order.
  void OrderSeedsByLevel();

  DataMgr& data_;
};

}  // namespace ss
