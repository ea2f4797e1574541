#include "app/game.h"

#include <fmt/ranges.h>

#include <chrono>
#include <filesystem>
#include <mutex>
#include <thread>

#include "app/boot_assets.h"
#include "app/start_up.h"
#include "framework/assets/res_mgr.h"
#include "framework/bundles/asset_bundle_manager.h"
#include "platform/core/clock.h"
#include "platform/core/error.h"
#include "platform/core/log.h"
#include "platform/host/frame_renderer.h"
#include "platform/host/game_input_feed.h"
#include "platform/input/input.h"
#include "platform/platform.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"
#include "platform/scene/scene.h"
#include "platform/scene/template.h"
#include "platform/text/font.h"
#include "platform/text/glyph_cache.h"
#include "platform/ui/event_system.h"
#include "platform/ui/layout_system.h"

namespace ss {
namespace {

using SteadyClock = std::chrono::steady_clock;
// How often a simulated frame that waits for the bundles' reads says what it waits for.
constexpr std::chrono::seconds kReadNoteEvery{30};

// Close enough to the start of the process: how long the player waits for the first picture.
const SteadyClock::time_point kProcessStart = SteadyClock::now();

double SecondsSince(SteadyClock::time_point since) {
  return std::chrono::duration<double>(SteadyClock::now() - since).count();
}

// What the game's own alert window draws with: the bundles read at boot, those that read, and the game's font
// kept beside the bundles' folder when the font's own bundle did not read.
class AlertLook final : public AssetLookup {
 public:
  explicit AlertLook(const HostOptions& host) {
    UserFolders folders = UserFolders::Find(host.app, host.data_folder, host.streaming_folder);
    boot_.Load(folders.streaming, folders.data);
    std::string package = fmt::format("Font/{}", kGameFontFile);
    if (boot_.Find(package)) return;
    std::string beside = (std::filesystem::path(folders.streaming).parent_path() / kGameFontFile).string();
    std::error_code ec;
    uintmax_t size = std::filesystem::file_size(beside, ec);
    if (ec) return;
    Guarded(fmt::format("reading {}", beside), [&] {
      font_ = std::make_shared<Font>(beside, FileSpan{beside, 0, size});
      LogInfo("the alert's words are drawn in {}", beside);
    });
  }

  std::shared_ptr<Asset> Find(std::string_view package_path) const override {
    if (font_ && package_path == fmt::format("Font/{}", kGameFontFile)) return font_;
    return boot_.Find(package_path);
  }

 private:
  BootAssets boot_;
  std::shared_ptr<Font> font_;
};

}  // namespace

// What joins the host to the game's drawing: every resize letterboxes the canvas anew, and drawn frames go
// through the renderer. The host itself feeds the touches to the UI and lays out before it draws.
struct Game::Glue final : public FrameRenderer {
  explicit Glue(Game& owner) : game(owner) {}

  void Resize(int pixel_width, int pixel_height) override { Viewport::Get().Fit(pixel_width, pixel_height); }

  void Draw(Scene& scene) override {
    game.renderer_->DrawFrame(scene);
    if (++frames_drawn == 1)
      LogInfo("the first picture is up after {:.0f} ms", SecondsSince(kProcessStart) * 1e3);
  }

