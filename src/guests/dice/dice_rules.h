// The dice player's game without its screens: who wins a throw, what the player may stake at each level,
// the prize of a win (one level above the stake) and the item a loss takes. Each change is saved at once.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace ss {

class DataMgr;

enum class DiceStake : int { kLow = 0, kNormal = 1, kHigh = 2 };

// Dice 1 and 2 are the visitor's, 3 and 4 the player's. True: the player won; none: a tie.
std::optional<bool> PlayerWins(const std::array<int, 4>& dice);

// The main map played for: the current map, or the map a sub-map belongs to.
std::string DiceMapId(const DataMgr& data);

// What a loss at the stake may take, by kind (distinct ids, in the order the collections hold them).
struct StakeLists {
  std::vector<int> croplist, fruitlist, favlist, egglist, clothlist, furniturelist;
};

// Rebuilds the stake's lists; whether a throw at that stake is allowed.
bool SummitCanLoseItem(int level, const DataMgr& data, const std::string& map_id, StakeLists& lists);

// What the result popup shows of the item won or lost.
struct DiceItem {
  std::string background;  // level background
  std::string picture;
  std::string name;  // shown under the picture
};

// Takes one staked item: the first kind with candidates, in the stake's order, loses one. None when
// nothing could be taken (every listed furniture copy in storage is unfit).
std::optional<DiceItem> LoseItem(int level, DataMgr& data, const StakeLists& lists);

// Draws and gives a prize one level above the stake. None when the tables hold no eligible row.
std::optional<DiceItem> WinItem(int level, DataMgr& data, const std::string& map_id);

// "UI/UIRes/Common/LevelBg/SdD" + (4 - level).
std::string LevelBackground(int level);

}  // namespace ss
