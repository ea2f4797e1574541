// The frame's cost: 1,000 sprites, 40 animated figures and 100 labels, updated and turned into a draw list,
// then drawn on a hidden 750 x 1334 window and presented, as the host presents every drawn frame. The whole
// frame is compared with the floor: the same draw list replayed straight into SDL (one SDL_RenderGeometry
// call a batch, each with only its own vertices) and presented, measured in the same run, interleaved.
// Frames that are not drawn (the loading screen's extra logic steps, drive's waits) are measured apart: they
// must cost no drawing work at all.
//
// SDL's software renderer unless SDL_RENDER_DRIVER names another (opengl, under a display: software GL).
// Targets: update + draw list at most 1 ms a frame; the whole frame at most 1.10 times the floor.
//
//   cmake --build --preset release --target bench_frame_run
//   SDL_VIDEODRIVER=x11 SDL_RENDER_DRIVER=opengl build/bench/bench_frame      (software GL under Xvfb)
//
// bench/peer/frame/main.lua draws the same workload as a peer program (see docs/measurements.md).
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "bare_replay.h"
#include "platform/animation/puppet_data.h"
#include "platform/animation/puppet_renderer.h"
#include "platform/assets/asset.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/physics/physics_2d.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene.h"
#include "platform/text/label.h"
#include "platform/tween/tween.h"
#include "platform/ui/layout_system.h"

namespace ss {
namespace {

constexpr int kSprites = 1000;
constexpr int kFigures = 40;
constexpr int kLabels = 100;
constexpr int kTextures = 4;
constexpr int kLabelsChangedEachFrame = 5;  // countdowns and counters
constexpr double kFrameSeconds = 1.0 / 60;

// Bobs its node up and down, so that every sprite's pose changes every frame.
struct Bob : Component::Copyable<Bob> {
  static constexpr std::string_view kTypeName = "Bob";
  glm::vec3 home{0};
  float phase = 0;
  void Update() override {
    phase += 0.05f;
    node().SetLocalPosition(home + glm::vec3(0, 0.1f * std::sin(phase), 0));
  }
};

// Rewrites a few labels each frame, as counters and countdowns do.
struct Counters : Component::Copyable<Counters> {
  static constexpr std::string_view kTypeName = "Counters";
  std::vector<Label*> labels;
  int frame = 0;
  void Update() override {
    ++frame;
    for (int i = 0; i < kLabelsChangedEachFrame; ++i) {
      Label* label = labels[static_cast<size_t>(frame * kLabelsChangedEachFrame + i) % labels.size()];
      label->SetText(fmt::format("金币 {}", frame + i));
    }
  }
};

std::shared_ptr<Texture> Checker(int index) {
  std::vector<uint8_t> rgba;
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      uint8_t v = ((x / 8 + y / 8) % 2) ? 255 : 180;
      rgba.insert(rgba.end(), {v, static_cast<uint8_t>(60 * index), static_cast<uint8_t>(255 - v), 255});
    }
  }
  return Texture::FromPixels(fmt::format("checker {}", index), 64, 64, std::move(rgba));
}

// Serves the sample elf's pictures, one texture each as the bake makes them.
class FigurePictures final : public AssetLookup {
 public:
  std::shared_ptr<Asset> Find(std::string_view package_path) const override {
    auto it = pictures_.find(package_path);
    if (it != pictures_.end()) return it->second;
    auto texture = Checker(static_cast<int>(pictures_.size() % 4));
    pictures_.emplace(std::string(package_path), texture);
    return texture;
  }

 private:
  mutable std::map<std::string, std::shared_ptr<Texture>, std::less<>> pictures_;
};

std::shared_ptr<const PuppetData> SampleElf() {
  std::ifstream file(STARSTREET_SOURCE_DIR "/tests/platform/animation/data/elf.puppet.xml");
  std::stringstream text;
  text << file.rdbuf();
  return ParsePuppet(text.str(), "elf.puppet.xml");
}

