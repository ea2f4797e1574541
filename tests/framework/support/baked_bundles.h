// What the tests that stand on baked bundles share: the start scene's canvas, the preload of every bundle of
// the manifest, and every asset of the game's baked bundles read once for the whole test program.
#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "framework/assets/res_mgr.h"
#include "framework/bundles/asset_bundle_manager.h"
#include "platform/assets/asset.h"
#include "platform/assets/bundle.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/graphic.h"
#include "platform/render/offscreen_window.h"
#include "platform/scene/node.h"
#include "platform/scene/routine.h"
#include "platform/scene/scene.h"
#include "platform/tween/tween.h"
#include "platform/ui/event_system.h"
#include "platform/ui/layout_system.h"

namespace ss::test {

// The start scene's canvas at the game's reference size.
inline Node& MakeCanvas(Scene& scene) {
  Node& canvas = scene.CreateNode("Canvas");
  canvas.MakeRect();
  canvas.SetPivot({0, 0});
  canvas.SetSizeDelta({750, 1334});
  canvas.Add<Canvas>();
  return canvas;
}

// One frame as the host runs it: touches, the scene, tweens, layout.
inline void HostFrame(Scene& scene, double dt) {
  Input::Get().BeginFrame();
  EventSystem::Get().Process(scene);
  scene.Frame(dt);
  TweenEngine::Update(dt, dt);
  LayoutSystem::Get().Run();
  scene.EndFrame();
}

// Draws the scene through a cream-cleared main camera of its own, as the game would over its canvas, and
// writes the picture to `path` for a person to look at; the camera goes again.
inline bool SaveCanvasShot(Scene& scene, const std::string& path) {
  OffscreenWindow window(375, 667);
  Node& eye = scene.CreateNode("Main Camera");
  eye.SetTag("MainCamera");
  Camera& camera = *eye.Add<Camera>();
  camera.clear = true;
  camera.background = *Color::Parse("#fff6e3");
  window.renderer().DrawFrame(scene);
  bool saved = window.renderer().SaveScreenshot(path);
  Scene::Destroy(&eye);
  return saved;
}

// Every bundle of the manifest, one after another, as the preload does; `done` once the last is in.
inline Routine LoadEveryBundle(ResMgr& res, bool& done) {
  auto& bundles = *res.node().Get<AssetBundleManager>();
  co_await bundles.Initialize();
  for (const std::string& name : bundles.manifest().GetAllAssetBundleNames()) {
    co_await res.IE_LoadAssetBundleAsync(name, [] {});
  }
  done = true;
}

// Loads every bundle, running `frame` meanwhile. Files are read off the frame: before each frame the reads
// asked for are let finish, as the simulated game waits for them, so the frames count the same on a busy
// machine as on a quiet one. False if it was still loading after `frames` frames.
template <class Frame>
bool LoadEveryBundle(ResMgr& res, Frame frame, int frames = 20000) {
  bool done = false;
  res.StartRoutine(LoadEveryBundle(res, done));
  auto& bundles = *res.node().Get<AssetBundleManager>();
  for (int i = 0; i < frames && !done; ++i) {
    while (bundles.requests_in_flight() > 0) {
      std::this_thread::sleep_for(std::chrono::microseconds(100));
      bundles.Update();
    }
    frame();
  }
  return done;
}

// Every asset of the game's baked bundles, read once for the whole test program and shared, as it stands,
// by every test in it; empty without baked bundles.
inline const std::map<std::string, std::shared_ptr<Asset>>& BakedAssets() {
  static const auto assets = [] {
    std::map<std::string, std::shared_ptr<Asset>> made;
    std::filesystem::path folder = std::string(STARSTREET_BINARY_DIR) + "/StreamingAssets/AssetBundles";
    if (!std::filesystem::exists(folder)) return made;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
      if (entry.path().extension() != ".assetbundle") continue;
      Bundle bundle = Bundle::FromFile(entry.path().string());
      for (const std::string& path : bundle.entries()) {
        if (!made.contains(path)) made[path] = MakeAsset(path, bundle.Read(path));
      }
    }
    return made;
  }();
  return assets;
}

}  // namespace ss::test
