// A player's state on its own: a live scene, a save store in a fresh folder, the game's real tables, a
// simulated wall clock and a seeded random source. `Enter` builds the hub as entering the game does;
// `Restart` drops it and enters again on the same saves, as a new run would.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "framework/support/scene_fixture.h"
#include "framework/support/test_assets.h"
#include "framework/tables/game_config_db.h"
#include "platform/core/clock.h"
#include "platform/save/save_store.h"
#include "state/data_mgr.h"
#include "support/temp_folder.h"

namespace ss::test {

// The game's table of that name, as its file in the content holds it.
inline std::string GameTableText(const std::string& name) {
  std::ifstream in(std::string(STARSTREET_SOURCE_DIR) + "/content/tables/" + name + ".csv", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class StateFixture : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    GameConfigDB::ClearTables();
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(STARSTREET_SOURCE_DIR) + "/content/tables")) {
      if (entry.path().extension() != ".csv") continue;
      assets.PutText("Datas/" + entry.path().filename().string(),
                     GameTableText(entry.path().stem().string()));
    }
    clock = std::make_shared<SimulatedClock>(*DateTime::Parse("2026-01-05 10:00:00"));
    WallClock::Install(clock);
    Random::Seed(7);
    OpenStore();
  }
  void TearDown() override {
    data = nullptr;
    SaveStore::Install(nullptr);
    store.reset();
    WallClock::Install(nullptr);
    GameConfigDB::ClearTables();
    SceneFixture::TearDown();
  }

  void OpenStore() {
    store = std::make_unique<SaveStore>(folder.path());
    SaveStore::Install(store.get());
  }

  // Replaces a table's rows for one test (the header rows are the real table's).
  void PutTable(const std::string& name, const std::string& text) {
    GameConfigDB::ClearTables();
    assets.PutText("Datas/" + name + ".csv", text);
  }

  DataMgr& Enter() {
    Node& host = scene.CreateNode("GameEntry");
    data = host.Add<DataMgr>();
    data->Init();
    return *data;
  }
  // A new run on the same saves: the store is flushed and read again from disk.
  DataMgr& Restart() {
    if (data) Scene::Destroy(&data->node());
    data = nullptr;
    Run(1);
    store->Flush();
    SaveStore::Install(nullptr);
    store.reset();
    OpenStore();
    return Enter();
  }

  void Advance(TimeSpan span) { clock->Advance(span); }

  TempFolder folder;
  TestAssets assets;
  std::shared_ptr<SimulatedClock> clock;
  std::unique_ptr<SaveStore> store;
  DataMgr* data = nullptr;
};

}  // namespace ss::test
