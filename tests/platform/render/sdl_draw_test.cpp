// Real drawing through SDL's software renderer on a hidden window, read back as pixels.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>
#include <zlib.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <tuple>

#include <fmt/format.h>

#include "platform/core/clock.h"
#include "platform/core/freed_memory.h"
#include "platform/render/camera.h"
#include "platform/render/offscreen_window.h"
#include "platform/render/render_system.h"
#include "platform/render/scratch_blocks.h"
#include "platform/render/screen.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene.h"
#include "platform/scene/template.h"
#include "platform/ui/image.h"
#include "support/log_watch.h"
#include "support/page_faults.h"
#include "support/temp_folder.h"

namespace ss {
namespace {

using test::FaultsSoFar;
using test::kSystemAllocator;
using test::OffscreenWindow;

constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kBlack{0, 0, 0, 255};

std::shared_ptr<Texture> Solid(Color32 c, int w = 100, int h = 100) {
  std::vector<uint8_t> rgba;
  for (int i = 0; i < w * h; ++i) rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
  return Texture::FromPixels("solid", w, h, std::move(rgba));
}

std::vector<uint8_t> ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// A red square as a picture from the bundles: encoded bytes, decoded when first needed.
std::shared_ptr<Texture> EncodedRed(const std::string& name, int w = 100, int h = 100) {
  test::TempFolder folder;
  const std::string file = folder / (name + ".png");
  EXPECT_TRUE(Solid(kRed, w, h)->SavePng(file, true));
  return Texture::FromEncoded(name, ReadBytes(file));
}

// A window drawn through GL, or nothing where there is no GL renderer or under the leak checker: the GL
// driver this loads keeps blocks past its own unloading, where the leak checker can no longer tell them from
// ours; the release build runs what draws through it.
std::unique_ptr<OffscreenWindow> GlWindow() {
#if defined(__SANITIZE_ADDRESS__)
  return nullptr;
#else
  auto window = std::make_unique<OffscreenWindow>(750, 1334, OffscreenWindow::Drawn::kGl);
  if (!window->ready()) return nullptr;
  return window;
#endif
}

// A check drawn on SDL's software renderer, each byte as from the whole picture (off by 0), or through GL,
// whose filtering rounds coordinates moved onto a part otherwise at some texel edges (off by 1); skipped
// where there is no GL.
void OnSoftware(const std::function<void(Renderer&, int off_by)>& check) {
  OffscreenWindow window(750, 1334);
  check(window.renderer(), 0);
}
void ThroughGl(const std::function<void(Renderer&, int off_by)>& check) {
  std::unique_ptr<OffscreenWindow> window = GlWindow();
  if (!window) GTEST_SKIP() << "no GL renderer here, or the leak checker's build";
  check(window->renderer(), 1);
}

class SdlDraw : public ::testing::Test {
 protected:
  void SetUp() override {
    Scene::SetCurrent(&scene);
    Node& eye = scene.CreateNode("Main Camera");
    eye.SetTag("MainCamera");
    eye.SetLocalPosition(glm::vec3(0, 0, -31));
    camera = eye.Add<Camera>();
  }
  void TearDown() override { Scene::SetCurrent(nullptr); }
  Node& AddSprite(std::shared_ptr<Texture> texture, glm::vec2 at) {
    Node& n = scene.CreateNode("sprite");
    n.SetLocalPosition(glm::vec3(at, 0));
    n.Add<SpriteRenderer>()->sprite = Sprite::Whole(std::move(texture));
    return n;
  }
  // A picture of `page`, drawn larger than it is, so that filtering reads between texels.
  Node& Piece(const std::shared_ptr<Texture>& page, glm::vec4 rect, glm::vec2 at) {
    Node& n = scene.CreateNode("piece");
    n.SetLocalPosition(glm::vec3(at, 0));
    n.SetLocalScale(1.37f);
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = page;
    sprite->rect = rect;
    n.Add<SpriteRenderer>()->sprite = sprite;
    return n;
  }
  // A piece of `page` near its corner, which a stage draws, and one farther in, which a screen draws: the
  // screen's node, hidden.
  Node& StageAndScreenOn(const std::shared_ptr<Texture>& page) {
    Piece(page, {37, 51, 90, 70}, {-1, 1});
    Node& screen = Piece(page, {410, 380, 150, 170}, {1, -2});
    screen.SetActive(false);
    return screen;
  }
  // A page in strips of `band_rows` rows drawn from more and more of it, a piece more at each step.
  struct GrowthCase {
    struct Step {
      glm::vec4 rect;
      glm::vec2 at;
      int bands;           // decoded for it
      bool apart = false;  // drawn after another picture, so that the page is drawn in two batches
      // Uploaded for it, where that is not the new copy less what the one before held: through GL, the rows
      // of the bands its new piece lies in, within the copy.
      int64_t uploaded = -1;
    };
    int band_rows;
    std::vector<Step> steps;
  };
  void GrowsByTheBandsItLacks(Renderer& renderer, const std::vector<GrowthCase>& cases, int off_by);
  void DrawsTheSameUploadedAsDecoded(Renderer& renderer);
  void GlyphPageWrittenShelfByShelf(Renderer& renderer, int off_by);
  void ScreensOverTheStageMakeNoCopyOfItsPage(Renderer& renderer, int off_by);
  void CopiesMadeInSparesOfTheirSize(Renderer& renderer);
  static void ExpectDrawnAs(const std::vector<uint8_t>& drawn, const std::vector<uint8_t>& expected,
                            int off_by, const std::string& what) {
    ASSERT_EQ(drawn.size(), expected.size()) << what;
    if (off_by == 0) {
      EXPECT_EQ(drawn, expected) << what;
      return;
    }
    size_t beyond = 0;
    for (size_t i = 0; i < drawn.size(); ++i) beyond += std::abs(int{drawn[i]} - int{expected[i]}) > off_by;
    EXPECT_EQ(beyond, 0u) << what;
  }
  // The scene drawn once the frame clock has moved on by `seconds`, read back.
  std::vector<uint8_t> Drawn(Renderer& renderer, double seconds = 0.5) {
    FrameTime::Get().Advance(seconds);
    renderer.DrawFrame(scene);
    return renderer.ReadPixels();
  }
  // The scene drawn from whole pictures, without `toggled` and then with it, then every one of `nodes`
  // hidden: the frames that drawing from copies of parts must match.
  std::pair<std::vector<uint8_t>, std::vector<uint8_t>> DrawnWholeWithoutAndWith(
      Renderer& renderer, Node& toggled, const std::vector<Node*>& nodes) {
    renderer.set_parts(false);
    toggled.SetActive(false);
    auto without = Drawn(renderer);
    toggled.SetActive(true);
    auto with = Drawn(renderer);
    for (Node* node : nodes) node->SetActive(false);
    renderer.set_parts(true);
    return {std::move(without), std::move(with)};
  }
  // Pieces of `page` placed in the scene, by the screen each belongs to (0: the stage's).
  struct Placed {
    glm::vec4 rect;
    glm::vec2 at;
    int screen;
  };
  template <size_t N>
  std::vector<std::vector<Node*>> PlacedByScreen(const std::shared_ptr<Texture>& page,
                                                 const std::array<Placed, N>& pieces) {
    std::vector<std::vector<Node*>> nodes;
    for (const Placed& d : pieces) {
      if (static_cast<size_t>(d.screen) >= nodes.size()) nodes.resize(d.screen + 1);
      nodes[d.screen].push_back(&Piece(page, d.rect, d.at));
    }
    return nodes;
  }
  Scene scene;
  Camera* camera = nullptr;
};

TEST_F(SdlDraw, ARedSpriteLandsWhereTheCameraPutsItInALetterboxedWindow) {
  OffscreenWindow window(500, 667);  // wider than the canvas at half scale: bars left and right
  AddSprite(Solid(kRed), {1, 2});    // one world unit, one unit right of and two above the centre
  window.renderer().DrawFrame(scene);
  glm::ivec2 size;
  auto pixels = window.renderer().ReadPixels(&size);
  ASSERT_EQ(size, glm::ivec2(500, 667));
  const Viewport& vp = Viewport::Get();
  EXPECT_FLOAT_EQ(vp.scale(), 0.5f);
  glm::vec2 centre = vp.ScreenToPixel(glm::vec2(camera->WorldToScreen({1, 2, 0})));
  EXPECT_NEAR(centre.x, 250 + 50, 1e-3);
  EXPECT_NEAR(centre.y, 333.5f - 100, 1e-3);
  auto at = [&](float x, float y) { return OffscreenWindow::At(pixels, size.x, int(x), int(y)); };
  EXPECT_EQ(at(centre.x, centre.y), kRed);
  EXPECT_EQ(at(centre.x + 20, centre.y - 20), kRed);  // 50 pixels wide at half scale
  EXPECT_EQ(at(centre.x + 30, centre.y), kBlack);
  EXPECT_EQ(at(centre.x, centre.y + 30), kBlack);
}

// A tiled sprite repeats its picture across its rectangle: a picture red on its left half and black on its
// right, tiled twice in x, shows red, black, red, black from left to right.
TEST_F(SdlDraw, ATiledSpriteRepeatsItsPictureAcrossItsRectangle) {
  OffscreenWindow window(375, 667);  // half scale: a world unit is 50 pixels
  std::vector<uint8_t> rgba;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x) rgba.insert(rgba.end(), {uint8_t(x < 50 ? 255 : 0), 0, 0, 255});
  Node& tiled = AddSprite(Texture::FromPixels("halves", 100, 100, std::move(rgba)), {0, 0});
  tiled.SetLocalScale(glm::vec3(2, 1, 1));  // two units wide, one high
  tiled.Get<SpriteRenderer>()->tiling = {2, 1};
  window.renderer().DrawFrame(scene);
  glm::ivec2 size;
  auto pixels = window.renderer().ReadPixels(&size);
  const Viewport& vp = Viewport::Get();
  glm::vec2 centre = vp.ScreenToPixel(glm::vec2(camera->WorldToScreen({0, 0, 0})));
  auto at = [&](float x) { return OffscreenWindow::At(pixels, size.x, int(centre.x + x), int(centre.y)); };
  // Across 100 pixels from -50 to 50: copies of 50 pixels, each red then black.
  EXPECT_EQ(at(-40), kRed);
  EXPECT_EQ(at(-15), kBlack);
  EXPECT_EQ(at(10), kRed);
  EXPECT_EQ(at(35), kBlack);
  EXPECT_EQ(window.renderer().frame().vertices().size(), 8u);  // two quads
}

TEST_F(SdlDraw, APhotoCameraDrawsIntoA640x429PictureThatRoundTripsAsPng) {
  OffscreenWindow window(375, 667);
  constexpr int kPhotoLayer = 9;
  Node& photo_eye = scene.CreateNode("photo", &camera->node());
  auto* photo = photo_eye.Add<Camera>();
  photo->size = 2.145f;  // 429 pixels at 100 a unit
  photo->culling_mask = 1u << kPhotoLayer;
  photo->background = Color{0, 0, 1, 1};
  photo->target = Texture::RenderTarget("photo", 640, 429);
  photo_eye.SetActive(false);                   // an inactive camera still draws when asked
  camera->culling_mask = ~(1u << kPhotoLayer);  // and the main camera does not show the photo's scene
  AddSprite(Solid(kRed), {0.5f, 0}).SetLayer(kPhotoLayer);

  photo->Render();
  const Texture& picture = *photo->target;
  ASSERT_EQ(picture.width(), 640);
  EXPECT_EQ(OffscreenWindow::At(picture.pixels(), 640, 320 + 50, 214), kRed);
  EXPECT_EQ(OffscreenWindow::At(picture.pixels(), 640, 100, 214), (Color32{0, 0, 255, 255}));
  window.renderer().DrawFrame(scene);
  EXPECT_EQ(window.renderer().frame().vertices().size(), 0u);

  test::TempFolder folder;
  const std::string file = folder / "photo_test.png";
  ASSERT_TRUE(picture.SavePng(file));
  auto bytes = ReadBytes(file);
  ASSERT_GT(bytes.size(), 25u);
  EXPECT_EQ(bytes[25], 2) << "the photo is written as RGB, without alpha";
  auto loaded = Texture::FromEncoded("loaded", bytes);
  ASSERT_EQ(loaded->size(), glm::vec2(640, 429));
  EXPECT_EQ(OffscreenWindow::At(loaded->pixels(), 640, 370, 214), kRed);
  EXPECT_EQ(OffscreenWindow::At(loaded->pixels(), 640, 639, 428), (Color32{0, 0, 255, 255}));
  // A picture shown on screen is uploaded again once its pixels change.
  Node& shown = AddSprite(loaded, {0, 0});
  window.renderer().DrawFrame(scene);
  uint32_t uploaded = loaded->gpu_version;
  EXPECT_EQ(uploaded, loaded->pixel_version());
  EXPECT_TRUE(loaded->LoadEncoded(bytes));
  window.renderer().DrawFrame(scene);
  EXPECT_GT(loaded->gpu_version, uploaded);
  Scene::Destroy(&shown);
}

// Fills its rectangle with its colour.
struct Fill : Component::Copyable<Fill, Graphic> {
  static constexpr std::string_view kTypeName = "Fill";
  void Draw(DrawContext& context) override {
    glm::vec4 r = node().LocalRect();
    const glm::vec2 local[4] = {{r.x, r.y + r.w}, {r.x + r.z, r.y + r.w}, {r.x + r.z, r.y}, {r.x, r.y}};
    glm::vec2 corners[4];
    for (int i = 0; i < 4; ++i) corners[i] = glm::vec2(context.to_pixels * glm::vec4(local[i], 0, 1));
    context.list.AddQuad(nullptr, corners, {0, 0, 1, 1}, color.WithAlpha(color.a * context.alpha).To32());
  }
};

TEST_F(SdlDraw, ClipsAndFadesReachTheScreen) {
  OffscreenWindow window(750, 1334);
  Node& root = scene.CreateNode("Canvas");
  root.MakeRect();
  root.Add<Canvas>();
  Node& clip = scene.CreateNode("clip", &root);
  clip.MakeRect();
  clip.SetSizeDelta({100, 100});
  clip.Add<RectClip>();
  Node& inner = scene.CreateNode("inner", &clip);
  inner.MakeRect();
  inner.SetSizeDelta({400, 400});
  inner.Add<Fill>()->color = Color{1, 0, 0, 1};
  Node& faded = scene.CreateNode("faded", &root);
  faded.MakeRect();
  faded.SetSizeDelta({100, 100});
  faded.SetAnchoredPosition({0, 400});
  faded.Add<CanvasGroup>()->alpha = 0.5f;
  faded.Add<Fill>()->color = Color{1, 1, 1, 1};
  window.renderer().DrawFrame(scene);
  auto pixels = window.renderer().ReadPixels();
  auto at = [&](int x, int y) { return OffscreenWindow::At(pixels, 750, x, y); };
  EXPECT_EQ(at(375, 667), kRed);
  EXPECT_EQ(at(375 + 45, 667 - 45), kRed);
  EXPECT_EQ(at(375 + 60, 667), kBlack);  // the child is wider, but its clip is not
  Color32 half = at(375, 667 - 400);
  EXPECT_NEAR(half.r, 128, 2);
}

// Untextured, and from pictures whose sides are and are not powers of two: a frame drawing with all of them
// draws with no state for the first time, since the renderer has drawn with each as it was made (software
// GL would compile its drawing for a state new to it in that frame).
TEST_F(SdlDraw, NoStateIsFirstDrawnWithInAFrame) {
  OffscreenWindow window(750, 1334);
  Node& root = scene.CreateNode("Canvas");  // what a canvas draws is clipped to it
  root.MakeRect();
  root.Add<Canvas>();
  const auto box = [&](glm::vec2 at) -> Node& {
    Node& n = scene.CreateNode("box", &root);
    n.MakeRect();
    n.SetSizeDelta({40, 40});
    n.SetAnchoredPosition(at);
    return n;
  };
  box({0, 300}).Add<Fill>()->color = Color{1, 0, 0, 1};
  float x = -200;
  for (const glm::ivec2 sides : {glm::ivec2{4, 4}, glm::ivec2{5, 4}, glm::ivec2{4, 6}, glm::ivec2{3, 5}}) {
    box({x, 0}).Add<Image>()->sprite = Sprite::Whole(Solid(kRed, sides.x, sides.y));
    x += 100;
  }
  Renderer& renderer = window.renderer();
  renderer.DrawFrame(scene);
  std::map<bool, int> textured, untextured;  // by clipped: the frame does draw with them all
  for (const DrawBatch& batch : renderer.frame().batches())
    ++(batch.texture ? textured : untextured)[batch.clipped];
  EXPECT_EQ(textured, (std::map<bool, int>{{true, 4}}));
  EXPECT_EQ(untextured, (std::map<bool, int>{{true, 1}}));
  EXPECT_EQ(renderer.states_first_drawn(), 0);
}

// SDL's software renderer draws a picture scaled past the window's edge through a scratch picture of its
// whole size, made and freed within the frame. A give-back between two frames (an opening's decoding and
// copies freed, every free block's memory handed to the system) must not make the next frame fault it in
// afresh; and a frame that no longer draws it keeps nothing of it.
TEST_F(SdlDraw, AScratchPictureOutlivesAGiveBackBetweenFramesAndNoFrameAfterItsLast) {
  if (!kSystemAllocator) GTEST_SKIP() << "the sanitizer's own allocator";
  freed_memory::KeepFreedBlocks();
  OffscreenWindow window(750, 1334);
  Renderer& renderer = window.renderer();
  // 64 texels drawn 1,280 pixels across, over the window's sides: a scratch of 6.5 MB.
  Node& wide = AddSprite(Solid(kRed, 64, 64), {0, 0});
  wide.SetLocalScale(20);
  renderer.DrawFrame(scene);
  renderer.DrawFrame(scene);
  const long scratch_pages = 1280L * 1280 * 4 / sysconf(_SC_PAGESIZE);
  // What an opening frees, below a block still held, so that it is no heap's top.
  const size_t opening_bytes = size_t{16} << 20;
  void* opening = malloc(opening_bytes);
  void* held = malloc(opening_bytes);
  memset(opening, 1, opening_bytes);
  memset(held, 1, opening_bytes);
  asm volatile("" : : "g"(opening), "g"(held) : "memory");  // written and held, as the game's are
  free(opening);
  EXPECT_TRUE(freed_memory::GiveBackPastBudget());
  const long before = FaultsSoFar();
  renderer.DrawFrame(scene);
  EXPECT_LT(FaultsSoFar() - before, scratch_pages / 10);
  EXPECT_EQ(OffscreenWindow::At(renderer.ReadPixels(), 750, 2, 667), kRed);  // drawn all the same
  free(held);
  wide.SetActive(false);
  renderer.DrawFrame(scene);
  EXPECT_EQ(scratch_blocks::KeptBytes(), 0u);
}

// A picture the size of the window, drawn one to one from corners listed bottom left first (as the canvas,
// y up, lists them): each quarter lands in its place. The software renderer once drew half of it shifted.
TEST_F(SdlDraw, AWindowSizedPictureLandsWholeWhateverCornerComesFirst) {
  OffscreenWindow window(750, 1334);
  constexpr Color32 kQuarters[4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 0, 255}};
  std::vector<uint8_t> rgba;
  for (int y = 0; y < 1334; ++y) {
    for (int x = 0; x < 750; ++x) {
      Color32 c = kQuarters[(y < 667 ? 0 : 2) + (x < 375 ? 0 : 1)];
      rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
    }
  }
  auto picture = Texture::FromPixels("quarters", 750, 1334, std::move(rgba));
  struct Listing {
    glm::vec2 corners[4];
    glm::vec4 uv;
  };
  const Listing listings[] = {
      {{{0, 1334}, {750, 1334}, {750, 0}, {0, 0}}, {0, 1, 1, 0}},  // bottom left first
      {{{750, 0}, {0, 0}, {0, 1334}, {750, 1334}}, {1, 0, 0, 1}},  // top right first, the other way round
  };
  for (const Listing& listing : listings) {
    DrawList list;
    list.AddQuad(picture.get(), listing.corners, listing.uv, Color32{255, 255, 255, 255});
    window.renderer().Clear(Color::Black());
    window.renderer().Submit(list);
    auto pixels = window.renderer().ReadPixels();
    for (int q = 0; q < 4; ++q) {
      int x = q % 2 ? 560 : 190, y = q < 2 ? 330 : 1000;
      EXPECT_EQ(OffscreenWindow::At(pixels, 750, x, y), kQuarters[q]) << "quarter " << q;
    }
  }
}

