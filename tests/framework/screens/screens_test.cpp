/*
 * Opens, closes and removes screens through UIMgr in a simulated scene, and checks what hangs on
 * them: listeners, delayed opens, guide talk, pictures and toasts. SetUp registers controller
 * classes and puts templates into the test assets, and ShowUIView brings the two together by path
 * and hangs the result under Canvas. The shop controller writes its lifecycle into a shared
 * journal, from which the tests read the order of create, start and destroy. Tests move time on
 * with Run and RunSeconds, so a check between two such calls sees the state before the next frame.
 */
#include <gtest/gtest.h>

#include "framework/screens/popup.h"
#include "framework/screens/ui_mgr.h"
#include "framework/support/scene_fixture.h"
#include "framework/support/test_assets.h"
#include "framework/timers/timer_mgr.h"
#include "framework/tweens/ani_mgr.h"
#include "platform/render/texture.h"
#include "platform/text/label.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/toggle.h"
#include "support/log_watch.h"

namespace ss {
namespace {

// Shared by the whole namespace because UIMgr makes the controllers, which therefore have no way
// to reach the fixture. It outlives a test, so SetUp has to clear it, or the exact comparisons
// would meet entries of the test before.
std::vector<std::string> journal;

// Wires its buttons by path in OnCreate, so the template must hold both bg/btnclose and
// bg/btnensure. The buys counter shows which taps got through, as those during closing must not.
class ShopUI_UICtl final : public Component::Copyable<ShopUI_UICtl, Popup> {
 public:
  static constexpr std::string_view kTypeName = "ShopUI_UICtl";
  int buys = 0;
  void OnCreate() override {
    Popup::OnCreate();
    journal.push_back("create");
    AddButtonListener("bg/btnclose", [this] { Close(); });
    AddButtonListener("bg/btnensure", [this] { ++buys; });
  }
  void OnStart() override {
    Popup::OnStart();
    journal.push_back("start");
  }
  void OnDestroy() override { journal.push_back("destroy"); }
};

// Adds nothing to UICtl; the guide talk's template needs a registered controller before it can
// open.
class GuideTalkUI_UICtl final : public Component::Copyable<GuideTalkUI_UICtl, UICtl> {
 public:
  static constexpr std::string_view kTypeName = "GuideTalkUI_UICtl";
};

// Tests add this one straight to nodes they build by hand, which tries UICtl without a template.
class CellUI_UICtl final : public Component::Copyable<CellUI_UICtl, UICtl> {
 public:
  static constexpr std::string_view kTypeName = "CellUI_UICtl";
};

// The title has a label and no toggle, which the listener test relies on. The icon starts at 10 x
// 10, so a size set by SetImage is plain to see.
constexpr char kShop[] = R"(<template kind="ui">
  <node name="ShopUI" size="600,800">
    <node name="bg" size="600,800">
      <node name="btnclose" size="80,80"><button/></node>
      <node name="btnensure" size="200,80"><button/></node>
      <node name="title" size="200,80"><label text="商店"/></node>
      <node name="icon" size="10,10"><image/></node>
    </node>
  </node>
</template>)";

class ScreensTest : public test::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    journal.clear();
    Node& canvas = scene.CreateNode("Canvas");
    canvas.MakeRect();
    canvas.SetSizeDelta({750, 1334});
    Node& start = scene.CreateNode("GameEntry");
    start.Add<TimerMgr>()->Init();
    start.Add<AniMgr>();
    ui = start.Add<UIMgr>();
    UIMgr::RegisterController<ShopUI_UICtl>("ShopUI_UICtl");
    UIMgr::RegisterController<GuideTalkUI_UICtl>("GuideTalkUI_UICtl");
    UIMgr::RegisterController<CellUI_UICtl>("CellUI_UICtl");
    assets.PutTemplate("UI/UIPrefab/Shop/ShopUI.prefab", kShop);
    assets.PutTemplate("UI/UIPrefab/Talk/GuideTalkUI.prefab",
                       R"(<template kind="ui"><node name="GuideTalkUI"/></template>)");
    // Has a template but no registered controller, so opening it fails at the controller and not
    // at the asset.
    assets.PutTemplate("UI/UIPrefab/Shop/NoCtlUI.prefab",
                       R"(<template kind="ui"><node name="NoCtlUI"/></template>)");
    assets.PutTemplate("UI/UIPrefab/Loading/Warning.prefab", R"(<template kind="ui">
      <node name="Warning" size="400,80"><node name="txt" size="400,80"><label text=""/></node></node></template>)");
  }
  Node& canvas() { return *scene.Find("Canvas"); }
  // The cast is unchecked and holds because SetUp registers ShopUI_UICtl for this screen. The
  // reference is good only until the screen is destroyed.
  ShopUI_UICtl& OpenShop() { return static_cast<ShopUI_UICtl&>(ui->ShowUIView("Shop/ShopUI")); }

  test::TestAssets assets;
  UIMgr* ui = nullptr;
};

