// Recipes with their lock and research state, the stock of cooked dishes that guests eat from (a queue:
// the kitchen appends batches, guests are served from the head), the portions served towards the next map
// experience point, and the day's bonus recipes: for every recipe map one recipe that raises the tip, one
// that brings guests sooner and one that makes dropped coins worth more, each while it is served next.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/date_time.h"
#include "state/data_mgr.h"

namespace ss {

class RecipeModel {
 public:
  static constexpr int kUpdateNum = 100;               // portions per map experience point
  static constexpr int kLastUnlockedRecipe = 1001001;  // recipes up to this id start unlocked
  static constexpr float kCaseBonusRatio = 0.5f;       // extra tip ratio of the tip-bonus recipe
  static constexpr std::string_view kRecipeOwnerKey = "recipe_owner";
  static constexpr std::string_view kUsedCuisineNumKey = "used_cuisine_num";
  static constexpr std::string_view kRecipeUseKey = "recipe_use";
  static constexpr std::string_view kTimeKey = "time";
  static constexpr std::string_view kCaseBonusKey = "casebonus";
  static constexpr std::string_view kGuestBonusKey = "guestbonus";
  static constexpr std::string_view kCoinBonusKey = "coinbonus";
  static constexpr std::string_view kExperienceToast = "当前地图经验加1";

  explicit RecipeModel(DataMgr& data);

  int used_cuisine_num = 0;
  int update_num = kUpdateNum;
  int research_recipe_id = -1;  // the copy-map recipe under research, -1 for none
  std::vector<int> coin_bonus_recipes;
  std::vector<int> guest_bonus_recipes;
  std::vector<int> case_bonus_recipes;
  DateTime fresh_time;
  // Shown by the recipe screens for the tip, guest and coin bonus, in that order.
  std::vector<std::string> bonus_strs{"客人有50%的概率掉落小费", "客人流量缩短2s", "菜品单价提升5%"};
  bool add_coin = false;
  bool add_guest = false;

  void GetRecipeData();
  std::shared_ptr<RecipesData> AddRecipeInfoMessage(int recipe_id);
  // Writes the recipes and the portion count, and the stock while it has a batch; the bonus flags follow
  // the head batch.
  void SaveRecipeData();
  void GetAddBonusRecipe();
  void SetAddBounsRecipe();
  void SaveAddBonusRecipe();
  bool CheckHasCuisine() const { return !data_.CuisineInfo.empty(); }
  // One portion from the head batch; the batch itself, which may just have left the stock. Null when empty.
  std::shared_ptr<CuisineData> GetOneCuisine();

  // The draw of one recipe map's three bonus recipes: the coin, guest and tip bonus, distinct while the map
  // has three recipes or more. `pick(n)` is a uniform index below n.
  template <class Pick>
  static std::vector<int> DrawBonusTriple(const std::vector<int>& ids, Pick pick);

 private:
  void ApplyHeadBonus();

  DataMgr& data_;
};

template <class Pick>
std::vector<int> RecipeModel::DrawBonusTriple(const std::vector<int>& ids, Pick pick) {
  std::vector<int> chosen;
  std::vector<size_t> left(ids.size());
  for (size_t i = 0; i < left.size(); ++i) left[i] = i;
  for (int k = 0; k < 3 && !ids.empty(); ++k) {
    if (left.empty()) {
      // Fewer than three recipes on the map: the remaining bonuses repeat one of them.
      chosen.push_back(ids[static_cast<size_t>(pick(static_cast<int>(ids.size())))]);
      continue;
    }
    size_t at = static_cast<size_t>(pick(static_cast<int>(left.size())));
    chosen.push_back(ids[left[at]]);
    left.erase(left.begin() + static_cast<std::ptrdiff_t>(at));
  }
  return chosen;
}

}  // namespace ss
