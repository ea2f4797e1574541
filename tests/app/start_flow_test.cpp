// The start of the game through the store account: sign-in, the compliance check's codes, the preload and the
// entry, on the baked bundles with a scripted account.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "app/game.h"
#include "flow/game_mgr.h"
#include "flow/guide/guide_talk_ui.h"
#include "flow/start/channel_manager.h"
#include "flow/start/game_entry.h"
#include "framework/screens/ui_mgr.h"
#include "platform/account/account.h"
#include "platform/core/error.h"
#include "platform/host/host.h"
#include "platform/save/save_store.h"
#include "platform/scene/scene.h"
#include "platform/text/label.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "support/log_watch.h"
#include "support/temp_folder.h"

namespace ss {
namespace {

constexpr double kFrame = 1.0 / 60;
constexpr std::string_view kLogin = "Canvas/LoginUI";
constexpr std::string_view kLoginButton = "Canvas/LoginUI/bg/btn_login";

class StartFlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto scripted = std::make_unique<ScriptedAccount>();
    account = scripted.get();
    Account::Install(std::move(scripted));
  }
  void TearDown() override {
    game.reset();
    Account::Install(nullptr);
  }

  GameOptions Options(std::string streaming = STARSTREET_BINARY_DIR "/StreamingAssets") {
    GameOptions options;
    options.host.headless = true;
    options.host.data_folder = data.path();
    options.host.streaming_folder = std::move(streaming);
    options.seed = 7;
    options.now = DateTime::FromParts(2026, 1, 5, 10);
    return options;
  }

  void Start(GameOptions options) {
    game = std::make_unique<Game>(std::move(options));
    Frames(1);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) game->Step(kFrame, false);
  }
  // Runs frames until `done` holds, at most `seconds` of game time.
  bool RunUntil(const std::function<bool()>& done, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
      if (done()) return true;
      game->Step(kFrame, false);
    }
    return done();
  }
  // Starts on a copy of the baked content that lacks one file of its bundle folder.
  void StartWithout(std::string_view file) {
    std::filesystem::path copy = data.path() + "/streaming";
    std::filesystem::copy(STARSTREET_BINARY_DIR "/StreamingAssets", copy,
                          std::filesystem::copy_options::recursive);
    std::filesystem::remove(copy / "AssetBundles" / file);
    Start(Options(copy.string()));
  }
  Node* Find(std::string_view path) { return game->scene().Find(path); }
  void TapLogin() { Find(kLoginButton)->Get<Button>()->Click(); }
  bool Entered() { return GameMgr::HasInstance() && GameMgr::Instance().entered(); }

  test::TempFolder data;
  ScriptedAccount* account = nullptr;
  std::unique_ptr<Game> game;
};

TEST_F(StartFlowTest, ThePassCodeSignsInLoadsEveryBundleAndEntersTheMenuMap) {
  Start(Options());
  TapLogin();
  ASSERT_TRUE(RunUntil([&] { return Find(kLogin) == nullptr; }, 1));
  EXPECT_NE(std::find(account->calls.begin(), account->calls.end(), "SignIn public_profile"),
            account->calls.end());
  // The bar starts at 0 and is full by the time the game is entered.
  Slider* bar = GameMgr::Instance().feakprogress.TryGet();
  ASSERT_NE(bar, nullptr);
  EXPECT_LT(bar->value(), 5);
  ASSERT_TRUE(RunUntil([&] { return Entered(); }, 20));
  EXPECT_TRUE(GameMgr::Instance().bundle_strs.empty());
  EXPECT_EQ(Find("Canvas/UILoading"), nullptr);
  EXPECT_TRUE(GameMgr::Instance().menuMap);
  EXPECT_EQ(game->host().logic_frames_per_draw(), 1);  // the fast logic ends with the loading screen
  // A new player's menu map opens the opening story.
  EXPECT_NE(UIMgr::Instance().Find("StartGameGuideAniUI"), nullptr);
}

TEST_F(StartFlowTest, ASignedInAccountGoesStraightToTheCheck) {
  account->current = StoreAccount{"player-7", "七"};
  Start(Options());
  TapLogin();
  Frames(3);
  auto asked = std::find(account->calls.begin(), account->calls.end(), "GetCurrent");
  ASSERT_NE(asked, account->calls.end());
  ASSERT_NE(asked + 1, account->calls.end());
  EXPECT_EQ(*(asked + 1), "StartCompliance player-7");
  EXPECT_EQ(std::count(account->calls.begin(), account->calls.end(), "SignIn public_profile"), 0);
}

