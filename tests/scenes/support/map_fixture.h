// The map scenes on the game's own baked bundles: the player's state on the real tables (a fresh save, a
// simulated clock), the managers as the start-up object adds them, the main camera with its control, a
// canvas, and a software renderer that takes screenshots. Frames run as the host runs them, touches
// included, so a test taps the screen and the map as a player would.
#pragma once

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>

#include "framework/assets/res_mgr.h"
#include "framework/badges/red_point_mgr.h"
#include "framework/bundles/asset_bundle_manager.h"
#include "framework/events/event_mgr.h"
#include "framework/pools/node_pool_mgr.h"
#include "framework/pools/pool_manager.h"
#include "framework/screens/ui_mgr.h"
#include "framework/sound/sound_mgr.h"
#include "framework/support/baked_bundles.h"
#include "framework/timers/timer_mgr.h"
#include "framework/tweens/ani_mgr.h"
#include "platform/assets/bundle.h"
#include "platform/input/input.h"
#include "platform/physics/physics_2d.h"
#include "platform/render/camera.h"
#include "platform/render/graphic.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"
#include "platform/scene/template.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_system.h"
#include "platform/ui/ui_space.h"
#include "scenes/kit/camera_control.h"
#include "scenes/kit/util_scene.h"
#include "scenes/scenes.h"
#include "state/models/guide_for_beginner_model.h"
#include "state/reward_mgr.h"
#include "state/support/state_fixture.h"
#include "support/boxes.h"

namespace ss::test {

// How far a furniture card's piece fills its picture box, across or up (1: it reaches both sides one way),
// the picture drawn to keep its aspect within the box; 0 for a card without a picture.
inline float CardFill(Node& cell) {
  Node* box = cell.Find("img");
  Image* picture = box ? box->Get<Image>() : nullptr;
  if (!picture || !picture->sprite) return 0;
  const glm::vec2 size = box->RectSize(), drawn = picture->sprite->size();
  const float scale = std::min(size.x / drawn.x, size.y / drawn.y);
  const glm::ivec4 shown = picture->sprite->texture->OpaqueRect();
  const glm::vec2 piece = glm::vec2(shown.z, shown.w) * scale;
  return std::max(piece.x / size.x, piece.y / size.y);
}

class MapFixture : public StateFixture {
 protected:
  static constexpr double kFrame = 1.0 / 60;
  static constexpr std::array<float, 6> kRestaurantBounds{21, -21, 7, -2.9f, 5, 15};
  static constexpr std::array<float, 6> kMenuBounds{29, -29, 23, -23, 30, 50};
  static constexpr std::array<float, 6> kHoomBounds{3, -7, 4, -4, 8, 13};

  void SetUp() override {
    StateFixture::SetUp();
    static bool registered = [] {
      RegisterSceneScreens();
      return true;
    }();
    (void)registered;
    Viewport::Get().Fit(750, 1334);
    SDL_setenv("SDL_VIDEODRIVER", "offscreen", 0);
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    window_ = SDL_CreateWindow("maps", 0, 0, 750, 1334, SDL_WINDOW_HIDDEN);
    sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    renderer_ = std::make_unique<Renderer>(sdl_);

    Node& eye = scene.CreateNode("Main Camera");
    eye.SetTag("MainCamera");
    camera = eye.Add<Camera>();
    camera->clear = true;
    camera->background = Color{0.62f, 0.85f, 0.96f, 1};
    camera_control = static_cast<CameraControl*>(AddCameraControl(eye));
    Node& canvas = scene.CreateNode("Canvas");
    canvas.MakeRect();
    canvas.SetRectSize({750, 1334});
    canvas.Add<Canvas>();

    Node& entry = scene.CreateNode("GameEntry");
    entry.Add<TimerMgr>()->Init();
    ResMgr* res = entry.Add<ResMgr>();
    AssetBundleManager* bundles = entry.Get<AssetBundleManager>();
    for (const auto& [path, asset] : BakedAssets()) bundles->AddAssetCache(path, asset);
    (void)res;
    entry.Add<EventMgr>();
    entry.Add<UIMgr>();
    entry.Add<AniMgr>();
    data = entry.Add<DataMgr>();
    data->Init();
    entry.Add<NodePoolMgr>()->Init();
    entry.Add<poolManager>();
    entry.Add<RedPointMgr>()->Init();
    entry.Add<RewardMgr>();
  }

  void TearDown() override {
    for (auto& root : scene.roots()) {
      if (root) Scene::Destroy(root.get());
    }
    scene.EndFrame();
    Input::Get().Reset();
    EventSystem::Get().Reset();
    renderer_.reset();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (window_) SDL_DestroyWindow(window_);
    Constant::AllItems.clear();
    Constant::HoomAllItems.clear();
    UtilScene::ClearHallGrids();
    UtilScene::ClearHoomGrids();
    StateFixture::TearDown();
  }

