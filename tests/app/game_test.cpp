// The whole game, headless, on the baked bundles: the start scene, and a real mouse click travelling from the
// window's events through the letterbox, the touches and the hit testing to the button under it.
#include "app/game.h"

#include <SDL2/SDL.h>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include "framework/bundles/asset_bundle_manager.h"
#include "platform/core/clock.h"
#include "platform/host/alert_window.h"
#include "platform/host/instance_lock.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/scene/scene.h"
#include "platform/text/font.h"
#include "platform/text/glyph_cache.h"
#include "platform/text/label.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_space.h"
#include "support/log_watch.h"
#include "support/temp_folder.h"

namespace ss {
namespace {

constexpr double kGameFrame = 1.0 / 60;
constexpr std::string_view kLoginButtonInCanvas = "LoginUI/bg/btn_login";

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
  ASSERT_TRUE(game.Step(kGameFrame, true));
  EXPECT_EQ(started, 1);
  Node& canvas = game.start_canvas();
  ASSERT_EQ(canvas.child_count(), 2u);
  EXPECT_EQ(canvas.child(0)->name(), "UILoading");  // drawn first, under the login screen
  EXPECT_EQ(canvas.child(1)->name(), "LoginUI");
  EXPECT_EQ(game.scene().Find("Canvas/LoginUI/bg/btn_login"), canvas.Find(kLoginButtonInCanvas));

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
    ASSERT_TRUE(game.Step(kGameFrame, true));
    EXPECT_GT(GlyphCache::Get().page_count(), 0u);  // the login screen's words
  }
  EXPECT_EQ(GlyphCache::Get().page_count(), 0u);
}

TEST_F(GameTest, TheGameOwnStartUpFoldsTheNoticePanelAway) {
  Game game(Options(450, 800));
  game.Step(kGameFrame, true);
  EXPECT_FALSE(game.start_canvas().At("LoginUI/bg/rulemask").active_self());
}

TEST_F(GameTest, AClickInALetterboxedWindowPressesAndClicksTheButtonUnderIt) {
  Game game(Options(900, 800));  // wider than the canvas: bars left and right
  game.Step(kGameFrame, true);
  const Viewport& viewport = Viewport::Get();
  ASSERT_GT(viewport.offset().x, 100);
  Node& login = game.start_canvas().At(kLoginButtonInCanvas);
  auto* button = login.Get<Button>();
  ASSERT_NE(button, nullptr);
  int clicks = 0;
  button->AddListener(nullptr, [&] { ++clicks; });

  glm::vec2 at = viewport.ScreenToPixel(ScreenCenter(login));  // window pixels: no high-DPI offscreen
  PushMouse(game, SDL_MOUSEBUTTONDOWN, at);
  for (int i = 0; i < 3; ++i) game.Step(kGameFrame, true);
  EXPECT_TRUE(button->pressed());
  EXPECT_LT(login.LocalScale().x, 1.0f);  // it dips while held
  PushMouse(game, SDL_MOUSEBUTTONUP, at);
  for (int i = 0; i < 3; ++i) game.Step(kGameFrame, true);
  EXPECT_FALSE(button->pressed());
  EXPECT_FLOAT_EQ(login.LocalScale().x, 1.0f);
  EXPECT_EQ(clicks, 1);

  // A click in the bar beside the canvas reaches nothing.
  PushMouse(game, SDL_MOUSEBUTTONDOWN, {viewport.offset().x / 2, at.y});
  PushMouse(game, SDL_MOUSEBUTTONUP, {viewport.offset().x / 2, at.y});
  for (int i = 0; i < 3; ++i) game.Step(kGameFrame, true);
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
  EXPECT_TRUE(game.Step(kGameFrame, true));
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
  ASSERT_TRUE(game.Step(kGameFrame, false));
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
  game.Step(kGameFrame, false);
  const bool done = request->IsDone();
  writer.join();
  EXPECT_TRUE(done);
  EXPECT_EQ(request->text(), "late");
  EXPECT_EQ(request->error(), "");
}

}  // namespace
}  // namespace ss

