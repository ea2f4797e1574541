// The whole game, headless, on the baked bundles: the start scene, and a real mouse click travelling from the
// window's events through the letterbox, the touches and the hit testing to the button under it.
#include "app/game.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "framework/bundles/asset_bundle_manager.h"
#include "platform/core/clock.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/scene/scene.h"
#include "platform/text/glyph_cache.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_space.h"
#include "support/log_watch.h"
#include "support/temp_folder.h"

namespace ss {
namespace {

constexpr double kFrame = 1.0 / 60;
constexpr std::string_view kLoginButton = "LoginUI/bg/btn_login";

class GameTest : public ::testing::Test {
 protected:
  GameOptions Options(int width, int height) {
    GameOptions options;
    options.host.headless = true;
    options.host.data_folder = data.path();
    options.host.streaming_folder = STARSTREET_BINARY_DIR "/StreamingAssets";
    options.host.width = width;
    options.host.height = height;
    options.seed = 7;
    options.now = DateTime::FromParts(2026, 1, 5, 10);
    return options;
  }

  static void PushMouse(Game& game, Uint32 type, glm::vec2 at) {
    SDL_Event e{};
    e.type = type;
    e.button.windowID = SDL_GetWindowID(game.host().window());
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = static_cast<int>(at.x);
    e.button.y = static_cast<int>(at.y);
    SDL_PushEvent(&e);
  }

  test::TempFolder data;
};

TEST_F(GameTest, StandsTheStartSceneWithTheLoginScreenOverTheLoadingScreen) {
  int started = 0;
  GameOptions options = Options(450, 800);
  options.start_up = [&](Game& game) {
    ++started;
    EXPECT_NE(game.start_canvas().Find("LoginUI"), nullptr);  // the scene stands when the flow joins in
  };
  Game game(std::move(options));
  ASSERT_TRUE(game.Step(kFrame, true));
  EXPECT_EQ(started, 1);
  Node& canvas = game.start_canvas();
  ASSERT_EQ(canvas.child_count(), 2u);
  EXPECT_EQ(canvas.child(0)->name(), "UILoading");  // drawn first, under the login screen
  EXPECT_EQ(canvas.child(1)->name(), "LoginUI");
  EXPECT_EQ(game.scene().Find("Canvas/LoginUI/bg/btn_login"), canvas.Find(kLoginButton));

  Camera* camera = Camera::Main();
  ASSERT_NE(camera, nullptr);
  EXPECT_FLOAT_EQ(camera->size, Game::kCameraSize);
  EXPECT_FLOAT_EQ(camera->node().WorldPosition().z, Game::kCameraZ);

  // The simulated clock moves with the frames.
  DateTime before = WallClock::GetNow();
  game.Step(0.5, false);
  EXPECT_DOUBLE_EQ((WallClock::GetNow() - before).TotalSeconds(), 0.5);
}

// What a game drew its text with goes with it: a process that plays game after game keeps no glyph pages.
TEST_F(GameTest, AGameThatEndsLeavesNoGlyphPages) {
  {
    Game game(Options(450, 800));
    ASSERT_TRUE(game.Step(kFrame, true));
    EXPECT_GT(GlyphCache::Get().page_count(), 0u);  // the login screen's words
  }
  EXPECT_EQ(GlyphCache::Get().page_count(), 0u);
}

TEST_F(GameTest, TheGameOwnStartUpFoldsTheNoticePanelAway) {
  Game game(Options(450, 800));
  game.Step(kFrame, true);
  EXPECT_FALSE(game.start_canvas().At("LoginUI/bg/rulemask").active_self());
}

TEST_F(GameTest, AClickInALetterboxedWindowPressesAndClicksTheButtonUnderIt) {
  Game game(Options(900, 800));  // wider than the canvas: bars left and right
  game.Step(kFrame, true);
  const Viewport& viewport = Viewport::Get();
  ASSERT_GT(viewport.offset().x, 100);
  Node& login = game.start_canvas().At(kLoginButton);
  auto* button = login.Get<Button>();
  ASSERT_NE(button, nullptr);
  int clicks = 0;
  button->AddListener(nullptr, [&] { ++clicks; });

  glm::vec2 at = viewport.ScreenToPixel(ScreenCenter(login));  // window pixels: no high-DPI offscreen
  PushMouse(game, SDL_MOUSEBUTTONDOWN, at);
  for (int i = 0; i < 3; ++i) game.Step(kFrame, true);
  EXPECT_TRUE(button->pressed());
  EXPECT_LT(login.LocalScale().x, 1.0f);  // it dips while held
  PushMouse(game, SDL_MOUSEBUTTONUP, at);
  for (int i = 0; i < 3; ++i) game.Step(kFrame, true);
  EXPECT_FALSE(button->pressed());
  EXPECT_FLOAT_EQ(login.LocalScale().x, 1.0f);
  EXPECT_EQ(clicks, 1);

  // A click in the bar beside the canvas reaches nothing.
  PushMouse(game, SDL_MOUSEBUTTONDOWN, {viewport.offset().x / 2, at.y});
  PushMouse(game, SDL_MOUSEBUTTONUP, {viewport.offset().x / 2, at.y});
  for (int i = 0; i < 3; ++i) game.Step(kFrame, true);
  EXPECT_EQ(clicks, 1);
}

TEST_F(GameTest, WithoutBakedBundlesTheGameRefusesToStartSayingWhy) {
  test::TempFolder empty;
  GameOptions options = Options(450, 800);
  options.host.streaming_folder = empty.path();
  test::ExpectError unread("AssetBundles", 5);  // each boot bundle is named as it fails
  try {
    Game game(std::move(options));
    ADD_FAILURE() << "the game started without its start scene";
  } catch (const HostError& e) {
    EXPECT_NE(std::string(e.what()).find("Scene/StartScene.prefab"), std::string::npos) << e.what();
  }
  // Nothing is left behind: the next game starts on the same data folder.
  Game game(Options(450, 800));
  EXPECT_TRUE(game.Step(kFrame, true));
}

// A bundle read at boot that is missing from an otherwise baked folder is named in the start-up alert.
TEST_F(GameTest, ABootBundleMissingIsNamedInTheStartUpAlert) {
  test::TempFolder streaming;
  std::filesystem::copy(STARSTREET_BINARY_DIR "/StreamingAssets", streaming.path(),
                        std::filesystem::copy_options::recursive);
  std::filesystem::remove(streaming.path() + "/AssetBundles/ui/uires/login.assetbundle");
  GameOptions options = Options(450, 800);
  options.host.streaming_folder = streaming.path();
  test::ExpectError unread("login.assetbundle");
  try {
    Game game(std::move(options));
    ADD_FAILURE() << "the game started without the login pictures";
  } catch (const HostError& e) {
    EXPECT_NE(std::string(e.what()).find("缺少游戏内容文件：ui/uires/login.assetbundle，请重新安装游戏。"),
              std::string::npos)
        << e.what();
  }
}

}  // namespace
}  // namespace ss

