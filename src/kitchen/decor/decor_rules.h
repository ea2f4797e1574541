// The kitchen decorations' rules without a screen: themes of seven items, what each list shows, buying an
// item and claiming a theme's reward. Items in use change in memory; buying and the save buttons write them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ss {

class DataMgr;
struct CookingRoomData;

namespace decor {

inline constexpr int kThemeSize = 7;
inline constexpr int kThemeReward = 10;  // planet coins for owning a whole theme, once
inline constexpr std::string_view kShortOfGold = "金币不足";
inline constexpr std::string_view kSaved = "保存成功";

// The decoration record of `key`, or nullptr.
const CookingRoomData* Item(const DataMgr& data, int key);
// The theme an item belongs to: its map's four digits and the serial of the theme's first item
// (1001009 -> 1001008).
int ThemeKeyOf(int item_key);
// Owned items among a theme's seven.
int OwnedInTheme(const DataMgr& data, int theme_key);

// The reward block of a theme page.
enum class Reward { kNotYet, kClaimable, kClaimed };
Reward RewardState(int owned, bool claimed);

// The item list for a filter (0 every type, else one item type): every item of the main map and the owned
// items of other maps, in table order.
std::vector<int> ListedItems(const DataMgr& data, int filter, std::string_view main_map);
// The theme list: themes of the main map and whole themes of other maps.
std::vector<int> ListedThemes(const DataMgr& data, std::string_view main_map);

enum class Bought { kBought, kShortOfGold, kOwned };
// Buys a locked item when the gold suffices and saves every decoration record (the items in use too). An
// owned item is never charged again.
Bought Buy(DataMgr& data, int item_key);
// Pays a whole theme's reward once and saves it with the money; false when it is not claimable.
bool ClaimTheme(DataMgr& data, int theme_key);

// The parts of an item's `items_path`; a part that names a figure template lives in the "Puppet" folders.
std::vector<std::string> ItemParts(std::string_view items_path);
bool IsFigure(std::string_view part);

}  // namespace decor
}  // namespace ss