TEST_F(ScreensTest, AScreenOpensByPathIsWiredByPathAndClosesItself) {
  ShopUI_UICtl& shop = OpenShop();
  EXPECT_EQ(journal, (std::vector<std::string>{"create"}));  // start comes later, before the first frame
  EXPECT_EQ(ui->Find("ShopUI"), &shop);
  EXPECT_EQ(shop.node().parent(), &canvas());
  EXPECT_EQ(shop.node().name(), "ShopUI");
  EXPECT_EQ(shop.View("bg/title").Get<Label>()->text(), "商店");

  Run();
  EXPECT_EQ(journal.back(), "start");
  float popping = shop.node().LocalScale().x;  // popping in from 0.4
  EXPECT_GT(popping, Popup::kSmallScale);
  EXPECT_LT(popping, 1);
  EXPECT_NEAR(shop.node().ScaleToRest(), 1 / popping, 1e-5);  // its text drawn from its resting glyphs
  RunSeconds(0.5);
  EXPECT_NEAR(shop.node().LocalScale().x, 1, 1e-6);
  EXPECT_EQ(shop.node().ScaleToRest(), 1);

  shop.View("bg/btnensure").Get<Button>()->Click();
  EXPECT_EQ(shop.buys, 1);
  // Taken before the close, since the reference turns empty when the controller is destroyed,
  // while shop itself may not be touched after that.
  auto shop_ref = Ref<ShopUI_UICtl>(&shop);
  shop.View("bg/btnclose").Get<Button>()->Click();
  shop.View("bg/btnensure").Get<Button>()->Click();  // closing: taps are ignored
  EXPECT_EQ(shop.buys, 1);
  Run();
  EXPECT_NEAR(shop.node().ScaleToRest() * shop.node().LocalScale().y, 1, 1e-5);
  // Closing plays out over frames: one frame on, the screen is shrinking but still registered, and
  // half a second later it is gone.
  EXPECT_TRUE(ui->Find("ShopUI"));
  RunSeconds(0.5);
  EXPECT_FALSE(shop_ref);
  EXPECT_EQ(ui->Find("ShopUI"), nullptr);
  EXPECT_EQ(journal.back(), "destroy");
  EXPECT_EQ(canvas().child_count(), 0u);
}

TEST_F(ScreensTest, ShortNames) {
  EXPECT_EQ(UIMgr::ShortName("Shop/IconExchange/BuyIconItemUI"), "BuyIconItemUI");
  EXPECT_EQ(UIMgr::ShortName("ShopUI"), "ShopUI");
  // A slash at the very start does not count as a separator, so the name keeps it.
  EXPECT_EQ(UIMgr::ShortName("/ShopUI"), "/ShopUI");
}

// Unlike Close, removal plays nothing and destroys the screen before it returns. The second call
// finds no such screen and changes nothing.
TEST_F(ScreensTest, RemovingIsImmediateAndHarmlessTwice) {
  OpenShop();
  ui->RemoveUIView("Shop/ShopUI");
  EXPECT_EQ(journal.back(), "destroy");  // inside the call
  EXPECT_EQ(canvas().child_count(), 0u);
  ui->RemoveUIView("Shop/ShopUI");
  EXPECT_EQ(ui->ctls.size(), 0u);
}

// Three different failures: a screen already open, a template without a controller, and no
// template at all. The canvas still has one child, so no half-made node stays, and the single
// journal entry shows that the refused duplicate never reached OnCreate.
TEST_F(ScreensTest, AFailedOpenLeavesNothingBehind) {
  OpenShop();
  EXPECT_THROW(ui->ShowUIView("Shop/ShopUI"), DataError);  // already open
  EXPECT_THROW(ui->ShowUIView("Shop/NoCtlUI"), MissingError);
  EXPECT_THROW(ui->ShowUIView("Shop/Nope"), MissingError);
  EXPECT_EQ(canvas().child_count(), 1u);
  EXPECT_EQ(journal, (std::vector<std::string>{"create"}));
}

