// The game's own content, as the bake made it into build/StreamingAssets: every bundle of its manifest loads
// through the bundle manager without a logged error, and the toast and the red dot that every screen uses
// come out of it.
#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "framework/assets/res_mgr.h"
#include "framework/badges/red_point_mgr.h"
#include "framework/bundles/asset_bundle_manager.h"
#include "framework/bundles/asset_bundle_utility.h"
#include "framework/debug/build_utils.h"
#include "framework/pools/node_pool_mgr.h"
#include "framework/screens/ui_mgr.h"
#include "framework/support/baked_bundles.h"
#include "framework/support/scene_fixture.h"
#include "framework/timers/timer_mgr.h"
#include "framework/tweens/ani_mgr.h"
#include "platform/audio/audio.h"
#include "platform/render/camera.h"
#include "platform/render/graphic.h"
#include "platform/render/offscreen_window.h"
#include "platform/render/texture.h"
#include "platform/text/label.h"
#include "platform/ui/layout_system.h"
#include "support/temp_folder.h"

namespace ss {
namespace {

namespace fs = std::filesystem;

// Where the gate bakes the content, whichever build runs the tests.
const fs::path kStreaming = fs::path(STARSTREET_SOURCE_DIR) / "build/StreamingAssets";

class GameBundlesTest : public test::SceneFixture {
 protected:
  void SetUp() override {
    if (!fs::exists(kStreaming / "AssetBundles" / BuildUtils::PackageNameFileName)) {
      GTEST_SKIP() << "the content is not baked: build/bake --out build/StreamingAssets content";
    }
    SceneFixture::SetUp();
    AssetBundleUtility::SetFolders(folder / "data", kStreaming.string());
    AssetBundleManager::SetBundleOpener(nullptr);
    test::MakeCanvas(scene);
    start = &scene.CreateNode("GameEntry");
    start->Add<TimerMgr>()->Init();
    res = start->Add<ResMgr>();
    start->Add<AniMgr>();
    start->Add<UIMgr>();
    start->Add<NodePoolMgr>()->Init();
  }

  // As the start sequence does: the package name first, then the indexes, then every bundle in turn.
  static Routine Preload(ResMgr& res, bool& done) {
    auto& bundles = *res.node().Get<AssetBundleManager>();
    auto name = bundles.RequestAssetFileAsync(std::string(BuildUtils::PackageNameFileName), true);
    co_await WaitFor{name.get()};
    AssetBundleManager::ManifestBundleName = name->text();
    co_await bundles.Initialize();
    for (const std::string& bundle : bundles.manifest().GetAllAssetBundleNames()) {
      co_await res.IE_LoadAssetBundleAsync(bundle, [] {});
    }
    done = true;
  }

  test::TempFolder folder;
  Node* start = nullptr;
  ResMgr* res = nullptr;
};

TEST_F(GameBundlesTest, EveryBundleLoadsAndTheSharedPiecesComeFromThem) {
  bool done = false;
  res->StartRoutine(Preload(*res, done));
  // Files are read off the frame: each frame comes once the reads asked for have finished, so the count of
  // frames is the same however busy the machine is.
  auto& manager = *start->Get<AssetBundleManager>();
  int frames = 0;
  for (; !done && frames < 20000; ++frames) {
    while (manager.requests_in_flight() > 0) {
      std::this_thread::sleep_for(std::chrono::microseconds(100));
      manager.Update();
    }
    Run();
  }
  ASSERT_TRUE(done) << "still loading after " << frames << " frames";
  auto& bundles = *start->Get<AssetBundleManager>();
  EXPECT_GT(bundles.cached_assets(), 50u);
  // Every asset is in the cache: the bundles kept loaded hold none of their files' bytes.
  EXPECT_EQ(bundles.held_bundle_bytes(), 0u);
  // The pictures and sounds stored whole in their bundles' files are read from there again when decoded:
  // the cache holds none of their bytes.
  int pictures = 0, sounds = 0;
  size_t sound_bytes = 0;
  for (const std::string& bundle : bundles.manifest().GetAllAssetBundleNames()) {
    for (const std::string& path : bundles.assetsPathMapping().GetAllAssetNames(bundle)) {
      const std::shared_ptr<Asset> asset = bundles.GetAssetCache(path);
      EXPECT_NE(asset, nullptr) << path << " of " << bundle;
      if (const auto* clip = dynamic_cast<const AudioClip*>(asset.get())) {
        ++sounds;
        sound_bytes += clip->held_bytes();
      }
      const auto* picture = dynamic_cast<const Texture*>(asset.get());
      if (!picture || picture->decoded()) continue;
      ++pictures;
      EXPECT_EQ(picture->held_encoded_bytes(), 0u) << path << " of " << bundle;
    }
  }
  EXPECT_GT(pictures, 500);
  EXPECT_GT(sounds, 10);
  EXPECT_EQ(sound_bytes, 0u);

  Node& canvas = *scene.Find("Canvas");
  res->InstantiateWarning(&canvas, "金币不足");
  start->Add<RedPointMgr>()->Init();
  Node& badge = RedPointMgr::Instance().CreateRedPoint();
  badge.SetParent(&canvas, false);
  badge.SetLocalScale(1.0f);
  badge.SetLocalPosition(glm::vec3(0, -200, 0));
  RunSeconds(0.3);
  LayoutSystem::Get().Run();
  EXPECT_EQ(canvas.child(0)->At("txt").Get<Label>()->text(), "金币不足");

  // Kept for a person to look at.
  EXPECT_TRUE(test::SaveCanvasShot(scene, (fs::temp_directory_path() / "ss_game_toast.png").string()));
}

}  // namespace
}  // namespace ss
