// The whole game's managers on its baked bundles, as the start-up object adds them, with every asset of the
// bundles in the cache (read once for the test program, see BakedAssets): a fresh save in a folder of its
// own, the player's settings, a simulated wall clock that moves with the frames and a seeded random source.
// The player's state is added but not initialised, so that a test can set it up first. Without baked bundles
// there is nothing to stand on and the test skips: a fixture built on this one returns from its SetUp when
// `Ready()` is false.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "framework/assets/res_mgr.h"
#include "framework/badges/red_point_mgr.h"
#include "framework/bundles/asset_bundle_manager.h"
#include "framework/bundles/asset_bundle_utility.h"
#include "framework/events/event_mgr.h"
#include "framework/pools/node_pool_mgr.h"
#include "framework/screens/ui_mgr.h"
#include "framework/sound/sound_mgr.h"
#include "framework/support/baked_bundles.h"
#include "framework/support/scene_fixture.h"
#include "framework/tables/game_config_db.h"
#include "framework/timers/timer_mgr.h"
#include "framework/tweens/ani_mgr.h"
#include "platform/core/clock.h"
#include "platform/host/preferences.h"
#include "platform/input/input.h"
#include "platform/save/save_store.h"
#include "platform/tween/tween.h"
#include "platform/ui/event_system.h"
#include "platform/ui/layout_system.h"
#include "state/data_mgr.h"
#include "support/temp_folder.h"

namespace ss::test {

class BakedGameFixture : public SceneFixture {
 protected:
  static constexpr double kFrame = 1.0 / 60;

  explicit BakedGameFixture(int seed = 5) : seed_(seed) {}

  static std::filesystem::path Bundles() {
    return std::filesystem::path(STARSTREET_BINARY_DIR) / "StreamingAssets";
  }

  void SetUp() override {
    if (!std::filesystem::exists(Bundles() / "AssetBundles"))
      GTEST_SKIP() << "no baked bundles at " << Bundles();
    SceneFixture::SetUp();
    Input::Get().Reset();
    EventSystem::Get().Reset();
    GameConfigDB::ClearTables();
    clock = std::make_shared<SimulatedClock>(*DateTime::Parse("2026-01-05 10:00:00"));
    WallClock::Install(clock);
    Random::Seed(seed_);
    store = std::make_unique<SaveStore>(folder.path());
    SaveStore::Install(store.get());
    prefs = std::make_unique<Preferences>(*store);
    Preferences::Install(prefs.get());
    AssetBundleUtility::SetFolders(folder / "data", Bundles().string());
    AssetBundleManager::SetBundleOpener(nullptr);
    {
      std::ifstream name(Bundles() / "AssetBundles" / "package_name.bytes");
      std::getline(name, AssetBundleManager::ManifestBundleName);
    }
    MakeCanvas(scene);
    Node& start = scene.CreateNode("GameEntry");
    start.Add<TimerMgr>()->Init();
    res = start.Add<ResMgr>();
    start.Add<SoundMgr>();
    start.Add<EventMgr>();
    ui = start.Add<UIMgr>();
    start.Add<AniMgr>();
    AssetBundleManager& bundles = *start.Get<AssetBundleManager>();
    for (const auto& [path, asset] : BakedAssets()) bundles.AddAssetCache(path, asset);
    ASSERT_FALSE(BakedAssets().empty());
    data = start.Add<DataMgr>();
    start.Add<NodePoolMgr>()->Init();
    start.Add<RedPointMgr>()->Init();
  }
  void TearDown() override {
    if (!data) return;
    Input::Get().Reset();
    EventSystem::Get().Reset();
    Preferences::Install(nullptr);
    prefs.reset();
    SaveStore::Install(nullptr);
    store.reset();
    WallClock::Install(nullptr);
    GameConfigDB::ClearTables();
    SceneFixture::TearDown();
  }
  bool Ready() const { return data != nullptr && !HasFatalFailure(); }

  // One frame as the host runs it, the wall clock moving with it.
  void Step(double dt = kFrame) {
    clock->Advance(TimeSpan::FromSeconds(dt));
    FrameTime::Get().Advance(dt);
    HostFrame(scene, dt);
  }
  void Steps(double seconds) {
    for (double t = 0; t < seconds; t += kFrame) Step();
  }

  TempFolder folder;
  std::shared_ptr<SimulatedClock> clock;
  std::unique_ptr<SaveStore> store;
  std::unique_ptr<Preferences> prefs;
  ResMgr* res = nullptr;
  UIMgr* ui = nullptr;
  DataMgr* data = nullptr;

 private:
  int seed_;
};

}  // namespace ss::test
