/*
 * Turns a recipe's material lists into the amounts a batch needs, weighs them against the fruit
 * and fish owned, and adds or removes batches in the stock queue. MakeBatch asks MakeRefusal
 * before it touches any data. The slot text and the refusal both rest on Owned and needed(), so
 * what the player reads agrees with what is decided.
 */
#include "kitchen/dishes/dish_rules.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/core/clock.h"
#include "state/data_mgr.h"
#include "state/models/crop_and_fruit_model.h"
#include "state/models/fish_model.h"
#include "state/models/recipe_model.h"
#include "state/records/cuisine_data.h"
#include "state/records/fishes_data.h"
#include "state/records/fruit_data.h"
#include "state/records/recipes_data.h"
#include "state/tables.h"
#include "state/util/texts.h"

namespace ss::dishes {

std::vector<Material> Materials(const RecipesData& recipe) {
  std::vector<Material> out;
  // A piece that ParseInt cannot read is dropped, so a malformed list gives fewer materials
  // instead of failing.
  for (const auto& id : Split(recipe.crop_material, '|'))
    if (auto n = ParseInt(id)) out.push_back({*n, false});
  for (const auto& id : Split(recipe.fish_material, '|'))
    if (auto n = ParseInt(id)) out.push_back({*n, true});
  return out;
}

int Owned(const DataMgr& data, const Material& material) {
  if (material.fish) {
    auto it = data.FishesInfo.find(material.id);
    return it == data.FishesInfo.end() || !it->second ? 0 : it->second->num;
  }
  auto it = data.FruitsInfo.find(material.id);
  return it == data.FruitsInfo.end() || !it->second ? 0 : it->second->num;
}

std::string OwnedText(const DataMgr& data, const Material& material) {
  return fmt::format("{}/{}", Owned(data, material), material.needed());
}

bool HasMaterials(const DataMgr& data, const RecipesData& recipe) {
  auto materials = Materials(recipe);
  // A recipe without a readable material passes, since all_of is true for an empty list.
  return std::all_of(materials.begin(), materials.end(),
                     [&](const Material& m) { return Owned(data, m) >= m.needed(); });
}

std::optional<std::string_view> MakeRefusal(const DataMgr& data, const RecipesData& recipe) {
  if (data.CuisineInfo.size() >= kMostBatches) return kQueueFull;
  if (recipe.isLocked) return kRecipeLocked;
  if (!HasMaterials(data, recipe)) return kShortOfMaterials;
  return std::nullopt;
}

std::optional<std::string_view> MakeBatch(DataMgr& data, int recipe_id) {
  auto it = data.RecipesInfo.find(recipe_id);
  // An id the tables lack, or a null record, is answered like a locked recipe.
  if (it == data.RecipesInfo.end() || !it->second) return kRecipeLocked;
  const RecipesData& recipe = *it->second;
  if (auto refusal = MakeRefusal(data, recipe)) return refusal;
  auto batch = std::make_shared<CuisineData>();
  // Price and portions are copied into the batch, but CounterText and FirstChoice find the recipe
  // again by recipe_key.
  batch->price = recipe.price;
  batch->cuisine_num = recipe.sell_num;
  batch->recipe_key = recipe.Id;
  batch->time = WallClock::GetNow().ToString();
  data.CuisineInfo.push_back(std::move(batch));
  // With fruits "3|5" and fish "2" this takes 10 of fruit 3, 10 of fruit 5 and one of fish 2.
  for (const Material& m : Materials(recipe)) {
    if (m.fish) {
      data.fishModel->AddFishData(m.id, -m.needed());
    } else {
      data.cropAndFruitModel->AddOrDeleteFruitInfoMessage(m.id, -m.needed());
    }
  }
  data.recipeModel->SaveRecipeData();
  data.cropAndFruitModel->SaveFriutData();
  data.fishModel->SaveFishData();
  return std::nullopt;
}

bool RemoveBatch(DataMgr& data, const std::shared_ptr<CuisineData>& shown) {
  // Matched by pointer, not by content, so of two batches of the same dish the one shown is
  // removed.
  auto it = std::find(data.CuisineInfo.begin(), data.CuisineInfo.end(), shown);
  if (!shown || it == data.CuisineInfo.end()) return false;
  data.CuisineInfo.erase(it);
  data.recipeModel->SaveRecipeData();
  return true;
}

int FirstChoice(const DataMgr& data) {
  // The stock comes from the save: a batch of a recipe the tables no longer hold preselects nothing.
  if (!data.CuisineInfo.empty() && data.CuisineInfo.front() &&
      data.RecipesInfo.contains(data.CuisineInfo.front()->recipe_key))
    return data.CuisineInfo.front()->recipe_key;
  // Map "100" gives 100001; text that is no number gives 0.
  int first = ParseIntOr(data.curMapId + "001", 0);
  if (data.RecipesInfo.contains(first)) return first;
  for (const auto& [id, recipe] : data.RecipesInfo)
    if (recipe && recipe->map_id == data.curMapId) return id;
  // The id may have no recipe here, so callers must look it up before use.
  return first;
}

std::string CounterText(const DataMgr& data) {
  if (data.CuisineInfo.empty() || !data.CuisineInfo.front() || data.CuisineInfo.front()->cuisine_num <= 0)
    return "0/0";
  const CuisineData& head = *data.CuisineInfo.front();
  auto recipe = data.RecipesInfo.find(head.recipe_key);
  // With 5 portions left of 20 made the text is "5/20"; if the recipe is gone, "5/5".
  int made = recipe == data.RecipesInfo.end() ? head.cuisine_num : recipe->second->sell_num;
  return fmt::format("{}/{}", head.cuisine_num, made);
}

std::vector<std::string> BeltPictures(const RecipesData& recipe) {
  std::vector<std::string> out;
  for (const Material& m : Materials(recipe)) {
    if (m.fish) {
      out.push_back(ConfigRow<FishesData>(m.id)->img_path);
    } else {
      out.push_back(ConfigRow<FruitData>(m.id)->img_path);
    }
  }
  return out;
}

}  // namespace ss::dishes
