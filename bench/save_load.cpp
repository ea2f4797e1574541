// The save store with a large save: opening (every file parsed once), loading a big dictionary, and what a
// save costs the frame that makes it.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>

#include "platform/core/log.h"
#include "platform/save/save_store.h"

namespace ss {
namespace {

// Times a save store against one folder of 22 files, of which only File0 is large. The folder is
// filled once, on first use, and each benchmark then opens its own store on it. Opening, loading
// the big dictionary, loading one small value and saving with a commit are timed separately, with
// the fixture built before the timed loop starts.
struct Crop {
  int Id = 0;
  int slot = 0;
  std::string name;
  DateTime planted;
  float growth = 0;
  bool watered = false;
  glm::vec3 at{};
  std::vector<int> stages;
  template <class V>
  void Fields(V& v) {
    v("Id", Id), v("slot", slot), v("name", name), v("planted", planted), v("growth", growth);
    v("watered", watered), v("at", at), v("stages", stages);
  }
};

using Crops = tsl::ordered_map<int, Crop>;
constexpr int kCrops = 5000;

Crops MakeCrops() {
  Crops crops;
  for (int i = 0; i < kCrops; ++i) {
    // Keys run down while Id runs up, so the two differ: i = 0 gives key 5000 with Id 0, and i =
    // 4999 gives key 1. The map keeps insertion order, so it iterates from the highest key down.
    crops.insert_or_assign(kCrops - i, Crop{i,
                                            i % 12,
                                            "草莓",
                                            DateTime::FromParts(2026, 1, 5).AddMinutes(i),
                                            0.4f,
                                            i % 2 == 0,
                                            {1.5f, 2, 0},
                                            {1, 2, 3, 4}});
  }
  return crops;
}

struct Folder {
  std::string path;
  Folder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "starstreet-bench-XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs the string's own writable buffer.
    path = mkdtemp(pattern.data());
    SetLogLevel(LogLevel::kWarning);
    SaveStore store(path);
    Crops crops = MakeCrops();
    for (int file = 0; file < 22; ++file) {
      store.Save(fmt::format("File{}", file), "crops", file == 0 ? crops : Crops{});
      store.Save(fmt::format("File{}", file), "time", DateTime::FromParts(2026, 1, 5));
    }
    // Later stores read these files from disk, so the writes are finished here.
    store.Flush();
  }
  ~Folder() { std::filesystem::remove_all(path); }
};

Folder& Shared() {
  // Built on the first call and removed at exit, so the benchmarks share one folder.
  static Folder folder;
  return folder;
}

void OpenStore(benchmark::State& state) {
  auto& folder = Shared();
  for (auto _ : state) {
    // Constructed inside the loop, so its destruction is timed too.
    SaveStore store(folder.path);
    benchmark::DoNotOptimize(store.FileExists("File0"));
  }
  state.SetLabel(fmt::format(
      "{} KB on disk",
      std::filesystem::file_size(folder.path + "/File0" + std::string(SaveStore::kExtension)) / 1024));
}
BENCHMARK(OpenStore)->Unit(benchmark::kMillisecond);

void LoadBigDictionary(benchmark::State& state) {
  SaveStore store(Shared().path);
  for (auto _ : state) benchmark::DoNotOptimize(store.Load<Crops>("File0", "crops"));
  // Counts crops, not loads: 10 iterations report 50000 items.
  state.SetItemsProcessed(state.iterations() * kCrops);
}
BENCHMARK(LoadBigDictionary)->Unit(benchmark::kMillisecond);

void LoadSmallKey(benchmark::State& state) {
  SaveStore store(Shared().path);
  for (auto _ : state) benchmark::DoNotOptimize(store.Load<DateTime>("File3", "time"));
}
BENCHMARK(LoadSmallKey);

// The frame's share: snapshot and hand-over. The writing happens on the writer thread.
void SaveBigDictionaryAndCommit(benchmark::State& state) {
  SaveStore store(Shared().path);
  Crops crops = MakeCrops();
  for (auto _ : state) {
    store.Save("File0", "crops", crops);
    store.Commit();
  }
  // Outside the loop, so waiting for the writes is not timed.
  store.Flush(30);
}
BENCHMARK(SaveBigDictionaryAndCommit)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ss

BENCHMARK_MAIN();
