/*
 * Works out cell layout, recipe unlocks, menu switching and upgrade purchases directly on the
 * DataMgr passed in, without touching a node. Unlock, SwitchMenu and BuyLevel return an empty
 * optional when there is nothing to complain of, otherwise the message to show. The upgrade
 * functions share a key that selects both a table in Track and a saved level in LevelRef, so those
 * two switches must stay in step.
 */
#include "kitchen/recipe_book/recipe_book_rules.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "platform/core/error.h"
#include "state/data_mgr.h"
#include "state/models/map_data_model.h"
#include "state/models/recipe_model.h"
#include "state/records/map_data.h"
#include "state/records/recipes_data.h"
#include "state/util/texts.h"

namespace ss::recipe_book {
namespace {

// Rows alternate direction: cells 2 and 3 both stand at x 329, one under the other, and the path
// turns downwards there.
constexpr float kSnakeX[6] = {15, 172, 329, 329, 172, 15};
constexpr float kGridX0 = 15;
constexpr float kGridStep = 157;
// obj_index mod 6 -> the segment child that leads on to the next cell.
constexpr int kSegment[6] = {1, 2, 3, 0, 5, 4};

MapDataModel& Maps(const DataMgr& data) { return *data.mapDataModel; }

const Dict<int, std::string>& Track(const DataMgr& data, int key) {
  switch (key) {
    case 0:
      return Maps(data).max_case;
    case 1:
      return Maps(data).outline_earn;
    default:
      return Maps(data).guest_num;
  }
}

int& LevelRef(DataMgr& data, int key) {
  switch (key) {
    case 0:
      return Maps(data).max_case_level;
    case 1:
      return Maps(data).outline_earn_level;
    default:
      return Maps(data).guest_num_level;
  }
}

}  // namespace

bool IsMainMap(const MapData& map) { return map.belongMap.empty(); }

// Never returns a missing record: an unknown or null map throws, so callers use the reference
// unchecked.
const MapData& CurrentMap(const DataMgr& data) {
  auto it = data.MapInfo.find(ParseIntOr(data.curMapId, 0));
  if (it == data.MapInfo.end() || !it->second) throw MissingError("map", data.curMapId);
  return *it->second;
}

int CellState(bool locked, bool main_map, bool locked_before) {
  if (!locked) return 0;
  if (!main_map) return 1;
  return locked_before ? 2 : 1;
}

float CellX(int n, bool main_map) {
  if (main_map) return kSnakeX[n % 6];
  return kGridX0 + kGridStep * static_cast<float>(n % 3);
}

float CellY(int n) { return -kCellPitchY * static_cast<float>(n / 3); }

// Counts cells from 1, while CellX and CellY count from 0. Cell 3 gives kSegment[3], child 0; cell
// 6 wraps to kSegment[0], child 1; cell 42 would also give child 1 and so returns -1.
int SegmentChild(int obj_index) {
  int child = kSegment[obj_index % 6];
  if (obj_index == kPathEnd && child == 1) return -1;
  return child;
}

float ContentHeight(int cells) { return kCellPitchY * static_cast<float>(cells / 3); }

std::string ExperienceText(float experience) {
  return std::to_string(static_cast<int>(std::nearbyint(experience)));
}

int OwnedRecipes(const DataMgr& data, std::string_view map_id) {
  int owned = 0;
  for (const auto& [id, recipe] : data.RecipesInfo)
    if (recipe && recipe->map_id == map_id && !recipe->isLocked) ++owned;
  return owned;
}

// An empty result also covers a recipe that was already owned, in which case nothing is charged or
// saved. An id that is not in RecipesInfo throws from at().
std::optional<std::string_view> Unlock(DataMgr& data, int recipe_id) {
  RecipesData& recipe = *data.RecipesInfo.at(recipe_id);
  if (!recipe.isLocked) return std::nullopt;
  if (data.pieces < kUnlockPieces) return kShortOfPieces;
  data.pieces -= kUnlockPieces;
  recipe.isLocked = false;
  Maps(data).AddMapEx(ParseIntOr(data.curMapId, 0), kUnlockExperience);
  data.SaveMoney();
  Maps(data).SaveMapData();
  data.recipeModel->SaveRecipeData();
  return std::nullopt;
}

std::optional<std::string_view> SwitchMenu(DataMgr& data, int map_id) {
  const MapData& target = *data.MapInfo.at(map_id);
  bool has_recipe = false;
  for (const auto& [id, recipe] : data.RecipesInfo)
    if (recipe && recipe->map_id == target.map_id && !recipe->isLocked) has_recipe = true;
  if (!has_recipe) return kNoRecipeYet;
  if (target.map_id == data.curMapId) return kAlreadyMenu;
  // The old map is looked up through curMapId, so its isused flag has to be cleared before
  // curMapId is overwritten below.
  if (auto it = data.MapInfo.find(ParseIntOr(data.curMapId, 0)); it != data.MapInfo.end() && it->second)
    it->second->isused = false;
  data.curMapId = target.map_id;
  data.MapInfo.at(map_id)->isused = true;
  data.recipeModel->SaveRecipeData();
  Maps(data).SaveMapData();
  return std::nullopt;
}

// Levels come from the save; one outside the table's 1..10 reads as the nearest level it has.
int Level(const DataMgr& data, int key) {
  // The const_cast lets reads share LevelRef; nothing is written through it here. A saved 0 reads
  // as 1.
  return std::clamp(LevelRef(const_cast<DataMgr&>(data), key), 1, MapDataModel::kMaxLevel);
}

int Price(const DataMgr& data, int key, int level) {
  return MapDataModel::TrackPrice(Track(data, key), level);
}

std::string Value(const DataMgr& data, int key, int level) {
  return MapDataModel::TrackValue(Track(data, key), level);
}

std::string_view UpgradeName(int key) {
  switch (key) {
    case 0:
      return "小费上限";
    case 1:
      return "离线收益";
    default:
      return "客流量";
  }
}

std::string ValueText(int key, std::string_view value) {
  switch (key) {
    case 0:
      return fmt::format("小费收入上限 +{}", value);
    case 1:
      return fmt::format("离线收益上限 +{}", value);
    default:
      return fmt::format("客流量{}/s一位", value);
  }
}

std::optional<std::string_view> BuyLevel(DataMgr& data, int key) {
  int& level = LevelRef(data, key);
  // Writes the clamped level back, so a saved value outside the range is corrected before the
  // increment and the save below.
  level = Level(data, key);
  std::optional<std::string_view> refusal;
  if (level >= MapDataModel::kMaxLevel) {
    // Tested before the price, so no price is asked for beyond the last level. Below it, the price
    // is the next level's: at level 3, that of level 4.
    refusal = kMaxLevel;
  } else if (int price = Price(data, key, level + 1); data.planet_coin < price) {
    refusal = kShortOfPlanetCoins;
  } else {
    level += 1;
    data.planet_coin -= price;
  }
  Maps(data).SaveLevelUpData();
  data.SaveMoney();
  return refusal;
}

}  // namespace ss::recipe_book
