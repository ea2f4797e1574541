// The player's state of a long-time player: every elf kind several times over, eggs hatching, every seed,
// fish and handbook entry, a week of ice cream and every achievement line under way. Entering the game on
// it, and what the once-a-second clocks and single changes of the farm, elves, stores and goals cost.
#include <benchmark/benchmark.h>

#include "change_budget.h"
#include "platform/core/clock.h"
#include "platform/save/save_store.h"
#include "platform/scene/scene.h"
#include "state/data_mgr.h"
#include "state/models/achieve_model.h"
#include "state/models/crop_and_fruit_model.h"
#include "state/models/daily_task_model.h"
#include "state/models/elf_data_model.h"
#include "state/models/elf_egg_data_model.h"
#include "state/models/fish_model.h"
#include "state/models/hand_book_model.h"
#include "state/models/ice_model.h"
#include "state/models/shop_model.h"
#include "state/records/achieve_data_entity.h"
#include "state/records/crop_data.h"
#include "state/records/cuisine_data.h"
#include "state/records/elf_data.h"
#include "state/records/elf_egg_data.h"
#include "state/records/fishes_data.h"
#include "state/tables.h"
#include "state_world.h"

namespace ss {
namespace {

struct World : StateWorld {
  DataMgr* live = nullptr;

