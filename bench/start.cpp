// From the login tap to the menu map in a window: the host's loop as it runs there, several logic frames of a
// fixed step for each frame drawn while the loading screen asks for it, and a drawn frame costing at least a
// refresh of the screen. The budget is 5 s; `of_budget` above 1 is a regression.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "app/game.h"
#include "flow/game_mgr.h"
#include "platform/host/host.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"

namespace ss {
namespace {

constexpr double kRefresh = 1.0 / 60;
constexpr double kBudgetSeconds = 5;

void BM_LoginTapToMenuMap(benchmark::State& state) {
  double total = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::string pattern = (std::filesystem::temp_directory_path() / "starstreet-start-XXXXXX").string();
    std::string folder = mkdtemp(pattern.data());
    {
      GameOptions options;
      options.host.headless = true;
      options.host.data_folder = folder;
      options.host.streaming_folder = STARSTREET_BINARY_DIR "/StreamingAssets";
      Game game(std::move(options));  // the device's clock, as in play
      game.Step(kRefresh, true);
      game.scene().Find("Canvas/LoginUI/bg/btn_login")->Get<Button>()->Click();
      state.ResumeTiming();
      auto began = std::chrono::steady_clock::now();
      while (!(GameMgr::HasInstance() && GameMgr::Instance().entered())) {
        auto frame_start = std::chrono::steady_clock::now();
        int logic = game.host().logic_frames_per_draw();
        for (int i = 0; i < logic; ++i) game.Step(logic > 1 ? Host::kLogicStep : kRefresh, i == logic - 1);
        std::this_thread::sleep_until(frame_start + std::chrono::duration<double>(kRefresh));
      }
      total += std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
      state.PauseTiming();
    }
    std::filesystem::remove_all(folder);
    state.ResumeTiming();
  }
  state.counters["of_budget"] = total / static_cast<double>(state.iterations()) / kBudgetSeconds;
}
BENCHMARK(BM_LoginTapToMenuMap)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
}  // namespace ss

BENCHMARK_MAIN();