namespace ss {
namespace {

// On its simulated clock the game waits for every read it has asked for, however long the disk (or a busy
// machine) takes: the frame after the ask sees the file read. The file here is a pipe whose bytes come only
// after longer than a frame ever waited before.
TEST_F(GameTest, ASimulatedFrameWaitsForASlowReadToEnd) {
  test::TempFolder streaming;
  namespace fs = std::filesystem;
  const fs::path baked = STARSTREET_BINARY_DIR "/StreamingAssets";
  const fs::path bundles_folder = fs::path(streaming.path()) / "AssetBundles";
  fs::create_directory(bundles_folder);
  for (const auto& entry : fs::directory_iterator(baked / "AssetBundles"))
    fs::create_symlink(entry.path(), bundles_folder / entry.path().filename());
  const fs::path slow = bundles_folder / "slow.bytes";
  ASSERT_EQ(mkfifo(slow.c_str(), 0600), 0);

  GameOptions options = Options(450, 800);
  options.host.streaming_folder = streaming.path();
  Game game(std::move(options));
  ASSERT_TRUE(game.Step(kFrame, false));
  ASSERT_TRUE(AssetBundleManager::HasInstance());
  AssetBundleManager& bundles = AssetBundleManager::Instance();
  auto request = bundles.RequestAssetFileAsync("slow.bytes", true);
  bundles.Update();  // the pass that starts the read
  ASSERT_EQ(bundles.requests_in_flight(), 1u);
  // The bytes come seven seconds on; opened both ways, the pipe never blocks its writer.
  std::thread writer([&] {
    std::this_thread::sleep_for(std::chrono::seconds(7));
    const int fd = open(slow.c_str(), O_RDWR);
    if (fd < 0) return;
    const ssize_t wrote = write(fd, "late", 4);
    (void)wrote;
    close(fd);
  });
  game.Step(kFrame, false);
  const bool done = request->IsDone();
  writer.join();
  EXPECT_TRUE(done);
  EXPECT_EQ(request->text(), "late");
  EXPECT_EQ(request->error(), "");
}

}  // namespace
}  // namespace ss
