#include "framework/bundles/asset_bundle_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <thread>

#include <signal.h>
#include <sys/stat.h>

#include "framework/bundles/asset_bundle_utility.h"
#include "framework/support/scene_fixture.h"
#include "support/log_watch.h"
#include "support/temp_folder.h"

namespace ss {
namespace {

namespace fs = std::filesystem;

// Bundles for these tests are plain text: "entry\x1fcontent" records separated by "\x1e". A text that does
// not start with "B:" is no bundle.
class TextBundle final : public BundleContent {
 public:
  TextBundle(std::string name, std::map<std::string, std::string> entries)
      : name_(std::move(name)), entries_(std::move(entries)) {}
  const std::string& name() const override { return name_; }
  bool Contains(std::string_view entry) const override { return entries_.contains(std::string(entry)); }
  std::vector<uint8_t> Read(std::string_view entry) const override {
    const std::string& text = entries_.at(std::string(entry));
    if (text == "<damaged>")
      throw DataError("bundle " + name_ + ": entry " + std::string(entry) + " is damaged");
    return {text.begin(), text.end()};
  }
  size_t held_bytes() const override {
    size_t bytes = 0;
    for (const auto& [entry, text] : entries_) bytes += entry.size() + text.size();
    return bytes;
  }

 private:
  std::string name_;
  std::map<std::string, std::string> entries_;
};

std::shared_ptr<const BundleContent> OpenTextBundle(std::string name, std::vector<uint8_t> bytes,
                                                    const std::string& /*file*/) {
  std::string text(bytes.begin(), bytes.end());
  if (!text.starts_with("B:")) throw DataError("not a bundle");
  std::map<std::string, std::string> entries;
  size_t at = 2;
  while (at < text.size()) {
    size_t end = text.find('\x1e', at);
    std::string record = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
    size_t sep = record.find('\x1f');
    entries[record.substr(0, sep)] = record.substr(sep + 1);
    at = end == std::string::npos ? text.size() : end + 1;
  }
  return std::make_shared<TextBundle>(std::move(name), std::move(entries));
}

Routine InitializeThen(AssetBundleManager& manager, bool& done) {
  co_await manager.Initialize();
  done = true;
}

class AssetBundleManagerTest : public test::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    fs::create_directories(root / "data/AssetBundles");
    fs::create_directories(root / "streaming/AssetBundles");
    AssetBundleUtility::SetFolders((root / "data").string(), (root / "streaming").string());
    AssetBundleManager::SetBundleOpener(OpenTextBundle);
    AssetBundleManager::ManifestBundleName = "StreamingAssets";
    manager = scene.CreateNode("GameEntry").Add<AssetBundleManager>();
  }
  void TearDown() override {
    scene.EndFrame();
    SceneFixture::TearDown();
  }

