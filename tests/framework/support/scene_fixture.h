// A live scene of its own for each test, and frames to run it with (tweens included, as the host steps them).
#pragma once

#include <gtest/gtest.h>

#include "platform/platform.h"
#include "platform/scene/scene.h"
#include "platform/tween/tween.h"

namespace ss::test {

class SceneFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    static bool platform_ready = [] {
      InitPlatform();
      return true;
    }();
    (void)platform_ready;
    Scene::SetCurrent(&scene);
  }
  void TearDown() override {
    TweenEngine::KillAll();
    Scene::SetCurrent(nullptr);
  }

  // Runs whole frames of `dt` seconds each.
  void Run(int frames = 1, double dt = 1.0 / 60) {
    for (int i = 0; i < frames; ++i) {
      scene.Frame(dt);
      TweenEngine::Update(dt, dt);
      scene.EndFrame();
    }
  }
  void RunSeconds(double seconds, double dt = 1.0 / 60) { Run(static_cast<int>(seconds / dt + 0.5), dt); }

  Scene scene;
};

}  // namespace ss::test