class World {
 public:
  World() {
    SDL_setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // The window's own surface in plain memory too: no GL context behind the software renderer.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    const char* driver = SDL_getenv("SDL_RENDER_DRIVER");
    const bool software = !driver || std::string_view(driver) == "software";
    window_ = SDL_CreateWindow("bench", 0, 0, 750, 1334,
                               software ? SDL_WINDOW_HIDDEN : SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    // Presented without waiting for the display: the frame's cost, not the display's rate.
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    sdl_ = SDL_CreateRenderer(
        window_, -1,
        (software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED) | SDL_RENDERER_TARGETTEXTURE);
    renderer_ = std::make_unique<Renderer>(sdl_);
    // The bare replay draws with the frame's own texture coordinates, so both draw from whole pictures.
    renderer_->set_parts(false);
    Scene::SetCurrent(&scene);

    Node& eye = scene.CreateNode("Main Camera");
    eye.SetTag("MainCamera");
    eye.SetLocalPosition(glm::vec3(0, 0, -31));
    eye.Add<Camera>();

    for (int i = 0; i < kTextures; ++i) textures_.push_back(Checker(i));
    Random::Seed(7);
    for (int i = 0; i < kSprites; ++i) {
      Node& n = scene.CreateNode(fmt::format("sprite{}", i));
      glm::vec3 at(Random::Range(-3.4f, 3.4f), Random::Range(-6.4f, 6.4f), 0);
      n.SetLocalPosition(at);
      auto* sprite = n.Add<SpriteRenderer>();
      sprite->sprite = Sprite::Whole(textures_[i % kTextures], 100);
      sprite->sorting_order = i % kTextures;  // a scene drawn in a few layers of shared pictures
      auto* bob = n.Add<Bob>();
      bob->home = at;
      bob->phase = static_cast<float>(i);
    }
    AddFigures();

    Node& canvas = scene.CreateNode("Canvas");
    canvas.MakeRect();
    canvas.Add<Canvas>();
    auto* counters = canvas.Add<Counters>();
    for (int i = 0; i < kLabels; ++i) {
      Node& n = scene.CreateNode(fmt::format("label{}", i), &canvas);
      n.MakeRect();
      n.SetSizeDelta({220, 50});
      n.SetAnchoredPosition(
          {-250.0f + 250.0f * static_cast<float>(i % 3), -620.0f + 37.0f * static_cast<float>(i / 3)});
      auto* label = n.Add<Label>();
      TextStyle style = label->style();
      style.size = 28;
      if (i % 4 == 0) {
        style.outline_width = 2;
        style.outline_color = Color{0.36f, 0.23f, 0.16f, 1};
      }
      label->SetStyle(style);
      label->SetText(i % 2 ? "今日特价：草莓蛋糕" : "<b>金币</b> 1,234");
      counters->labels.push_back(label);
    }
    // Warm up: glyphs rendered, pictures uploaded, caches filled.
    for (int i = 0; i < 3; ++i) Frame();
  }
  ~World() {
    AssetLookup::Install(nullptr);
    Scene::SetCurrent(nullptr);
    renderer_.reset();
    SDL_DestroyRenderer(sdl_);
    SDL_DestroyWindow(window_);
  }

  // Elves spread over the scene like the sprites: all breathe and blink, every third one walks, and a few
  // wear a hat. Each starts at its own point of its loops, as they do in a room.
  void AddFigures() {
    AssetLookup::Install(&pictures_);
    auto elf = SampleElf();
    for (int i = 0; i < kFigures; ++i) {
      Node& n = scene.CreateNode(fmt::format("elf{}", i));
      n.SetLocalPosition(glm::vec3(Random::Range(-3.2f, 3.2f), Random::Range(-6, 6), 0));
      if (i % 2) n.SetLocalScale(glm::vec3(-1, 1, 1));
      auto* figure = n.Add<PuppetRenderer>();
      figure->sorting_order = i % kTextures;
      figure->SetData(elf);
      Puppet& puppet = figure->puppet();
      if (i % 5 == 0) puppet.SetSkins({"default", i % 10 ? "hat_red" : "hat_green"});
      puppet.Play(0, i % 3 == 0 ? "walk" : "idle", true);
      puppet.Play(1, "blink", true);
      puppet.Update(0.37f * static_cast<float>(i), nullptr);
    }
  }

  // The host's frame without the window: the scene, tweens, contacts and layout.
  void Logic() {
    scene.Frame(kFrameSeconds);
    TweenEngine::Update();
    Physics2D::Step();
    LayoutSystem::Get().Run();
  }
  // A frame that is not drawn.
  void UpdateOnly() {
    Logic();
    scene.EndFrame();
  }
  void UpdateAndBuild() {
    Logic();
    RenderSystem::Get().BuildFrame(scene, list_);
    scene.EndFrame();
  }
  void Frame() {
    Logic();
    renderer_->DrawFrame(scene);
    scene.EndFrame();
    SDL_RenderPresent(sdl_);
  }
  // The same geometry straight into SDL, presented: what drawing costs without us.
  void Replay(const DrawList& list) {
    bench::ReplayGeometry(sdl_, list);
    SDL_RenderPresent(sdl_);
  }
  const DrawList& last_frame() const { return renderer_->frame(); }

  Scene scene;

 private:
  SDL_Window* window_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
  std::unique_ptr<Renderer> renderer_;
  std::vector<std::shared_ptr<Texture>> textures_;
  FigurePictures pictures_;
  DrawList list_;
};

double ResidentMb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024;
  }
  return 0;
}

