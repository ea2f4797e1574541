// Drawing order and tap order: scene renderers, camera canvases, canvases that sort apart, and the UI rules
// for taps.
#include <gtest/gtest.h>

#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/render/screen.h"
#include "platform/scene/scene.h"

namespace ss {
namespace {

// Each drawable draws one quad whose red channel is its id, so that the draw list shows the order.
uint8_t Id(const Node& node) { return static_cast<uint8_t>(node.name()[0]); }

void AddQuadFor(DrawContext& context, glm::vec4 r, uint8_t id) {
  glm::vec2 corners[4];
  const glm::vec2 local[4] = {{r.x, r.y + r.w}, {r.x + r.z, r.y + r.w}, {r.x + r.z, r.y}, {r.x, r.y}};
  for (int i = 0; i < 4; ++i) corners[i] = glm::vec2(context.to_pixels * glm::vec4(local[i], 0, 1));
  context.list.AddQuad(nullptr, corners, {0, 0, 1, 1}, {id, 0, 0, 255});
}

struct Swatch : Component::Copyable<Swatch, Graphic> {
  static constexpr std::string_view kTypeName = "Swatch";
  void Draw(DrawContext& context) override { AddQuadFor(context, node().LocalRect(), Id(node())); }
};

struct Dot : Component::Copyable<Dot, SceneRenderer> {
  static constexpr std::string_view kTypeName = "Dot";
  void Draw(DrawContext& context) override { AddQuadFor(context, {-0.5f, -0.5f, 1, 1}, Id(node())); }
};

std::string DrawOrder(const DrawList& list) {
  std::string order;
  for (size_t i = 0; i < list.vertices().size(); i += 4)
    order += static_cast<char>(list.vertices()[i].color.r);
  return order;
}

class RenderOrder : public ::testing::Test {
 protected:
  void SetUp() override {
    Scene::SetCurrent(&scene);
    Viewport::Get().Fit(750, 1334);
    Node& eye = scene.CreateNode("Main Camera");
    eye.SetTag("MainCamera");
    eye.SetLocalPosition(glm::vec3(0, 0, -31));
    camera = eye.Add<Camera>();
  }
  void TearDown() override { Scene::SetCurrent(nullptr); }

  Node& Sprite(std::string name, int order, float z = 0) {
    Node& n = scene.CreateNode(std::move(name));
    n.SetLocalPosition(glm::vec3(0, 0, z));
    n.Add<Dot>()->sorting_order = order;
    return n;
  }
  Node& Ui(std::string name, Node& parent, glm::vec2 pos, glm::vec2 size) {
    Node& n = scene.CreateNode(std::move(name), &parent);
    n.MakeRect();
    n.SetSizeDelta(size);
    n.SetAnchoredPosition(pos);
    n.Add<Swatch>();
    return n;
  }
  Canvas& MakeCanvas(std::string name, Canvas::Mode mode, int order) {
    Node& n = scene.CreateNode(std::move(name));
    n.MakeRect();
    auto* canvas = n.Add<Canvas>();
    canvas->mode = mode;
    canvas->sorting_order = order;
    return *canvas;
  }
  std::string Frame() {
    RenderSystem::Get().BuildFrame(scene, list);
    return DrawOrder(list);
  }
  std::string Taps(glm::vec2 screen) {
    std::string names;
    for (const UiHit& hit : RenderSystem::Get().RaycastUi(scene, screen))
      names += hit.graphic->node().name()[0];
    return names;
  }

