/*
 * Writes real zip bundles into a temporary folder, loads them through the resource and bundle
 * managers, and checks the tables, templates, sprites and toasts that come out. A test that needs
 * bundles first writes them with Content and Zip, sometimes damages one, and then calls LoadAll,
 * which runs frames until the load routine reports that it is done. Lookups made after that read
 * the shared asset cache. Toasts are checked through the scene, as children of a node or by the
 * name "Warning(Clone)", because the calls that make them hand nothing back to the tests.
 */
#include "framework/assets/res_mgr.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "framework/bundles/asset_bundle_manager.h"
#include "framework/bundles/asset_bundle_utility.h"
#include "framework/screens/ui_mgr.h"
#include "framework/support/scene_fixture.h"
#include "framework/tables/game_config_db.h"
#include "framework/tweens/ani_mgr.h"
#include "platform/render/texture.h"
#include "platform/scene/template.h"
#include "platform/text/label.h"
#include "support/log_watch.h"
#include "support/temp_folder.h"

namespace ss {
namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

// A table row for the tests. Fields binds each member to the CSV column of that name, and the path
// "Fruit" leads to the asset Datas/Fruit.csv.
struct Fruit : GameConfigDB {
  int32_t Id = 0;
  std::string name;
  template <class V>
  void Fields(V& v) {
    v("Id", Id);
    v("name", name);
  }
  std::string getFilePath() const override { return "Fruit"; }
};

class ResMgrTest : public test::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    // Tables are kept in static state that outlives a scene, so they are cleared on both sides of
    // a test. Rows left from an earlier test could otherwise satisfy the lookup that must throw
    // when the bundle is corrupt.
    GameConfigDB::ClearTables();
    AssetBundleUtility::SetFolders(folder / "data", folder / "streaming");
    AssetBundleManager::ManifestBundleName = "StreamingAssets";
    AssetBundleManager::SetBundleOpener(nullptr);  // the platform's zips
    start = &scene.CreateNode("GameEntry");
    start->Add<AniMgr>();
    // The tests also get an AssetBundleManager from this node, though none is added here by name.
    res = start->Add<ResMgr>();
  }
  void TearDown() override {
    GameConfigDB::ClearTables();
    SceneFixture::TearDown();
  }

  // Truncation makes a second call with the same name replace the whole archive, which is how a
  // test swaps in another manifest after Content.
  void Zip(const std::string& name, const Entries& entries, const std::string& where = "streaming") {
    std::filesystem::path path = std::filesystem::path(folder / where) / "AssetBundles" / name;
    std::filesystem::create_directories(path.parent_path());
    int error = 0;
    zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(zip, nullptr);
    for (const auto& [entry, bytes] : entries) {
      // The final 0 leaves the bytes owned by the caller, and libzip reads them only in zip_close.
      // The entries must therefore live until the close, which they do as the caller's argument.
      zip_source_t* source = zip_source_buffer(zip, bytes.data(), bytes.size(), 0);
      zip_file_add(zip, entry.c_str(), source, ZIP_FL_ENC_UTF_8);
    }
    ASSERT_EQ(zip_close(zip), 0);
  }
  // The smallest content that loads: a manifest of two bundles without dependencies, the map that
  // tells which asset belongs to which bundle, and the two bundles themselves. An asset's path
  // must read the same in the map and in its zip.
  void Content() {
    Zip("StreamingAssets",
        {{"AssetBundleManifest", R"({"datas.assetbundle":[],"ui/uiprefab.assetbundle":[]})"}});
    Zip("assetsmap_bytes.assetbundle", {{"AssetsMap.bytes",
                                         "datas.assetbundle,Datas/Fruit.csv\nui/uiprefab.assetbundle,UI/"
                                         "UIPrefab/Loading/Warning.prefab\n"}});
    // Two blank lines follow the header, so the data begins on the fourth line.
    Zip("datas.assetbundle", {{"Datas/Fruit.csv", "Id,name\n\n\n1,草莓\n2,蓝莓\n"}});
    Zip("ui/uiprefab.assetbundle",
        {{"UI/UIPrefab/Loading/Warning.prefab", R"(<template kind="ui"><node name="Warning" size="300,60">
          <node name="txt" size="300,60"><label text=""/></node></node></template>)"}});
  }
  // The list is taken by value so that the coroutine owns it across its waits; done refers to a
  // local of LoadAll. Initialize comes first because loading a bundle relies on the manifest and
  // the asset map.
  static Routine Load(ResMgr& res, std::vector<std::string> bundles, bool& done) {
    co_await res.node().Get<AssetBundleManager>()->Initialize();
    for (const auto& bundle : bundles) co_await res.IE_LoadAssetBundleAsync(bundle, [] {});
    done = true;
  }
  // May be called more than once in a test, and each call awaits Initialize again. The limit of
  // 2000 frames turns a load that never ends into a failure.
  void LoadAll(std::vector<std::string> bundles) {
    bool done = false;
    res->StartRoutine(Load(*res, std::move(bundles), done));
    // Each frame's reads are let end before the next, as the simulated game waits for them, so that the
    // frames count the same on a busy machine as on a quiet one.
    for (int i = 0; i < 2000 && !done; ++i) {
      Run();
      auto* bundles = start->Get<AssetBundleManager>();
      while (bundles && bundles->requests_in_flight() > 0) {
        std::this_thread::sleep_for(std::chrono::microseconds(100));
        // No frame runs inside this wait, so Update is called by hand to let finished reads leave
        // the count.
        bundles->Update();
      }
    }
    // A failed ASSERT returns from this helper only; the test that called it goes on.
    ASSERT_TRUE(done);
  }

  test::TempFolder folder;
  Node* start = nullptr;
  ResMgr* res = nullptr;
};

TEST_F(ResMgrTest, TablesAndTemplatesComeFromTheLoadedBundles) {
  Content();
  LoadAll({"datas.assetbundle", "ui/uiprefab.assetbundle"});
  EXPECT_EQ(AssetLookup::Installed(), res);
  // The key is given as text although Id is a number.
  EXPECT_EQ(GameConfigDB::GetConfigData<Fruit>("2")->name, "蓝莓");
  // The prefab is asked for without its extension, while GetAssetCache below takes the full path.
  EXPECT_NE(ResMgr::InstanceObjFromPrefab("UI/UIPrefab/Loading/Warning"), nullptr);
  // Another kind than asked reads as nothing.
  EXPECT_EQ(ResMgr::GetAssetCache<TextAsset>("UI/UIPrefab/Loading/Warning.prefab"), nullptr);
}

TEST_F(ResMgrTest, ACorruptBundleIsLoggedAndItsAssetsReadAsNothing) {
  Content();
  // Overwrites the good zip from Content. The unnamed stream closes at the end of the statement,
  // so the bytes are on disk before the load.
  std::ofstream(folder / "streaming/AssetBundles/datas.assetbundle", std::ios::binary) << "PK not a zip";
  {
    test::ExpectError corrupt("bundle datas.assetbundle could not be opened");
    LoadAll({"datas.assetbundle"});
  }
  EXPECT_EQ(ResMgr::GetAssetCache<TextAsset>("Datas/Fruit.csv"), nullptr);
  // A table whose file is absent throws instead of returning null.
  EXPECT_THROW(GameConfigDB::GetConfigData<Fruit>("1"), MissingError);
}

// A bundle loaded after the start that did not load whole (damaged, or not there, itself or a bundle it
// needs) is told to the player by name, as the start tells it; a whole one is not.
TEST_F(ResMgrTest, ABundleLoadedLaterThatIsNotWholeIsToldByName) {
  Content();
  // startani depends on knockani, and ydxgani is neither listed here nor written to disk.
  Zip("StreamingAssets", {{"AssetBundleManifest", R"({"datas.assetbundle":[],"ui/uiprefab.assetbundle":[],
      "guideani/knockani.assetbundle":[],"guideani/startani.assetbundle":["guideani/knockani.assetbundle"],
      "guideani/shjani.assetbundle":[]})"}});
  Zip("guideani/startani.assetbundle", {{"GuideAni/startani/a.txt", "a"}});
  Zip("guideani/shjani.assetbundle", {{"GuideAni/SHJani/a.txt", "a"}});
  // Must follow the Zip calls above: they create the guideani folder, which an ofstream would not.
  std::ofstream(folder / "streaming/AssetBundles/guideani/knockani.assetbundle", std::ios::binary)
      << "PK cut";
  LoadAll({"ui/uiprefab.assetbundle", "guideani/shjani.assetbundle"});
  Node& canvas = scene.CreateNode("Canvas");
  EXPECT_TRUE(res->ContentProblem("guideani/shjani.assetbundle").empty());
  EXPECT_FALSE(res->TellIfUnusable("guideani/shjani.assetbundle"));
  EXPECT_EQ(scene.FindActiveByName("Warning(Clone)"), nullptr);

  struct Case {
    const char* bundle;
    const char* told;
  };
  const Case cases[] = {
      {"guideani/knockani.assetbundle",
       "游戏内容文件已损坏：guideani/knockani.assetbundle，请重新安装游戏。"},
      // Whole itself, but the bundle it needs is damaged.
      {"guideani/startani.assetbundle",
       "游戏内容文件已损坏：guideani/knockani.assetbundle，请重新安装游戏。"},
      {"guideani/ydxgani.assetbundle", "缺少游戏内容文件：guideani/ydxgani.assetbundle，请重新安装游戏。"},
  };
  {
    // knockani is not asked for by name below; its error comes from loading it as a dependency of
    // startani.
    test::ExpectError damaged("bundle guideani/knockani.assetbundle could not be opened");
    test::ExpectError missing("www_req=>");
    LoadAll({"guideani/startani.assetbundle", "guideani/ydxgani.assetbundle"});
  }
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bundle);
    // Declared inside the loop, so that each case has to log its own error.
    test::ExpectError logged("did not load whole");
    EXPECT_TRUE(res->TellIfUnusable(c.bundle));
    Node* toast = scene.FindActiveByName("Warning(Clone)");
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->parent(), &canvas);  // drawn: a node off the canvas never is
    EXPECT_EQ(toast->At("txt").Get<Label>()->text(), c.told);
  }
}

