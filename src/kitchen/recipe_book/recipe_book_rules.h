// The recipe book's rules without a screen: the cells' states and places on the snake path, unlocking a
// recipe with fragments, switching the menu and buying the shop upgrades.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ss {

class DataMgr;
struct MapData;

namespace recipe_book {

inline constexpr int kUnlockPieces = 10;
inline constexpr float kUnlockExperience = 2;
inline constexpr float kCellPitchY = 188;
inline constexpr int kPathEnd = 42;  // the snake path's last cell draws no segment onwards
inline constexpr std::string_view kShortOfPieces = "食谱碎片不足";
inline constexpr std::string_view kGuideFirst = "请先完成新手教程";
inline constexpr std::string_view kNoRecipeYet = "还未获得该食谱配方，去研发看看吧~";
inline constexpr std::string_view kAlreadyMenu = "当前已经是这个食谱啦!";
inline constexpr std::string_view kMaxLevel = "已达到最大等级";
inline constexpr std::string_view kShortOfPlanetCoins = "星球币不足";

bool IsMainMap(const MapData& map);
const MapData& CurrentMap(const DataMgr& data);

// A cell's state: 0 owned, 1 unlockable now (a main map's first locked recipe, or any locked copy-map
// recipe), 2 waiting for the recipe before it.
int CellState(bool locked, bool main_map, bool locked_before);
// A cell's anchored place by the number of cells before it: a snake of three columns on a main map, a plain
// grid on a copy map.
float CellX(int n, bool main_map);
float CellY(int n);
// The child of "redlinegroup" that draws the path on from a main-map cell at `obj_index` (from 1), or -1.
int SegmentChild(int obj_index);
// The list's height: whole rows of three only.
float ContentHeight(int cells);
// The experience as the book writes it: the nearest whole number, halves to even.
std::string ExperienceText(float experience);
// Owned recipes of a map.
int OwnedRecipes(const DataMgr& data, std::string_view map_id);

// Unlocks a recipe for 10 fragments, adding 2 experience to the current map, and saves; the refusal when
// the fragments are short. A recipe already owned is not paid for again.
std::optional<std::string_view> Unlock(DataMgr& data, int recipe_id);

// Makes a map's menu the one served; the refusal when it has no owned recipe or is served already.
std::optional<std::string_view> SwitchMenu(DataMgr& data, int map_id);

// The shop upgrades: 0 tip-income cap, 1 offline-earnings cap, 2 guest interval.
inline constexpr int kUpgrades = 3;
int Level(const DataMgr& data, int key);
int Price(const DataMgr& data, int key, int level);
std::string Value(const DataMgr& data, int key, int level);
std::string_view UpgradeName(int key);
std::string ValueText(int key, std::string_view value);
// Buys the next level; the refusal when at the top or short of planet coins. Saves the levels and the
// money either way, as the screen redraws from them.
std::optional<std::string_view> BuyLevel(DataMgr& data, int key);

}  // namespace recipe_book
}  // namespace ss