  Scene scene;
  Camera* camera = nullptr;
  DrawList list;
};

TEST_F(RenderOrder, CameraCanvasSortsAmongSceneRenderersByOrderThenDistance) {
  Sprite("B", 1);       // a figure at the canvas's order + 1 draws above the UI
  Sprite("A", 0);       // same order as the canvas, but farther from the camera
  Sprite("N", 0, -25);  // same order, nearer than the canvas plane
  Sprite("C", -1);      // lower order: first
  Canvas& canvas = MakeCanvas("Canvas", Canvas::Mode::kCamera, 0);
  Ui("U", canvas.node(), {0, 0}, {100, 100});
  EXPECT_EQ(Frame(), "CAUNB");
  // The canvas stands in front of its camera, so that UI and scene share world coordinates.
  EXPECT_NEAR(canvas.node().WorldPosition().z, -21, 1e-4);
  Node& probe = Ui("P", canvas.node(), {200, 100}, {10, 10});
  EXPECT_NEAR(probe.WorldPosition().x, 2, 1e-4);
  EXPECT_NEAR(probe.WorldPosition().y, 1, 1e-4);
  EXPECT_EQ(Taps({575, 767}), "P");
}

TEST_F(RenderOrder, ACameraCanvasOnItsOwnLayerDrawsOverTheWorldWithWhatItHolds) {
  Sprite("W", 1000);  // a map object high in the world's order
  Canvas& canvas = MakeCanvas("Canvas", Canvas::Mode::kCamera, 0);
  canvas.sorting_layer = 1;
  Node& talk = Ui("T", canvas.node(), {0, 0}, {300, 300});
  auto* own = talk.Add<Canvas>();
  own->override_sorting = true;
  own->sorting_order = 5;  // sorts apart, but on its root's layer
  Ui("S", canvas.node(), {0, 0}, {750, 1334});
  EXPECT_EQ(Frame(), "WST");
  canvas.sorting_layer = 0;
  EXPECT_EQ(Frame(), "STW");  // on the world's layer the higher order wins
}

TEST_F(RenderOrder, NestedCanvasWithOverrideSortingDrawsAboveScreensOpenedAfterIt) {
  Canvas& root = MakeCanvas("Canvas", Canvas::Mode::kOverlay, 0);
  Node& talk = Ui("T", root.node(), {0, 0}, {300, 300});
  auto* own = talk.Add<Canvas>();
  own->override_sorting = true;
  own->sorting_order = 5;
  Ui("t", talk, {0, 0}, {50, 50});            // the talk window's own content goes with it
  Ui("S", root.node(), {0, 0}, {750, 1334});  // a screen opened later
  Sprite("W", 100);                           // the scene is under every overlay canvas
  EXPECT_EQ(Frame(), "WSTt");
  EXPECT_EQ(Taps({375, 667}), "tTS");
  own->override_sorting = false;  // without its own order it is just an earlier sibling
  EXPECT_EQ(Frame(), "WTtS");
  EXPECT_EQ(Taps({375, 667}), "StT");
}

// The UI walk tells each component's kind (canvas, group, clip, graphic) by its type, once a type: not again
// for every component of every node in every frame. What it draws is the same.
TEST_F(RenderOrder, TheUiWalkTellsEachKindOfComponentOnce) {
  Canvas& canvas = MakeCanvas("C", Canvas::Mode::kOverlay, 0);
  Node& panel = Ui("p", canvas.node(), {0, 0}, {400, 400});
  panel.Add<CanvasGroup>()->alpha = 0.5f;
  panel.Add<RectClip>();
  for (int i = 0; i < 20; ++i) Ui(std::string(1, static_cast<char>('a' + i)), panel, {i * 10.0f, 0}, {8, 8});
  const std::string first = Frame();
  EXPECT_EQ(first, "pabcdefghijklmnopqrst");
  const size_t before = RenderSystem::Get().kinds_told();
  for (int frame = 0; frame < 10; ++frame) EXPECT_EQ(Frame(), first);
  // Canvas, Swatch, CanvasGroup, RectClip: four kinds, told at most once each, whichever test came first.
  EXPECT_LE(RenderSystem::Get().kinds_told() - before, 4u);
}

TEST_F(RenderOrder, TapsHonourClipsGroupsAndActivity) {
  Canvas& root = MakeCanvas("Canvas", Canvas::Mode::kOverlay, 0);
  Ui("B", root.node(), {0, 0}, {750, 1334});  // background
  Node& clip = Ui("C", root.node(), {-200, 0}, {100, 100});
  clip.Add<RectClip>();
  Ui("c", clip, {0, 0}, {300, 300});  // spills past its clip
  Node& group = Ui("G", root.node(), {200, 0}, {100, 100});
  auto* fade = group.Add<CanvasGroup>();
  Ui("g", group, {0, 0}, {50, 50});
  Node& clear = Ui("Z", root.node(), {0, 300}, {100, 100});
  clear.Get<Swatch>()->color = Color::Clear();  // transparent, still takes taps
  Ui("X", root.node(), {0, 300}, {100, 100}).Get<Swatch>()->SetEnabled(false);
  Ui("Y", root.node(), {0, 300}, {100, 100}).SetActive(false);
  Ui("R", root.node(), {0, 300}, {100, 100}).Get<Swatch>()->raycast_target = false;
  Ui("F", root.node(), {0, -400}, {100, 100}).SetLocalScale(glm::vec3(-1, 1, 0));  // mirrored and flat in z

  struct Case {
    glm::vec2 screen;
    std::string hits;
  } cases[] = {
      {{175, 667}, "cCB"},     // inside the clip
      {{175 + 80, 667}, "B"},  // the child reaches here, but its clip does not
      {{575, 667}, "gGB"},    {{375, 967}, "ZB"}, {{375 + 40, 267}, "FB"},
  };
  for (const Case& c : cases) EXPECT_EQ(Taps(c.screen), c.hits) << c.screen.x << "," << c.screen.y;
  fade->alpha = 0;  // invisible but blocking
  EXPECT_EQ(Taps({575, 667}), "gGB");
  EXPECT_EQ(Frame().find('g'), std::string::npos);
  fade->blocks_raycasts = false;
  EXPECT_EQ(Taps({575, 667}), "B");
}

TEST_F(RenderOrder, TopSceneDrawFollowsTheDrawingOrderAndTheMainCamerasCullingMask) {
  Node& top = Sprite("T", 5);
  Node& low = Sprite("L", 1);
  Node& parent = scene.CreateNode("P");
  Node& child = Sprite("c", 3);
  child.SetParent(&parent);
  Node& later = Sprite("F", 1);
  auto key = [](const Node& n) { return RenderSystem::Get().TopSceneDraw(n); };
  EXPECT_TRUE(key(parent)->DrawnBefore(*key(top)));
  EXPECT_TRUE(key(low)->DrawnBefore(*key(parent)));
  EXPECT_TRUE(key(low)->DrawnBefore(*key(later)));  // same order, enabled later
  Node& farther = Sprite("B", 1, 2);
  EXPECT_TRUE(key(farther)->DrawnBefore(*key(low)));  // same order, behind
  low.SetLayer(8);
  camera->culling_mask = ~(1u << 8);
  EXPECT_FALSE(key(low));
  EXPECT_EQ(Frame(), "BFcT");
  EXPECT_FALSE(key(scene.CreateNode("empty")));
}

}  // namespace
}  // namespace ss