// A toast asked for before its template has loaded (saves that stop reaching the disk at the loading
// screen) is not lost, and does not end the frame that asked: it shows once the template is there.
TEST_F(ResMgrTest, AToastAskedForBeforeItsTemplateShowsOnceItHasLoaded) {
  Content();
  Node& canvas = scene.CreateNode("Canvas");
  // No parent is given, yet the toast is later found on the Canvas.
  res->InstantiateWarning(nullptr, "存档暂时无法写入磁盘");
  Run();
  EXPECT_EQ(scene.FindActiveByName("Warning(Clone)"), nullptr);
  LoadAll({"ui/uiprefab.assetbundle"});
  Run();
  Node* toast = scene.FindActiveByName("Warning(Clone)");
  ASSERT_NE(toast, nullptr);
  EXPECT_EQ(toast->parent(), &canvas);
  EXPECT_EQ(toast->At("txt").Get<Label>()->text(), "存档暂时无法写入磁盘");
}

TEST_F(ResMgrTest, SpritesPreferThePngAndFallBackToTheJpg) {
  auto* bundles = start->Get<AssetBundleManager>();
  // The width marks which file was used: 3 for the jpg, 5 for the png. Each pixel takes four
  // bytes.
  auto picture = [](int w) {
    return Texture::FromPixels("p", w, 2, std::vector<uint8_t>(size_t(w) * 2 * 4, 9));
  };
  bundles->AddAssetCache("GUI/photo.jpg", picture(3));
  EXPECT_EQ(ResMgr::LoadSprite("GUI/photo")->size(), glm::vec2(3, 2));
  // Added after the jpg has already been served, so that earlier answer must not stick for the
  // name.
  bundles->AddAssetCache("GUI/photo.png", picture(5));
  EXPECT_EQ(ResMgr::LoadSprite("GUI/photo")->size(), glm::vec2(5, 2));
  EXPECT_EQ(ResMgr::LoadSprite("GUI/none"), nullptr);
}

