// A live scene with an overlay canvas whose coordinates are screen points, and frames driven by fed touches.
#pragma once

#include <gtest/gtest.h>

#include "platform/input/input.h"
#include "platform/render/graphic.h"
#include "platform/scene/scene.h"
#include "platform/ui/event_system.h"
#include "platform/ui/layout_system.h"

namespace ss::test {

class UiFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Scene::SetCurrent(&scene);
    Input::Get().Reset();
    EventSystem::Get().Reset();
    canvas = &scene.CreateNode("Canvas");
    canvas->MakeRect();
    canvas->SetPivot({0, 0});
    canvas->SetSizeDelta({750, 1334});
    canvas->SetAnchoredPosition({0, 0});
    canvas->Add<Canvas>();
  }
  void TearDown() override {
    Input::Get().Reset();
    EventSystem::Get().Reset();
    Scene::SetCurrent(nullptr);
  }

  // A rect node whose lower left corner is at `at` in its parent's rectangle (from the parent's lower left).
  Node& Rect(Node& parent, std::string name, glm::vec2 at, glm::vec2 size) {
    Node& n = scene.CreateNode(std::move(name), &parent);
    n.MakeRect();
    n.SetAnchors({0, 0}, {0, 0});
    n.SetPivot({0, 0});
    n.SetSizeDelta(size);
    n.SetAnchoredPosition(at);
    return n;
  }

  // One frame as the host runs it.
  void Step(double seconds = 1.0 / 60) {
    Input::Get().BeginFrame();
    EventSystem::Get().Process(scene);
    scene.Frame(seconds);
    LayoutSystem::Get().Run();
    scene.EndFrame();
  }
  void Tap(glm::vec2 at) {
    Input::Get().TouchDown(0, at);
    Step();
    Input::Get().TouchUp(0, at);
    Step();
  }
  // Presses at `from`, moves to `to` in `steps` frames, and lifts there.
  void Drag(glm::vec2 from, glm::vec2 to, int steps = 5, bool lift = true) {
    Input::Get().TouchDown(0, from);
    Step();
    for (int i = 1; i <= steps; ++i) {
      Input::Get().TouchMove(0, glm::mix(from, to, static_cast<float>(i) / static_cast<float>(steps)));
      Step();
    }
    if (lift) {
      Input::Get().TouchUp(0, to);
      Step();
    }
  }

  Scene scene;
  Node* canvas = nullptr;
};

}  // namespace ss::test