  Game& game;
  GameInputFeed input;
  int64_t frames_drawn = 0;
};

Game::Game(GameOptions options) : options_(std::move(options)) {
  static std::once_flag platform;
  std::call_once(platform, InitPlatform);
  if (options_.seed) Random::Seed(*options_.seed);
  if (options_.now) {
    previous_clock_ = WallClock::Current();
    clock_ = std::make_shared<SimulatedClock>(*options_.now);
    WallClock::Install(clock_);
  }
  try {
    host_ = std::make_unique<Host>(options_.host);
    renderer_ = std::make_unique<Renderer>(host_->sdl_renderer());
    glue_ = std::make_unique<Glue>(*this);
    scene_ = std::make_unique<Scene>();
    Scene::SetCurrent(scene_.get());
    host_->SetInputFeed(&glue_->input);
    host_->SetRenderer(glue_.get());
    Boot();
  } catch (...) {
    Shutdown();
    throw;
  }
}

Game::~Game() { Shutdown(); }

void Game::Shutdown() {
  if (host_) {
    host_->SetInputFeed(nullptr);
    host_->SetRenderer(nullptr);
  }
  scene_.reset();
  // The glyphs were rendered from this game's fonts, which go with it: a game started after it renders its
  // own.
  GlyphCache::Get().Clear();
  EventSystem::Get().Reset();
  Input::Get().Reset();
  if (boot_assets_ && AssetLookup::Installed() == boot_assets_.get()) AssetLookup::Install(nullptr);
  boot_assets_.reset();
  glue_.reset();
  renderer_.reset();
  host_.reset();
  if (clock_ && WallClock::Current() == clock_) WallClock::Install(previous_clock_);
  clock_.reset();
}

void Game::Boot() {
  boot_assets_ = std::make_unique<BootAssets>();
  boot_assets_->Load(host_->folders().streaming, host_->folders().data);
  AssetLookup::Install(boot_assets_.get());
  if (!boot_assets_->damaged().empty()) {
    throw HostError(fmt::format("{}的游戏内容文件已损坏：{}，请重新安装游戏。", options_.host.title,
                                boot_assets_->damaged().front()));
  }
  // One bundle gone from an installed game is named; with none at all the content was never baked (below).
  if (const auto& missing = boot_assets_->missing();
      !missing.empty() && missing.size() < std::size(BootAssets::kBundles)) {
    throw HostError(fmt::format("{}{}", options_.host.title,
                                ResMgr::MissingContentText(boot_assets_->missing().front())));
  }

  auto start = std::dynamic_pointer_cast<TemplateAsset>(boot_assets_->Find(BootAssets::kStartScene));
  if (!start) {
    throw HostError(fmt::format("{}找不到开始画面（{}），请先烘焙游戏内容。", options_.host.title,
                                BootAssets::kStartScene));
  }

  Node& eye = scene_->CreateNode(std::string(kCameraName));
  eye.SetTag("MainCamera");
  eye.SetLocalPosition(glm::vec3(0, 0, kCameraZ));
  eye.Add<Camera>()->size = kCameraSize;

  try {
    const Node& prototype = start->prototype();
    start_canvas_ = &scene_->Instantiate(prototype, nullptr, prototype.name());
  } catch (const std::exception& e) {
    throw HostError(fmt::format("{}的开始画面无法打开：{}", options_.host.title, e.what()));
  }
  Guarded("starting up", [&] { (options_.start_up ? options_.start_up : StartUp)(*this); });
}

Node& Game::start_canvas() const { return *start_canvas_; }

int Game::Run() {
  const auto began = SteadyClock::now();
  const int64_t drawn_before = glue_->frames_drawn;
  int code = host_->Run(*scene_);
  double seconds = SecondsSince(began);
  int64_t drawn = glue_->frames_drawn - drawn_before;
  if (seconds > 0) LogInfo("{} frames in {:.1f} s: {:.1f} a second", drawn, seconds, drawn / seconds);
  return code;
}

bool Game::Step(double dt, bool draw) {
  if (clock_ && !host_->paused()) clock_->Advance(TimeSpan::FromSeconds(dt));
  // On a simulated clock frames cost next to nothing, so the bundles' reads on their worker threads would
  // fall ever further behind the game's time, by as much as the machine is slow: the simulated game waits for
  // the reads it has asked for, as if the disk were instant, and so plays the same whatever the machine. A
  // read of a local file always ends, however busy the machine, so the wait has no limit of its own; a read
  // that never ends (a disk that hangs) is named in the log every half minute, and the run's own time limit
  // ends it.
  if (clock_ && AssetBundleManager::HasInstance()) {
    AssetBundleManager& bundles = AssetBundleManager::Instance();
    auto next_note = SteadyClock::now() + kReadNoteEvery;
    int notes = 0;
    while (bundles.requests_in_flight() > 0) {
      std::this_thread::sleep_for(std::chrono::microseconds(200));
      bundles.Update();
      if (bundles.requests_in_flight() > 0 && SteadyClock::now() >= next_note) {
        next_note += kReadNoteEvery;
        ++notes;
        LogWarning("still waiting after {} s for {} read(s): {}", notes * kReadNoteEvery.count(),
                   bundles.requests_in_flight(), fmt::join(bundles.reads_in_flight(), ", "));
      }
    }
  }
  return host_->Step(*scene_, dt, draw);
}

bool Game::SaveScreenshot(const std::string& path) {
  LayoutSystem::Get().Run();
  renderer_->DrawFrame(*scene_);
  return renderer_->SaveScreenshot(path);
}

int RunGame(GameOptions options, AlertWays alert) {
  const HostOptions host = options.host;
  try {
    Game game(std::move(options));
    return game.Run();
  } catch (const HostError& e) {
    if (!alert.look) {
      alert.look = [&host]() -> std::shared_ptr<void> {
        auto look = std::make_shared<AlertLook>(host);
        AssetLookup::Install(look.get());
        return std::shared_ptr<void>(nullptr, [look](void*) {
          if (AssetLookup::Installed() == look.get()) AssetLookup::Install(nullptr);
        });
      };
    }
    Host::Alert(host.title, e.what(), alert);
    return 1;
  }
}

}  // namespace ss