  void Write(const std::string& folder, const std::string& name, const std::string& bytes) {
    fs::path path = root / folder / "AssetBundles" / name;
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }
  void Bundle(const std::string& name, const std::map<std::string, std::string>& entries,
              const std::string& folder = "streaming") {
    std::string text = "B:";
    for (const auto& [entry, content] : entries) text += entry + '\x1f' + content + '\x1e';
    Write(folder, name, text);
  }
  // The usual content: "ui/shop" needs "ui/common" and "font"; "ui/bag" needs "ui/common".
  void StandardContent(const std::string& extra_map_lines = "") {
    Bundle("StreamingAssets",
           {{"AssetBundleManifest", R"({"ui/shop.assetbundle":["ui/common.assetbundle","font.assetbundle"],
        "ui/bag.assetbundle":["ui/common.assetbundle"], "ui/common.assetbundle":[], "font.assetbundle":[]})"}});
    Bundle("assetsmap_bytes.assetbundle",
           {{"AssetsMap.bytes",
             "ui/shop.assetbundle,UI/Shop/title.txt\r\nui/shop.assetbundle,UI/Shop/absent.txt\n\n"
             "ui/common.assetbundle,UI/Common/ok.txt,ignored\nfont.assetbundle,Font/main.txt\n"
             "ui/bag.assetbundle,UI/Bag/bag.txt\n" +
                 extra_map_lines}});
    Bundle("ui/shop.assetbundle", {{"UI/Shop/title.txt", "商店"}});
    Bundle("ui/common.assetbundle", {{"UI/Common/ok.txt", "好"}});
    Bundle("font.assetbundle", {{"Font/main.txt", "字"}});
    Bundle("ui/bag.assetbundle", {{"UI/Bag/bag.txt", "包"}});
  }
  void Initialize() {
    bool done = false;
    manager->StartRoutine(InitializeThen(*manager, done));
    for (int i = 0; i < 2000 && !done; ++i) Frame();
    ASSERT_TRUE(done);
  }
  void Wait(const AssetBundleAsyncLoader& loader) {
    for (int i = 0; i < 2000 && !loader.IsDone(); ++i) Frame();
    ASSERT_TRUE(loader.IsDone());
  }
  // A frame, once the reads asked for have ended, as the simulated game waits for them: the frames then count
  // the same on a busy machine as on a quiet one, and a reading thread kept waiting for a core is waited for.
  void Frame() {
    while (manager->requests_in_flight() > 0) {
      std::this_thread::sleep_for(std::chrono::microseconds(100));
      manager->Update();
    }
    Run();
  }
  std::string Text(const std::string& path) {
    auto asset = std::dynamic_pointer_cast<TextAsset>(manager->GetAssetCache(path));
    return asset ? std::string(asset->text()) : "<none>";
  }

  // A folder of this run's own: another build's run of the same test may be going at the same time.
  test::TempFolder folder;
  fs::path root = folder.path();
  AssetBundleManager* manager = nullptr;
};

TEST_F(AssetBundleManagerTest, APersistentCopyTakesPrecedence) {
  std::string streaming = (root / "streaming/AssetBundles/ui/uires/shop.assetbundle").string();
  EXPECT_EQ(AssetBundleUtility::GetAssetBundleFileUrl("ui/uires/shop.assetbundle"), streaming);
  Write("data", "ui/uires/shop.assetbundle", "B:");
  EXPECT_EQ(AssetBundleUtility::GetAssetBundleFileUrl("ui/uires/shop.assetbundle"),
            "file://" + (root / "data/AssetBundles/ui/uires/shop.assetbundle").string());
}

TEST_F(AssetBundleManagerTest, NamesThatLeaveTheBundleFolderAreRefused) {
  for (const char* name : {"../save.json", "ui/../../x", "/etc/passwd", "..\\x", "C:\\x"}) {
    EXPECT_FALSE(AssetBundleUtility::IsSafeName(name)) << name;
    EXPECT_FALSE(AssetBundleUtility::GetAssetBundleFileUrl(name).has_value()) << name;
  }
  EXPECT_TRUE(AssetBundleUtility::IsSafeName("ui/uires/shop..v2.assetbundle"));
}

TEST_F(AssetBundleManagerTest, BundleNamesFollowTheirFolder) {
  EXPECT_EQ(AssetBundleUtility::AssetBundlePathToAssetBundleName("Datas"), "datas.assetbundle");
  EXPECT_EQ(AssetBundleUtility::AssetBundlePathToAssetBundleName("UI/UIRes/Shop"),
            "ui/uires/shop.assetbundle");
  EXPECT_EQ(AssetBundleUtility::AssetBundlePathToAssetBundleName("Assets/AssetsPackage/AssetsMap.bytes"),
            "assetsmap_bytes.assetbundle");
  EXPECT_EQ(AssetBundleUtility::AssetBundlePathToAssetBundleName(""), "");
}

TEST_F(AssetBundleManagerTest, LoadsABundleWithItsDependenciesIntoTheCache) {
  StandardContent();
  Initialize();
  EXPECT_TRUE(manager->IsAssetBundleResident("ui/common.assetbundle"));  // needed by two
  EXPECT_FALSE(manager->IsAssetBundleResident("font.assetbundle"));      // by one

  auto loader = manager->LoadAssetBundleAsync("ui/shop.assetbundle");
  EXPECT_EQ(loader->waiting().size(), 3u);
  Wait(*loader);
  EXPECT_EQ(Text("UI/Shop/title.txt"), "商店");
  EXPECT_TRUE(manager->IsAssetLoaded("UI/Shop/absent.txt"));  // listed but not in the bundle: cached as none
  EXPECT_EQ(Text("UI/Shop/absent.txt"), "<none>");
  EXPECT_EQ(Text("UI/Common/ok.txt"), "<none>");  // a dependency's assets come with its own loader

  // Done and let go of: only the resident dependency stays loaded; the cached assets stay.
  EXPECT_EQ(manager->GetReferenceCount("ui/shop.assetbundle"), 0);
  EXPECT_FALSE(manager->IsAssetBundleLoaded("ui/shop.assetbundle"));
  EXPECT_FALSE(manager->IsAssetBundleLoaded("font.assetbundle"));
  EXPECT_TRUE(manager->IsAssetBundleLoaded("ui/common.assetbundle"));
  EXPECT_GT(manager->held_bundle_bytes(), 0u);  // the resident one, its assets still to copy

  auto common = manager->LoadAssetBundleAsync("ui/common.assetbundle");
  EXPECT_TRUE(common->waiting().empty());  // resident: no second read
  Wait(*common);
  EXPECT_EQ(Text("UI/Common/ok.txt"), "好");
  // Its assets copied, it stays loaded but holds none of its file's bytes; loaded again, nothing changes.
  EXPECT_EQ(manager->held_bundle_bytes(), 0u);
  EXPECT_TRUE(manager->IsAssetBundleLoaded("ui/common.assetbundle"));
  auto again = manager->LoadAssetBundleAsync("ui/bag.assetbundle");
  EXPECT_EQ(again->waiting().size(), 1u);  // its own read alone
  Wait(*again);
  EXPECT_EQ(Text("UI/Bag/bag.txt"), "包");
  EXPECT_EQ(Text("UI/Common/ok.txt"), "好");
  EXPECT_EQ(manager->held_bundle_bytes(), 0u);
}

// A bundle read for a loader, and each of its dependencies, is opened on the thread that read its file (all
// of its bytes checked there), not in the game thread's pass.
TEST_F(AssetBundleManagerTest, ABundleIsOpenedWhereItsFileWasRead) {
  StandardContent();
  Initialize();
  std::mutex mutex;
  std::vector<std::pair<std::string, std::thread::id>> opened;
  AssetBundleManager::SetBundleOpener(
      [&](std::string name, std::vector<uint8_t> bytes, const std::string& file) {
        {
          std::lock_guard lock(mutex);
          opened.emplace_back(name, std::this_thread::get_id());
        }
        return OpenTextBundle(name, std::move(bytes), file);
      });
  auto loader = manager->LoadAssetBundleAsync("ui/shop.assetbundle");
  Wait(*loader);
  EXPECT_EQ(Text("UI/Shop/title.txt"), "商店");
  std::vector<std::string> names;
  for (const auto& [name, thread] : opened) {
    names.push_back(name);
    EXPECT_NE(thread, std::this_thread::get_id()) << name;
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names,
            (std::vector<std::string>{"font.assetbundle", "ui/common.assetbundle", "ui/shop.assetbundle"}));
}

TEST_F(AssetBundleManagerTest, AtMostFiveReadsAtOnce) {
  StandardContent();
  Initialize();
  for (int i = 0; i < 6; ++i) Bundle("b" + std::to_string(i), {});
  std::vector<std::shared_ptr<AssetBundleAsyncLoader>> loaders;
  for (int i = 0; i < 6; ++i) loaders.push_back(manager->LoadAssetBundleAsync("b" + std::to_string(i)));
  Run();
  EXPECT_EQ(manager->requests_in_flight(), 5u);
  EXPECT_EQ(manager->requests_queued(), 1u);
  for (auto& loader : loaders) Wait(*loader);
}

// A file comes whole, byte for byte, whatever its size and bytes; so does what a pipe (which has no size)
// carries.
TEST_F(AssetBundleManagerTest, AFileAndAPipeAreReadWholeByteForByte) {
  std::string bytes(3 * (1 << 20) + 12345, '\0');
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 2654435761u) >> 13);
  Write("streaming", "big.bytes", bytes);
  const fs::path pipe = root / "streaming/AssetBundles/pipe.bytes";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  const std::string carried = bytes.substr(0, 200000);
  // A reader that stops early fails the check below rather than ending the program.
  const auto was = signal(SIGPIPE, SIG_IGN);
  std::thread writer([&] { std::ofstream(pipe, std::ios::binary) << carried; });
  auto file = manager->RequestAssetFileAsync("big.bytes", true);
  auto piped = manager->RequestAssetFileAsync("pipe.bytes", true);
  for (int i = 0; i < 100 && !(file->IsDone() && piped->IsDone()); ++i) Frame();
  writer.join();
  signal(SIGPIPE, was);
  ASSERT_TRUE(file->IsDone() && piped->IsDone());
  EXPECT_EQ(file->error(), "");
  EXPECT_TRUE(file->text() == bytes) << file->bytes().size() << " bytes of " << bytes.size();
  EXPECT_EQ(piped->error(), "");
  EXPECT_TRUE(piped->text() == carried) << piped->bytes().size() << " bytes of " << carried.size();
}

