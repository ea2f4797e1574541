#include "app/game.h"

#include <algorithm>
#include <chrono>
#include <mutex>
#include <vector>

#include "app/boot_assets.h"
#include "app/start_up.h"
#include "platform/core/clock.h"
#include "platform/core/error.h"
#include "platform/core/log.h"
#include "platform/host/frame_renderer.h"
#include "platform/host/input_feed.h"
#include "platform/input/input.h"
#include "platform/platform.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"
#include "platform/scene/scene.h"
#include "platform/scene/template.h"
#include "platform/ui/event_system.h"
#include "platform/ui/layout_system.h"

namespace ss {
namespace {

using SteadyClock = std::chrono::steady_clock;

// Close enough to the start of the process: how long the player waits for the first picture.
const SteadyClock::time_point kProcessStart = SteadyClock::now();

double SecondsSince(SteadyClock::time_point since) {
  return std::chrono::duration<double>(SteadyClock::now() - since).count();
}

}  // namespace

// What joins the host to the game's modules: the host's pointers go to the input module in canvas points,
// the UI routes the frame's touches before the scene runs, and drawn frames lay out and draw the canvas.
struct Game::Glue final : public InputFeed, public FrameRenderer {
  explicit Glue(Game& owner) : game(owner) {}

  // ---- InputFeed. The host calls BeginFrame before it pumps the window's events, so the touches routed
  // here are those that came in up to the last frame.
  void BeginFrame() override {
    if (game.host_->paused()) return;
    Guarded("routing touches", [&] {
      LayoutSystem::Get().Run();  // taps land where the widgets are now
      Input::Get().BeginFrame();
      EventSystem::Get().Process(*game.scene_);
    });
  }

  void Pointer(int id, PointerPhase phase, glm::vec2 pixel) override {
    glm::vec2 screen = Viewport::Get().PixelToScreen(pixel);
    Input& input = Input::Get();
    switch (phase) {
      case PointerPhase::kDown:
        held.push_back(id);
        input.TouchDown(id, screen);
        break;
      case PointerPhase::kMove:
        input.TouchMove(id, screen);
        break;
      case PointerPhase::kUp:
        Release(id);
        input.TouchUp(id, screen);
        break;
      case PointerPhase::kCancel:
        Release(id);
        input.TouchCancel(id);
        break;
    }
  }

  void Wheel(float steps, glm::vec2 pixel) override {
    Input::Get().Wheel(steps, Viewport::Get().PixelToScreen(pixel));
  }

  void Text(std::string_view utf8) override { Input::Get().TypeText(utf8); }

  void Key(HostKey key) override {
    switch (key) {
      case HostKey::kBackspace:
        Input::Get().Backspace();
        break;
      case HostKey::kEnter:
        Input::Get().Submit();
        break;
      default:
        break;
    }
  }

  void CancelAll() override {
    for (int id : held) Input::Get().TouchCancel(id);
    held.clear();
  }

  void Release(int id) { held.erase(std::remove(held.begin(), held.end(), id), held.end()); }

  // ---- FrameRenderer
  void Resize(int pixel_width, int pixel_height) override { Viewport::Get().Fit(pixel_width, pixel_height); }

  void Draw(Scene& scene) override {
    LayoutSystem::Get().Run();
    game.renderer_->DrawFrame(scene);
    if (++frames_drawn == 1)
      LogInfo("the first picture is up after {:.0f} ms", SecondsSince(kProcessStart) * 1e3);
  }

  Game& game;
  std::vector<int> held;  // pointers down, for cancelling them all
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
    host_->SetInputFeed(glue_.get());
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
  return host_->Step(*scene_, dt, draw);
}

bool Game::SaveScreenshot(const std::string& path) {
  LayoutSystem::Get().Run();
  renderer_->DrawFrame(*scene_);
  return renderer_->SaveScreenshot(path);
}

int RunGame() {
  GameOptions options;
  try {
    Game game(std::move(options));
    return game.Run();
  } catch (const HostError& e) {
    Host::Alert("星街小馆", e.what(), false);
    return 1;
  }
}

}  // namespace ss