TEST_F(ScreensTest, ViewHoldsTheFirstOfTwoSamePathsAndNamesMissingOnes) {
  Node& root = scene.CreateNode("cell");
  Node& a = scene.CreateNode("item", &root);
  scene.CreateNode("x", &a);
  Node& b = scene.CreateNode("item", &root);
  scene.CreateNode("y", &b);  // a new path, but below the skipped twin
  Node& hidden = scene.CreateNode("hidden", &root);
  hidden.SetActive(false);
  auto* ctl = root.Add<CellUI_UICtl>();
  // The three are item, item/x and hidden. The root has no entry, inactive nodes do, and the
  // second item is left out with everything below it.
  EXPECT_EQ(ctl->view.size(), 3u);
  EXPECT_EQ(&ctl->View("item"), &a);
  EXPECT_EQ(&ctl->View("hidden"), &hidden);
  EXPECT_THROW(ctl->View("item/y"), MissingError);
  Scene::Destroy(&hidden);
  // The entry outlives its node, so a destroyed node gives a different error from a path that was
  // never there.
  EXPECT_THROW(ctl->View("hidden"), DeadObjectError);

  auto* empty = scene.CreateNode("empty").Add<CellUI_UICtl>();
  EXPECT_TRUE(empty->view.empty());
}

TEST_F(ScreensTest, ListenersByPathWarnOnAMissingComponentAndEndWithTheirController) {
  ShopUI_UICtl& shop = OpenShop();
  shop.AddToggleListener("bg/title", [](bool) {});  // a label, not a toggle: a warning only
  Node& toggle_node = scene.CreateNode("t", &shop.View("bg"));
  auto* toggle = toggle_node.Add<Toggle>();
  int heard = 0;
  {
    Node& cell = scene.CreateNode("cell");
    auto* ctl = cell.Add<CellUI_UICtl>();
    // The toggle belongs to the shop and outlives the cell, so the listener has to go with the
    // controller. Turning on is heard once; turning off after the cell is destroyed is not, and
    // the count stays 1.
    ctl->AddToggleListener(toggle, [&](bool) { ++heard; });
    toggle->SetIsOn(true);
    Scene::Destroy(&cell);
  }
  toggle->SetIsOn(false);
  EXPECT_EQ(heard, 1);
}

TEST_F(ScreensTest, AnOpenWithTheTweenGrowsFromNothing) {
  UICtl& shop = ui->ShowUIView("Shop/ShopUI", true, Ease::kLinear, 0.1f);
  // The scale is already 0 when the call returns, so the screen is not drawn at full size before
  // it grows.
  EXPECT_FLOAT_EQ(shop.node().LocalScale().x, 0);
  RunSeconds(0.6);
  EXPECT_NEAR(shop.node().LocalScale().x, 1, 1e-6);
}

TEST_F(ScreensTest, ADelayedOpenIgnoresTapsWhilePending) {
  Node& hud = scene.CreateNode("hud");
  auto* ctl = hud.Add<CellUI_UICtl>();
  EXPECT_TRUE(ctl->OpenLater("Shop/ShopUI", 0.5));
  EXPECT_FALSE(ctl->OpenLater("Shop/ShopUI", 0.5));
  RunSeconds(0.3);
  EXPECT_FALSE(ctl->OpenLater("Shop/ShopUI", 0.5));
  // 0.6 seconds since the first call, past its delay of 0.5. Had the refused call at 0.3 restarted
  // the wait, the screen would not open before 0.8.
  RunSeconds(0.3);
  EXPECT_TRUE(ui->Find("ShopUI"));
  EXPECT_FALSE(ctl->open_pending());
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "create"), 1);
}