TEST_F(AssetBundleManagerTest, AMissingOrCorruptBundleIsLoggedAndItsAssetsAreAbsent) {
  StandardContent();
  Initialize();
  fs::remove(root / "streaming/AssetBundles/font.assetbundle");
  Write("streaming", "ui/shop.assetbundle", "not a bundle");
  {
    test::ExpectError missing("www_req=>");
    test::ExpectError corrupt("bundle ui/shop.assetbundle could not be opened");
    auto loader = manager->LoadAssetBundleAsync("ui/shop.assetbundle");
    Wait(*loader);
  }
  EXPECT_EQ(Text("UI/Shop/title.txt"), "<none>");
  // Kept as empty for the run: never read again.
  auto again = manager->LoadAssetBundleAsync("font.assetbundle");
  EXPECT_TRUE(again->waiting().empty());
  Wait(*again);
}

// A bundle that is there but does not open, or holds an entry that fails its checksum, is named as damaged,
// once; one that is missing is not, and the good bundles' assets still come.
TEST_F(AssetBundleManagerTest, DamagedBundlesAreNamed) {
  StandardContent();
  Initialize();
  EXPECT_TRUE(manager->damaged_bundles().empty());
  Write("streaming", "ui/common.assetbundle", "not a bundle");
  Bundle("ui/shop.assetbundle", {{"UI/Shop/title.txt", "<damaged>"}});
  fs::remove(root / "streaming/AssetBundles/font.assetbundle");
  {
    test::ExpectError missing("www_req=>");
    test::ExpectError corrupt("bundle ui/common.assetbundle could not be opened");
    test::ExpectError entry("UI/Shop/title.txt could not be read");
    auto loader = manager->LoadAssetBundleAsync("ui/shop.assetbundle");
    Wait(*loader);
  }
  EXPECT_EQ(Text("UI/Shop/title.txt"), "<none>");
  auto bag = manager->LoadAssetBundleAsync("ui/bag.assetbundle");
  Wait(*bag);
  EXPECT_EQ(Text("UI/Bag/bag.txt"), "包");
  EXPECT_EQ(manager->damaged_bundles(),
            (std::vector<std::string>{"ui/common.assetbundle", "ui/shop.assetbundle"}));
}

