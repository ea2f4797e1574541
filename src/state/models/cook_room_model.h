// The kitchen's decoration: items bought for gold, each filling one of seven slots of the kitchen picture;
// seven consecutive items, one per slot, make a theme.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "state/data_mgr.h"

namespace ss {

class CookRoomModel {
 public:
  static constexpr int kSlots = 7;
  static constexpr int kLastFreeItem = 1001007;  // the free theme's items are owned and shown from the start
  static constexpr std::string_view kCookHouseKey = "cookhouse";
  static constexpr std::string_view kShortOfGold = "金币不足";

  explicit CookRoomModel(DataMgr& data);

  std::vector<int> topic_total_num;  // theme ids found by the last count
  int item_total_num = 0;
  int topic_have_num = 0;
  int item_have_num = 0;
  std::array<int, kSlots> using_item{-1, -1, -1, -1, -1, -1, -1};  // slot (item type - 1) to the item shown
  int item_kind_index = 0;

  // Loads the saved set (the screens call it on closing, to drop unsaved changes) or builds the first run's.
  void GetCookFrunitureData();
  void GetArrayNums();
  // Pays the item's price when the gold suffices; the caller saves.
  bool BuyItem(int item_id);
  // Shows the item in the slot; does not save.
  void ChangeUsedState(int slot, int item_id);
  void SaveCookFrunitureData();

 private:
  void FillUsingItems();

  DataMgr& data_;
};

}  // namespace ss
