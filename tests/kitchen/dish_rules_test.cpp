// The dish maker's rules on the real tables: refusals in their order, what a batch takes and gives, and
// removing the batch a queue slot shows.
#include <gtest/gtest.h>

#include "kitchen/dishes/dish_rules.h"
#include "state/models/crop_and_fruit_model.h"
#include "state/records/cuisine_data.h"
#include "state/records/fruit_data.h"
#include "state/records/recipes_data.h"
#include "state/saves.h"
#include "state/support/state_fixture.h"

namespace ss::test {
namespace {

using namespace dishes;

// Runs the rules directly on the loaded game data, without a screen. The helpers set up fruit and
// batches by hand, so each test decides exactly what the rules find.
class DishRulesTest : public StateFixture {
 protected:
  void SetUp() override {
    StateFixture::SetUp();
    Enter();
  }
  // The model takes a change and not a total, so the difference is passed: with 30 owned and 9
  // wanted, that is -21.
  void SetFruit(int id, int n) {
    data->cropAndFruitModel->AddOrDeleteFruitInfoMessage(id, n - Owned(*data, {id, false}));
  }
  // Puts a batch straight into the stock, past MakeBatch, so no fruit is taken and neither the
  // queue limit nor the recipe is checked.
  std::shared_ptr<CuisineData> Batch(int recipe, int left) {
    auto batch = std::make_shared<CuisineData>();
    batch->recipe_key = recipe;
    batch->cuisine_num = left;
    batch->price = "coin:20";
    data->CuisineInfo.push_back(batch);
    return batch;
  }
};

TEST_F(DishRulesTest, FirstRecipeUsesTwoFruitsAndAFirstRunCanCookIt) {
  const RecipesData& first = *data->RecipesInfo.at(1001001);
  auto materials = Materials(first);
  ASSERT_EQ(materials.size(), 2u);
  // Reads as owned over needed: 30 in hand at the start and 10 for one batch.
  EXPECT_EQ(OwnedText(*data, materials[0]), "30/10");
  EXPECT_EQ(MakeRefusal(*data, first), std::nullopt);
}

TEST_F(DishRulesTest, MakingTakesTenOfEachFruitAndSavesStockAndFruit) {
  ASSERT_EQ(MakeBatch(*data, 1001001), std::nullopt);
  ASSERT_EQ(data->CuisineInfo.size(), 1u);
  EXPECT_EQ(data->CuisineInfo[0]->cuisine_num, data->RecipesInfo.at(1001001)->sell_num);
  EXPECT_EQ(data->CuisineInfo[0]->price, data->RecipesInfo.at(1001001)->price);
  // 30 at the start less the 10 used leaves 20. The second fruit is read only after the restart,
  // which shows that the new amount reached the save.
  EXPECT_EQ(Owned(*data, {1001002, false}), 20);
  EXPECT_EQ(CounterText(*data), "30/30");
  Restart();
  EXPECT_EQ(data->CuisineInfo.size(), 1u);
  EXPECT_EQ(Owned(*data, {1001005, false}), 20);
}

TEST_F(DishRulesTest, RefusalsComeInOrderAndChangeNothing) {
  struct Case {
    int batches, fruit;
    bool locked;
    std::optional<std::string_view> refusal;
  };
  // Three batches and no fruit break two rules at once, and the full queue is the one reported.
  // Nine fruits are one short of ten, and the locked case has plenty of fruit, so only the lock
  // can refuse it. Two batches still leave room for a third.
  for (const Case& c : {Case{3, 0, false, kQueueFull}, Case{0, 9, false, kShortOfMaterials},
                        Case{0, 30, true, kRecipeLocked}, Case{2, 10, false, std::nullopt}}) {
    data->CuisineInfo.clear();
    for (int i = 0; i < c.batches; ++i) Batch(1001001, 5);
    SetFruit(1001002, c.fruit);
    SetFruit(1001005, 30);
    // Written in every case, also as false, because the record is shared and would carry the lock
    // over to the next one.
    data->RecipesInfo.at(1001001)->isLocked = c.locked;
    size_t before = data->CuisineInfo.size();
    EXPECT_EQ(MakeBatch(*data, 1001001), c.refusal) << c.batches << " " << c.fruit;
    // A refusal must leave both stock and fruit as they were; a success adds one batch and takes
    // ten.
    EXPECT_EQ(data->CuisineInfo.size(), before + (c.refusal ? 0 : 1));
    EXPECT_EQ(Owned(*data, {1001002, false}), c.refusal ? c.fruit : c.fruit - 10);
  }
}

TEST_F(DishRulesTest, AFishNeverCaughtReadsNoneOfOne) {
  const RecipesData& recipe = *data->RecipesInfo.at(1001002);
  auto materials = Materials(recipe);
  ASSERT_EQ(materials.size(), 3u);
  // The third material is flagged as a fish, which is counted apart from fruit, and one is enough.
  // A fish with no record has to read as 0 and not fail.
  EXPECT_TRUE(materials[2].fish);
  EXPECT_EQ(OwnedText(*data, materials[2]), "0/1");
  EXPECT_FALSE(HasMaterials(*data, recipe));
}

TEST_F(DishRulesTest, RemovingTakesTheBatchTheSlotShowsNotItsIndex) {
  auto first = Batch(1001001, 1);
  auto second = Batch(1001001, 20);
  // A guest eats the head batch's last portion while the maker still shows it in slot 1.
  data->CuisineInfo.erase(data->CuisineInfo.begin());
  // The batch is looked up by identity, and this one has already left the list. Going by the
  // slot's old index 0 would remove the second batch instead.
  EXPECT_FALSE(RemoveBatch(*data, first));
  ASSERT_EQ(data->CuisineInfo.size(), 1u);
  EXPECT_EQ(data->CuisineInfo[0], second);
  EXPECT_TRUE(RemoveBatch(*data, second));
  EXPECT_TRUE(data->CuisineInfo.empty());
  EXPECT_EQ(CounterText(*data), "0/0");
  // Removing the last batch deletes the saved key as well, so no stale stock is left to load.
  EXPECT_FALSE(Saves().KeyExists(save_files::kRecipes, "recipe_use"));
}

TEST_F(DishRulesTest, OpeningPreselectsTheHeadBatchElseTheMapsFirstRecipe) {
  EXPECT_EQ(FirstChoice(*data), 1001001);
  Batch(1001003, 4);
  EXPECT_EQ(FirstChoice(*data), 1001003);
}

TEST_F(DishRulesTest, ASavedBatchOfAnUnknownRecipeNeitherPreselectsNorCooks) {
  Batch(4242, 5);  // a recipe the tables do not hold, as a damaged or older save may carry
  EXPECT_EQ(FirstChoice(*data), 1001001);
  EXPECT_EQ(CounterText(*data), "5/5");
  size_t batches = data->CuisineInfo.size();
  // A recipe without a record is refused like a locked one, so the lookup has to cope with a
  // missing key.
  EXPECT_EQ(MakeBatch(*data, 4242), kRecipeLocked);
  EXPECT_EQ(data->CuisineInfo.size(), batches);
}

}  // namespace
}  // namespace ss::test
