// What the player-state benchmarks stand on: the game's tables straight from the sources, a scene, a
// simulated clock and a save store in a fresh folder, and a way in (DataMgr on its object) and out.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "platform/assets/asset.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/platform.h"
#include "platform/save/save_store.h"
#include "platform/scene/scene.h"
#include "state/data_mgr.h"

namespace ss {

class SourceTables final : public AssetLookup {
 public:
  SourceTables() {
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

struct StateWorld {
  std::string folder;
  SourceTables tables;
  Scene scene;
  std::unique_ptr<SaveStore> store;
  std::shared_ptr<SimulatedClock> clock =
      std::make_shared<SimulatedClock>(DateTime::FromParts(2026, 1, 5, 10));

  // `name` tells the save folders of the benchmarks apart.
  explicit StateWorld(std::string_view name) {
    InitPlatform();
    SetLogLevel(LogLevel::kWarning);
    std::string pattern =
        (std::filesystem::temp_directory_path() / ("starstreet-" + std::string(name) + "-XXXXXX")).string();
    folder = mkdtemp(pattern.data());
    Scene::SetCurrent(&scene);
    WallClock::Install(clock);
    Open();
  }
  ~StateWorld() {
    store.reset();
    std::filesystem::remove_all(folder);
  }
  StateWorld(const StateWorld&) = delete;
  StateWorld& operator=(const StateWorld&) = delete;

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

}  // namespace ss
