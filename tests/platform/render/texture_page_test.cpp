// Pictures on shared texture pages: drawn from the page in one batch, everything else their own.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <array>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core/error.h"
#include "platform/render/camera.h"
#include "platform/render/draw_list.h"
#include "platform/render/offscreen_window.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "platform/scene/scene.h"
#include "support/temp_folder.h"

namespace ss {
namespace {

// A picture whose every pixel differs from its neighbours, alpha included.
// A page note's bytes: its magic, then `text`.
std::vector<uint8_t> Note(const std::string& text) {
  const std::string bytes = std::string(kPageNoteMagic) + text;
  return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

std::vector<uint8_t> Pattern(int w, int h, int seed) {
  std::vector<uint8_t> rgba;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      rgba.insert(rgba.end(),
                  {static_cast<uint8_t>(x * 37 + seed), static_cast<uint8_t>(y * 53 + seed),
                   static_cast<uint8_t>((x * y + seed) * 11), static_cast<uint8_t>(x * 20 + y * 9)});
    }
  }
  return rgba;
}

struct Placed {
  std::vector<uint8_t> rgba;
  glm::ivec4 rect;
};

// A page holding the pictures at their rectangles, each with two pixels of its own edges around it, as the
// bake lays them out; the rest is clear noise that must never show.
std::shared_ptr<Texture> MakePage(int size, const std::vector<Placed>& pictures) {
  std::vector<uint8_t> page(static_cast<size_t>(size) * size * 4);
  for (size_t i = 0; i < page.size(); ++i) page[i] = static_cast<uint8_t>(i * 7919 % 251);
  for (const Placed& p : pictures) {
    for (int y = -2; y < p.rect.w + 2; ++y) {
      for (int x = -2; x < p.rect.z + 2; ++x) {
        const int sx = std::clamp(x, 0, p.rect.z - 1), sy = std::clamp(y, 0, p.rect.w - 1);
        for (int c = 0; c < 4; ++c) {
          page[((static_cast<size_t>(p.rect.y + y) * size) + p.rect.x + x) * 4 + c] =
              p.rgba[(static_cast<size_t>(sy) * p.rect.z + sx) * 4 + c];
        }
      }
    }
  }
  return Texture::FromPixels("_Pages/test/0.png", size, size, std::move(page));
}

class TexturePage : public ::testing::Test {
 protected:
  std::vector<uint8_t> a_pixels = Pattern(20, 12, 3), b_pixels = Pattern(10, 10, 101);
  std::shared_ptr<Texture> page = MakePage(64, {{a_pixels, {2, 2, 20, 12}}, {b_pixels, {30, 2, 10, 10}}});
  std::shared_ptr<Texture> a = Texture::OnPage("a", page, {2, 2, 20, 12});
  std::shared_ptr<Texture> b = Texture::OnPage("b", page, {30, 2, 10, 10});
  std::shared_ptr<Texture> a_alone = Texture::FromPixels("a", 20, 12, a_pixels);
};

TEST_F(TexturePage, APictureOnAPageKeepsItsOwnSizePixelsAndHitFilter) {
  EXPECT_EQ(a->size(), glm::vec2(20, 12));
  EXPECT_EQ(a->pixels(), a_pixels);
  EXPECT_EQ(b->pixels(), b_pixels);
  for (glm::vec2 uv : {glm::vec2(0, 0), glm::vec2(0.99f, 0.99f), glm::vec2(0.5f, 0.25f),
                       glm::vec2(-0.2f, 1.4f), glm::vec2(0.51f, 0.01f)}) {
    EXPECT_EQ(a->AlphaAt(uv), a_alone->AlphaAt(uv)) << uv.x << "," << uv.y;
  }
  EXPECT_THROW(Texture::OnPage("c", page, {50, 50, 20, 20}), DataError);  // reaches past the page
}

TEST_F(TexturePage, PicturesOfOnePageShareABatchAndPointIntoTheirRectangles) {
  DrawList list;
  const glm::vec2 corners[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  list.AddQuad(a.get(), corners, {0, 0, 1, 1}, {});
  list.AddQuad(b.get(), corners, {0.5f, 0, 1, 0.5f}, {});
  const Vertex tri[3] = {{{0, 0}, {}, {0, 0}}, {{5, 0}, {}, {1, 0}}, {{0, 5}, {}, {0, 1}}};
  const uint32_t index[3] = {0, 1, 2};
  list.Add(a.get(), tri, index);
  ASSERT_EQ(list.batches().size(), 1u);
  EXPECT_EQ(list.batches()[0].texture, page.get());
  const auto& v = list.vertices();
  EXPECT_FLOAT_EQ(v[0].uv.x, 2 / 64.0f);
  EXPECT_FLOAT_EQ(v[2].uv.x, 22 / 64.0f);
  EXPECT_FLOAT_EQ(v[2].uv.y, 14 / 64.0f);
  EXPECT_FLOAT_EQ(v[4].uv.x, 35 / 64.0f);   // b's middle
  EXPECT_FLOAT_EQ(v[10].uv.y, 14 / 64.0f);  // the triangle's last corner: a's bottom edge
}

// A picture's place on its page is found once for its whole (the edges nearly every quad gives), not again
// for every quad of every frame; a mesh's coordinates are placed once each.
TEST_F(TexturePage, APictureDrawnWholeIsPlacedOnItsPageOnce) {
  const glm::vec2 corners[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  const Vertex mesh[4] = {{{0, 0}, {}, {0.25f, 0.5f}},
                          {{5, 0}, {}, {0.75f, 0.5f}},
                          {{5, 5}, {}, {0.75f, 1}},
                          {{0, 5}, {}, {0, 1}}};
  const uint32_t index[6] = {0, 1, 2, 0, 2, 3};
  struct Case {
    const char* what;
    std::function<void(DrawList&)> draw;
    int64_t placed;  // at most, over 100 frames
  };
  const Case cases[] = {
      {"a quad of the whole picture",
       [&](DrawList& list) {
         list.AddQuad(a.get(), corners, {0, 0, 1, 1}, {});
       },
       4},
      {"a mesh of four corners", [&](DrawList& list) { list.Add(b.get(), mesh, index); }, 4 + 100 * 8},
  };
  for (const Case& c : cases) {
    DrawList list;
    const int64_t before = Texture::PlacedOnPage();
    std::vector<Vertex> first;
    for (int frame = 0; frame < 100; ++frame) {
      list.Clear();
      c.draw(list);
      if (frame == 0) first.assign(list.vertices().begin(), list.vertices().end());
      ASSERT_EQ(list.vertices().size(), first.size()) << c.what;
      for (size_t v = 0; v < first.size(); ++v) EXPECT_EQ(list.vertices()[v].uv, first[v].uv) << c.what;
    }
    EXPECT_LE(Texture::PlacedOnPage() - before, c.placed) << c.what;
  }
  // Where they land: a's edges, and b's mesh at its middle and bottom.
  DrawList list;
  list.AddQuad(a.get(), corners, {0, 0, 1, 1}, {});
  list.Add(b.get(), mesh, index);
  const auto& v = list.vertices();
  EXPECT_EQ(v[0].uv, glm::vec2(2 / 64.0f, 2 / 64.0f));
  EXPECT_EQ(v[2].uv, glm::vec2(22 / 64.0f, 14 / 64.0f));
  EXPECT_EQ(v[4].uv, glm::vec2(32.5f / 64.0f, 7 / 64.0f));
  EXPECT_EQ(v[7].uv, glm::vec2(30 / 64.0f, 12 / 64.0f));
}

// A picture drawn with room around it shows, fitted to a card, only the part that is not clear: found in its
// own pixels, alone or on a page among noise, and within a sprite's own rectangle.
TEST(OpaquePart, IsThePartThatIsNotClearWithinTheSpritesRectangle) {
  // 12 x 8, clear but for a faint pixel at (3, 2) and a solid block from (5, 4) to (8, 6).
  std::vector<uint8_t> shown(12 * 8 * 4, 0);
  auto set = [&](int x, int y, uint8_t alpha) { shown[(static_cast<size_t>(y) * 12 + x) * 4 + 3] = alpha; };
  set(3, 2, 1);
  for (int y = 4; y <= 6; ++y)
    for (int x = 5; x <= 8; ++x) set(x, y, 255);
  auto alone = Texture::FromPixels("alone", 12, 8, shown);
  auto page = MakePage(32, {{shown, {9, 7, 12, 8}}});
  auto on_page = Texture::OnPage("on_page", page, {9, 7, 12, 8});
  auto clear = Texture::FromPixels("clear", 4, 4, std::vector<uint8_t>(64, 0));
  struct Case {
    const char* what;
    std::shared_ptr<Texture> texture;
    glm::vec4 rect;      // the sprite's rectangle
    glm::vec4 expected;  // its opaque part
  };
  for (const Case& c : std::vector<Case>{
           {"alone", alone, {0, 0, 12, 8}, {3, 2, 6, 5}},
           {"on a page", on_page, {0, 0, 12, 8}, {3, 2, 6, 5}},
           {"a sprite of the block's right half", alone, {7, 0, 5, 8}, {7, 2, 2, 5}},
           {"a sprite beside what shows", alone, {10, 0, 2, 8}, {10, 0, 2, 8}},
           {"every pixel clear", clear, {0, 0, 4, 4}, {0, 0, 4, 4}},
       }) {
    Sprite sprite;
    sprite.texture = c.texture;
    sprite.rect = c.rect;
    sprite.pivot = {0, 1};
    sprite.border = {1, 1, 1, 1};
    auto part = Sprite::OpaquePart(sprite);
    EXPECT_EQ(part->rect, c.expected) << c.what;
    EXPECT_EQ(part->texture, c.texture) << c.what;
    EXPECT_EQ(part->pivot, glm::vec2(0.5f, 0.5f)) << c.what;
    EXPECT_EQ(part->border, glm::vec4(0)) << c.what;
  }
  // New pixels are looked at anew.
  alone->SetPixels(2, 2, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9});
  EXPECT_EQ(alone->OpaqueRect(), glm::ivec4(1, 1, 1, 1));
}

// Coordinates past a picture's edges would reach its neighbours on the page: that drawing uses the picture
// alone.
TEST_F(TexturePage, DrawingPastThePicturesEdgesUsesThePictureAlone) {
  DrawList list;
  const glm::vec2 corners[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  list.AddQuad(a.get(), corners, {0, 0, 2, 1}, {});
  const Vertex tri[3] = {{{0, 0}, {}, {0, 0}}, {{5, 0}, {}, {1, 0}}, {{0, 5}, {}, {0, -1}}};
  const uint32_t index[3] = {0, 1, 2};
  list.Add(b.get(), tri, index);
  ASSERT_EQ(list.batches().size(), 2u);
  EXPECT_NE(list.batches()[0].texture, page.get());
  EXPECT_EQ(list.batches()[0].texture, a->Alone());
  EXPECT_EQ(a->Alone()->pixels(), a_pixels);
  EXPECT_EQ(list.vertices()[2].uv, glm::vec2(2, 1));
  EXPECT_EQ(list.batches()[1].texture, b->Alone());
}

// Once uploaded, a picture drawn alone keeps no pixels of its own, nor does the picture on the page: they are
// cut from the page again when anything asks for them.
TEST_F(TexturePage, APictureDrawnAloneKeepsNoCopyOnceUploaded) {
  test::OffscreenWindow window(64, 64);
  DrawList list;
  const glm::vec2 corners[4] = {{0, 0}, {40, 0}, {40, 40}, {0, 40}};
  list.AddQuad(a.get(), corners, {0, 0, 2, 2}, {});
  ASSERT_EQ(list.batches().size(), 1u);
  window.renderer().Submit(list);
  const Texture* alone = a->Alone();
  ASSERT_NE(alone->gpu, nullptr);
  EXPECT_EQ(alone->held_pixel_bytes(), 0u);
  EXPECT_EQ(a->held_pixel_bytes(), 0u);
  EXPECT_EQ(alone->pixels(), a_pixels);
  EXPECT_EQ(a->pixels(), a_pixels);
}

// A picture drawn alone that must be cut again (its copy given back) has its page decoded with the frame's
// other new pictures, on the workers, rather than inside its upload.
TEST_F(TexturePage, APictureDrawnAloneHasItsPageDecodedTogether) {
  test::TempFolder folder;
  const std::string file = folder / "page.png";
  ASSERT_TRUE(page->SavePng(file, true));
  std::ifstream in(file, std::ios::binary);
  auto encoded = Texture::FromEncoded("_Pages/test/1.png", {std::istreambuf_iterator<char>(in), {}});
  auto tiled = Texture::OnPage("tiled", encoded, {2, 2, 20, 12});
  const Texture* alone = tiled->Alone();
  test::OffscreenWindow window(64, 64);
  window.renderer().Prepare(*encoded);  // the page drawn itself: the renderer's copy is its only one
  ASSERT_NE(encoded->gpu, nullptr);
  ASSERT_EQ(encoded->held_pixel_bytes(), 0u);
  DecodeTogether(std::vector<const Texture*>{alone});
  EXPECT_EQ(encoded->held_pixel_bytes(), 64u * 64 * 4);
  EXPECT_EQ(alone->pixels(), a_pixels);

  // Once the renderer holds it, there is nothing to cut.
  window.renderer().Prepare(*alone);
  Texture::ReleaseHeldPixels(0, 1);
  Texture::ReleaseHeldPixels(2, 1);
  ASSERT_EQ(encoded->held_pixel_bytes(), 0u);
  DecodeTogether(std::vector<const Texture*>{alone});
  EXPECT_EQ(encoded->held_pixel_bytes(), 0u);
}

// A picture on a page asked for its own pixels (a picture saved) lets them go after a while like any other,
// and decoding pictures together passes over it: it is cut from its page when asked again.
TEST_F(TexturePage, APicturesOwnPixelsCutFromItsPageAreLetGo) {
  EXPECT_EQ(a->pixels(), a_pixels);
  Texture::ReleaseHeldPixels(0, 1);
  Texture::ReleaseHeldPixels(2, 1);
  EXPECT_EQ(a->held_pixel_bytes(), 0u);
  DecodeTogether(std::vector<const Texture*>{a.get(), page.get()});
  EXPECT_EQ(a->held_pixel_bytes(), 0u);
  EXPECT_EQ(a->pixels(), a_pixels);
}

TEST_F(TexturePage, PageNotesNameAPageReadBefore) {
  RegisterPage("_Pages/test/0.png", page);
  auto made = FromPageNote("b", Note("_Pages/test/0.png 30 2 10 10\n"));
  EXPECT_EQ(made->page(), page.get());
  EXPECT_EQ(made->pixels(), b_pixels);
  EXPECT_TRUE(IsPageNote(Note("")));
  EXPECT_FALSE(IsPageNote({0x89, 'P', 'N', 'G'}));
  // A note may give what of the picture is not clear, within it.
  auto shown = FromPageNote("b", Note("_Pages/test/0.png 30 2 10 10 1 2 3 4\n"));
  EXPECT_EQ(shown->OpaqueRect(), glm::ivec4(1, 2, 3, 4));
  EXPECT_EQ(shown->pixels(), b_pixels);
  for (const char* bad :
       {"", "_Pages/test/0.png", "_Pages/test/0.png 1 2 3", "_Pages/test/0.png 1 2 3 x",
        "_Pages/test/0.png 1 2 3 4 5", " 1 2 3 4", "_Pages/test/0.png 1  2 3 4",
        "_Pages/test/0.png 60 60 10 10", "_Pages/test/0.png -1 0 4 4",
        "_Pages/test/0.png 30 2 10 10 1 2 3 4 5", "_Pages/test/0.png 30 2 10 10 1 2 3",
        "_Pages/test/0.png 30 2 10 10 8 0 3 4", "_Pages/test/0.png 30 2 10 10 0 0 0 4",
        // A colour of one-colour pictures: eight hex digits after what is not clear.
        "_Pages/test/0.png 30 2 10 10 #2d1f179e", "_Pages/test/0.png 30 2 10 10 1 2 3 4 #2d1f17",
        "_Pages/test/0.png 30 2 10 10 1 2 3 4 2d1f179e", "_Pages/test/0.png 30 2 10 10 1 2 3 4 #2d1f179g",
        "_Pages/test/0.png 30 2 10 10 1 2 3 4 #2d1f179e0",
        "_Pages/test/0.png 30 2 10 10 1 2 3 4  #2d1f179e"}) {
    EXPECT_THROW(FromPageNote("x", Note(bad)), DataError) << bad;
  }
  // A page that is never read: the picture fails at its first use, naming the page.
  auto lost = FromPageNote("x", Note("_Pages/none/0.png 0 0 4 4\n"));
  EXPECT_THROW(lost->page(), MissingError);
}

// A note ending in "shared" (a picture of a page that most screens draw from) tells its page so, whether the
// page was read before the note or after it; any other note leaves its page as it was.
TEST_F(TexturePage, NotesOfASharedPageTellItsPage) {
  RegisterPage("_Pages/test/0.png", page);
  auto plain = FromPageNote("b", Note("_Pages/test/0.png 30 2 10 10 1 2 3 4\n"));
  EXPECT_FALSE(page->shared_page());
  for (const char* bad :
       {"_Pages/test/0.png 30 2 10 10 1 2 3 4 share", "_Pages/test/0.png 30 2 10 10 1 2 3 4 sharedx",
        "_Pages/test/0.png 30 2 10 10 1 2 3 4 shared x", "_Pages/test/0.png 30 2 10 10 1 2 3 4  shared",
        "_Pages/test/0.png 30 2 10 10 1 2 3 4 #2d1f179eshared"}) {
    EXPECT_THROW(FromPageNote("x", Note(bad)), DataError) << bad;
  }
  EXPECT_FALSE(page->shared_page());
  auto shared = FromPageNote("b", Note("_Pages/test/0.png 30 2 10 10 1 2 3 4 shared\n"));
  EXPECT_TRUE(page->shared_page());
  EXPECT_EQ(shared->pixels(), b_pixels);
  auto dim = FromPageNote("d", Note("_Pages/test/0.png 30 2 10 10 1 2 3 4 #2d1f179e shared\n"));
  ASSERT_NE(dim->one_colour(), nullptr);
  EXPECT_EQ(dim->one_colour()->a, 0x9e);
  // Its page read after it: told once the picture finds it.
  auto later = FromPageNote("c", Note("_Pages/later/0.png 2 2 20 12 0 0 20 12 shared\n"));
  auto other = MakePage(64, {{a_pixels, {2, 2, 20, 12}}});
  RegisterPage("_Pages/later/0.png", other);
  EXPECT_FALSE(other->shared_page());
  EXPECT_EQ(later->page(), other.get());
  EXPECT_TRUE(other->shared_page());
}

// A picture all of one colour, as its page note says (the dim behind every popup), draws as that colour times
// the vertices' colour, untextured, whichever way it is drawn: nothing of its page is sampled or uploaded for
// it. A picture of two colours beside it still draws from the page, and one of a clear colour draws nothing.
TEST(PictureOfOneColour, DrawsAsItsColourWithoutItsPage) {
  // Three pictures of 4 x 4 side by side: the dim, two colours in two bands, clear.
  std::vector<uint8_t> rgba;
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 12; ++x) {
      const std::array<uint8_t, 4> pixel = x < 4    ? std::array<uint8_t, 4>{45, 31, 23, 158}
                                           : x >= 8 ? std::array<uint8_t, 4>{0, 0, 0, 0}
                                           : y < 2  ? std::array<uint8_t, 4>{200, 10, 10, 255}
                                                    : std::array<uint8_t, 4>{10, 200, 10, 255};
      rgba.insert(rgba.end(), pixel.begin(), pixel.end());
    }
  }
  auto page = Texture::FromPixels("_Pages/one/0.png", 12, 4, std::move(rgba));
  RegisterPage("_Pages/one/0.png", page);
  auto note = [](const std::string& text) { return Note("_Pages/one/0.png " + text); };
  auto dim = FromPageNote("dim", note("0 0 4 4 0 0 4 4 #2d1f179e\n"));
  auto two = FromPageNote("two", note("4 0 4 4 0 0 4 4\n"));
  auto clear = FromPageNote("clear", note("8 0 4 4 0 0 4 4 #00000000\n"));
  const Color32 tint{255, 128, 255, 128};
  const glm::vec2 corners[4] = {{0, 0}, {40, 0}, {40, 40}, {0, 40}};
  const Vertex mesh[4] = {{corners[0], tint, {0, 0}},
                          {corners[1], tint, {1, 0}},
                          {corners[2], tint, {1, 1}},
                          {corners[3], tint, {0, 1}}};
  const uint32_t index[6] = {0, 1, 2, 0, 2, 3};
  struct Way {
    const char* what;
    std::function<void(DrawList&, const Texture*)> draw;
  };
  const Way ways[] = {
      {"a sprite's quad",
       [&](DrawList& list, const Texture* t) {
         list.AddQuad(t, corners, {0, 0, 1, 1}, tint);
       }},
      {"a figure's part", [&](DrawList& list, const Texture* t) { list.AddPicture(t, corners, tint); }},
      {"an image's mesh", [&](DrawList& list, const Texture* t) { list.Add(t, mesh, index); }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.what);
    DrawList list;
    way.draw(list, dim.get());
    way.draw(list, two.get());
    way.draw(list, clear.get());
    ASSERT_EQ(list.batches().size(), 2u);
    const DrawBatch& untextured = list.batches()[0];
    EXPECT_EQ(untextured.texture, nullptr);
    ASSERT_EQ(untextured.vertex_count, 4u);
    for (uint32_t v = 0; v < 4; ++v) {
      EXPECT_EQ(list.vertices()[untextured.first_vertex + v].color, (Color32{45, 16, 23, 79})) << v;
    }
    EXPECT_EQ(list.batches()[1].texture, page.get());
    EXPECT_EQ(list.batches()[1].vertex_count, 4u);
    EXPECT_EQ(list.vertices()[list.batches()[1].first_vertex].color, tint);
  }
}

// A page held by another bundle may be read after the pictures on it: each finds it at its first use.
TEST_F(TexturePage, APageReadAfterItsPicturesIsFoundAtTheirFirstUse) {
  auto early = FromPageNote("b", Note("_Pages/later/0.png 30 2 10 10\n"));
  auto outside = FromPageNote("x", Note("_Pages/later/0.png 60 60 10 10\n"));
  EXPECT_EQ(early->width(), 10);
  RegisterPage("_Pages/later/0.png", page);
  EXPECT_EQ(early->page(), page.get());
  EXPECT_EQ(early->pixels(), b_pixels);
  DrawList list;
  const glm::vec2 corners[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  list.AddQuad(early.get(), corners, {0, 0, 1, 1}, {});
  ASSERT_EQ(list.batches().size(), 1u);
  EXPECT_EQ(list.batches()[0].texture, page.get());
  EXPECT_THROW(outside->page(), DataError);
}

// The same sprites, drawn from their page and drawn alone, scaled and turned: the same pixels.
TEST_F(TexturePage, DrawnFromThePageTheyLookAsTheyDidAlone) {
  auto draw = [&](const std::shared_ptr<Texture>& first, const std::shared_ptr<Texture>& second) {
    Scene scene;
    Scene::SetCurrent(&scene);
    Node& eye = scene.CreateNode("Main Camera");
    eye.SetTag("MainCamera");
    eye.SetLocalPosition(glm::vec3(0, 0, -31));
    eye.Add<Camera>();
    int i = 0;
    for (const auto& texture : {first, second, first, second}) {
      Node& n = scene.CreateNode("sprite");
      n.SetLocalPosition(glm::vec3(-1.5f + static_cast<float>(i), 0.3f * static_cast<float>(i), 0));
      n.SetLocalScale(glm::vec3(1.0f + 2.37f * static_cast<float>(i)));
      n.SetLocalRotation(glm::angleAxis(glm::radians(17.0f * static_cast<float>(i % 2)), glm::vec3(0, 0, 1)));
      n.Add<SpriteRenderer>()->sprite = Sprite::Whole(texture, 10);
      ++i;
    }
    test::OffscreenWindow window(375, 667);
    window.renderer().DrawFrame(scene);
    auto pixels = window.renderer().ReadPixels();
    Scene::SetCurrent(nullptr);
    return pixels;
  };
  auto alone = draw(a_alone, Texture::FromPixels("b", 10, 10, b_pixels));
  auto paged = draw(a, b);
  ASSERT_EQ(alone.size(), paged.size());
  size_t differ = 0, drawn = 0;
  for (size_t p = 0; p < alone.size(); p += 4) {
    if (alone[p] || alone[p + 1] || alone[p + 2]) ++drawn;
    if (!std::equal(alone.begin() + p, alone.begin() + p + 4, paged.begin() + p)) ++differ;
  }
  EXPECT_GT(drawn, 1000u);
  EXPECT_EQ(differ, 0u) << "of " << drawn << " drawn pixels";
}

}  // namespace
}  // namespace ss