World& TheWorld() {
  static World world;
  return world;
}

void BM_UpdateAndDrawList(benchmark::State& state) {
  World& world = TheWorld();
  for (auto _ : state) world.UpdateAndBuild();
  const DrawList& list = world.last_frame();
  state.counters["batches"] = static_cast<double>(list.batches().size());
  state.counters["quads"] = static_cast<double>(list.vertices().size() / 4);
}
BENCHMARK(BM_UpdateAndDrawList)->Unit(benchmark::kMillisecond);

// Frames that are not drawn: no text laid out, no figure posed, no draw list. Reports how many labels were
// laid out again over all those frames (none) beside the time, to set against BM_UpdateAndDrawList.
void BM_FrameNotDrawn(benchmark::State& state) {
  World& world = TheWorld();
  std::vector<Label*> labels = world.scene.Find("Canvas")->GetAllInChildren<Label>();
  auto layouts = [&] {
    uint64_t n = 0;
    for (Label* label : labels) n += label->layout_count();
    return n;
  };
  uint64_t before = layouts();
  for (auto _ : state) world.UpdateOnly();
  state.counters["label_layouts"] = static_cast<double>(layouts() - before);
  world.Frame();  // the labels changed meanwhile are laid out once, when drawn
}
BENCHMARK(BM_FrameNotDrawn)->Unit(benchmark::kMillisecond);

void BM_WholeFrame(benchmark::State& state) {
  World& world = TheWorld();
  for (auto _ : state) world.Frame();
}
BENCHMARK(BM_WholeFrame)->Unit(benchmark::kMillisecond);

void BM_BareReplay(benchmark::State& state) {
  World& world = TheWorld();
  world.Frame();
  DrawList copy = world.last_frame();
  for (auto _ : state) world.Replay(copy);
}
BENCHMARK(BM_BareReplay)->Unit(benchmark::kMillisecond);

// Whole frames and floor replays in turn, so that both see the same machine; reports their medians and the
// ratio of the medians.
void BM_FrameOverReplay(benchmark::State& state) {
  World& world = TheWorld();
  using Clock = std::chrono::steady_clock;
  std::vector<double> frames, replays;
  for (auto _ : state) {
    auto t0 = Clock::now();
    world.Frame();
    auto t1 = Clock::now();
    world.Replay(world.last_frame());
    auto t2 = Clock::now();
    frames.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    replays.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
  }
  auto median = [](std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
  };
  state.counters["frame_ms"] = median(frames);
  state.counters["replay_ms"] = median(replays);
  state.counters["ratio"] = median(frames) / median(replays);
  state.counters["batches"] = static_cast<double>(world.last_frame().batches().size());
  state.counters["resident_mb"] = ResidentMb();
}
BENCHMARK(BM_FrameOverReplay)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ss

int main(int argc, char** argv) {
  ss::SetLogLevel(ss::LogLevel::kWarning);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
