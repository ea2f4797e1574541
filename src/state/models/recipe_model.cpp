/*
 * Loads the recipes and the stock of cooked dishes, serves portions from the head of the stock and
 * draws the day's bonus recipes. The constructor's order matters: the draw groups the loaded
 * recipes by map, and the head dish can be matched only once the bonus lists are there. Serving a
 * portion may change the head, so it ends in SaveRecipeData, which stores the state and sets the
 * bonus flags again.
 */
#include "state/models/recipe_model.h"

#include <algorithm>

#include "platform/core/clock.h"
#include "state/models/guide_for_beginner_model.h"
#include "state/models/map_data_model.h"
#include "state/saves.h"
#include "state/tables.h"
#include "state/ui_hooks.h"
#include "state/util/dicts.h"
#include "state/util/texts.h"

namespace ss {
namespace {
constexpr int kDrawHour = 4;
bool Contains(const std::vector<int>& ids, int id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}
}  // namespace

RecipeModel::RecipeModel(DataMgr& data) : data_(data) {
  GetRecipeData();
  GetAddBonusRecipe();
  if (CheckHasCuisine()) {
    ApplyHeadBonus();
  } else {
    data_.extra_fee_ratio = 0;
  }
}

void RecipeModel::GetRecipeData() {
  const auto file = save_files::kRecipes;
  if (!LoadSavedEach(file, kRecipeOwnerKey, data_.RecipesInfo) || data_.RecipesInfo.empty()) {
    data_.RecipesInfo.clear();
    for (const auto& row : ConfigRows<RecipesData>()) AddRecipeInfoMessage(row->Id);
    SaveRecipeData();
  }
  DropNullRecords(data_.RecipesInfo);
  LoadSavedEach(file, kRecipeUseKey, data_.CuisineInfo);
  // A damaged entry must not serve a portion that is not there.
  std::erase_if(data_.CuisineInfo, [](const auto& dish) { return !dish || dish->cuisine_num <= 0; });
  std::string used;
  if (LoadSaved(file, kUsedCuisineNumKey, used)) used_cuisine_num = ParseIntOr(used, 0);

  // At most one recipe is taken to be under research, since the loop stops at the first one with a
  // research time. If the guide model is missing or its copyrecipe_guide flag is not set, that
  // time is wiped and saved; otherwise the id is noted.
  for (auto& [id, recipe] : data_.RecipesInfo) {
    if (!recipe || recipe->Research_time.empty()) continue;
    if (!data_.guideModel || !data_.guideModel->guide_data.copyrecipe_guide) {
      recipe->Research_time.clear();
      // While the constructor runs, the bonus lists are still empty here, so this save may switch
      // the bonuses off; the constructor applies them again once the lists are read.
      SaveRecipeData();
    } else {
      research_recipe_id = id;
    }
    break;
  }
}

// Builds a record from the table row with the player's state at its start values and puts it under
// the id, replacing one already there. It does not save; GetRecipeData does that once after adding
// them all.
std::shared_ptr<RecipesData> RecipeModel::AddRecipeInfoMessage(int recipe_id) {
  const auto row = ConfigRow<RecipesData>(recipe_id);
  data_.CountRecipeRedptNum(recipe_id);
  auto recipe = std::make_shared<RecipesData>();
  recipe->Id = row->Id;
  recipe->map_id = row->map_id;
  recipe->name = row->name;
  recipe->desc = row->desc;
  recipe->img_path = row->img_path;
  recipe->sell_num = row->sell_num;
  recipe->crop_material = row->crop_material;
  recipe->fish_material = row->fish_material;
  recipe->guest = row->guest;
  recipe->price = row->price;
  recipe->Research_time.clear();
  recipe->islead = true;
  recipe->isLocked = row->Id > kLastUnlockedRecipe;
  data_.RecipesInfo[recipe_id] = recipe;
  return recipe;
}

// Reads the front of the stock, so callers must make sure that it is not empty, as the constructor
// and SaveRecipeData do.
void RecipeModel::ApplyHeadBonus() {
  const int head = data_.CuisineInfo.front()->recipe_key;
  data_.extra_fee_ratio = Contains(case_bonus_recipes, head) ? kCaseBonusRatio : 0.0f;
  add_guest = Contains(guest_bonus_recipes, head);
  add_coin = Contains(coin_bonus_recipes, head);
}

void RecipeModel::SaveRecipeData() {
  const auto file = save_files::kRecipes;
  StoreSaved(file, kRecipeOwnerKey, data_.RecipesInfo);
  StoreSaved(file, kUsedCuisineNumKey, std::to_string(used_cuisine_num));
  // The return also keeps ApplyHeadBonus from reading the front of an empty stock.
  if (data_.CuisineInfo.empty()) {
    Saves().DeleteKey(file, kRecipeUseKey);
    return;
  }
  ApplyHeadBonus();
  StoreSaved(file, kRecipeUseKey, data_.CuisineInfo);
}

void RecipeModel::GetAddBonusRecipe() {
  const auto file = save_files::kRecipes;
  DateTime saved;
  if (LoadSaved(file, kTimeKey, saved)) {
    fresh_time = saved;
    if ((WallClock::GetNow() - fresh_time).TotalDays() < 1.0) {
      LoadSaved(file, kCaseBonusKey, case_bonus_recipes);
      LoadSaved(file, kGuestBonusKey, guest_bonus_recipes);
      LoadSaved(file, kCoinBonusKey, coin_bonus_recipes);
      return;
    }
  }
  SetAddBounsRecipe();
}

void RecipeModel::SetAddBounsRecipe() {
  // The draw is dated 04:00 of the current day, and GetAddBonusRecipe reuses it until it is a full
  // day old. Drawn at 15:00 it lasts 13 hours; drawn at 02:00 its date lies two hours ahead and it
  // lasts 26.
  fresh_time = WallClock::GetNow().Date().AddHours(kDrawHour);
  Dict<std::string, std::vector<int>> by_map;
  for (const auto& [id, recipe] : data_.RecipesInfo) {
    if (!recipe) continue;
    auto& ids = by_map[recipe->map_id];
    if (!Contains(ids, id)) ids.push_back(id);
  }
  coin_bonus_recipes.clear();
  guest_bonus_recipes.clear();
  case_bonus_recipes.clear();
  for (const auto& [map, ids] : by_map) {
    // The three indexes below are valid because a map enters by_map together with its first id,
    // and a list that is not empty yields three picks. A map with a single recipe gives it all
    // three bonuses.
    auto triple = DrawBonusTriple(ids, [](int n) { return Random::Range(0, n); });
    coin_bonus_recipes.push_back(triple[0]);
    guest_bonus_recipes.push_back(triple[1]);
    case_bonus_recipes.push_back(triple[2]);
  }
  SaveAddBonusRecipe();
}

void RecipeModel::SaveAddBonusRecipe() {
  const auto file = save_files::kRecipes;
  StoreSaved(file, kTimeKey, fresh_time);
  StoreSaved(file, kCaseBonusKey, case_bonus_recipes);
  StoreSaved(file, kGuestBonusKey, guest_bonus_recipes);
  StoreSaved(file, kCoinBonusKey, coin_bonus_recipes);
}

std::shared_ptr<CuisineData> RecipeModel::GetOneCuisine() {
  if (data_.CuisineInfo.empty()) return nullptr;
  std::shared_ptr<CuisineData> head = data_.CuisineInfo.front();
  // The last portion takes the whole batch out of the stock; the local pointer keeps it alive for
  // the caller, with its count still at 1.
  if (head->cuisine_num >= 2) {
    --head->cuisine_num;
  } else {
    data_.CuisineInfo.erase(data_.CuisineInfo.begin());
  }
  // Subtracting instead of zeroing keeps a surplus: a saved count of 150 becomes 151, gives one
  // point and leaves 51.
  if (++used_cuisine_num >= update_num) {
    used_cuisine_num -= update_num;
    if (data_.mapDataModel) {
      // AddMapEx throws for an unknown map, so the id is checked first.
      if (auto map = ParseInt(data_.curMapId); map && data_.MapInfo.contains(*map)) {
        data_.mapDataModel->AddMapEx(*map, 1);
      }
    }
    StateUiHooks::Get().ShowToast(kExperienceToast);
  }
  StateUiHooks::Get().RefreshCookingCuisineNum();
  SaveRecipeData();
  return head;
}

}  // namespace ss
