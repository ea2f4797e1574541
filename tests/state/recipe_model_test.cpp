/*
 * Drives the recipe model through first start, serving, daily bonus draws and research, checking
 * memory, the save store and the calls to the screens. Cooked batches form a queue: serving takes
 * a portion from the head batch, and the bonus flags follow whichever recipe is at the head.
 * Restart loads the model again from the store, so a change made directly in memory must be saved
 * before it. The clock decides when the bonus lists are drawn again.
 */
#include "state/models/recipe_model.h"

#include <gtest/gtest.h>

#include "state/models/guide_for_beginner_model.h"
#include "state/models/map_data_model.h"
#include "state/support/state_fixture.h"
#include "state/ui_hooks.h"

namespace ss {
namespace {

struct SeenHooks : StateUiHooks {
  std::vector<std::string> toasts;
  int cooking_refreshes = 0;
  void ShowToast(std::string_view text) override { toasts.emplace_back(text); }
  void RefreshCookingCuisineNum() override { ++cooking_refreshes; }
};

class RecipeModelTest : public test::StateFixture {
 protected:
  // The hooks are installed as a plain pointer to a member of this fixture, so TearDown must clear
  // it before the fixture is destroyed.
  void SetUp() override {
    StateFixture::SetUp();
    StateUiHooks::Install(&hooks);
  }
  void TearDown() override {
    StateUiHooks::Install(nullptr);
    StateFixture::TearDown();
  }
  RecipeModel& Recipes() { return *data->recipeModel; }
  // Copies the price from the recipe table, so Enter must have filled RecipesInfo first.
  void Cook(int recipe, int portions) {
    auto dish = std::make_shared<CuisineData>();
    dish->recipe_key = recipe;
    dish->price = data->RecipesInfo.at(recipe)->price;
    dish->cuisine_num = portions;
    dish->time = clock->Now().ToString();
    data->CuisineInfo.push_back(dish);
    Recipes().SaveRecipeData();
  }
  SeenHooks hooks;
};

TEST_F(RecipeModelTest, FirstRunOwnsEveryRecipeWithOnlyTheFirstOpen) {
  DataMgr& d = Enter();
  ASSERT_FALSE(d.RecipesInfo.empty());
  for (const auto& [id, recipe] : d.RecipesInfo) {
    EXPECT_EQ(recipe->isLocked, id > 1001001) << id;
    EXPECT_TRUE(recipe->islead);
  }
  EXPECT_EQ(d.recipe_redpt_num, static_cast<int>(d.RecipesInfo.size()));
  EXPECT_TRUE(store->KeyExists("RecipesSaveFile", "recipe_owner"));
  EXPECT_EQ(store->Load<std::string>("RecipesSaveFile", "used_cuisine_num"), "0");
  // With no stock the key is absent, not saved as an empty list.
  EXPECT_FALSE(store->KeyExists("RecipesSaveFile", "recipe_use"));
}

TEST_F(RecipeModelTest, ServingTheLastPortionEmptiesTheStockAndKeepsTheTipRatio) {
  Enter();
  Cook(1001001, 1);
  data->extra_fee_ratio = 0.5f;
  auto served = Recipes().GetOneCuisine();
  ASSERT_TRUE(served);
  // The returned dish stands for the one portion served, so it still reads 1 after its batch has
  // left the stock.
  EXPECT_EQ(served->cuisine_num, 1);
  EXPECT_TRUE(data->CuisineInfo.empty());
  EXPECT_FALSE(store->KeyExists("RecipesSaveFile", "recipe_use"));
  EXPECT_FLOAT_EQ(data->extra_fee_ratio, 0.5f);
  EXPECT_EQ(Recipes().GetOneCuisine(), nullptr);
  // The second call found nothing to serve and did not refresh the screen.
  EXPECT_EQ(hooks.cooking_refreshes, 1);
}

TEST_F(RecipeModelTest, EveryHundredthPortionGivesTheMapAnExperiencePoint) {
  Enter();
  Cook(1001001, 20);
  // Starting at 98, the first portion makes 99 and changes nothing else. The second makes 100,
  // which sets the counter back to 0 and gives the map its point. Two of the 20 portions are gone,
  // leaving 18.
  Recipes().used_cuisine_num = 98;
  Recipes().GetOneCuisine();
  EXPECT_EQ(Recipes().used_cuisine_num, 99);
  EXPECT_FLOAT_EQ(data->MapInfo.at(1001)->experience, 0);
  EXPECT_TRUE(hooks.toasts.empty());
  Recipes().GetOneCuisine();
  EXPECT_EQ(Recipes().used_cuisine_num, 0);
  EXPECT_FLOAT_EQ(data->MapInfo.at(1001)->experience, 1);
  EXPECT_EQ(hooks.toasts, (std::vector<std::string>{"当前地图经验加1"}));
  EXPECT_EQ(data->CuisineInfo.front()->cuisine_num, 18);
}

TEST_F(RecipeModelTest, BonusFlagsFollowTheHeadBatch) {
  Enter();
  Recipes().guest_bonus_recipes = {1001001};
  Recipes().coin_bonus_recipes = {1001003};
  Recipes().case_bonus_recipes = {1001004};
  Cook(1001001, 2);
  Cook(1001002, 5);
  EXPECT_TRUE(Recipes().add_guest);
  Recipes().GetOneCuisine();
  // One portion of the head batch is left, so the flag holds. The next serving uses it up, and
  // 1001002, which is in none of the three lists, becomes the head.
  EXPECT_TRUE(Recipes().add_guest);
  Recipes().GetOneCuisine();
  EXPECT_FALSE(Recipes().add_guest);
  EXPECT_FLOAT_EQ(data->extra_fee_ratio, 0);

  // A saved stock whose head is today's coin-bonus recipe sets the flag at entry.
  Recipes().SaveAddBonusRecipe();
  // The leftover 1001002 batch would otherwise stay at the head and hide the coin bonus.
  data->CuisineInfo.clear();
  Cook(1001003, 4);
  Restart();
  EXPECT_TRUE(Recipes().add_coin);
  EXPECT_EQ(data->CuisineInfo.front()->cuisine_num, 4);
}

TEST_F(RecipeModelTest, TheBonusDrawHoldsUntilFourOClockOfTheNextDay) {
  clock->Set(*DateTime::Parse("2026-01-05 02:00:00"));
  Enter();
  // The stamp is 04:00 of the current date even when the draw happens at 02:00. The lists
  // therefore hold past 04:00 that day and are drawn again at 04:00 on the 6th.
  EXPECT_EQ(Recipes().fresh_time, *DateTime::Parse("2026-01-05 04:00:00"));
  const auto drawn = Recipes().coin_bonus_recipes;
  // Each recipe map gets one of each bonus.
  EXPECT_EQ(drawn.size(), 3u);

  Recipes().coin_bonus_recipes = {1};  // marks the kept lists
  Recipes().SaveAddBonusRecipe();
  clock->Set(*DateTime::Parse("2026-01-05 23:00:00"));
  Restart();
  EXPECT_EQ(Recipes().coin_bonus_recipes, std::vector<int>{1});
  clock->Set(*DateTime::Parse("2026-01-06 04:00:00"));
  Restart();
  EXPECT_EQ(Recipes().coin_bonus_recipes.size(), 3u);
  EXPECT_EQ(Recipes().fresh_time, *DateTime::Parse("2026-01-06 04:00:00"));
  // A clock set back keeps the lists rather than drawing again.
  clock->Set(*DateTime::Parse("2025-12-01 10:00:00"));
  const auto kept = Recipes().coin_bonus_recipes;
  Restart();
  EXPECT_EQ(Recipes().coin_bonus_recipes, kept);
}

TEST_F(RecipeModelTest, ABonusTripleIsThreeDifferentRecipesWhileTheMapHasThree) {
  std::vector<int> ids = {11, 12, 13};
  int k = 0;
  // Always the last index left: the draw takes 13, then 12, then 11.
  auto last = [&k](int n) {
    ++k;
    return n - 1;
  };
  EXPECT_EQ(RecipeModel::DrawBonusTriple(ids, last), (std::vector<int>{13, 12, 11}));
  EXPECT_EQ(k, 3);
  auto first = [](int) { return 0; };
  // With two recipes the third pick has no unused one left and draws from the full list again,
  // which gives 11 a second time.
  EXPECT_EQ(RecipeModel::DrawBonusTriple({11, 12}, first), (std::vector<int>{11, 12, 11}));
  EXPECT_EQ(RecipeModel::DrawBonusTriple({11}, first), (std::vector<int>{11, 11, 11}));
}

TEST_F(RecipeModelTest, AResearchSurvivesOnlyOnceItsGuideIsDone) {
  Enter();
  data->RecipesInfo.at(2002001)->Research_time = clock->Now().ToString();
  Recipes().SaveRecipeData();
  Restart();
  // At load, a research whose guide is not done is dropped: the id becomes -1 and the start time
  // is cleared. That is why the time is set again below, once the guide is saved as done.
  EXPECT_EQ(Recipes().research_recipe_id, -1);
  EXPECT_TRUE(data->RecipesInfo.at(2002001)->Research_time.empty());

  store->Save("GuideDataSaveFile", "guide", [] {
    GuideForBeginnerData done;
    done.copyrecipe_guide = true;
    return done;
  }());
  data->RecipesInfo.at(2002001)->Research_time = clock->Now().ToString();
  Recipes().SaveRecipeData();
  Restart();
  EXPECT_EQ(Recipes().research_recipe_id, 2002001);
}

TEST_F(RecipeModelTest, AnEmptyStockWrittenByTheOfflinePopupLoads) {
  // An empty list under the key must load like a missing key, as no stock.
  store->Save("RecipesSaveFile", "recipe_use", std::vector<CuisineData>{});
  Enter();
  EXPECT_TRUE(data->CuisineInfo.empty());
  EXPECT_FALSE(Recipes().CheckHasCuisine());
}

}  // namespace
}  // namespace ss