// A nine-sliced frame at sizes and places of fractions of a pixel, as a tab at a fitted scale: its nine parts
// meet with no line of the background between them. The software renderer draws each part as a rectangle of
// whole pixels, so parts cut at fractions once left seams.
TEST_F(SdlDraw, ANineSlicedFrameAtFractionalSizesHasNoSeams) {
  OffscreenWindow window(750, 1334);
  Node& root = scene.CreateNode("Canvas");
  root.MakeRect();
  root.Add<Canvas>();
  auto sprite = Sprite::Whole(Solid(kRed, 30, 30));
  sprite->border = {10, 10, 10, 10};
  struct Case {
    glm::vec2 size, at;
  };
  for (const Case& c : {Case{{200.6f, 100.3f}, {0.3f, 0.45f}}, Case{{151.45f, 77.7f}, {-10.7f, 20.2f}},
                        Case{{96.5f, 60.5f}, {0.5f, 0.5f}}}) {
    Node& tab = scene.CreateNode("tab", &root);
    tab.MakeRect();
    tab.SetSizeDelta(c.size);
    tab.SetAnchoredPosition(c.at);
    Image* image = tab.Add<Image>();
    image->sprite = sprite;
    image->type = Image::Type::kSliced;
    window.renderer().DrawFrame(scene);
    auto pixels = window.renderer().ReadPixels();
    // The canvas fills the window one to one, y up from its middle.
    float left = 375 + c.at.x - c.size.x / 2, right = left + c.size.x;
    float top = 667 - c.at.y - c.size.y / 2, bottom = top + c.size.y;
    int row = static_cast<int>(667 - c.at.y), column = static_cast<int>(375 + c.at.x);
    SCOPED_TRACE(testing::Message() << c.size.x << " x " << c.size.y);
    for (int x = static_cast<int>(std::ceil(left)) + 1; x < static_cast<int>(right) - 1; ++x)
      EXPECT_EQ(OffscreenWindow::At(pixels, 750, x, row), kRed) << "x " << x;
    for (int y = static_cast<int>(std::ceil(top)) + 1; y < static_cast<int>(bottom) - 1; ++y)
      EXPECT_EQ(OffscreenWindow::At(pixels, 750, column, y), kRed) << "y " << y;
    Scene::Destroy(&tab);
    scene.EndFrame();
  }
}

// A picture from the bundles keeps one copy, the renderer's; one that nothing has drawn for a while gives
// that back too, and is drawn whole again when it shows once more.
TEST_F(SdlDraw, APictureKeepsOneCopyAndAnIdleOneComesBackWhenShownAgain) {
  OffscreenWindow window(750, 1334);
  auto picture = EncodedRed("idle");
  Node& sprite = AddSprite(picture, {0, 0});
  auto centre = [&] {
    auto pixels = window.renderer().ReadPixels();
    return OffscreenWindow::At(pixels, 750, 375, 667);
  };
  window.renderer().DrawFrame(scene);
  EXPECT_EQ(centre(), kRed);
  EXPECT_NE(picture->gpu, nullptr);
  EXPECT_TRUE(picture->pixels_dropped());  // the renderer's copy is the only one

  sprite.SetActive(false);
  FrameTime& time = FrameTime::Get();
  time.Advance(Renderer::kIdleSeconds / 2);
  window.renderer().DrawFrame(scene);
  EXPECT_NE(picture->gpu, nullptr);  // not idle long enough
  time.Advance(Renderer::kIdleSeconds);
  window.renderer().DrawFrame(scene);
  EXPECT_EQ(picture->gpu, nullptr);

  sprite.SetActive(true);
  window.renderer().DrawFrame(scene);
  EXPECT_EQ(centre(), kRed);
  EXPECT_NE(picture->gpu, nullptr);
}