namespace ss {
namespace {

// Where the system's message box cannot be shown (a desktop without the helper that draws it), each start-up
// alert shows in the game's own window: its words as they stand, every character drawn in a font that has it,
// on the game's pictures where their bundles read (in the game's font kept beside the bundles when the font's
// bundle is the damaged one); the player's press on its button closes it, and the game
// ends as before. A boot bundle damaged is the one holding the font, or pictures.
TEST_F(GameTest, AStartUpAlertTheSystemBoxCannotShowIsShownInTheGamesOwnWindow) {
  enum class Kind { kAnotherCopy, kUnwritable, kDamagedPictures, kDamagedFont };
  struct Case {
    Kind kind;
    std::string bundle;  // cut in half in the data folder
    int pictures;        // of the five the window draws, those that read
    std::string font;    // the font the words are drawn in
    SDL_Keycode key;     // closes it in place of the button; 0: the button
  };
  const std::string bundled = "Font/LXGWWenKai-Regular.ttf";
  const std::string beside = STARSTREET_BINARY_DIR "/LXGWWenKai-Regular.ttf";
  const Case cases[] = {{Kind::kAnotherCopy, "", 5, bundled, 0},
                        {Kind::kUnwritable, "", 5, bundled, SDLK_RETURN},
                        {Kind::kDamagedPictures, "ui/uires/login.assetbundle", 4, bundled, SDLK_ESCAPE},
                        {Kind::kDamagedFont, "font.assetbundle", 5, beside, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    test::TempFolder folder;
    GameOptions options = Options(450, 800);
    options.host.data_folder = folder.path();
    InstanceLock other;
    std::string said;
    std::optional<test::ExpectError> logged;
    if (c.kind == Kind::kAnotherCopy) {
      ASSERT_EQ(other.Acquire(folder.path()), InstanceLock::Outcome::kHeld);
      said = "星街小馆已经在运行了，请先关闭另一个窗口。";
    } else if (c.kind == Kind::kUnwritable) {
      std::ofstream(folder / "file") << "a file, not a folder";
      options.host.data_folder = folder / "file/saves";
      said = fmt::format("存档文件夹无法写入：{}\n请确认这个文件夹可以写入后，再打开星街小馆。",
                         options.host.data_folder);
    } else {
      std::string shipped = STARSTREET_BINARY_DIR "/StreamingAssets/AssetBundles/" + c.bundle;
      std::filesystem::path copy = std::filesystem::path(folder.path()) / "AssetBundles" / c.bundle;
      std::filesystem::create_directories(copy.parent_path());
      std::ifstream in(shipped, std::ios::binary);
      std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
      ASSERT_GT(bytes.size(), 100u);
      std::ofstream(copy, std::ios::binary) << bytes.substr(0, bytes.size() / 2);
      said = fmt::format("星街小馆的游戏内容文件已损坏：{}，请重新安装游戏。", c.bundle);
      logged.emplace("AssetBundles/" + c.bundle, 2);  // read at boot, and again for the alert's pictures
    }
    test::ExpectError alerted(said);
    std::vector<std::string> boxes;
    std::string shown, title;
    int pictures = -1;
    bool closed = false;
    AlertWays ways;
    ways.headless = true;
    ways.system_box = [&](const std::string& t, const std::string& text) {
      boxes.push_back(t + "|" + text);
      return false;  // "zenity reported error or failed to launch"
    };
    ways.run = [&](AlertWindow& window) {
      ASSERT_TRUE(window.Step());
      shown = window.message().text();
      title = window.title().text();
      pictures = window.pictures_found();
      const Node& words = window.message().node();
      const TextLayout& layout = window.message().Layout();
      EXPECT_LE(layout.extent.x, words.RectSize().x);
      EXPECT_LE(layout.extent.y, words.RectSize().y);
      size_t drawn = 0;
      for (const PlacedGlyph& glyph : layout.glyphs) {
        if (glyph.code == U'\n') continue;
        ++drawn;
        ASSERT_TRUE(glyph.font);
        EXPECT_TRUE(glyph.font->HasGlyph(glyph.code)) << static_cast<uint32_t>(glyph.code);
        EXPECT_EQ(glyph.font->name(), c.font);
      }
      EXPECT_GT(drawn, 10u);
      // A press on the button, or Enter or Escape, closes it; another key does not.
      glm::vec2 at = Viewport::Get().ScreenToPixel(ScreenCenter(window.close_button()));
      auto mouse = [&](Uint32 type) {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = SDL_GetWindowID(window.window());
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = static_cast<int>(at.x);
        e.button.y = static_cast<int>(at.y);
        SDL_PushEvent(&e);
      };
      auto key = [&](SDL_Keycode code) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.windowID = SDL_GetWindowID(window.window());
        e.key.keysym.sym = code;
        SDL_PushEvent(&e);
      };
      key(SDLK_a);  // no key of its own
      ASSERT_TRUE(window.Step());
      if (c.key) {
        key(c.key);
      } else {
        mouse(SDL_MOUSEBUTTONDOWN);
        ASSERT_TRUE(window.Step());
        mouse(SDL_MOUSEBUTTONUP);
      }
      for (int i = 0; i < 5 && !closed; ++i) closed = !window.Step();
    };
    EXPECT_EQ(RunGame(std::move(options), ways), 1);
    EXPECT_EQ(boxes, std::vector<std::string>{"星街小馆|" + said});
    EXPECT_EQ(shown, said);
    EXPECT_EQ(title, "星街小馆");
    EXPECT_EQ(pictures, c.pictures);
    EXPECT_TRUE(closed);
  }
}

}  // namespace
}  // namespace ss