  // One frame as the host runs it.
  void Step(double dt = kFrame) {
    Input::Get().BeginFrame();
    EventSystem::Get().Process(scene);
    scene.Frame(dt);
    TweenEngine::Update(dt, dt);
    Physics2D::Step();
    LayoutSystem::Get().Run();
    scene.EndFrame();
  }
  void Seconds(double seconds) {
    for (double t = 0; t < seconds; t += kFrame) Step();
  }

  // The restaurant, as the game manager stands it: the camera's limits, the planet's map, its controller.
  Node& EnterRestaurant(std::string_view map = "UI/UIPrefab/Map/Game/GameMap0001.prefab") {
    AmendCamera(*camera_control, kRestaurantBounds);
    auto prototype = AssetLookup::Get<TemplateAsset>(map);
    Node& made = scene.Instantiate(prototype->prototype(), scene.Find("GameEntry"), "GameMap");
    AddGameMap(made);
    Seconds(1.2);
    return made;
  }

  // An open screen by its name (none when closed), and one of its objects by path.
  UICtl* Screen(std::string_view name) { return UIMgr::Instance().Find(name); }
  Node& At(std::string_view screen, std::string_view path) { return Screen(screen)->View(path); }

  // A builder's top bar, once dropped in: its plank holds its two tools whole, their name plates too.
  void ExpectThePlankHoldsItsTools(std::string_view bar) {
    Node& plank = At(bar, "top/plank");
    for (const char* tool : {"bg/btndelete", "bg/btndelete/plate", "bg/btnreverse", "bg/btnreverse/plate"})
      EXPECT_TRUE(Inside(BoxIn(plank, At(bar, tool)), BoxIn(plank, plank))) << bar << " " << tool;
  }

  // A player past the builder's guide, for whom the build button opens the builder straight away.
  void PastTheBuildGuide() {
    auto& flags = data->guideModel->guide_data;
    flags.build_guide = true;
    flags.first_period_guide = true;
  }

  // A screen point of a world point, and of a canvas node's middle.
  glm::vec2 ScreenOf(glm::vec3 world) const { return glm::vec2(camera->WorldToScreen(world)); }

  // Where a room stands on the screen, and which sides of the screen cut it: a side cuts the room while some
  // of it is in sight and it runs on past that side by more than `margin` points. By its grid markers (its
  // floor and wall cells), whose first corners stand up to a cell (about 18 points) inside its edge.
  struct RoomOnScreen {
    glm::vec2 low{1e9f}, high{-1e9f};
    float margin = 18;
    bool in_sight() const { return low.x < 750 && high.x > 0 && low.y < 1334 && high.y > 0; }
    bool cut_left() const { return in_sight() && low.x < -margin; }
    bool cut_right() const { return in_sight() && high.x > 750 + margin; }
  };
  RoomOnScreen RoomSeen(std::initializer_list<const Ref<Node>*> grids) const {
    RoomOnScreen seen;
    for (const Ref<Node>* grid : grids) {
      for (const auto& marker : (*grid)->children()) {
        seen.low = glm::min(seen.low, ScreenOf(marker->WorldPosition()));
        seen.high = glm::max(seen.high, ScreenOf(marker->WorldPosition()));
      }
    }
    return seen;
  }
  void TapAt(glm::vec2 screen) {
    Input::Get().MouseDown(screen);
    Step();
    Input::Get().MouseUp(screen);
    Step();
    Step();
  }
  void TapNode(Node& node) {
    glm::vec4 r = node.LocalRect();
    // Through the camera a canvas before it stands, so that a screen in either mode takes its tap.
    TapAt(WorldToScreen(node, node.TransformPoint({r.x + r.z / 2, r.y + r.w / 2, 0})));
  }
  void Drag(glm::vec2 from, glm::vec2 to, int steps = 12) {
    Input::Get().MouseDown(from);
    Step();
    for (int i = 1; i <= steps; ++i) {
      Input::Get().MouseMove(from + (to - from) * (static_cast<float>(i) / steps));
      Step();
    }
    Input::Get().MouseUp(to);
    Step();
    Step();
  }

  // Draws the scene and writes it where the screenshots of this build go.
  std::string Shot(const std::string& name) {
    std::filesystem::path dir = std::string(STARSTREET_BINARY_DIR) + "/shots/scenes";
    std::filesystem::create_directories(dir);
    std::string path = (dir / (name + ".png")).string();
    renderer_->DrawFrame(scene);
    EXPECT_TRUE(renderer_->SaveScreenshot(path));
    return path;
  }

  Camera* camera = nullptr;
  CameraControl* camera_control = nullptr;

 private:
  SDL_Window* window_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
  std::unique_ptr<Renderer> renderer_;
};

}  // namespace ss::test
