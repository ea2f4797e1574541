// What the tests that stand on baked bundles share: the start scene's canvas and the preload of every
// bundle of the manifest.
#pragma once

#include <chrono>
#include <string>
#include <thread>

#include "framework/assets/res_mgr.h"
#include "framework/bundles/asset_bundle_manager.h"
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

// Loads every bundle, running `frame` meanwhile: files are read off the frame, so the reads get real time.
// False if it was still loading after a minute.
template <class Frame>
bool LoadEveryBundle(ResMgr& res, Frame frame) {
  bool done = false;
  res.StartRoutine(LoadEveryBundle(res, done));
  auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!done && std::chrono::steady_clock::now() < give_up) {
    frame();
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return done;
}

}  // namespace ss::test