// Copies of pictures no longer drawn are kept up to a size: past it, those drawn longest ago go first, and
// what the latest frame drew always stays.
TEST_F(SdlDraw, SparePicturesBeyondTheirSizeGiveBackTheOldestFirst) {
  OffscreenWindow window(750, 1334);
  constexpr size_t kPicture = 100u * 100 * 4;  // EncodedRed's
  window.renderer().set_spare_bytes(2 * kPicture + kPicture / 2);
  // Of one size, each would be made in the copy of the one before: the spares' budget is what this is about.
  window.renderer().set_spares_taken(false);
  FrameTime& time = FrameTime::Get();
  std::vector<std::shared_ptr<Texture>> pictures;
  std::vector<Node*> sprites;
  for (int i = 0; i < 4; ++i) {
    pictures.push_back(EncodedRed("spare " + std::to_string(i)));
    sprites.push_back(&AddSprite(pictures.back(), {0, 0}));
  }
  // Drawn one after another, as screens opened in turn; the last one stays on.
  for (Node* sprite : sprites) sprite->SetActive(false);
  for (Node* sprite : sprites) {
    sprite->SetActive(true);
    time.Advance(0.5);
    window.renderer().DrawFrame(scene);
    if (sprite != sprites.back()) sprite->SetActive(false);
  }
  time.Advance(0.5);
  window.renderer().DrawFrame(scene);
  EXPECT_EQ(pictures[0]->gpu, nullptr);  // three spares do not fit: the oldest goes
  EXPECT_NE(pictures[1]->gpu, nullptr);
  EXPECT_NE(pictures[2]->gpu, nullptr);
  EXPECT_NE(pictures[3]->gpu, nullptr);  // drawn now
  window.renderer().set_spare_bytes(0);
  time.Advance(0.5);
  window.renderer().DrawFrame(scene);
  EXPECT_EQ(pictures[1]->gpu, nullptr);
  EXPECT_EQ(pictures[2]->gpu, nullptr);
  EXPECT_NE(pictures[3]->gpu, nullptr);
  sprites.back()->SetActive(false);
}

// The pictures of the screen closed last stay past the spares' size, however long it stays closed, so that
// opening it again makes nothing again; once another screen has closed after it they go, and shown again
// they are decoded anew and drawn, never blank.
TEST_F(SdlDraw, TheScreenClosedLastKeepsItsPicturesUntilAnotherCloses) {
  OffscreenWindow window(750, 1334);
  Renderer& renderer = window.renderer();
  renderer.set_spare_bytes(0, 100u * 100 * 4);  // no spares but one picture of the screen closed last
  auto first = EncodedRed("first screen");
  auto second = EncodedRed("second screen");
  Node& a = AddSprite(first, {0, 0});
  Node& b = AddSprite(second, {0, 0});
  auto frame = [&](double seconds) {
    FrameTime::Get().Advance(seconds);
    renderer.DrawFrame(scene);
    return OffscreenWindow::At(renderer.ReadPixels(), 750, 375, 667);
  };
  b.SetActive(false);
  EXPECT_EQ(frame(0.5), kRed);
  a.SetActive(false);
  EXPECT_EQ(frame(0.5), kBlack);
  EXPECT_EQ(frame(Renderer::kSweepSeconds), kBlack);
  EXPECT_NE(first->gpu, nullptr);  // closed last: kept
  a.SetActive(true);
  EXPECT_EQ(frame(0.5), kRed);
  a.SetActive(false);
  b.SetActive(true);
  EXPECT_EQ(frame(0.5), kRed);
  b.SetActive(false);
  EXPECT_EQ(frame(0.5), kBlack);
  EXPECT_EQ(first->gpu, nullptr);
  EXPECT_NE(second->gpu, nullptr);
  a.SetActive(true);
  EXPECT_EQ(frame(0.5), kRed);
  EXPECT_NE(first->gpu, nullptr);
}

// A screen's picture made while a closed screen's picture of exactly its size is held as a spare is made in
// that spare's texture, which loses its copy and is decoded again when next shown; a picture of another
// size, or one the same frame draws, is never taken from. Each draws its own pixels throughout.
void SdlDraw::CopiesMadeInSparesOfTheirSize(Renderer& renderer) {
  test::TempFolder folder;
  auto encoded = [&](const std::string& name, Color32 c, int h) {
    const std::string file = folder / (name + ".png");
    EXPECT_TRUE(Solid(c, 120, h)->SavePng(file, true));
    return Texture::FromEncoded(name, ReadBytes(file));
  };
  struct Shown {
    std::shared_ptr<Texture> picture;
    Color32 colour;
    Node* node;
  };
  std::map<std::string, Shown> screens;
  for (const auto& [name, colour, h] :
       {std::tuple{"first", Color32{0, 0, 255, 255}, 90}, std::tuple{"second", Color32{0, 255, 0, 255}, 90},
        std::tuple{"taller", Color32{255, 255, 0, 255}, 91},
        std::tuple{"beside", Color32{255, 0, 255, 255}, 90}}) {
    auto picture = encoded(name, colour, h);
    Node* node = &AddSprite(picture, {0, 0});
    node->SetActive(false);
    screens[name] = {picture, colour, node};
  }
  // Each step shows these screens (the rest closed) and expects which picture's copy each one was made in.
  struct Step {
    std::vector<std::string> shown;
    std::map<std::string, std::string> made_in;  // picture: the picture whose copy it holds now
    std::vector<std::string> lost;               // pictures left with no copy
  };
  const std::vector<Step> steps = {
      {{"first"}, {}, {}},
      {{}, {}, {}},
      {{"second"}, {{"second", "first"}}, {"first"}},  // of its size: taken
      {{}, {}, {}},
      {{"taller"}, {}, {}},                               // one row more: made fresh
      {{"first", "second"}, {{"second", "second"}}, {}},  // drawn by the same frame: the spare keeps its copy
      {{"second"}, {}, {}},
      {{}, {}, {}},
      {{"beside"},
       {{"beside", "first"}},
       {"first"}},  // of two spares of its size, the one needed longest ago
      {{"first"}, {{"first", "second"}}, {"second"}},  // a picture taken from comes back, decoded again
  };
  std::map<std::string, void*> copies;
  for (size_t i = 0; i < steps.size(); ++i) {
    const Step& step = steps[i];
    const std::string what = fmt::format("step {}", i);
    for (auto& [name, shown] : screens) shown.node->SetActive(false);
    for (const std::string& name : step.shown) screens.at(name).node->SetActive(true);
    // Drawn one over another, the last on top, each with its picture centred where it shows alone.
    const std::vector<uint8_t> drawn = Drawn(renderer);
    if (!step.shown.empty()) {
      EXPECT_EQ(OffscreenWindow::At(drawn, 750, 375, 667), screens.at(step.shown.back()).colour) << what;
    }
    for (const auto& [name, from] : step.made_in)
      EXPECT_EQ(screens.at(name).picture->gpu, copies.at(from)) << what << ": " << name;
    for (const std::string& name : step.lost) EXPECT_EQ(screens.at(name).picture->gpu, nullptr) << what;
    std::set<void*> held;
    for (const std::string& name : step.shown) held.insert(screens.at(name).picture->gpu);
    EXPECT_FALSE(held.contains(nullptr)) << what;
    EXPECT_EQ(held.size(), step.shown.size()) << what << ": pictures drawn share a copy";
    for (auto& [name, shown] : screens) {
      if (shown.picture->gpu) copies[name] = shown.picture->gpu;
    }
  }
  for (auto& [name, shown] : screens) shown.node->SetActive(false);
}

TEST_F(SdlDraw, ACopyOfASparesSizeIsMadeInItsTexture) {
  OnSoftware([this](Renderer& renderer, int) { CopiesMadeInSparesOfTheirSize(renderer); });
}

TEST_F(SdlDraw, ThroughGlACopyOfASparesSizeIsMadeInItsTexture) {
  ThroughGl([this](Renderer& renderer, int) { CopiesMadeInSparesOfTheirSize(renderer); });
}

// A stage hidden while another is shown keeps the copies of what it drew, the largest first as far as their
// budget goes, past the idle time and with no room for spares: shown again, it decodes and uploads only what
// did not fit. Let go, they are spares again and go.
TEST_F(SdlDraw, AHiddenStageKeepsItsPicturesAsFarAsTheirBudgetGoes) {
  struct Case {
    size_t budget;
    int64_t made_again;  // pixels decoded and uploaded when the stage is shown again
  };
  constexpr int64_t kLarge = 100 * 100, kSmall = 60 * 60;
  for (const Case& c :
       {Case{(kLarge + kSmall) * 4, 0}, Case{kLarge * 4 + 100, kSmall}, Case{0, kLarge + kSmall}}) {
    SCOPED_TRACE(c.budget);
    OffscreenWindow window(750, 1334);
    Renderer& renderer = window.renderer();
    renderer.set_spare_bytes(0, 0);
    renderer.set_kept_bytes(c.budget);
    auto small = EncodedRed("stage small", 60, 60);
    auto large = EncodedRed("stage large");
    Node& stage = scene.CreateNode("stage");
    AddSprite(small, {-2, 0}).SetParent(&stage);
    AddSprite(large, {2, 0}).SetParent(&stage);
    Node& other = AddSprite(EncodedRed("other stage"), {0, 3});
    other.SetActive(false);
    Drawn(renderer);
    renderer.KeepLatestFrame();
    stage.SetActive(false);
    other.SetActive(true);
    for (int i = 0; i < 4; ++i) Drawn(renderer, Renderer::kIdleSeconds / 2);
    other.SetActive(false);
    stage.SetActive(true);
    const int64_t decoded = Texture::DecodedPixels(), uploaded = renderer.uploaded_pixels();
    const auto shown = Drawn(renderer);
    EXPECT_EQ(Texture::DecodedPixels() - decoded, c.made_again);
    EXPECT_EQ(renderer.uploaded_pixels() - uploaded, c.made_again);
    EXPECT_EQ(OffscreenWindow::At(shown, 750, 375 - 200, 667), kRed);
    EXPECT_EQ(OffscreenWindow::At(shown, 750, 375 + 200, 667), kRed);

    renderer.LetKeptGo();
    stage.SetActive(false);
    Drawn(renderer);
    EXPECT_EQ(small->gpu, nullptr);
    EXPECT_EQ(large->gpu, nullptr);
    Scene::Destroy(&stage);
    Scene::Destroy(&other);
  }
}

// While a stage is kept hidden, what the renderer holds besides it is counted against one budget with it:
// the spares of a screen closed before are given back as the stage is hidden, before the next stage makes
// its copies; and as the stage shown draws more, the kept copies go, the smallest first, until the two fit.
// Shown again, the stage decodes just what went, and draws it.
TEST_F(SdlDraw, AKeptStageAndTheStageShownStayWithinOneBudgetTheSmallestKeptGoingFirst) {
  OffscreenWindow window(750, 1334);
  Renderer& renderer = window.renderer();
  renderer.set_spare_bytes(size_t{1} << 30, size_t{1} << 30);  // spares alone would all stay
  constexpr int64_t kLarge = 100 * 100, kMedium = 80 * 80, kSmall = 60 * 60;
  // Room for the kept three and one of the shown stage's pictures, not for two.
  renderer.set_kept_bytes(size_t{1} << 30, (kLarge + kMedium + kSmall + kLarge + 50) * 4);
  auto large = EncodedRed("stage large");
  auto medium = EncodedRed("stage medium", 80, 80);
  auto small = EncodedRed("stage small", 60, 60);
  Node& stage = scene.CreateNode("stage");
  AddSprite(large, {-2, 0}).SetParent(&stage);
  AddSprite(medium, {0, 0}).SetParent(&stage);
  AddSprite(small, {2, 0}).SetParent(&stage);
  auto closed = EncodedRed("screen closed before", 50, 50);
  Node& screen = AddSprite(closed, {0, -3});
  auto first = EncodedRed("shown first");
  auto second = EncodedRed("shown later");
  Node& shown_first = AddSprite(first, {-2, 3});
  Node& shown_later = AddSprite(second, {2, 3});
  shown_first.SetActive(false);
  shown_later.SetActive(false);
  Drawn(renderer);
  screen.SetActive(false);
  Drawn(renderer);
  Drawn(renderer);
  ASSERT_NE(closed->gpu, nullptr);  // a spare, kept for opening the screen again

  renderer.KeepLatestFrame();
  EXPECT_EQ(closed->gpu, nullptr);
  stage.SetActive(false);
  shown_first.SetActive(true);
  Drawn(renderer);
  Drawn(renderer);
  for (const auto& kept : {large, medium, small}) EXPECT_NE(kept->gpu, nullptr) << kept->name();
  shown_later.SetActive(true);
  Drawn(renderer);
  Drawn(renderer);
  EXPECT_NE(first->gpu, nullptr);
  EXPECT_NE(second->gpu, nullptr);
  EXPECT_NE(large->gpu, nullptr);
  EXPECT_EQ(medium->gpu, nullptr);
  EXPECT_EQ(small->gpu, nullptr);

  shown_first.SetActive(false);
  shown_later.SetActive(false);
  stage.SetActive(true);
  renderer.LetKeptGo();
  const int64_t decoded = Texture::DecodedPixels();
  const auto again = Drawn(renderer);
  EXPECT_EQ(Texture::DecodedPixels() - decoded, kMedium + kSmall);
  for (const int x : {375 - 200, 375, 375 + 200}) EXPECT_EQ(OffscreenWindow::At(again, 750, x, 667), kRed);
}

