// The player's state: entering the game on a save that owns everything, and what one change costs the frame
// that makes it.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "change_budget.h"
#include "framework/tables/game_config_db.h"
#include "platform/assets/asset.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/platform.h"
#include "platform/save/save_store.h"
#include "platform/scene/scene.h"
#include "state/data_mgr.h"
#include "state/models/clothes_model.h"
#include "state/models/cook_room_model.h"
#include "state/models/hall_furniture_model.h"
#include "state/models/recipe_model.h"
#include "state/records/cloth_data.h"
#include "state/records/furniture_data_entity.h"
#include "state/records/guest_level_data_entity.h"
#include "state/tables.h"

namespace ss {
namespace {

// The game's tables, straight from the sources.
class Tables final : public AssetLookup {
 public:
  Tables() {
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(STARSTREET_SOURCE_DIR) + "/content/tables")) {
      std::ifstream in(entry.path(), std::ios::binary);
      std::stringstream text;
      text << in.rdbuf();
      std::string s = text.str();
      assets_["Datas/" + entry.path().filename().string()] =
          std::make_shared<TextAsset>(std::vector<uint8_t>(s.begin(), s.end()));
    }
    AssetLookup::Install(this);
  }
  std::shared_ptr<Asset> Find(std::string_view path) const override {
    auto it = assets_.find(std::string(path));
    return it == assets_.end() ? nullptr : it->second;
  }

 private:
  std::map<std::string, std::shared_ptr<Asset>> assets_;
};

// A scene, the tables and a save of a player who owns every piece of clothing and furniture, every recipe
// and kitchen item, and has every story guest at the last level.
struct World {
  std::string folder;
  Tables tables;
  Scene scene;
  std::unique_ptr<SaveStore> store;

  World() {
    InitPlatform();
    SetLogLevel(LogLevel::kWarning);
    std::string pattern = (std::filesystem::temp_directory_path() / "starstreet-state-XXXXXX").string();
    folder = mkdtemp(pattern.data());
    Scene::SetCurrent(&scene);
    WallClock::Install(std::make_shared<SimulatedClock>(DateTime::FromParts(2026, 1, 5, 10)));
    Open();
    DataMgr& d = Enter();
    for (const auto& cloth : ConfigRows<ClothData>()) d.clothesModel->AddClothesInfoMessage(cloth->Id, 1);
    d.clothesModel->SaveClothData();
    for (const auto& kind : ConfigRows<FurnitureDataEntity>())
      for (int i = 0; i < std::max(1, kind->need_num); ++i) d.AddFurnituresInfoMessage(kind->Id);
    d.SaveFurnitureData();
    d.hallFurnitureModel->InitHallFurnitures();
    for (auto& [id, recipe] : d.RecipesInfo) recipe->isLocked = false;
    for (int i = 0; i < 3; ++i) {
      auto dish = std::make_shared<CuisineData>();
      dish->recipe_key = 1001001;
      dish->price = "coin:20";
      dish->cuisine_num = 1000000;
      d.CuisineInfo.push_back(dish);
    }
    d.recipeModel->SaveRecipeData();
    for (auto& [id, item] : d.CookingRoomInfo) item->isLocked = false;
    d.cookRoomModel->SaveCookFrunitureData();
    for (auto& [id, guest] : d.GuestsInfo) guest->level_data = d.GuestsLevelInfo.at(id * 100 + 4);
    d.SaveGuestData();
    Leave(d);
    store->Flush();
  }
  ~World() {
    store.reset();
    std::filesystem::remove_all(folder);
  }
  void Open() {
    SaveStore::Install(nullptr);
    store = std::make_unique<SaveStore>(folder);
    SaveStore::Install(store.get());
  }
  DataMgr& Enter() {
    DataMgr* d = scene.CreateNode("GameEntry").Add<DataMgr>();
    d->Init();
    return *d;
  }
  void Leave(DataMgr& d) {
    Scene::Destroy(&d.node());
    scene.EndFrame();
  }
};

World& TheWorld() {
  static World world;
  return world;
}

void BM_InitOnAFullSave(benchmark::State& state) {
  World& w = TheWorld();
  for (auto _ : state) {
    DataMgr& d = w.Enter();
    benchmark::DoNotOptimize(d.FurnituresInfo.size());
    state.PauseTiming();
    w.Leave(d);
    w.store->Commit();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_InitOnAFullSave)->Unit(benchmark::kMillisecond);

// One change each, as the frame that makes it pays for it.
template <class Change>
void Changes(benchmark::State& state, Change change) {
  World& w = TheWorld();
  DataMgr& d = w.Enter();
  ChangeBudget budget;
  for (auto _ : state) {
    budget.Time([&] { change(d); });
    state.PauseTiming();
    w.store->Commit();
    state.ResumeTiming();
  }
  budget.Report(state);
  w.Leave(d);
}

void BM_ServeOnePortion(benchmark::State& state) {
  Changes(state, [](DataMgr& d) { benchmark::DoNotOptimize(d.recipeModel->GetOneCuisine()); });
}
BENCHMARK(BM_ServeOnePortion)->Unit(benchmark::kMicrosecond);

// The granted piece goes again between rounds, so that every round saves a backpack of the same size.
void BM_GrantFurniture(benchmark::State& state) {
  World& w = TheWorld();
  DataMgr& d = w.Enter();
  constexpr int kKind = 1001002;
  ChangeBudget budget;
  for (auto _ : state) {
    const size_t before = d.FurnituresInfo[kKind].size();
    budget.Time([&] {
      d.AddFurnituresInfoMessage(kKind);
      d.SaveFurnitureData();
    });
    state.PauseTiming();
    auto& pieces = d.FurnituresInfo[kKind];
    if (pieces.size() > before) {
      pieces.pop_back();
    } else {
      pieces.front()->is_zero = true;
    }
    d.SaveFurnitureData();
    w.store->Commit();
    state.ResumeTiming();
  }
  budget.Report(state);
  w.Leave(d);
}
BENCHMARK(BM_GrantFurniture)->Unit(benchmark::kMicrosecond);

// The backpack's saved tree: what the writer thread makes of a save, and a read after it. No frame pays it
// for a save.
void BM_EncodeBackpack(benchmark::State& state) {
  World& w = TheWorld();
  DataMgr& d = w.Enter();
  for (auto _ : state) benchmark::DoNotOptimize(ToSave(d.FurnituresInfo));
  w.Leave(d);
}
BENCHMARK(BM_EncodeBackpack)->Unit(benchmark::kMicrosecond);

void BM_CommitAHallEdit(benchmark::State& state) {
  Changes(state, [](DataMgr& d) {
    d.hallFurnitureModel->CopySavedToCached();
    d.hallFurnitureModel->CopyCachedToSaved();
    d.hallFurnitureModel->SaveHallFurnitures();
  });
}
BENCHMARK(BM_CommitAHallEdit)->Unit(benchmark::kMicrosecond);

void BM_SaveTheWardrobe(benchmark::State& state) {
  Changes(state, [](DataMgr& d) { d.clothesModel->SaveClothData(); });
}
BENCHMARK(BM_SaveTheWardrobe)->Unit(benchmark::kMicrosecond);

void BM_SaveTheGuests(benchmark::State& state) {
  Changes(state, [](DataMgr& d) { d.SaveGuestData(); });
}
BENCHMARK(BM_SaveTheGuests)->Unit(benchmark::kMicrosecond);

void BM_AddGold(benchmark::State& state) {
  Changes(state, [](DataMgr& d) { d.AddGold(1); });
}
BENCHMARK(BM_AddGold)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ss

BENCHMARK_MAIN();
