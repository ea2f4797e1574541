// Elf eggs: the eggs the player owns, each drawn its elf when obtained, and which of them are hatching in
// the rest house's incubators. The egg screens count the hatching time and turn a hatched egg into its elf.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "state/constant.h"
#include "state/util/dicts.h"

namespace ss {

class DataMgr;
struct ElfEggData;

class ElfEggDataModel {
 public:
  static constexpr std::string_view kSaveFile = save_files::kEggs;
  static constexpr std::string_view kEggsKey = "egg";
  // An egg hatches into one of the first five kinds its row lists.
  static constexpr int kHatchChoices = 5;
  // Before the rest house's guide step, the first egg starts with nearly an hour of hatching behind it.
  static constexpr double kGuideHeadStartSeconds = 3599;

  using Egg = std::shared_ptr<ElfEggData>;

  explicit ElfEggDataModel(DataMgr& data);

  void GetEggsData();
  void GetGrowEggs();
  // Starts hatching the egg picked in `key` and `egg_index`; not saved (the chooser saves).
  void DocumentTime();
  // One more egg of kind `id`, its elf drawn now; not saved.
  void AddEggsInfoMessage(int id);
  void SaveEggsData();
  // Planet travel sends every hatching egg back to the store.
  void ReturnHatchingEggs();

  // The eggs now hatching by egg key ("kind|slot"), in the order of the owned eggs; the owned records.
  tsl::ordered_map<std::string, Egg> choose_egg;
  int key = -1;
  int egg_index = -1;
  int click_egg_index = -1;

 private:
  DataMgr& data_;
};

}  // namespace ss
