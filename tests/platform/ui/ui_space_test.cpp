// Screen points and node coordinates, on an overlay canvas and on a camera canvas (the guide's), where a
// panel placed at a screen point must land under it and take the tap there.
#include "platform/ui/ui_space.h"

#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/render/screen.h"
#include "platform/ui/image.h"
#include "ui_fixture.h"

namespace ss {
namespace {

class UiSpaceTest : public test::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    Viewport::Get().Fit(750, 1334);
    Node& eye = scene.CreateNode("Main Camera");
    eye.SetTag("MainCamera");
    eye.SetLocalPosition(glm::vec3(1.5f, -2, -31));  // a map scrolled away from the origin
    eye.Add<Camera>();
    list = &Rect(*canvas, "list", {100, 200}, {400, 400});
    list->SetLocalScale(glm::vec3(0.5f, 0.5f, 1));
  }
  Node* list = nullptr;
};

TEST_F(UiSpaceTest, APanelPlacedAtAScreenPointLandsUnderItInEitherMode) {
  for (Canvas::Mode mode : {Canvas::Mode::kOverlay, Canvas::Mode::kCamera}) {
    SCOPED_TRACE(static_cast<int>(mode));
    canvas->Get<Canvas>()->mode = mode;
    Step();  // the canvas takes its place
    const glm::vec2 tap(260, 333);
    glm::vec2 local = ScreenToLocal(*list, tap);
    glm::vec2 back = LocalToScreen(*list, local);
    EXPECT_NEAR(back.x, tap.x, 1e-2);
    EXPECT_NEAR(back.y, tap.y, 1e-2);

    Node& panel = Rect(*list, "panel", {0, 0}, {40, 40});
    panel.SetPivot({0.5f, 0.5f});
    panel.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});  // local = anchored from the list's centre
    glm::vec4 r = list->LocalRect();
    panel.SetAnchoredPosition(local - glm::vec2(r.x + r.z / 2, r.y + r.w / 2));
    panel.Add<Image>();
    glm::vec2 centre = ScreenCenter(panel);
    EXPECT_NEAR(centre.x, tap.x, 1e-2);
    EXPECT_NEAR(centre.y, tap.y, 1e-2);
    EXPECT_EQ(EventSystem::Get().WhatTapHits(scene, tap).hit.TryGet(), &panel);
    EXPECT_NE(EventSystem::Get().WhatTapHits(scene, tap + glm::vec2(15, 0)).hit.TryGet(), &panel);
    Scene::Destroy(&panel);
  }
}

}  // namespace
}  // namespace ss