TEST_F(ScreensTest, GuideTalkOpensOnceAndShowsTheLatestPosition) {
  std::vector<std::pair<int, int>> positions;
  int shown = 0;
  UIMgr::SetGuideHooks({[&](int stage, int index) { positions.emplace_back(stage, index); },
                        [&](UICtl& talk) {
                          EXPECT_EQ(talk.node().name(), "GuideTalkUI");
                          ++shown;
                        }});
  ui->StartGudieForBegin(3, 0, 1);
  // The second call finds the talk open and reuses it: the canvas keeps one child, but the shown
  // hook runs again.
  ui->StartGudieForBegin(3, 0, 2);
  EXPECT_EQ(canvas().child_count(), 1u);
  EXPECT_EQ(shown, 2);
  // With a delay of 0.4 the hook waits as well, so the count stays at 2 until that time has
  // passed.
  ui->StartGudieForBegin(4, 0.4f, 0);
  EXPECT_EQ(shown, 2);
  RunSeconds(0.5);
  EXPECT_EQ(shown, 3);
  EXPECT_EQ(positions.back(), std::make_pair(4, 0));
  // The hooks are static and hold references to this test's locals, so they must be dropped before
  // it returns.
  UIMgr::SetGuideHooks({});
}

TEST_F(ScreensTest, SetImageSizesToThePictureAndItsLongerSide) {
  // Stored with its extension, while SetImage is given the path without it.
  assets.Put("UI/UIRes/Shop/icon.png",
             Texture::FromPixels("icon", 300, 150, std::vector<uint8_t>(300 * 150 * 4, 255)));
  Image* image = OpenShop().View("bg/icon").Get<Image>();
  // The longer side is brought to 100: 300 x 150 shrinks by a third each way to 100 x 50. A limit
  // of 0 keeps the picture's own size.
  ui->SetImage(image, "UI/UIRes/Shop/icon", true, 100);
  EXPECT_EQ(image->node().RectSize(), glm::vec2(100, 50));
  ui->SetImage(image, "UI/UIRes/Shop/icon", true, 0);
  EXPECT_EQ(image->node().RectSize(), glm::vec2(300, 150));
  // A missing picture and a null image are logged, not thrown, so a screen with a bad path goes on
  // running.
  test::ExpectError missing("UI_manager set_image: Path is False, Path: UI/UIRes/Shop/none");
  test::ExpectError null("UI_manager set_image: Image is null!");
  ui->SetImage(image, "UI/UIRes/Shop/none");
  ui->SetImage(nullptr, "UI/UIRes/Shop/icon");
}

// A frame its template slices keeps its slices when the code gives it another picture: stretched whole, its
// rounded corners would grow with the frame and their soft edges smear.
TEST_F(ScreensTest, ASlicedFrameKeepsItsSlicesWhenItsPictureChanges) {
  for (const char* name : {"UI/UIRes/Shop/band_on.png", "UI/UIRes/Shop/band_off.png"})
    assets.Put(name, Texture::FromPixels(name, 160, 160, std::vector<uint8_t>(160 * 160 * 4, 255)));
  Image* image = OpenShop().View("bg/icon").Get<Image>();
  ui->SetImage(image, "UI/UIRes/Shop/band_on");
  image->sprite->border = glm::vec4(40);
  image->type = Image::Type::kSliced;
  ui->SetImage(image, "UI/UIRes/Shop/band_off");
  ASSERT_NE(image->sprite, nullptr);
  // Checks that the picture really changed; a border of 40 alone would also be found if SetImage
  // had done nothing.
  EXPECT_EQ(image->sprite->texture, AssetLookup::Get<Texture>("UI/UIRes/Shop/band_off.png"));
  EXPECT_EQ(image->sprite->border, glm::vec4(40));
  // a picture not sliced takes none
  image->type = Image::Type::kSimple;
  image->sprite->border = glm::vec4(0);
  ui->SetImage(image, "UI/UIRes/Shop/band_on");
  EXPECT_EQ(image->sprite->border, glm::vec4(0));
}

TEST_F(ScreensTest, EachToastFloatsUpForItsOwnSecond) {
  ui->InstantiateWarning(nullptr, "金币不足");
  RunSeconds(0.5);
  ui->InstantiateWarning(nullptr, "体力不足");
  EXPECT_EQ(canvas().child_count(), 2u);
  EXPECT_EQ(canvas().child(0)->At("txt").Get<Label>()->text(), "金币不足");
  // Now 1.1 seconds after the first toast and 0.6 after the second, so only the second is left.
  // Another 0.5 brings that one to 1.1, and it goes too.
  RunSeconds(0.6);
  EXPECT_EQ(canvas().child_count(), 1u);
  EXPECT_EQ(canvas().child(0)->At("txt").Get<Label>()->text(), "体力不足");
  RunSeconds(0.5);
  EXPECT_EQ(canvas().child_count(), 0u);
}

}  // namespace
}  // namespace ss
