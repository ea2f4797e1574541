/*
 * Derives a recipe's research state on demand from its lock flag and stored start text, measured
 * against a time the caller passes in, so no timer has to run. Start and Claim do the writing:
 * each changes the recipe together with the model's single research id, then calls SaveRecipeData.
 */
#include "kitchen/research/research_rules.h"

#include <fmt/format.h>

#include "platform/core/clock.h"
#include "state/data_mgr.h"
#include "state/models/map_data_model.h"
#include "state/models/recipe_model.h"
#include "state/records/map_data.h"
#include "state/records/recipes_data.h"
#include "state/util/texts.h"

namespace ss::research {

State StateOf(const RecipesData& recipe, DateTime now) {
  if (!recipe.isLocked) return State::kOwned;
  if (recipe.Research_time.empty()) return State::kIdle;
  return SecondsLeft(recipe, now) > 0 ? State::kResearching : State::kReady;
}

// A start text that does not parse gives 0, the same answer as a finished research. With the start
// 82800 seconds ago, 86400 - 82800 leaves 3600.
double SecondsLeft(const RecipesData& recipe, DateTime now) {
  auto start = DateTime::Parse(recipe.Research_time);
  if (!start) return 0;
  double left = kResearchSeconds - (now - *start).TotalSeconds();
  return left > 0 ? left : 0;
}

// The cast drops the fraction: 3661.9 becomes 3661 and shows as 01:01:01.
std::string TimeLeftText(double seconds_left) {
  auto r = static_cast<int64_t>(seconds_left);
  return fmt::format("剩余时间\n{:02}:{:02}:{:02}", r / 3600, r % 3600 / 60, r % 60);
}

void Start(DataMgr& data, int recipe_id) {
  RecipeModel& model = *data.recipeModel;
  // -1 means nothing is researching. Clearing the other recipe's start puts it back to idle, while
  // restarting the same recipe skips this.
  if (model.research_recipe_id != -1 && model.research_recipe_id != recipe_id) {
    if (auto it = data.RecipesInfo.find(model.research_recipe_id); it != data.RecipesInfo.end())
      it->second->Research_time.clear();
  }
  model.research_recipe_id = recipe_id;
  data.RecipesInfo.at(recipe_id)->Research_time = WallClock::GetNow().ToString();
  model.SaveRecipeData();
}

bool Claim(DataMgr& data, int recipe_id) {
  RecipesData& recipe = *data.RecipesInfo.at(recipe_id);
  if (StateOf(recipe, WallClock::GetNow()) != State::kReady) return false;
  data.recipeModel->research_recipe_id = -1;
  recipe.Research_time.clear();
  recipe.islead = true;
  recipe.isLocked = false;
  data.recipeModel->SaveRecipeData();
  data.mapDataModel->AddMapEx(ParseIntOr(recipe.map_id, 0), kClaimExperience);
  return true;
}

// For "2001:30", map 2001 needs at least 30 experience. A rule that does not parse or names an
// unknown map counts as not met.
bool CanUnlock(const DataMgr& data, const MapData& map) {
  auto rule = ParseKindAmount(map.unlock_method);
  if (!rule) return false;
  auto it = data.MapInfo.find(ParseIntOr(rule->kind, 0));
  return it != data.MapInfo.end() && it->second && it->second->experience >= static_cast<float>(rule->amount);
}

int Claimed(const DataMgr& data, std::string_view map_id) {
  int n = 0;
  for (const auto& [id, recipe] : data.RecipesInfo)
    if (recipe && recipe->map_id == map_id && !recipe->isLocked && recipe->islead) ++n;
  return n;
}

}  // namespace ss::research
