// Every moment a model saves, read back from disk far ahead of the clock (the last second of the calendar,
// as a clock that once ran there leaves it): each reads as now, in the model and on disk, so that no wait
// lasts until then. One table over the models, so that a model that keeps a moment of its own is covered by
// the rule the store applies, not by a check of its own.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "state/data_mgr.h"
#include "state/models/crop_and_fruit_model.h"
#include "state/models/elf_data_model.h"
#include "state/models/elf_egg_data_model.h"
#include "state/models/guest_model.h"
#include "state/models/ice_model.h"
#include "state/models/map_data_model.h"
#include "state/models/recipe_model.h"
#include "state/models/shop_model.h"
#include "state/records/crop_data.h"
#include "state/records/cuisine_data.h"
#include "state/records/elf_data.h"
#include "state/records/elf_egg_data.h"
#include "state/records/ice_history_data.h"
#include "state/records/plane_data.h"
#include "state/records/recipes_data.h"
#include "state/saves.h"
#include "state/state_fixture.h"

namespace ss {
namespace {

class SavedMomentsTest : public test::ModelTest {
 public:
  // For the cases' own steps.
  using ModelTest::hub;
  using ModelTest::Now;
  using ModelTest::saves;
};

// Builds the model anew on the hub, as a start does (it loads its keys), and gives the hub back.
template <class Model>
DataMgr& Reloaded(SavedMomentsTest& t) {
  Model model(t.hub());
  return t.hub();
}

constexpr const char* kFar = "9999-12-31 23:59:59";

TEST_F(SavedMomentsTest, EveryMomentAModelSavesReadsAsNowWhenFarAhead) {
  struct Case {
    const char* what;
    // Saves the model's moment as `far`.
    std::function<void(SavedMomentsTest&, const std::string& far)> save;
    // Loads the model anew, as a start does, and gives its moment back as text.
    std::function<std::string(SavedMomentsTest&)> read;
  };
  const Case cases[] = {
      {"the stamina's stamp",
       [](SavedMomentsTest& t, const std::string& far) {
         t.saves().Save(DataMgr::kPhysicalKey, 10);
         t.saves().Save(DataMgr::kPhysicalTimeKey, far);
       },
       [](SavedMomentsTest& t) {
         t.hub().GetPhysicalData();
         return t.hub().last_physical_time;
       }},
      {"the pancake stall's clock, after its points",
       [](SavedMomentsTest& t, const std::string& far) { t.saves().Save(DataMgr::kCopyGameKey, "3+" + far); },
       [](SavedMomentsTest& t) {
         t.hub().GetCopyGameData();
         EXPECT_EQ(t.hub().copy_Game_Physical, 3);
         return t.hub().copy_game_time;
       }},
      {"an egg's hatching",
       [](SavedMomentsTest& t, const std::string& far) {
         ElfEggDataModel eggs(t.hub());
         eggs.AddEggsInfoMessage(1001001);
         eggs.key = 1001001;
         eggs.egg_index = 0;
         eggs.DocumentTime();
         t.hub().EggsInfo.at(1001001).at(0)->time = far;
         eggs.SaveEggsData();
       },
       [](SavedMomentsTest& t) { return Reloaded<ElfEggDataModel>(t).EggsInfo.at(1001001).at(0)->time; }},
      {"an elf's stretch",
       [](SavedMomentsTest& t, const std::string& far) {
         ElfDataModel elves(t.hub());
         t.hub().SpritesInfo.begin()->second.front()->time = far;
         elves.SaveSpritesData();
       },
       [](SavedMomentsTest& t) {
         return Reloaded<ElfDataModel>(t).SpritesInfo.begin()->second.front()->time;
       }},
      {"a crop's planting",
       [](SavedMomentsTest& t, const std::string& far) {
         t.hub().mapDataModel = std::make_shared<MapDataModel>(t.hub());
         CropAndFruitModel crops(t.hub());
         crops.AddCropInfoMessage(1001005);
         crops.PlantCrop("1001", 1001005, 1, 1);
         t.hub().CropsInfo.at(1001005).at(1)->plant_time = far;
         crops.SaveCropData();
       },
       [](SavedMomentsTest& t) {
         return Reloaded<CropAndFruitModel>(t).CropsInfo.at(1001005).at(1)->plant_time;
       }},
      {"a dish batch",
       [](SavedMomentsTest& t, const std::string& far) {
         RecipeModel recipes(t.hub());
         auto batch = std::make_shared<CuisineData>();
         batch->recipe_key = 1001003;
         batch->price = t.hub().RecipesInfo.at(batch->recipe_key)->price;
         batch->cuisine_num = 4;
         batch->time = far;
         t.hub().CuisineInfo = {batch};
         recipes.SaveRecipeData();
       },
       [](SavedMomentsTest& t) {
         RecipeModel recipes(t.hub());
         return t.hub().CuisineInfo.at(0)->time;
       }},
      {"the mermaid's visit",
       [](SavedMomentsTest& t, const std::string& far) {
         t.saves().Save(save_files::kGuest, GuestModel::kTimeKey, t.Now());
         t.saves().Save(save_files::kGuest, GuestModel::kIndexKey, 0);
         t.saves().Save(save_files::kGuest, GuestModel::kMryTimeKey, far);
       },
       [](SavedMomentsTest& t) {
         GuestModel guests(t.hub());
         return guests.mry_add_start_time;
       }},
      {"the store's last refill",
       [](SavedMomentsTest& t, const std::string& far) {
         t.saves().Save(ShopModel::kSaveFile, ShopModel::kFreshTimeKey, far);
       },
       [](SavedMomentsTest& t) {
         ShopModel shop(t.hub());
         return shop.last_fresh_time.ToString();
       }},
      {"the special guest's visit",
       [](SavedMomentsTest& t, const std::string& far) {
         t.saves().Save(save_files::kGuest, GuestModel::kTimeKey, *DateTime::Parse(far));
         t.saves().Save(save_files::kGuest, GuestModel::kIndexKey, 0);
       },
       [](SavedMomentsTest& t) {
         GuestModel guests(t.hub());
         return guests.special_guest_come_time.ToString();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.save(*this, kFar);
    ReopenStore();
    EXPECT_EQ(c.read(*this), Now().ToString());
    // Saved as read: the next start reads now again, with nothing to mend.
    ReopenStore();
    const int64_t before = MomentsReadAsNow();
    EXPECT_EQ(c.read(*this), Now().ToString());
    EXPECT_EQ(MomentsReadAsNow(), before);
  }
}

// The dictionaries keyed by moments: ice-cream batches, planner pages and an expedition's finds. Keys far
// ahead each read as a moment of their own from now on, in the order saved, so that every entry stays.
// Before, they all read as now and merged into the last of them.
TEST_F(SavedMomentsTest, EntriesKeyedByMomentsFarAheadAreAllKept) {
  const DateTime earlier = Now().AddHours(-1);
  const std::vector<DateTime> saved = {earlier, *DateTime::Parse("9999-12-31 23:59:57"),
                                       *DateTime::Parse("9999-12-31 23:59:58"), *DateTime::Parse(kFar)};
  {
    Dict<DateTime, std::shared_ptr<IceHistoryData>> batches;
    Dict<DateTime, std::shared_ptr<PlaneData>> pages;
    tsl::ordered_map<DateTime, std::string> finds;
    int n = 0;
    for (DateTime key : saved) {
      auto batch = std::make_shared<IceHistoryData>();
      batch->iceKey01 = ++n;
      batch->lead_time = key;
      batches.insert({key, batch});
      auto page = std::make_shared<PlaneData>();
      page->time = key;
      page->cloth_data = {n};
      pages.insert({key, page});
      finds.insert({key, std::to_string(n)});
    }
    saves().Save(IceModel::kSaveFile, IceModel::kHistoryKey, batches);
    saves().Save(save_files::kPlane, "plane", pages);
    saves().Save(ElfDataModel::kSaveFile, ElfDataModel::kNormalFindsKey, finds);
  }
  ReopenStore();
  std::vector<DateTime> keys = {earlier, Now()};
  for (int micros : {1, 2}) keys.push_back(Now() + TimeSpan::FromMicros(micros));
  IceModel ice(hub());
  hub().GetPlaneData();
  ElfDataModel elves(hub());
  std::vector<DateTime> batch_keys, page_keys, find_keys;
  std::vector<int> batch_flavours, page_clothes;
  std::vector<std::string> find_texts;
  for (const auto& [key, batch] : hub().IceHistoryInfo) {
    batch_keys.push_back(key);
    batch_flavours.push_back(batch->iceKey01);
  }
  for (const auto& [key, page] : hub().PlanesInfo) {
    page_keys.push_back(key);
    page_clothes.push_back(page->cloth_data.at(0));
  }
  for (const auto& [key, text] : elves.ex_normal_thing) {
    find_keys.push_back(key);
    find_texts.push_back(text);
  }
  EXPECT_EQ(batch_keys, keys);
  EXPECT_EQ(page_keys, keys);
  EXPECT_EQ(find_keys, keys);
  EXPECT_EQ(batch_flavours, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(page_clothes, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(find_texts, (std::vector<std::string>{"1", "2", "3", "4"}));
}

}  // namespace
}  // namespace ss
