// A screen as the game shows it: a small content folder baked into bundles, the bundles read the way the
// start-up preload reads them, the screen opened by path, its close button wired by path and tapped with a
// real touch.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "bake/bake.h"
#include "framework/assets/res_mgr.h"
#include "framework/bundles/asset_bundle_manager.h"
#include "framework/bundles/asset_bundle_utility.h"
#include "framework/screens/popup.h"
#include "framework/screens/ui_mgr.h"
#include "framework/support/baked_bundles.h"
#include "framework/support/scene_fixture.h"
#include "framework/timers/timer_mgr.h"
#include "framework/tweens/ani_mgr.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/graphic.h"
#include "platform/render/offscreen_window.h"
#include "platform/text/label.h"
#include "platform/ui/event_system.h"
#include "platform/ui/layout_system.h"
#include "support/temp_folder.h"

namespace ss {
namespace {

namespace fs = std::filesystem;

class BakedShopUI_UICtl final : public Component::Copyable<BakedShopUI_UICtl, Popup> {
 public:
  static constexpr std::string_view kTypeName = "ShopUI_UICtl";
  void OnCreate() override {
    Popup::OnCreate();
    AddButtonListener("bg/btnclose", [this] {
      ++closes;
      Close();
    });
  }
  int closes = 0;
};

constexpr char kBakedShop[] = R"(<template kind="ui">
  <node name="ShopUI" anchor="stretch">
    <node name="bg" size="600,800">
      <image sprite="UI/UIRes/Common/btn_green"/>
      <use part="Common/btn_close" name="btnclose" anchor="topright" pos="-40,-40"/>
      <node name="title" anchor="top" pos="0,-60" size="400,80">
        <label style="title" text="商店"/>
      </node>
      <node name="star" size="64,64"><image sprite="UI/UIRes/Shop/star"/></node>
    </node>
  </node>
</template>)";

class BakedScreenTest : public test::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    Input::Get().Reset();
    EventSystem::Get().Reset();
    // The bake's own small world, with a shop screen of a close button, a title and a picture.
    const fs::path fixture = fs::path(STARSTREET_SOURCE_DIR) / "tests/tools/bake/fixture";
    const fs::path content = fs::path(folder.path()) / "content";
    fs::copy(fixture / "content", content, fs::copy_options::recursive);
    std::ofstream(content / "templates/UI/UIPrefab/Shop/ShopUI.xml") << kBakedShop;
    fs::remove_all(content / "puppets");  // its bundle stays, empty
    bake::BakeOptions options;
    options.content = content;
    options.icons = fixture / "icons.json";
    options.out = fs::path(folder.path()) / "out/StreamingAssets";
    options.cache = fs::path(folder.path()) / "cache";
    options.shipped_fonts = {};
    options.quiet = true;
    bake::BakeReport report = bake::Bake(options);
    ASSERT_TRUE(report.ok) << (report.errors.empty() ? "" : report.errors.front());

    AssetBundleUtility::SetFolders(folder / "data", options.out.string());
    AssetBundleManager::ManifestBundleName = options.channel;
    AssetBundleManager::SetBundleOpener(nullptr);

    test::MakeCanvas(scene);
    Node& start = scene.CreateNode("GameEntry");
    start.Add<TimerMgr>()->Init();
    res = start.Add<ResMgr>();
    start.Add<AniMgr>();
    ui = start.Add<UIMgr>();
    UIMgr::RegisterController<BakedShopUI_UICtl>("ShopUI_UICtl");
  }
  void TearDown() override {
    Input::Get().Reset();
    EventSystem::Get().Reset();
    SceneFixture::TearDown();
  }

  void Step(double dt = 1.0 / 60) { test::HostFrame(scene, dt); }
  void Steps(double seconds) {
    for (double t = 0; t < seconds; t += 1.0 / 60) Step();
  }
  void Tap(glm::vec2 at) {
    Input::Get().TouchDown(0, at);
    Step();
    Input::Get().TouchUp(0, at);
    Step();
  }

  test::TempFolder folder;
  ResMgr* res = nullptr;
  UIMgr* ui = nullptr;
};

TEST_F(BakedScreenTest, OpensByPathFromTheBundlesAndClosesOnATap) {
  ASSERT_TRUE(test::LoadEveryBundle(*res, [&] { Step(); }));

  auto& shop = static_cast<BakedShopUI_UICtl&>(ui->ShowUIView("Shop/ShopUI"));
  EXPECT_EQ(ui->Find("ShopUI"), &shop);
  EXPECT_EQ(shop.View("bg/title").Get<Label>()->text(), "商店");
  Steps(0.6);  // popped in
  EXPECT_NEAR(shop.node().LocalScale().x, 1, 1e-4);

  // Kept for a person to look at: the screen as the bundles made it.
  EXPECT_TRUE(test::SaveCanvasShot(scene, (fs::temp_directory_path() / "ss_baked_shop.png").string()));

  Ref<BakedShopUI_UICtl> kept(&shop);
  glm::vec2 close = glm::vec2(shop.View("bg/btnclose").WorldPosition());
  Tap(close);
  EXPECT_EQ(shop.closes, 1);
  Tap(close);  // closing: a second tap does nothing
  EXPECT_EQ(shop.closes, 1);
  Steps(0.6);
  EXPECT_FALSE(kept);
  EXPECT_EQ(ui->Find("ShopUI"), nullptr);
  EXPECT_EQ(scene.Find("Canvas")->child_count(), 0u);
}

}  // namespace
}  // namespace ss