// Copies made ready for the stage about to be shown are not the hidden stage's: what it keeps is what it
// drew, however the last frame before it was hidden ended.
TEST_F(SdlDraw, CopiesMadeReadyForTheNextStageAreNotKeptForTheOneLeft) {
  OffscreenWindow window(750, 1334);
  Renderer& renderer = window.renderer();
  renderer.set_spare_bytes(0, 0);
  renderer.set_kept_bytes(120 * 120 * 4);  // room for one of the two
  auto left = EncodedRed("stage left");
  auto next = EncodedRed("next stage", 110, 110);
  Node& stage = AddSprite(left, {0, 0});
  Drawn(renderer);
  renderer.ReadyAhead({Sprite::Whole(next)});
  Drawn(renderer);
  ASSERT_NE(next->gpu, nullptr);
  renderer.KeepLatestFrame();
  stage.SetActive(false);
  for (int i = 0; i < 4; ++i) Drawn(renderer, Renderer::kIdleSeconds / 2);
  stage.SetActive(true);
  const int64_t uploaded = renderer.uploaded_pixels();
  Drawn(renderer);
  EXPECT_EQ(renderer.uploaded_pixels() - uploaded, 0);
  EXPECT_EQ(next->gpu, nullptr);  // never drawn: given back once no longer waited for
  Scene::Destroy(&stage);
}

// Pictures asked for in a tap's frame, from the next frame on, leave that frame to the screens the tap
// opens: the frame after it makes them ready, in the order asked for, behind what was asked for before.
TEST_F(SdlDraw, PicturesMadeReadyFromTheNextFrameWaitForTheFrameThatAskedForThem) {
  OffscreenWindow window(750, 1334);
  Renderer& renderer = window.renderer();
  auto before = EncodedRed("asked for before");
  auto later = EncodedRed("from the next frame");
  renderer.ReadyAhead({Sprite::Whole(before)});
  renderer.ReadyAheadFromNextFrame({Sprite::Whole(later)});
  EXPECT_EQ(renderer.ready_waiting(), 2u);
  Drawn(renderer);
  EXPECT_NE(before->gpu, nullptr);
  EXPECT_EQ(later->gpu, nullptr);
  EXPECT_EQ(renderer.ready_waiting(), 1u);
  Drawn(renderer);
  EXPECT_NE(later->gpu, nullptr);
  EXPECT_EQ(renderer.ready_waiting(), 0u);
}

// A picture made ready ahead whose page no bundle read so far holds is left for the frame that draws it,
// which finds the page by then: the frames before go on as they were.
TEST_F(SdlDraw, APictureMadeReadyAheadOnAPageNotReadYetIsLeftForItsFrame) {
  OffscreenWindow window(750, 1334);
  Renderer& renderer = window.renderer();
  auto later = Texture::OnPageLater("on a page read later", "_Pages/read later/0.png", {0, 0, 10, 10});
  auto ready = EncodedRed("made ready");
  auto on_page = std::make_shared<Sprite>();
  on_page->texture = later;
  on_page->rect = {0, 0, 10, 10};
  renderer.ReadyAhead({on_page, Sprite::Whole(ready)});
  EXPECT_NO_THROW(Drawn(renderer));
  EXPECT_NE(ready->gpu, nullptr);
  EXPECT_EQ(renderer.ready_waiting(), 0u);
}

// Spares past their size go by when they were last needed, glyph pages among them: a glyph page, which
// nearly every screen's text draws from, stays while a picture drawn longer ago goes; given back and drawn
// again, it shows the same.
TEST_F(SdlDraw, SparesPastTheirSizeGoByWhenLastNeededGlyphPagesAmongThem) {
  OffscreenWindow window(750, 1334);
  Renderer& renderer = window.renderer();
  auto picture = EncodedRed("older spare");
  auto glyphs = Texture::Mask("glyphs", 100, 100);
  uint8_t* alpha = glyphs->MutableAlpha();
  for (int i = 0; i < 100 * 100; ++i) alpha[i] = static_cast<uint8_t>(i % 100 < 50 ? 255 : 0);
  glyphs->MarkPixelsChanged();
  Node& older = AddSprite(picture, {-2, 0});
  Node& page = AddSprite(glyphs, {2, 0});
  FrameTime& time = FrameTime::Get();
  page.SetActive(false);
  time.Advance(0.5);
  renderer.DrawFrame(scene);
  older.SetActive(false);
  page.SetActive(true);
  time.Advance(0.5);
  renderer.DrawFrame(scene);
  const auto shown = renderer.ReadPixels();
  // Both spares now, with room for one.
  renderer.set_spare_bytes(Renderer::CopyBytes(*picture));
  page.SetActive(false);
  time.Advance(0.5);
  renderer.DrawFrame(scene);
  EXPECT_EQ(picture->gpu, nullptr);
  EXPECT_NE(glyphs->gpu, nullptr);
  // No room for spares at all: the glyph page goes too, and comes back from its alpha.
  renderer.set_spare_bytes(0);
  time.Advance(0.5);
  renderer.DrawFrame(scene);
  EXPECT_EQ(glyphs->gpu, nullptr);
  page.SetActive(true);
  time.Advance(0.5);
  renderer.DrawFrame(scene);
  EXPECT_TRUE(renderer.ReadPixels() == shown);
}

// Blocks of 1 MB, the heaps' rules set as the game sets them, every other one freed: those freed lie each
// between two held, so that none is at a heap's end, and together they are more than the heaps may keep
// free in memory past a frame that gives back, and less than past one that made copies.
class FreedBetweenHeld {
 public:
  static constexpr size_t kBlockBytes = size_t{1} << 20;
  FreedBetweenHeld() {
    freed_memory::KeepFreedBlocks();
    // All handed back, so that what is counted free from here is these blocks and what the frames free.
    freed_memory::GiveBackPastBudget(0);
  }
  ~FreedBetweenHeld() {
    for (size_t i = 0; i < blocks_.size(); ++i) {
      if (i % 2 == 1 || !freed_) free(blocks_[i]);
    }
  }
  void Free() {
    // A block past the one budget, so that what the frame's own decoding leaves free beside them stays
    // under the other.
    constexpr size_t kFreed = freed_memory::kKeptFreeBytes + kBlockBytes;
    for (size_t i = 0; i < 2 * (kFreed / kBlockBytes); ++i) {
      blocks_.push_back(malloc(kBlockBytes));
      memset(blocks_.back(), 1, kBlockBytes);
      asm volatile("" : : "g"(blocks_.back()) : "memory");
    }
    for (size_t i = 0; i < blocks_.size(); i += 2) free(blocks_[i]);
    freed_ = true;
  }
  // Of the blocks freed, the bytes still in memory: their whole pages that are.
  size_t Resident() const {
    const auto page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    size_t resident = 0;
    for (size_t i = 0; i < blocks_.size(); i += 2) {
      const uintptr_t begin = (reinterpret_cast<uintptr_t>(blocks_[i]) + page - 1) / page * page;
      const uintptr_t end = (reinterpret_cast<uintptr_t>(blocks_[i]) + kBlockBytes) / page * page;
      std::vector<unsigned char> in((end - begin) / page);
      if (mincore(reinterpret_cast<void*>(begin), end - begin, in.data()) != 0) continue;
      for (unsigned char p : in) resident += (p & 1) ? page : 0;
    }
    return resident;
  }

 private:
  std::vector<void*> blocks_;
  bool freed_ = false;
};

// A page of kSide x kSide from the bundles, 1.4 MB of pixels: large enough to keep a part.
constexpr int kSide = 600;
std::shared_ptr<Texture> EncodedPage() {
  std::vector<uint8_t> rgba;
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      rgba.insert(rgba.end(), {static_cast<uint8_t>(x * 7 ^ y * 3), static_cast<uint8_t>(x + y * 5),
                               static_cast<uint8_t>(x * y), 255});
    }
  }
  test::TempFolder folder;
  const std::string file = folder / "page.png";
  EXPECT_TRUE(Texture::FromPixels("page", kSide, kSide, std::move(rgba))->SavePng(file, true));
  return Texture::FromEncoded("page", ReadBytes(file));
}

// A frame that makes copies (a screen's first, already the longest) gives nothing back: not the spares past
// their size, nor copies idle long enough, nor a copy it grew from, nor pixels held undrawn past their time,
// nor the heaps' free memory past their budget to the system. The next frame that makes nothing gives them
// back.
TEST_F(SdlDraw, AFrameThatMakesCopiesGivesNothingBackTheNextQuietOneDoes) {
  enum class Due { kSpare, kIdle, kHeldPixels, kGrownFrom, kFreedMemory };
  for (const Due due : {Due::kSpare, Due::kIdle, Due::kHeldPixels, Due::kGrownFrom, Due::kFreedMemory}) {
    SCOPED_TRACE(static_cast<int>(due));
#if defined(__SANITIZE_ADDRESS__)
    if (due == Due::kFreedMemory) continue;  // the sanitizer's allocator keeps its own rules
#endif
    OffscreenWindow window(750, 1334);
    Renderer& renderer = window.renderer();
    if (due == Due::kSpare) renderer.set_spare_bytes(0, 0);
    auto old = EncodedRed("drawn before");
    auto ahead = EncodedRed("decoded ahead");
    DecodeTogether(std::vector<std::shared_ptr<Texture>>{ahead});
    auto page = EncodedPage();
    std::vector<Node*> nodes{&AddSprite(old, {-2, 0}), &Piece(page, {37, 51, 90, 70}, {2, 1}),
                             &Piece(page, {410, 380, 150, 170}, {2, -2}),
                             &AddSprite(EncodedRed("new"), {0, 3})};
    Node& before = *nodes[0];
    Node& makes = due == Due::kGrownFrom ? *nodes[2] : *nodes[3];  // the page grown, or a new picture
    nodes[2]->SetActive(false);
    nodes[3]->SetActive(false);
    Drawn(renderer);
    Drawn(renderer, Renderer::kSweepSeconds);  // a sweep: the pixels held undrawn are counted from here
    if (due == Due::kSpare || due == Due::kIdle) before.SetActive(false);
    if (due == Due::kIdle || due == Due::kHeldPixels) FrameTime::Get().Advance(Renderer::kIdleSeconds);
    // Blocks freed between blocks still held, as bands uploaded leave them, past what the heaps may keep in
    // memory.
    FreedBetweenHeld freed;
    if (due == Due::kFreedMemory) freed.Free();
    // What is due, while it is held: the picture's copy, the pixels decoded ahead, the freed blocks in
    // memory. The copy grown from, which no picture holds, is told by the copies given back.
    const auto held = [&] {
      if (due == Due::kHeldPixels) return !ahead->pixels_dropped();
      if (due == Due::kFreedMemory) return freed.Resident() > freed_memory::kKeptFreeBytes;
      return due == Due::kGrownFrom || old->gpu != nullptr;
    };

    makes.SetActive(true);
    const int64_t made = renderer.copies_made(), given = renderer.copies_given_back();
    Drawn(renderer);
    ASSERT_GT(renderer.copies_made(), made);
    EXPECT_EQ(renderer.copies_given_back(), given);
    EXPECT_TRUE(held());

    const int64_t made_then = renderer.copies_made();
    Drawn(renderer);
    ASSERT_EQ(renderer.copies_made(), made_then);
    EXPECT_EQ(renderer.copies_given_back() > given, due != Due::kHeldPixels && due != Due::kFreedMemory);
    EXPECT_EQ(held(), due == Due::kGrownFrom);
    for (Node* node : nodes) Scene::Destroy(node);
  }
}

// Giving back is put off for kPutOffFrames frames at most: in a run of frames each making a copy, what a
// frame lets go is given back within kPutOffFrames frames, and the copies held stay as few.
TEST_F(SdlDraw, WhatIsPutOffIsGivenBackWithinItsFramesThoughEveryFrameMakesCopies) {
  OffscreenWindow window(750, 1334);
  Renderer& renderer = window.renderer();
  renderer.set_spare_bytes(0, 0);
  constexpr int kFrames = 3 * Renderer::kPutOffFrames;
  std::vector<std::shared_ptr<Texture>> pictures;
  std::vector<Node*> sprites;
  for (int i = 0; i < kFrames; ++i) {
    pictures.push_back(EncodedRed("every frame " + std::to_string(i), 20, 20));
    sprites.push_back(&AddSprite(pictures.back(), {0, 0}));
    sprites.back()->SetActive(false);
  }
  int64_t most = 0;
  for (int i = 0; i < kFrames; ++i) {
    if (i > 0) sprites[i - 1]->SetActive(false);
    sprites[i]->SetActive(true);
    const int64_t made = renderer.copies_made();
    Drawn(renderer);
    ASSERT_EQ(renderer.copies_made(), made + 1);
    // Textures held: a copy made in a spare's texture holds no more.
    most = std::max(most,
                    renderer.copies_made() - renderer.copies_made_in_spares() - renderer.copies_given_back());
    // Let go kPutOffFrames - 1 frames ago: given back by now.
    if (i >= Renderer::kPutOffFrames) {
      EXPECT_EQ(pictures[i - Renderer::kPutOffFrames]->gpu, nullptr) << i;
    }
  }
  EXPECT_LE(most, Renderer::kPutOffFrames);
  for (Node* sprite : sprites) Scene::Destroy(sprite);
}