// A damaged asset map ends the start and names its bundle.
TEST_F(AssetBundleManagerTest, ADamagedIndexIsNamed) {
  StandardContent();
  Bundle("assetsmap_bytes.assetbundle", {{"AssetsMap.bytes", "<damaged>"}});
  bool done = false;
  test::ExpectError failed("is damaged");
  manager->StartRoutine(InitializeThen(*manager, done));
  for (int i = 0; i < 2000 && manager->requests_in_flight() + manager->requests_queued() > 0; ++i) Frame();
  Run();
  EXPECT_FALSE(done);
  EXPECT_EQ(manager->damaged_bundles(), (std::vector<std::string>{"assetsmap_bytes.assetbundle"}));
}

TEST_F(AssetBundleManagerTest, APersistentBundleReplacesTheShippedOne) {
  StandardContent();
  Bundle("ui/bag.assetbundle", {{"UI/Bag/bag.txt", "新包"}}, "data");
  Initialize();
  auto loader = manager->LoadAssetBundleAsync("ui/bag.assetbundle");
  Wait(*loader);
  EXPECT_EQ(Text("UI/Bag/bag.txt"), "新包");
}

TEST_F(AssetBundleManagerTest, AnOverriddenManifestCannotReachOutsideTheBundleFolder) {
  Write("data", "../secret.assetbundle", "B:x\x1fy");  // a file beside the bundle folder
  Bundle("StreamingAssets",
         {{"AssetBundleManifest",
           R"({"ui/shop.assetbundle":["../secret.assetbundle","/etc/passwd"], "../secret.assetbundle":[]})"}},
         "data");
  Bundle("assetsmap_bytes.assetbundle",
         {{"AssetsMap.bytes", "ui/shop.assetbundle,UI/Shop/title.txt\n../secret.assetbundle,x\n"}});
  Bundle("ui/shop.assetbundle", {{"UI/Shop/title.txt", "商店"}});
  {
    test::ExpectError refused("refused bundle name outside the bundle folder", 4);
    Initialize();
  }
  EXPECT_TRUE(manager->manifest().GetAllDependencies("ui/shop.assetbundle").empty());
  auto loader = manager->LoadAssetBundleAsync("ui/shop.assetbundle");
  Wait(*loader);
  EXPECT_EQ(Text("UI/Shop/title.txt"), "商店");
  EXPECT_FALSE(manager->IsAssetLoaded("x"));
}