  World() : StateWorld("goals") {
    DataMgr& d = Enter();
    for (int round = 0; round < 3; ++round)
      for (const auto& kind : ConfigRows<ElfData>()) d.elfDataModel->AddSpritesInfoMessage(kind->Id);
    d.elfDataModel->SaveSpritesData();
    for (const auto& egg : ConfigRows<ElfEggData>())
      for (int i = 0; i < 4; ++i) d.elfEggDataModel->AddEggsInfoMessage(egg->Id);
    d.elfEggDataModel->SaveEggsData();
    for (const auto& seed : ConfigRows<CropData>())
      for (int i = 0; i < 3; ++i) d.cropAndFruitModel->AddCropInfoMessage(seed->Id);
    d.cropAndFruitModel->SaveCropData();
    for (const auto& fish : ConfigRows<FishesData>()) d.fishModel->AddFishData(fish->Id, 20);
    for (auto* book :
         {&d.handBookModel->spriteDic, &d.handBookModel->clothDic, &d.handBookModel->furnitureDic,
          &d.handBookModel->guestDic, &d.handBookModel->recipeDic})
      for (const auto& [id, entry] : *book) entry->isget = entry->isLead1 = entry->isLead2 = true;
    d.handBookModel->SaveHandbookData();
    for (const auto& tier : ConfigRows<AchieveDataEntity>()) d.achieveModel->UpdateSaveData(tier->typeId, 5);
    for (int day = 0; day < 7; ++day) {
      clock->Set(DateTime::FromParts(2026, 1, 5 + day, 10));
      d.iceModel->chooseIce = {1001101, 1001102};
      d.iceModel->ice_dec_pos = {{0, 0, 0}, {1, 1, 0}, {2, 2, 0}};
      d.iceModel->SetStartTime();
      d.iceModel->SaveIceHistoryData();
    }
    d.shopModel->RefreshShop(true, 0, "");
    Leave(d);
    store->Flush();
  }
  // The hub the change benchmarks work on, entered after the entering benchmark has run: a rest house and a
  // kitchen at work for the clocks.
  DataMgr& Live() {
    if (live) return *live;
    live = &Enter();
    int posted = 4;
    for (const auto& [kind, elves] : live->SpritesInfo) {
      for (const auto& elf : elves) {
        elf->time = clock->Now().ToString();
        elf->workState = posted <= 7 ? posted++ : 2;
      }
    }
    live->elfDataModel->GetWorkSprites();
    return *live;
  }
};

World& TheWorld() {
  static World world;
  return world;
}

void BM_InitWithEveryElfAndBook(benchmark::State& state) {
  World& w = TheWorld();
  for (auto _ : state) {
    state.PauseTiming();
    w.store->Commit();
    state.ResumeTiming();
    DataMgr& d = w.Enter();
    benchmark::DoNotOptimize(d.SpritesInfo.size());
    state.PauseTiming();
    w.Leave(d);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_InitWithEveryElfAndBook)->Unit(benchmark::kMillisecond);

// One change each, as the frame that makes it pays for it; the frame's end hands the saves over, untimed.
template <class Change>
void Changes(benchmark::State& state, Change change) {
  World& w = TheWorld();
  ChangeBudget budget;
  for (auto _ : state) {
    budget.Time(change);
    state.PauseTiming();
    w.store->Commit();
    state.ResumeTiming();
  }
  budget.Report(state);
}

// One second of the elf clock with a hundred elves resting and a full kitchen: mostly nothing is due.
void BM_ElfClockSecond(benchmark::State& state) {
  World& w = TheWorld();
  Changes(state, [&] {
    w.clock->Advance(TimeSpan::FromSeconds(1));
    w.Live().ManagerInvokeRepeating();
  });
}
BENCHMARK(BM_ElfClockSecond)->Unit(benchmark::kMicrosecond);

// The second in which a resting elf is credited: its change saves every elf.
void BM_RestCreditSavesTheElves(benchmark::State& state) {
  World& w = TheWorld();
  DataMgr& d = w.Live();
  auto elf = d.SpritesInfo.begin()->second.front();
  ChangeBudget budget;
  for (auto _ : state) {
    state.PauseTiming();
    elf->physical = 0;
    elf->workState = 2;
    elf->time = w.clock->Now().AddSeconds(-61).ToString();
    d.elfDataModel->GetWorkSprites();
    state.ResumeTiming();
    budget.Time([&] { d.elfDataModel->ChangeRestSpritesStateAndPhysical(); });
    state.PauseTiming();
    w.store->Commit();
    state.ResumeTiming();
  }
  budget.Report(state);
}
BENCHMARK(BM_RestCreditSavesTheElves)->Unit(benchmark::kMicrosecond);

void BM_PlantAndHarvest(benchmark::State& state) {
  World& w = TheWorld();
  auto& farm = *w.Live().cropAndFruitModel;
  Changes(state, [&] {
    farm.AddCropInfoMessage(1001005);
    const int slot = w.Live().CropsInfo.at(1001005).rbegin()->first;
    farm.PlantCrop("1001", 1001005, 0, slot);
    farm.AddFruitDataAndRemoveCropData(1001002, 1001005, slot, "1001", 0);
  });
}
BENCHMARK(BM_PlantAndHarvest)->Unit(benchmark::kMicrosecond);

void BM_RefillEveryStore(benchmark::State& state) {
  World& w = TheWorld();
  Changes(state, [&] { w.Live().shopModel->RefreshShop(true, 0, ""); });
}
BENCHMARK(BM_RefillEveryStore)->Unit(benchmark::kMicrosecond);

void BM_CountADailyTask(benchmark::State& state) {
  World& w = TheWorld();
  Changes(state, [&] { w.Live().dailyModel->UpdateSaveNum(1001, 1); });
}
BENCHMARK(BM_CountADailyTask)->Unit(benchmark::kMicrosecond);

void BM_CountAnAchievement(benchmark::State& state) {
  World& w = TheWorld();
  Changes(state, [&] { w.Live().achieveModel->UpdateSaveData(1002, 30); });
}
BENCHMARK(BM_CountAnAchievement)->Unit(benchmark::kMicrosecond);

void BM_SaveTheHandbooks(benchmark::State& state) {
  World& w = TheWorld();
  Changes(state, [&] { w.Live().handBookModel->SaveHandbookData(); });
}
BENCHMARK(BM_SaveTheHandbooks)->Unit(benchmark::kMicrosecond);

void BM_ClaimableAchievements(benchmark::State& state) {
  World& w = TheWorld();
  for (auto _ : state) benchmark::DoNotOptimize(w.Live().achieveModel->ClaimableCount());
}
BENCHMARK(BM_ClaimableAchievements)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ss

BENCHMARK_MAIN();