// A message of two lines keeps the rim a one-line message has around it, and the reused plate shrinks back.
TEST_F(ResMgrTest, TheToastGrowsWithItsLinesAndKeepsItsRim) {
  Content();
  LoadAll({"ui/uiprefab.assetbundle"});
  Node& canvas = scene.CreateNode("Canvas");
  // The rim is the plate's height less the height its text asks for. Each call reuses the same
  // toast, so child 0 is the one just written.
  auto rim = [&](std::string_view text) {
    res->InstantiateWarning(&canvas, text);
    Node& toast = *canvas.child(0);
    return toast.SizeDelta().y - toast.At("txt").Get<Label>()->PreferredSize().y;
  };
  const float one_line = rim("金币不足");
  EXPECT_FLOAT_EQ(canvas.child(0)->SizeDelta().y, 60);
  EXPECT_NEAR(rim("存档有损坏，部分进度无法恢复。\n损坏的文件已另存。"), one_line, 1);
  EXPECT_NEAR(rim("一\n二\n三"), one_line, 1);
  // Follows a three-line message, so the plate has to come back down to the template's 60.
  rim("体力不足");
  EXPECT_FLOAT_EQ(canvas.child(0)->SizeDelta().y, 60);
}

TEST_F(ResMgrTest, TheToastIsReusedAndGoesWithTheFirstTween) {
  Content();
  LoadAll({"ui/uiprefab.assetbundle"});
  Node& canvas = scene.CreateNode("Canvas");
  res->InstantiateWarning(&canvas, "金币不足");
  RunSeconds(0.5);
  Node* toast = canvas.child(0);
  EXPECT_GT(toast->LocalPosition().y, 10);
  res->InstantiateWarning(&canvas, "体力不足");
  EXPECT_EQ(canvas.child_count(), 1u);
  EXPECT_EQ(toast->At("txt").Get<Label>()->text(), "体力不足");
  EXPECT_FLOAT_EQ(toast->LocalPosition().y, 0);
  // This is 1.1 seconds after the first call but only 0.6 after the second, so a tween restarted
  // by the second call would still be holding the toast.
  RunSeconds(0.6);  // a second after the first call
  EXPECT_EQ(canvas.child_count(), 0u);
  // The first toast is gone by now, and a new one must still appear, under another parent.
  Node& other = scene.CreateNode("Other");
  res->InstantiateWarning(&other, "已领取");
  EXPECT_EQ(other.child_count(), 1u);
}

}  // namespace
}  // namespace ss