// A large picture from the bundles, such as a page of which a screen shows a few pictures, keeps a copy of
// only the part it was drawn from; drawn from elsewhere too it is made again to hold both, and made as the
// part again once that drawing is gone; given back and shown again it is made again. Each way the frame is
// the same as drawn from the whole picture.
TEST_F(SdlDraw, ALargePictureKeepsThePartItIsDrawnFromAndDrawsTheSameEveryWay) {
  OffscreenWindow window(750, 1334);
  Renderer& renderer = window.renderer();
  auto page = EncodedPage();
  Node& first = Piece(page, {37, 51, 90, 70}, {-1, 1});
  Node& second = Piece(page, {410, 380, 150, 170}, {1, -2});
  auto frame = [&] {
    FrameTime::Get().Advance(0.5);
    renderer.DrawFrame(scene);
    return renderer.ReadPixels();
  };
  // What each scene looks like drawn from the whole picture.
  renderer.set_parts(false);
  second.SetActive(false);
  const auto first_alone = frame();
  second.SetActive(true);
  const auto both = frame();
  ASSERT_EQ(page->gpu_rect, glm::ivec4(0, 0, kSide, kSide));
  // Given back, then drawn again from a part.
  renderer.set_parts(true);
  renderer.set_spare_bytes(0);
  first.SetActive(false);
  second.SetActive(false);
  frame();
  ASSERT_EQ(page->gpu, nullptr);
  first.SetActive(true);
  EXPECT_EQ(frame(), first_alone);
  EXPECT_LT(page->gpu_rect.z * page->gpu_rect.w, kSide * kSide / 10);
  EXPECT_LT(Renderer::CopyBytes(*page), static_cast<size_t>(kSide) * kSide * 4 / 10);
  EXPECT_TRUE(page->pixels_dropped());
  // Drawn from outside that part: made again, from the picture's bytes, as a part holding both.
  second.SetActive(true);
  EXPECT_EQ(frame(), both);
  const glm::ivec4 grown = page->gpu_rect;
  EXPECT_TRUE(grown.x <= 37 && grown.y <= 51 && grown.x + grown.z >= 560 && grown.y + grown.w >= 550)
      << grown.x << " " << grown.y << " " << grown.z << " " << grown.w;
  EXPECT_EQ(frame(), both);
  // A while later, the frames since drawing from the first part alone, the copy is made as that part again.
  second.SetActive(false);
  for (int sweep = 0; sweep < 2; ++sweep) {
    FrameTime::Get().Advance(Renderer::kIdleSeconds);
    EXPECT_EQ(frame(), first_alone);
  }
  EXPECT_EQ(frame(), first_alone);
  EXPECT_LT(Renderer::CopyBytes(*page), static_cast<size_t>(kSide) * kSide * 4 / 10);
}

// A page in strips, as the bake stores a large one: 600 x 600 pixels that differ one from the next, in
// bands of `kRows` rows, the last band's bytes damaged when `damaged`.
std::vector<uint8_t> PageInStrips(bool damaged, int kRows = 200) {
  constexpr int kSide = 600;
  test::TempFolder folder;
  std::string head = std::string(kStripsMagic) + fmt::format("{} {} {}\n", kSide, kSide, kRows);
  std::vector<uint8_t> bytes(head.begin(), head.end());
  for (int band = 0; band < kSide / kRows; ++band) {
    std::vector<uint8_t> rgba;
    for (int y = band * kRows; y < (band + 1) * kRows; ++y) {
      for (int x = 0; x < kSide; ++x) {
        rgba.insert(rgba.end(), {static_cast<uint8_t>(x * 7 ^ y * 3), static_cast<uint8_t>(x + y * 5),
                                 static_cast<uint8_t>(x * y), 255});
      }
    }
    const std::string file = folder / fmt::format("band{}.png", band);
    EXPECT_TRUE(Texture::FromPixels("band", kSide, kRows, std::move(rgba))->SavePng(file, true));
    std::vector<uint8_t> png = ReadBytes(file);
    if (damaged && band == kSide / kRows - 1) png[png.size() / 2] ^= 0xff;
    for (int shift : {24, 16, 8, 0}) bytes.push_back(static_cast<uint8_t>(png.size() >> shift));
    bytes.insert(bytes.end(), png.begin(), png.end());
  }
  return bytes;
}

// A picture read again from its file, whose file has gone once the renderer gave its copy back, draws as
// missing: the frame is the one without it, the loss is logged once, and frames go on.
TEST_F(SdlDraw, APictureWhoseFileHasGoneDrawsAsMissing) {
  OffscreenWindow window(750, 1334);
  Renderer& renderer = window.renderer();
  auto frame = [&](double seconds = 0.5) {
    FrameTime::Get().Advance(seconds);
    renderer.DrawFrame(scene);
    return renderer.ReadPixels();
  };
  const auto without = frame();
  test::TempFolder folder;
  const std::string path = folder / "large.bytes";
  const std::vector<uint8_t> bytes = PageInStrips(false);
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  const auto crc = static_cast<uint32_t>(crc32(0L, bytes.data(), static_cast<uInt>(bytes.size())));
  auto large = Texture::FromEncoded("large", bytes);
  large->ReadAgainFrom(FileSpan{path, 0, bytes.size(), crc});
  ASSERT_EQ(large->held_encoded_bytes(), 0u);
  Node& piece = Piece(large, {37, 51, 90, 70}, {-1, 1});
  EXPECT_NE(frame(), without);
  piece.SetActive(false);
  for (int sweep = 0; sweep < 2; ++sweep) frame(Renderer::kIdleSeconds);
  ASSERT_EQ(large->gpu, nullptr);

  std::filesystem::remove(path);
  piece.SetActive(true);
  {
    test::ExpectError expect("picture large cannot be read again");
    EXPECT_EQ(frame(), without);
  }
  EXPECT_EQ(frame(), without);
}

// A page in strips drawn from a part of it is decoded only as far as the bands under that part, first shown
// and grown alike: a band that nothing draws from is never read (here it could not be), and the frame is
// the one drawn from the whole page.
TEST_F(SdlDraw, APageInStripsDecodesOnlyTheBandsItIsDrawnFrom) {
  OffscreenWindow window(750, 1334);
  Renderer& renderer = window.renderer();
  auto frame = [&] {
    FrameTime::Get().Advance(0.5);
    renderer.DrawFrame(scene);
    return renderer.ReadPixels();
  };
  // Within the first band, then reaching into the second.
  const glm::vec4 first_rect{37, 51, 90, 70}, second_rect{300, 150, 150, 170};
  auto sound = Texture::FromEncoded("sound", PageInStrips(false));
  Node& sound_first = Piece(sound, first_rect, {-1, 1});
  Node& sound_second = Piece(sound, second_rect, {1, -2});
  renderer.set_parts(false);
  sound_second.SetActive(false);
  const auto first_alone = frame();
  sound_second.SetActive(true);
  const auto both = frame();
  sound_first.SetActive(false);
  sound_second.SetActive(false);
  renderer.set_parts(true);

  auto damaged = Texture::FromEncoded("damaged", PageInStrips(true));
  Piece(damaged, first_rect, {-1, 1});
  Node& second = Piece(damaged, second_rect, {1, -2});
  second.SetActive(false);
  EXPECT_EQ(frame(), first_alone);
  EXPECT_TRUE(damaged->pixels_dropped());
  EXPECT_EQ(damaged->held_pixel_bytes(), 0u);
  second.SetActive(true);
  EXPECT_EQ(frame(), both);
  EXPECT_EQ(damaged->held_pixel_bytes(), 0u);
  EXPECT_EQ(frame(), both);
  // Asked for its pixels whole, it is the damaged picture it is.
  EXPECT_TRUE(damaged->pixels().empty());
}

// A frame's new pictures are uploaded band by band while the workers decode them: every pixel of each copy is
// uploaded once, and the frame is the one drawn from the pictures' own pixels. A page whose last band is
// damaged, drawn from all of it, draws as missing and keeps no copy, though its first bands were uploaded.
void SdlDraw::DrawsTheSameUploadedAsDecoded(Renderer& renderer) {
  const glm::vec4 all{0, 0, 600, 600};
  const auto without = Drawn(renderer);
  auto sound = Texture::FromEncoded("sound", PageInStrips(false));
  Node& page = Piece(Texture::FromPixels("page", 600, 600, sound->pixels()), all, {-1, 1});
  Node& red = AddSprite(Solid(kRed, 60, 40), {2, -3});
  const auto expected = Drawn(renderer);
  page.SetActive(false);
  red.SetActive(false);

  auto encoded = Texture::FromEncoded("encoded", PageInStrips(false));
  Node& encoded_page = Piece(encoded, all, {-1, 1});
  Node& encoded_red = AddSprite(EncodedRed("red", 60, 40), {2, -3});
  const int64_t uploaded = renderer.uploaded_pixels();
  EXPECT_EQ(Drawn(renderer), expected);
  EXPECT_EQ(renderer.uploaded_pixels() - uploaded, 600 * 600 + 60 * 40);
  EXPECT_EQ(Drawn(renderer), expected);
  EXPECT_EQ(renderer.uploaded_pixels() - uploaded, 600 * 600 + 60 * 40);

  encoded_page.SetActive(false);
  encoded_red.SetActive(false);
  auto damaged = Texture::FromEncoded("damaged", PageInStrips(true));
  Piece(damaged, all, {-1, 1});
  EXPECT_EQ(Drawn(renderer), without);
  EXPECT_EQ(damaged->gpu, nullptr);
  EXPECT_FALSE(renderer.uploaded().contains(damaged.get()));
}

TEST_F(SdlDraw, PicturesUploadedAsTheyAreDecodedDrawTheSame) {
  OnSoftware([this](Renderer& renderer, int) { DrawsTheSameUploadedAsDecoded(renderer); });
}

TEST_F(SdlDraw, ThroughGlPicturesUploadedAsTheyAreDecodedDrawTheSame) {
  ThroughGl([this](Renderer& renderer, int) { DrawsTheSameUploadedAsDecoded(renderer); });
}

// What a copy still drawn holds beyond its part, grown for a screen since closed, counts among the spares:
// past their size, and once it has not been needed so for kGrownSeconds, the copy is made again as the part
// and draws the same.
TEST_F(SdlDraw, AGrownCopyPastTheSparesIsMadeAgainAsThePartAndDrawsTheSame) {
  OffscreenWindow window(750, 1334);
  Renderer& renderer = window.renderer();
  auto page = EncodedPage();
  Node& screen = StageAndScreenOn(page);
  auto frame = [&](double seconds) { return Drawn(renderer, seconds); };
  const auto alone = frame(0.5);
  const size_t part = Renderer::CopyBytes(*page);
  screen.SetActive(true);
  frame(0.5);
  ASSERT_GT(Renderer::CopyBytes(*page), 4 * part);  // grown to hold both
  screen.SetActive(false);
  renderer.set_spare_bytes(part);
  EXPECT_EQ(frame(0.5), alone);
  EXPECT_GT(Renderer::CopyBytes(*page), 4 * part);  // kept while the screen might come back
  EXPECT_EQ(frame(1.0), alone);                     // a second and a half after the screen closed
  EXPECT_EQ(frame(0.5), alone);
  EXPECT_LE(Renderer::CopyBytes(*page), part);
  EXPECT_TRUE(page->pixels_dropped());
}

