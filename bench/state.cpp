// The player's state: entering the game on a save that owns everything, and what one change costs the frame
// that makes it.
#include <benchmark/benchmark.h>

#include "change_budget.h"
#include "framework/tables/game_config_db.h"
#include "platform/core/clock.h"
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
#include "state_world.h"

namespace ss {
namespace {

// A scene, the tables and a save of a player who owns every piece of clothing and furniture, every recipe
// and kitchen item, and has every story guest at the last level.
struct World : StateWorld {
  World() : StateWorld("state") {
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

// The editor's Reset on the frame after a commit: the layout and the backpack read back what was just saved.
void BM_ResetAHallEditAfterASave(benchmark::State& state) {
  World& w = TheWorld();
  DataMgr& d = w.Enter();
  ChangeBudget budget;
  for (auto _ : state) {
    state.PauseTiming();
    d.hallFurnitureModel->CopySavedToCached();
    d.hallFurnitureModel->CopyCachedToSaved();
    d.hallFurnitureModel->SaveHallFurnitures();
    w.store->Commit();
    state.ResumeTiming();
    budget.Time([&] { d.hallFurnitureModel->ResetEdit(-1); });
  }
  budget.Report(state);
  w.Leave(d);
}
BENCHMARK(BM_ResetAHallEditAfterASave)->Unit(benchmark::kMicrosecond);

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