TEST_F(StartFlowTest, EveryRefusalCodeLeavesThePlayerOnTheLoginScreen) {
  for (int code : {1000, 1001, 1030, 1050, 1100, 1200, 9002, 4242}) {
    SCOPED_TRACE(code);
    account->compliance_code = code;
    account->calls.clear();
    Start(Options());
    TapLogin();
    Frames(30);
    EXPECT_NE(Find(kLogin), nullptr);
    EXPECT_FALSE(GameEntry::Instance().started());
    EXPECT_FALSE(Entered());
    // The button works again: a second tap asks again.
    size_t asked = account->calls.size();
    TapLogin();
    Frames(5);
    EXPECT_GT(account->calls.size(), asked);
    EXPECT_EQ(GameEntry::ComplianceText(code).empty(), code == 4242);
    game.reset();
  }
}

TEST_F(StartFlowTest, ACancelledLoginLeavesTheLoginScreenUsable) {
  account->sign_in = SignInResult{SignInResult::Outcome::kCancelled, std::nullopt, {}};
  Start(Options());
  TapLogin();
  Frames(10);
  EXPECT_NE(Find(kLogin), nullptr);
  EXPECT_EQ(std::count(account->calls.begin(), account->calls.end(), "SignIn public_profile"), 1);
  TapLogin();
  Frames(10);
  EXPECT_EQ(std::count(account->calls.begin(), account->calls.end(), "SignIn public_profile"), 2);
  EXPECT_FALSE(GameEntry::Instance().started());
}

TEST_F(StartFlowTest, TwoPassCodesStartTheGameOnce) {
  Start(Options());
  // Two checks on their way at once (a login tapped twice) bring two passes.
  Account::Current().StartCompliance("player-7");
  Account::Current().StartCompliance("player-7");
  Frames(2);
  ASSERT_TRUE(RunUntil([&] { return Entered(); }, 20));
  Frames(30);
  Node* entry = Find("GameEntry");
  ASSERT_NE(entry, nullptr);
  int rewards = 0;
  for (const auto& c : entry->components()) rewards += c->TypeName() == "RewardMgr";
  EXPECT_EQ(rewards, 1);
  EXPECT_TRUE(GameMgr::Instance().menuMap);
}

TEST_F(StartFlowTest, PausingAtTheLoginScreenKeepsTheMomentTheOfflineEarningsCountFrom) {
  Start(Options());
  game->host().saves().Save("timeout", std::string("2026-01-05 08:00:00"));
  game->host().SetPaused(game->scene(), true);
  game->host().SetPaused(game->scene(), false);
  EXPECT_EQ(game->host().saves().Load<std::string>("timeout"), "2026-01-05 08:00:00");
  game->host().Quit(game->scene());
  game->Step(kFrame, false);
  EXPECT_EQ(game->host().saves().Load<std::string>("timeout"), "2026-01-05 08:00:00");
}

TEST_F(StartFlowTest, AMissingChannelFileSaysWhatIsMissing) {
  StartWithout("package_name.bytes");
  test::ExpectError read("package_name.bytes", 2);
  TapLogin();
  Frames(20);
  EXPECT_FALSE(Entered());
  Label* tips = Find("Canvas/UILoading/tips")->Get<Label>();
  EXPECT_NE(tips->text().find("package_name.bytes"), std::string::npos);
}

// A bundle of the preload that is not there at all stops the start on the loading screen, naming it, as a
// damaged one does: the game is not entered with its pictures or tables missing, and no save is touched.
TEST_F(StartFlowTest, ABundleMissingFromThePreloadIsToldByNameAndTheGameIsNotEntered) {
  constexpr std::string_view kBundle = "ui/uires/shop.assetbundle";
  StartWithout(kBundle);
  test::ExpectError read(std::string(kBundle), 3);
  TapLogin();
  ASSERT_FALSE(RunUntil([&] { return Entered(); }, 20));
  Label* tips = Find("Canvas/UILoading/tips")->Get<Label>();
  EXPECT_EQ(tips->text(), "缺少游戏内容文件：ui/uires/shop.assetbundle，请重新安装游戏。");
  EXPECT_FALSE(SaveStore::Current().FileExists("GuideDataSaveFile"));
}

