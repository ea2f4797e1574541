// A live scene of its own for each test, and frames to run it with.
#pragma once

#include <gtest/gtest.h>

#include "platform/scene/scene.h"

namespace ss::test {

class SceneFixture : public ::testing::Test {
 protected:
  void SetUp() override { Scene::SetCurrent(&scene); }
  void TearDown() override { Scene::SetCurrent(nullptr); }

  // Runs whole frames of `dt` seconds each.
  void Run(int frames = 1, double dt = 1.0 / 60) {
    for (int i = 0; i < frames; ++i) {
      scene.Frame(dt);
      scene.EndFrame();
    }
  }

  Scene scene;
};

}  // namespace ss::test
