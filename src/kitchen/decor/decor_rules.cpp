/*
 * Decides what is owned, listed, sold and rewarded, reading the records in DataMgr afresh at each
 * call. Themes have no record of their own: a theme is seven consecutive item keys, and its first
 * item carries the theme's map and claimed flag.
 */
#include "kitchen/decor/decor_rules.h"

#include <fmt/format.h>

#include "state/data_mgr.h"
#include "state/models/cook_room_model.h"
#include "state/records/cooking_room_data.h"
#include "state/util/texts.h"

namespace ss::decor {
const CookingRoomData* Item(const DataMgr& data, int key) {
  auto it = data.CookingRoomInfo.find(key);
  return it == data.CookingRoomInfo.end() ? nullptr : it->second.get();
}

// Serials count from 1, hence the shift by one. For 1001014, (14 - 1) / 7 is 1, giving 1001008;
// for 1001015, 14 / 7 is 2, giving 1001015.
int ThemeKeyOf(int item_key) {
  int map = item_key / 1000;
  int serial = item_key % 1000;
  return map * 1000 + (serial - 1) / kThemeSize * kThemeSize + 1;
}

// Needs the key of a theme's first item. A key without a record counts as not owned.
int OwnedInTheme(const DataMgr& data, int theme_key) {
  int owned = 0;
  for (int key = theme_key; key < theme_key + kThemeSize; ++key)
    if (const auto* item = Item(data, key); item && !item->isLocked) ++owned;
  return owned;
}

Reward RewardState(int owned, bool claimed) {
  if (owned < kThemeSize) return Reward::kNotYet;
  return claimed ? Reward::kClaimed : Reward::kClaimable;
}

std::vector<int> ListedItems(const DataMgr& data, int filter, std::string_view main_map) {
  std::vector<int> out;
  for (const auto& [key, item] : data.CookingRoomInfo) {
    if (!item) continue;
    if (filter != 0 && item->item_type != filter) continue;
    // Locked items of other maps are left out, so only the main map offers items to buy.
    if (item->map_id != main_map && item->isLocked) continue;
    out.push_back(key);
  }
  return out;
}

std::vector<int> ListedThemes(const DataMgr& data, std::string_view main_map) {
  std::vector<int> out;
  for (int theme : data.cookRoomModel->topic_total_num) {
    const auto* first = Item(data, theme);
    if (!first) continue;
    if (OwnedInTheme(data, theme) == kThemeSize || first->map_id == main_map) out.push_back(theme);
  }
  return out;
}

Bought Buy(DataMgr& data, int item_key) {
  const auto* item = Item(data, item_key);
  // A missing record is also reported as kOwned, so no gold is taken for it.
  if (!item || !item->isLocked) return Bought::kOwned;
  if (!data.cookRoomModel->BuyItem(item_key)) return Bought::kShortOfGold;
  data.cookRoomModel->SaveCookFrunitureData();
  return Bought::kBought;
}

bool ClaimTheme(DataMgr& data, int theme_key) {
  auto it = data.CookingRoomInfo.find(theme_key);
  if (it == data.CookingRoomInfo.end() || !it->second) return false;
  // The flag is read from the first item's record and set below, so a second claim stops here.
  if (RewardState(OwnedInTheme(data, theme_key), it->second->isLeaded) != Reward::kClaimable) return false;
  it->second->isLeaded = true;
  data.planet_coin += kThemeReward;
  // Two saves: this one for the claimed flag, SaveMoney for the coins.
  data.cookRoomModel->SaveCookFrunitureData();
  data.SaveMoney();
  return true;
}

std::vector<std::string> ItemParts(std::string_view items_path) { return Split(items_path, '|'); }

bool IsFigure(std::string_view part) { return part.find("Puppet") != std::string_view::npos; }

}  // namespace ss::decor