// Saves that held damage are told to the player once the game is entered, not in the log alone: a file of
// noise whose earlier copy reads came back from that copy; one with no earlier copy left some progress that
// could not come back. Saves with nothing damaged tell nothing.
TEST_F(StartFlowTest, DamagedSavesAreToldOnceTheGameIsEntered) {
  struct Case {
    const char* what;
    std::optional<std::string> earlier;  // the earlier copy beside the damaged file
    std::string_view told;
  } cases[] = {
      {"whole", std::nullopt, ""},
      {"restored", R"({"time": "2026-01-04"})", GameMgr::kSavesRestoredToast},
      {"lost", std::nullopt, GameMgr::kSavesLostToast},
  };
  for (const Case& c : cases) {
    const std::filesystem::path folder = data.path() + "/" + c.what;
    std::filesystem::create_directories(folder);
    if (c.what != std::string_view("whole")) {
      std::ofstream(folder / "AchieveSaveFile.save") << "{\"time\": [[[";
      if (c.earlier) std::ofstream(folder / "AchieveSaveFile.save.bak") << *c.earlier;
    }
    GameOptions options = Options();
    options.host.data_folder = folder.string();
    {
      std::optional<test::ExpectError> error;
      if (c.told == GameMgr::kSavesLostToast) error.emplace("no good copy to restore");
      Start(std::move(options));
    }
    TapLogin();
    ASSERT_TRUE(RunUntil([&] { return Entered(); }, 20)) << c.what;
    Node* toast = Find("Canvas/Warning(Clone)");
    if (c.told.empty()) {
      EXPECT_TRUE(toast == nullptr || !toast->ActiveInHierarchy()) << c.what;
    } else {
      ASSERT_NE(toast, nullptr) << c.what;
      EXPECT_EQ(toast->GetInChildren<Label>()->text(), c.told) << c.what;
    }
    game.reset();
  }
}

// The channel file's text is the channel's name exactly, case and all; anything else names no channel.
TEST(ChannelManagerTest, TheTextNamesTheChannelExactly) {
  using GameChannel::ChannelType;
  EXPECT_EQ(ChannelManager::CreateChannel("GameStore")->type(), ChannelType::GameStore);
  EXPECT_EQ(ChannelManager::CreateChannel("Test")->type(), ChannelType::Test);
  for (std::string_view text : {"test", "GameStore\n", " Test", ""})
    EXPECT_THROW(ChannelManager::CreateChannel(text), DataError) << text;
  ChannelManager& channels = ChannelManager::Instance();
  channels.Init("Test");
  EXPECT_EQ(channels.packageName(), "Test");
  EXPECT_EQ(channels.channel()->type(), ChannelType::Test);
}

TEST_F(StartFlowTest, AMissingManifestSaysWhatIsMissing) {
  StartWithout("GameStore");
  test::ExpectError manifest("GameStore", 2);
  test::ExpectError unread("Manifest LoadFromAssetbundle");
  TapLogin();
  Frames(20);
  EXPECT_FALSE(Entered());
  Label* tips = Find("Canvas/UILoading/tips")->Get<Label>();
  EXPECT_NE(tips->text().find("GameStore"), std::string::npos);
}

}  // namespace
}  // namespace ss

namespace ss {
namespace {

// While the loading screen asks for it the host runs several logic frames for each frame it draws, and the
// game is entered at the end. (How long it takes in a window is measured in bench/start.cpp.)
TEST(StartTiming, TheLoadingRunsFastLogicFramesAndEntersTheGame) {
  constexpr double kRefresh = 1.0 / 60;
  test::TempFolder data;
  GameOptions options;
  options.host.headless = true;
  options.host.data_folder = data.path();
  options.host.streaming_folder = STARSTREET_BINARY_DIR "/StreamingAssets";
  Game game(std::move(options));
  game.Step(kRefresh, true);
  game.scene().Find(kLoginButton)->Get<Button>()->Click();
  int drawn = 0;
  int most_logic = 1;
  while (!(GameMgr::HasInstance() && GameMgr::Instance().entered()) && drawn < 6000) {
    int logic = game.host().logic_frames_per_draw();
    most_logic = std::max(most_logic, logic);
    for (int i = 0; i < logic; ++i) game.Step(logic > 1 ? Host::kLogicStep : kRefresh, i == logic - 1);
    ++drawn;
  }
  EXPECT_TRUE(GameMgr::Instance().entered());
  EXPECT_GT(most_logic, 1);
}

}  // namespace
}  // namespace ss