TEST_F(AssetBundleManagerTest, StartFailsWithoutTheManifestBundle) {
  bool done = false;
  test::ExpectError missing("www_req=>", 2);  // neither index bundle is there
  test::ExpectError null("Manifest LoadFromAssetbundle assetbundle null!");
  test::ExpectError failed("missing bundle manifest");
  manager->StartRoutine(InitializeThen(*manager, done));
  for (int i = 0; i < 2000 && manager->requests_in_flight() + manager->requests_queued() > 0; ++i) Frame();
  Run();
  EXPECT_FALSE(done);
}

TEST(AssetsPathMappingTest, LinesOfTheMap) {
  AssetsPathMapping map;
  {
    test::ExpectError bad("splitArr length < 2 : nocomma");
    map.Initialize(
        "a.assetbundle,P/one.png,extra\r\n\nnocomma\nb.assetbundle,P/two.png\na.assetbundle,P/three.png");
  }
  EXPECT_EQ(map.GetAllAssetNames("a.assetbundle"), (std::vector<std::string>{"P/one.png", "P/three.png"}));
  EXPECT_EQ(map.GetAssetBundleName("P/two.png"), "b.assetbundle");
  EXPECT_TRUE(map.GetAllAssetNames("c.assetbundle").empty());
  AssetsPathMapping twice;
  EXPECT_THROW(twice.Initialize("a,P/x\nb,P/x\n"), DataError);
  test::ExpectError empty("ResourceNameMap empty!!");
  AssetsPathMapping().Initialize("");
}

}  // namespace
}  // namespace ss