// A copy that a screen over the stage would soon make again larger for little is held larger from its
// first: a page that most screens draw from, as its pictures' notes say (the common page of nearly every
// popup, of which the stage draws a corner), whole, and kept so past the spares' budget while drawn at all;
// and a part that leaves only a sliver of the page's columns beside it (the guests' page, of which the
// restaurant draws all but 14 of 2,048 columns), across the whole width. A screen drawing from elsewhere on
// the page, opened and closed twice, then makes no copy, and every frame is the one drawn from the whole page
// (within 1 through GL, whose filtering rounds coordinates moved onto a part otherwise at some texel edges).
void SdlDraw::ScreensOverTheStageMakeNoCopyOfItsPage(Renderer& renderer, int off_by) {
  struct Case {
    const char* what;
    bool shared;
    glm::vec4 stage, screen;
  };
  const std::array<Case, 2> cases{
      {{"a page most screens draw from", true, {37, 51, 90, 70}, {410, 380, 150, 170}},
       {"a part leaving a sliver of columns", false, {4, 51, 590, 70}, {560, 60, 40, 40}}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto page = EncodedPage();
    if (c.shared) {
      RegisterPage("_Pages/shared/0.png", page);
      const std::string note = std::string(kPageNoteMagic) + "_Pages/shared/0.png 0 0 4 4 0 0 4 4 shared\n";
      auto on_it = FromPageNote("on it", std::vector<uint8_t>(note.begin(), note.end()));
      ASSERT_TRUE(page->shared_page());
    }
    Node& stage = Piece(page, c.stage, {-1, 1});
    Node& screen = Piece(page, c.screen, {1, -2});
    // Each scene drawn from the whole page, then the page given back.
    renderer.set_parts(false);
    renderer.set_spare_bytes(Renderer::kSpareBytes, Renderer::kLastSpareBytes);
    screen.SetActive(false);
    const auto alone = Drawn(renderer);
    screen.SetActive(true);
    const auto shown = Drawn(renderer);
    stage.SetActive(false);
    screen.SetActive(false);
    renderer.set_spare_bytes(0);
    Drawn(renderer);
    ASSERT_EQ(page->gpu, nullptr);
    renderer.set_parts(true);

    stage.SetActive(true);
    ExpectDrawnAs(Drawn(renderer), alone, off_by, "the stage");
    const int64_t made = renderer.copies_made();
    for (int opened = 0; opened < 2; ++opened) {
      screen.SetActive(true);
      ExpectDrawnAs(Drawn(renderer), shown, off_by, "the screen");
      screen.SetActive(false);
      // Past kGrownSeconds, with no room for spares.
      for (int i = 0; i < 4; ++i) ExpectDrawnAs(Drawn(renderer), alone, off_by, "the screen closed");
    }
    EXPECT_EQ(renderer.copies_made(), made);
    stage.SetActive(false);
  }
}

TEST_F(SdlDraw, ScreensOverTheStageMakeNoCopyOfAPageHeldLargerFromItsFirstCopy) {
  OnSoftware(
      [this](Renderer& renderer, int off_by) { ScreensOverTheStageMakeNoCopyOfItsPage(renderer, off_by); });
}

TEST_F(SdlDraw, ThroughGlScreensOverTheStageMakeNoCopyOfAPageHeldLargerFromItsFirstCopy) {
  ThroughGl(
      [this](Renderer& renderer, int off_by) { ScreensOverTheStageMakeNoCopyOfItsPage(renderer, off_by); });
}

// Through GL, a page in strips that the stage draws from near its top and a screen over it far below: the
// screen's first frame makes a copy of its own piece beside the stage's, rather than one of both made anew,
// and the batch is drawn from the two in its order (the stage's second piece, drawn last, lies over the
// screen's). Opened again, it makes nothing; closed, with no room for spares, its copy goes and the stage's
// stays. Every frame is the one drawn from the whole page, each byte within 1 (GL rounds coordinates moved
// onto a part otherwise at some texel edges).
TEST_F(SdlDraw, ThroughGlAScreenDrawingFarFromTheStagesCopyOfAPageMakesACopyOfItsOwnPieceBesideIt) {
  auto window = GlWindow();
  if (!window) GTEST_SKIP() << "no GL renderer here, or the leak checker is on";
  Renderer& renderer = window->renderer();
  constexpr int kBand = 100;
  const std::array<Placed, 3> pieces{{{{37, 20, 90, 60}, {-1, 2}, 0},
                                      {{400, 480, 100, 80}, {0.5f, 0}, 1},
                                      {{60, 30, 80, 50}, {1, 0.3f}, 0}}};
  // The pieces' nodes, the screen's first.
  auto place = [&](const std::shared_ptr<Texture>& page) {
    auto by_screen = PlacedByScreen(page, pieces);
    std::vector<Node*> nodes = by_screen[1];
    nodes.insert(nodes.end(), by_screen[0].begin(), by_screen[0].end());
    return nodes;
  };
  auto whole = Texture::FromEncoded("whole", PageInStrips(false, kBand));
  const std::vector<Node*> from_whole = place(whole);
  const auto [stage, shown] = DrawnWholeWithoutAndWith(renderer, *from_whole[0], from_whole);

  auto page = Texture::FromEncoded("page", PageInStrips(false, kBand));
  Node& screen = *place(page)[0];
  screen.SetActive(false);
  ExpectDrawnAs(Drawn(renderer), stage, 1, "the stage");
  const glm::ivec4 stages = page->gpu_rect;
  int64_t made = renderer.copies_made(), pixels = renderer.copy_pixels_made();
  screen.SetActive(true);
  ExpectDrawnAs(Drawn(renderer), shown, 1, "the screen");
  // The screen's piece with two texels around for filtering, and nothing of the stage's.
  EXPECT_EQ(renderer.copies_made() - made, 1);
  EXPECT_EQ(renderer.copy_pixels_made() - pixels, 104 * 84);
  EXPECT_EQ(renderer.copies_grown(), 0);
  EXPECT_EQ(renderer.copies_beside(*page), 1u);
  made = renderer.copies_made();
  screen.SetActive(false);
  ExpectDrawnAs(Drawn(renderer), stage, 1, "the screen closed");
  screen.SetActive(true);
  ExpectDrawnAs(Drawn(renderer), shown, 1, "the screen again");
  EXPECT_EQ(renderer.copies_made(), made);
  screen.SetActive(false);
  renderer.set_spare_bytes(0);
  for (int i = 0; i < 4; ++i)
    ExpectDrawnAs(Drawn(renderer), stage, 1, "the screen closed, no room for spares");
  EXPECT_EQ(renderer.copies_beside(*page), 0u);
  EXPECT_EQ(page->gpu_rect, stages);
  EXPECT_EQ(renderer.copies_made(), made);
}

// Through GL, a screen over the stage drawing two pieces of the stage's page far from its copy and from each
// other (at the foot of the page's left side and halfway down its right): its first frame makes a copy of
// each beside the stage's, of the piece and the texels around, rather than one of the box around both, most
// of which nothing draws from. Every frame is the one drawn from the whole page, each byte within 1.
TEST_F(SdlDraw, ThroughGlPiecesLackingFarApartAreEachMadeACopyOfTheirOwnBeside) {
  auto window = GlWindow();
  if (!window) GTEST_SKIP() << "no GL renderer here, or the leak checker is on";
  Renderer& renderer = window->renderer();
  const std::array<Placed, 3> pieces{
      {{{37, 20, 90, 60}, {-1, 2}, 0}, {{20, 480, 80, 80}, {-1, -1}, 1}, {{480, 300, 90, 90}, {1, 0}, 1}}};
  auto place = [&](const std::shared_ptr<Texture>& page) { return PlacedByScreen(page, pieces)[1]; };
  auto whole = Texture::FromEncoded("whole", PageInStrips(false, 100));
  const std::vector<Node*> from_whole = place(whole);
  renderer.set_parts(false);
  const auto shown = Drawn(renderer);
  for (Node* node : from_whole) node->SetActive(false);
  renderer.set_parts(true);

  auto page = Texture::FromEncoded("page", PageInStrips(false, 100));
  const std::vector<Node*> screen = place(page);
  for (Node* node : screen) node->SetActive(false);
  Drawn(renderer);
  const int64_t made = renderer.copies_made(), pixels = renderer.copy_pixels_made();
  for (Node* node : screen) node->SetActive(true);
  ExpectDrawnAs(Drawn(renderer), shown, 1, "the screen");
  EXPECT_EQ(renderer.copies_made() - made, 2);
  EXPECT_EQ(renderer.copy_pixels_made() - pixels, 84 * 84 + 94 * 94);
  EXPECT_EQ(renderer.copies_grown(), 0);
  EXPECT_EQ(renderer.copies_beside(*page), 2u);
}

// Through GL, a page drawn for the first time from two pieces at opposite corners (a puppet drawn from all
// over its page) is made as a copy of each, of the piece and the texels around, rather than one of the box
// around both, most of which nothing draws from. Drawn again, nothing more is made. Every frame is the one
// drawn from the whole page, each byte within 1.
TEST_F(SdlDraw, ThroughGlAPageFirstDrawnFromPiecesFarApartIsMadeACopyOfEach) {
  auto window = GlWindow();
  if (!window) GTEST_SKIP() << "no GL renderer here, or the leak checker is on";
  Renderer& renderer = window->renderer();
  const std::array<Placed, 2> pieces{{{{37, 20, 90, 60}, {-1, 2}, 0}, {{480, 480, 90, 90}, {1, -1}, 0}}};
  auto whole = Texture::FromEncoded("whole", PageInStrips(false, 100));
  const std::vector<Node*> from_whole = PlacedByScreen(whole, pieces)[0];
  renderer.set_parts(false);
  const auto shown = Drawn(renderer);
  for (Node* node : from_whole) node->SetActive(false);
  renderer.set_parts(true);

  auto page = Texture::FromEncoded("page", PageInStrips(false, 100));
  PlacedByScreen(page, pieces);
  const int64_t made = renderer.copies_made(), pixels = renderer.copy_pixels_made();
  ExpectDrawnAs(Drawn(renderer), shown, 1, "the first frame");
  EXPECT_EQ(renderer.copies_made() - made, 2);
  // Each piece with two texels around for filtering (the first's rounded out to whole texels).
  EXPECT_EQ(renderer.copy_pixels_made() - pixels, 95 * 66 + 94 * 94);
  EXPECT_EQ(renderer.copies_beside(*page), 1u);
  ExpectDrawnAs(Drawn(renderer), shown, 1, "the next frame");
  EXPECT_EQ(renderer.copies_made() - made, 2);
  EXPECT_EQ(renderer.copies_grown(), 0);
}

// Through GL, a screen drawing three pieces of the stage's page far apart makes a copy of each beside the
// stage's, which fills the page's room for copies beside. Closed, and another screen drawing a piece far from
// them all opened: the copies that hold nothing it draws make room for one of its piece, rather than the page
// grown whole for want of room. Every frame is the one drawn from the whole page, each byte within 1.
TEST_F(SdlDraw, ThroughGlCopiesBesideHoldingNothingDrawnMakeRoomForAnotherScreensPiece) {
  auto window = GlWindow();
  if (!window) GTEST_SKIP() << "no GL renderer here, or the leak checker is on";
  Renderer& renderer = window->renderer();
  const std::array<Placed, 5> pieces{{{{37, 20, 90, 60}, {-1, 2}, 0},
                                      {{540, 10, 50, 50}, {1, 2}, 1},
                                      {{10, 540, 50, 50}, {-1, -1}, 1},
                                      {{300, 300, 50, 50}, {0, 0}, 1},
                                      {{540, 540, 50, 50}, {1, -1}, 2}}};
  auto place = [&](const std::shared_ptr<Texture>& page) { return PlacedByScreen(page, pieces); };
  auto show = [](const std::vector<std::vector<Node*>>& nodes, int screen) {
    for (int s = 1; s < 3; ++s) {
      for (Node* node : nodes[s]) node->SetActive(s == screen);
    }
  };
  auto whole = Texture::FromEncoded("whole", PageInStrips(false, 100));
  const auto from_whole = place(whole);
  renderer.set_parts(false);
  std::array<std::vector<uint8_t>, 3> shown;
  for (int s = 1; s < 3; ++s) {
    show(from_whole, s);
    shown[s] = Drawn(renderer);
  }
  for (const auto& nodes : from_whole) {
    for (Node* node : nodes) node->SetActive(false);
  }
  renderer.set_parts(true);

  auto page = Texture::FromEncoded("page", PageInStrips(false, 100));
  const auto nodes = place(page);
  show(nodes, 0);
  Drawn(renderer);
  int64_t made = renderer.copies_made(), pixels = renderer.copy_pixels_made();
  show(nodes, 1);
  ExpectDrawnAs(Drawn(renderer), shown[1], 1, "the first screen");
  EXPECT_EQ(renderer.copies_made() - made, 3);
  // Each piece and the texels around it (a row more where its edge falls between texels).
  EXPECT_LE(renderer.copy_pixels_made() - pixels, 3 * 55 * 55);
  EXPECT_EQ(renderer.copies_beside(*page), Renderer::kMostBeside);
  made = renderer.copies_made();
  pixels = renderer.copy_pixels_made();
  show(nodes, 2);
  ExpectDrawnAs(Drawn(renderer), shown[2], 1, "the second screen");
  EXPECT_EQ(renderer.copies_made() - made, 1);
  EXPECT_LE(renderer.copy_pixels_made() - pixels, 55 * 55);
  EXPECT_EQ(renderer.copies_grown(), 0);
}

// Through GL, a page drawn by one screen from a large piece, then by a second from a small one far from it
// (a copy made beside), then by a third from a small one near the second's: the large copy, which holds
// nothing the third draws, is let go to make room in memory for a copy of the third's piece, rather than the
// second's copy grown to hold both. Every frame is the one drawn from the whole page, each byte within 1.
TEST_F(SdlDraw, ThroughGlCopiesBesideHoldingNothingDrawnMakeRoomInMemory) {
  auto window = GlWindow();
  if (!window) GTEST_SKIP() << "no GL renderer here, or the leak checker is on";
  Renderer& renderer = window->renderer();
  const std::array<std::pair<glm::vec4, glm::vec2>, 3> pieces{
      {{{0, 0, 300, 300}, {-1, 1}}, {{540, 540, 50, 50}, {1, -1}}, {{540, 440, 50, 50}, {1, 0}}}};
  auto place = [&](const std::shared_ptr<Texture>& page) {
    std::vector<Node*> nodes;
    for (const auto& [rect, at] : pieces) nodes.push_back(&Piece(page, rect, at));
    return nodes;
  };
  auto show = [](const std::vector<Node*>& nodes, size_t screen) {
    for (size_t s = 0; s < nodes.size(); ++s) nodes[s]->SetActive(s == screen);
  };
  auto whole = Texture::FromEncoded("whole", PageInStrips(false, 100));
  const std::vector<Node*> from_whole = place(whole);
  renderer.set_parts(false);
  std::array<std::vector<uint8_t>, 3> shown;
  for (size_t s = 0; s < shown.size(); ++s) {
    show(from_whole, s);
    shown[s] = Drawn(renderer);
  }
  for (Node* node : from_whole) node->SetActive(false);
  renderer.set_parts(true);

  auto page = Texture::FromEncoded("page", PageInStrips(false, 100));
  const std::vector<Node*> nodes = place(page);
  for (size_t s = 0; s < 2; ++s) {
    show(nodes, s);
    ExpectDrawnAs(Drawn(renderer), shown[s], 1, "the first screens");
  }
  EXPECT_EQ(renderer.copies_beside(*page), 1u);
  const int64_t made = renderer.copies_made(), pixels = renderer.copy_pixels_made();
  show(nodes, 2);
  ExpectDrawnAs(Drawn(renderer), shown[2], 1, "the third screen");
  EXPECT_EQ(renderer.copies_made() - made, 1);
  // Its piece and the texels around it (a row more where its edge falls between texels).
  EXPECT_LE(renderer.copy_pixels_made() - pixels, 55 * 55);
  EXPECT_EQ(renderer.copies_grown(), 0);
  EXPECT_EQ(renderer.copies_beside(*page), 1u);
}

// A glyph page drawn from a part of it takes new glyphs written elsewhere on it, and shows them once drawn
// from there.
TEST_F(SdlDraw, AGlyphPageDrawnFromAPartShowsGlyphsWrittenElsewhereOnIt) {
  OffscreenWindow window(750, 1334);
  auto page = Texture::Mask("glyphs", 1024, 1024);
  // A glyph of 40 x 40 pixels, its left `inked` columns opaque.
  auto write = [&](int x, int y, int inked) {
    uint8_t* alpha = page->MutableAlpha();
    for (int row = y; row < y + 40; ++row) std::fill_n(alpha + row * 1024 + x, inked, uint8_t{255});
    page->MarkPixelsChanged(x, y, 40, 40);
  };
  auto glyph = [&](glm::vec4 rect, glm::vec2 at) {
    Node& n = scene.CreateNode("glyph");
    n.SetLocalPosition(glm::vec3(at, 0));
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = page;
    sprite->rect = rect;
    n.Add<SpriteRenderer>()->sprite = sprite;
  };
  auto shown = [&](glm::vec2 at) {
    auto pixels = window.renderer().ReadPixels();
    const glm::vec2 pixel = Viewport::Get().ScreenToPixel(glm::vec2(camera->WorldToScreen({at, 0})));
    return OffscreenWindow::At(pixels, 750, int(pixel.x), int(pixel.y));
  };
  constexpr Color32 kWhite{255, 255, 255, 255};
  write(10, 10, 40);
  glyph({10, 10, 40, 40}, {-1, 0});
  FrameTime::Get().Advance(0.5);
  window.renderer().DrawFrame(scene);
  EXPECT_EQ(shown({-1, 0}), kWhite);
  EXPECT_LT(Renderer::CopyBytes(*page), 1024u * 1024 * 4 / 10);
  write(900, 900, 20);  // beyond the part its copy holds
  FrameTime::Get().Advance(0.5);
  window.renderer().DrawFrame(scene);
  glyph({900, 900, 40, 40}, {1, 0});
  FrameTime::Get().Advance(0.5);
  window.renderer().DrawFrame(scene);
  EXPECT_EQ(shown({-1, 0}), kWhite);
  EXPECT_EQ(shown({0.9f, 0}), kWhite);
  EXPECT_EQ(shown({1.1f, 0}), kBlack);
}

// A page in strips drawn from more and more of it, as screen after screen draws from it: each time its copy
// is made again larger it takes what it held across, so that only the bands it lacked are decoded and only
// what it lacked is uploaded. The frames are those drawn from the whole page, each byte within `off_by`.
void SdlDraw::GrowsByTheBandsItLacks(Renderer& renderer, const std::vector<GrowthCase>& cases, int off_by) {
  auto frame = [&] { return Drawn(renderer); };
  using Step = GrowthCase::Step;
  // A step's nodes: its piece of `texture`, after a red picture over the others when apart.
  auto place = [&](const std::shared_ptr<Texture>& texture, const Step& step) {
    std::vector<Node*> nodes;
    if (step.apart) nodes.push_back(&AddSprite(Solid(kRed, 500, 500), {0, 0}));
    nodes.push_back(&Piece(texture, step.rect, step.at));
    return nodes;
  };
  auto show = [](const std::vector<Node*>& nodes, bool on) {
    for (Node* node : nodes) node->SetActive(on);
  };
  for (size_t c = 0; c < cases.size(); ++c) {
    const std::vector<Step>& steps = cases[c].steps;
    auto whole = Texture::FromEncoded("whole", PageInStrips(false, cases[c].band_rows));
    std::vector<std::vector<Node*>> drawn_whole;
    for (const Step& step : steps) drawn_whole.push_back(place(whole, step));
    renderer.set_parts(false);
    std::vector<std::vector<uint8_t>> expected;
    for (size_t shown = 1; shown <= steps.size(); ++shown) {
      for (size_t i = 0; i < steps.size(); ++i) show(drawn_whole[i], i < shown);
      expected.push_back(frame());
    }
    for (const auto& nodes : drawn_whole) show(nodes, false);
    renderer.set_parts(true);

    auto page = Texture::FromEncoded("page", PageInStrips(false, cases[c].band_rows));
    std::vector<std::vector<Node*>> drawn;
    for (size_t i = 0; i < steps.size(); ++i) {
      drawn.push_back(place(page, steps[i]));
      const int64_t before = Texture::DecodedPixels(), uploaded = renderer.uploaded_pixels();
      const int64_t held = page->gpu ? page->gpu_rect.z * page->gpu_rect.w : 0;
      const glm::ivec4 held_rect = page->gpu_rect;
      const int64_t made = renderer.copies_made();
      ExpectDrawnAs(frame(), expected[i], off_by, fmt::format("case {}, step {}", c, i));
      // A copy that keeps its part is filled in where it lacks, never made again; the red picture is new.
      if (held > 0 && page->gpu_rect == held_rect) {
        EXPECT_EQ(renderer.copies_made() - made, steps[i].apart ? 1 : 0) << "case " << c << ", step " << i;
      }
      EXPECT_EQ(Texture::DecodedPixels() - before, int64_t{600} * cases[c].band_rows * steps[i].bands)
          << "case " << c << ", step " << i;
      // The page's new copy less what the one before held, and the red picture drawn between.
      const int64_t red = steps[i].apart ? 500 * 500 : 0;
      const int64_t lacked =
          steps[i].uploaded >= 0 ? steps[i].uploaded : page->gpu_rect.z * page->gpu_rect.w - held;
      EXPECT_EQ(renderer.uploaded_pixels() - uploaded, lacked + red) << "case " << c << ", step " << i;
    }
    ExpectDrawnAs(frame(), expected.back(), off_by, fmt::format("case {}", c));
    for (const auto& nodes : drawn) show(nodes, false);
  }
}

// On SDL's software renderer the copy spans the bands it was drawn from across the page's width, so a new
// part reaching beside the old one in its band, or both above and below it, decodes only the bands it lacks.
TEST_F(SdlDraw, ACopyMadeLargerDecodesOnlyTheBandsItLacks) {
  OffscreenWindow window(750, 1334);
  GrowsByTheBandsItLacks(window.renderer(),
                         {// In the first band; reaching beside the first part into the second; in the third.
                          {200,
                           {{{37, 51, 90, 70}, {-1, 1}, 1},
                            {{300, 150, 150, 170}, {1, -2}, 1},
                            {{120, 430, 100, 120}, {-1, -3}, 1}}},
                          // Bands of 150 rows: in the second; then from above and below it at once, in a
                          // batch of its own: the band it holds is not decoded again.
                          {150, {{{37, 180, 90, 70}, {-1, 1}, 1}, {{300, 20, 150, 540}, {1, -2}, 3, true}}}},
                         0);
}

// Through GL a copy is taken across by GL's own copy between textures and stays the part drawn from, which
// ends inside a band: drawn below it within its columns, it decodes only the band its new piece lies in and
// uploads that band's rows within the copy (95 columns), and drawn from above and below it at once, it
// decodes the bands its new rows touch and uploads only what it lacks. A copy filled in bands holds what it
// was filled with and nothing besides: drawn from a piece in a band below, slightly wider, and then from the
// rows below the first piece in its own band, which the rectangle around both would hold though neither
// fills them, it fills those rows into the copy it holds then (their band decoded once more) and draws
// them, not blank. GL's
// filtering rounds the coordinates moved onto a part otherwise than the whole picture's, by 1 at some texel
// edges.
TEST_F(SdlDraw, ThroughGlACopyMadeLargerUploadsOnlyWhatItLacks) {
  std::unique_ptr<OffscreenWindow> window = GlWindow();
  if (!window) GTEST_SKIP() << "no GL renderer here, or the leak checker's build";
  // Grown as any copy, where a copy beside it would hold the pieces below it otherwise.
  window->renderer().set_beside(false);
  GrowsByTheBandsItLacks(window->renderer(),
                         {{200,
                           {{{37, 51, 90, 70}, {-1, 1}, 1},
                            {{40, 250, 80, 100}, {1, -2}, 1, false, 95 * (352 - 200)},
                            {{40, 430, 80, 100}, {-1, -3}, 1, false, 95 * (532 - 400)}}},
                          {150, {{{37, 180, 90, 70}, {-1, 1}, 1}, {{40, 20, 80, 540}, {1, -2}, 4, true}}},
                          {100,
                           {{{100, 20, 60, 40}, {-1, 1}, 1},
                            {{95, 120, 75, 40}, {1, -2}, 1, false, 79 * (163 - 100)},
                            {{110, 70, 40, 20}, {-1, -3}, 1, false, 79 * (100 - 18) - 65 * 44}}}},
                         1);
}

// Through GL, a page in strips drawn from a few pieces far apart, as a screen draws a few icons scattered
// over a page: its copy holds the box around them, but only the bands under the pieces are decoded, and only
// their rows within the copy are uploaded; a piece drawn later between them, within the copy, has its own
// bands decoded and uploaded alone into the copy it holds (no copy made again), and nothing is decoded again
// after. Each frame is the one drawn from the
// whole page, each byte within 1 (GL rounds coordinates moved onto a part otherwise at some texel edges).
// SDL's software renderer holds the bands between as well: its copies span whole bands across the page, so
// that no band is decoded twice.
TEST_F(SdlDraw, ThroughGlAPageDrawnFromPiecesFarApartDecodesAndUploadsOnlyTheirBands) {
  auto window = GlWindow();
  if (!window) GTEST_SKIP() << "no GL renderer here, or the leak checker is on";
  Renderer& renderer = window->renderer();
  // One copy of the box around them, as where a copy of each would not pay.
  renderer.set_beside(false);
  constexpr int kBand = 100;
  // In the first band; in the fifth and sixth; then in the third and fourth.
  const std::array<std::pair<glm::vec4, glm::vec2>, 3> pieces{
      {{{37, 51, 90, 40}, {-2, 3}}, {{450, 480, 100, 60}, {1, -3}}, {{200, 250, 80, 60}, {0, 0}}}};
  auto whole = Texture::FromEncoded("whole", PageInStrips(false, kBand));
  std::vector<Node*> drawn_whole;
  for (const auto& [rect, at] : pieces) drawn_whole.push_back(&Piece(whole, rect, at));
  const auto [two, three] = DrawnWholeWithoutAndWith(renderer, *drawn_whole[2], drawn_whole);

  auto page = Texture::FromEncoded("page", PageInStrips(false, kBand));
  Piece(page, pieces[0].first, pieces[0].second);
  Piece(page, pieces[1].first, pieces[1].second);
  int64_t decoded = Texture::DecodedPixels(), uploaded = renderer.uploaded_pixels();
  ExpectDrawnAs(Drawn(renderer), two, 1, "two pieces");
  EXPECT_EQ(Texture::DecodedPixels() - decoded, 600 * kBand * 3);
  // The box around the two with two texels around for filtering: 517 columns, from row 49.
  const glm::ivec4 copy = page->gpu_rect;
  ASSERT_EQ(copy, glm::ivec4(35, 49, 517, 493));
  EXPECT_EQ(renderer.uploaded_pixels() - uploaded, 517 * (kBand - 49 + 542 - 4 * kBand));
  ExpectDrawnAs(Drawn(renderer), two, 1, "two pieces again");

  Piece(page, pieces[2].first, pieces[2].second);
  decoded = Texture::DecodedPixels(), uploaded = renderer.uploaded_pixels();
  const int64_t made = renderer.copies_made();
  ExpectDrawnAs(Drawn(renderer), three, 1, "a third between them");
  EXPECT_EQ(page->gpu_rect, copy);
  EXPECT_EQ(renderer.copies_made(), made);  // filled into the copy it holds
  EXPECT_EQ(Texture::DecodedPixels() - decoded, 600 * kBand * 2);
  EXPECT_EQ(renderer.uploaded_pixels() - uploaded, 517 * 2 * kBand);
  decoded = Texture::DecodedPixels(), uploaded = renderer.uploaded_pixels();
  ExpectDrawnAs(Drawn(renderer), three, 1, "all three again");
  EXPECT_EQ(Texture::DecodedPixels(), decoded);
  EXPECT_EQ(renderer.uploaded_pixels(), uploaded);
}

// A glyph page's copy made again larger for glyphs written below what it held takes that across and
// uploads only what it lacked, twice over, and shows every glyph as it is.
TEST_F(SdlDraw, AGlyphPageMadeLargerUploadsOnlyWhatItLacked) {
  OffscreenWindow window(750, 1334);
  Renderer& renderer = window.renderer();
  auto page = Texture::Mask("glyphs", 1024, 1024);
  auto write = [&](int x, int y) {
    uint8_t* alpha = page->MutableAlpha();
    for (int row = y; row < y + 40; ++row) std::fill_n(alpha + row * 1024 + x, 40, uint8_t{255});
    page->MarkPixelsChanged(x, y, 40, 40);
  };
  std::vector<SpriteRenderer*> glyphs;
  auto glyph = [&](int y, glm::vec2 at) {
    write(10, y);
    Node& n = scene.CreateNode("glyph");
    n.SetLocalPosition(glm::vec3(at, 0));
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = page;
    sprite->rect = {10, static_cast<float>(y), 40, 40};
    glyphs.push_back(n.Add<SpriteRenderer>());
    glyphs.back()->sprite = sprite;
  };
  auto shown = [&](glm::vec2 at) {
    auto pixels = renderer.ReadPixels();
    const glm::vec2 pixel = Viewport::Get().ScreenToPixel(glm::vec2(camera->WorldToScreen({at, 0})));
    return OffscreenWindow::At(pixels, 750, int(pixel.x), int(pixel.y));
  };
  auto frame = [&] { Drawn(renderer); };
  auto area = [](glm::ivec4 rect) { return static_cast<int64_t>(rect.z) * rect.w; };
  constexpr Color32 kWhite{255, 255, 255, 255};
  const std::array<glm::vec2, 3> places{glm::vec2{-1, 0}, glm::vec2{1, 0}, glm::vec2{1, -2}};
  glyph(10, places[0]);
  frame();
  for (int step = 1; step < 3; ++step) {
    // Drawn between with the first alone and tinted, as an outline is, then all white again with a glyph on
    // the next shelf down.
    for (size_t i = 1; i < glyphs.size(); ++i) glyphs[i]->node().SetActive(false);
    glyphs[0]->color = {0.36f, 0.23f, 0.16f, 1};
    frame();
    glyphs[0]->color = Color::White();
    for (SpriteRenderer* drawn : glyphs) drawn->node().SetActive(true);
    const glm::ivec4 held = page->gpu_rect;
    glyph(300 * step, places[step]);
    const int64_t before = renderer.uploaded_pixels();
    frame();
    const glm::ivec4 grown = page->gpu_rect;
    ASSERT_GT(area(grown), area(held));
    EXPECT_EQ(renderer.uploaded_pixels() - before, area(grown) - area(held)) << "step " << step;
    for (int i = 0; i <= step; ++i) EXPECT_EQ(shown(places[i]), kWhite) << "step " << step << ", glyph " << i;
  }
  EXPECT_EQ(shown({0, 0}), kBlack);
}

// A glyph page written shelf after shelf down the page, a line of text drawn from each new shelf as screen
// after screen opens: its copy is made again larger only as it passes 64, 128, 256 and 512 rows, not for
// every shelf, and each frame is the one drawn from a copy of the whole page, byte for byte (coordinates
// moved onto a power of two rows of the page land where they would on the whole of it).
void SdlDraw::GlyphPageWrittenShelfByShelf(Renderer& renderer, int off_by) {
  auto page = Texture::Mask("glyphs", 1024, 1024), whole = Texture::Mask("whole page", 1024, 1024);
  std::vector<Node*> from_page, from_whole;
  constexpr int kShelves = 16, kShelf = 45;
  int64_t made = 0;
  for (int shelf = 0; shelf < kShelves; ++shelf) {
    const int y = 10 + shelf * kShelf;
    for (const auto& texture : {page, whole}) {
      // Edges of every coverage, so that filtering between texels shows where a coordinate lands.
      uint8_t* alpha = texture->MutableAlpha();
      for (int row = y; row < y + 40; ++row) {
        for (int x = 10; x < 50; ++x) alpha[row * 1024 + x] = static_cast<uint8_t>((row * 37 + x * 91) % 256);
      }
      texture->MarkPixelsChanged(10, y, 40, 40);
    }
    const glm::vec2 at{-2.5f + 0.37f * static_cast<float>(shelf % 8),
                       2.3f - 0.61f * static_cast<float>(shelf / 8)};
    from_page.push_back(&Piece(page, {10, static_cast<float>(y), 40, 40}, at));
    from_whole.push_back(&Piece(whole, {10, static_cast<float>(y), 40, 40}, at));
    for (Node* node : from_page) node->SetActive(false);
    for (Node* node : from_whole) node->SetActive(true);
    renderer.set_parts(false);
    const std::vector<uint8_t> expected = Drawn(renderer);
    renderer.set_parts(true);
    for (Node* node : from_whole) node->SetActive(false);
    for (Node* node : from_page) node->SetActive(true);
    const int64_t before = renderer.copies_made();
    ExpectDrawnAs(Drawn(renderer), expected, off_by, fmt::format("shelf {}", shelf));
    made += renderer.copies_made() - before;
  }
  EXPECT_EQ(made, 5);  // 64, 128, 256, 512 rows, then the whole page
  EXPECT_EQ(page->gpu_rect, glm::ivec4(0, 0, 1024, 1024));
}

TEST_F(SdlDraw, AGlyphPageWrittenShelfByShelfGrowsItsCopyAFewTimesAndDrawsAsTheWholePage) {
  OnSoftware([this](Renderer& renderer, int off_by) { GlyphPageWrittenShelfByShelf(renderer, off_by); });
}

TEST_F(SdlDraw, ThroughGlAGlyphPageWrittenShelfByShelfGrowsItsCopyAFewTimesAndDrawsAsTheWholePage) {
  ThroughGl([this](Renderer& renderer, int off_by) { GlyphPageWrittenShelfByShelf(renderer, off_by); });
}

// Pixels decoded ahead of a drawing that never comes (a map's pictures outside the view, a hit filter's
// second look) are not held for good either: after a while the picture keeps only its bytes.
TEST_F(SdlDraw, PixelsDecodedAheadAndNeverDrawnAreLetGo) {
  OffscreenWindow window(750, 1334);
  auto ahead = EncodedRed("ahead");
  DecodeTogether(std::vector<std::shared_ptr<Texture>>{ahead});
  ASSERT_FALSE(ahead->pixels_dropped());

  auto tapped = EncodedRed("tapped");
  Node& sprite = AddSprite(tapped, {0, 0});
  window.renderer().DrawFrame(scene);
  ASSERT_TRUE(tapped->pixels_dropped());
  EXPECT_FLOAT_EQ(tapped->AlphaAt({0.5f, 0.5f}), 1.0f);  // decoded again for the look
  ASSERT_FALSE(tapped->pixels_dropped());

  FrameTime& time = FrameTime::Get();
  time.Advance(Renderer::kIdleSeconds / 2);
  window.renderer().DrawFrame(scene);
  EXPECT_FALSE(ahead->pixels_dropped());  // not held long enough
  for (int i = 0; i < 4; ++i) {
    time.Advance(Renderer::kIdleSeconds / 2);
    window.renderer().DrawFrame(scene);
  }
  EXPECT_TRUE(ahead->pixels_dropped());
  EXPECT_TRUE(tapped->pixels_dropped());
  EXPECT_NE(tapped->gpu, nullptr);  // still drawn: only the second copy went
  EXPECT_EQ(ahead->pixels().size(), 100u * 100 * 4);

  sprite.SetActive(false);
  Node& late = AddSprite(ahead, {0, 0});
  window.renderer().DrawFrame(scene);
  auto pixels = window.renderer().ReadPixels();
  EXPECT_EQ(OffscreenWindow::At(pixels, 750, 375, 667), kRed);
  late.SetActive(false);
}

class MapLookup final : public AssetLookup {
 public:
  std::shared_ptr<Asset> Find(std::string_view path) const override {
    auto it = assets.find(std::string(path));
    return it == assets.end() ? nullptr : it->second;
  }
  std::unordered_map<std::string, std::shared_ptr<Asset>> assets;
};

TEST_F(SdlDraw, TemplatesMakeSpritesCanvasesGroupsAndClips) {
  RegisterRender();
  test::TempFolder folder;
  const std::string file = folder / "sprite_test.png";
  ASSERT_TRUE(Solid(kRed, 4, 2)->SavePng(file, true));
  MapLookup lookup;
  lookup.assets["Scene/red.png"] = MakeAsset("Scene/red.png", ReadBytes(file));
  AssetLookup::Install(&lookup);
  Node& root = BuildFromXml(scene, R"(<template kind="scene">
    <node name="root">
      <node name="figure"><sprite sprite="Scene/red" ppu="2" pivot="0.5,0" order="3" flipx="true" fill="0.5"/></node>
      <node name="Canvas" size="750,1334"><canvas mode="camera" order="2"/>
        <node name="panel" size="100,100"><group alpha="0.5" blocks="false"/><mask/></node>
      </node>
    </node></template>)",
                            "test.prefab");
  auto* sprite = root.At("figure").Get<SpriteRenderer>();
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->LocalBounds(), glm::vec4(-1, 0, 2, 1));
  EXPECT_EQ(sprite->sorting_order, 3);
  EXPECT_TRUE(sprite->flip_x);
  EXPECT_EQ(sprite->fill, 0.5f);
  auto* canvas = root.At("Canvas").Get<Canvas>();
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->mode, Canvas::Mode::kCamera);
  EXPECT_EQ(canvas->sorting_order, 2);
  auto* group = root.At("Canvas/panel").Get<CanvasGroup>();
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->alpha, 0.5f);
  EXPECT_FALSE(group->blocks_raycasts);
  EXPECT_NE(root.At("Canvas/panel").Get<RectClip>(), nullptr);
  try {
    BuildFromXml(
        scene,
        "<template kind=\"scene\"><node name=\"a\">\n<sprite sprite=\"Scene/none\"/></node></template>",
        "bad.prefab");
    ADD_FAILURE() << "a missing picture must fail the template";
  } catch (const DataError& e) {
    EXPECT_NE(std::string(e.what()).find("bad.prefab:2"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("Scene/none"), std::string::npos) << e.what();
  }
  AssetLookup::Install(nullptr);
}

}  // namespace
}  // namespace ss
