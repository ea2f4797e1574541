#include "platform/text/font.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <dlfcn.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Every glyph FreeType is asked to load in this program, by the game or by the text renderer (not the loads
// FreeType's hinting makes within one): what drawing a glyph costs is mostly its loads (each reads the
// outline and hints it).
std::atomic<int> glyph_loads_asked{0};
thread_local int glyph_load_depth = 0;

}  // namespace

extern "C" FT_Error FT_Load_Glyph(FT_Face face, FT_UInt glyph_index, FT_Int32 load_flags) {
  using Load = FT_Error (*)(FT_Face, FT_UInt, FT_Int32);
  static const Load load = reinterpret_cast<Load>(dlsym(RTLD_NEXT, "FT_Load_Glyph"));
  if (glyph_load_depth++ == 0) ++glyph_loads_asked;
  const FT_Error error = load(face, glyph_index, load_flags);
  --glyph_load_depth;
  return error;
}

namespace ss {
namespace {

const char* const kFontFiles[] = {"/usr/share/fonts/truetype/lxgw-wenkai/LXGWWenKai-Regular.ttf",
                                  "/usr/share/fonts/truetype/lxgw-wenkai/LXGWWenKai-Bold.ttf"};

// A glyph as the text renderer draws it alone, cut to its ink: the reference the game's glyphs keep to.
Font::Bitmap DrawnAsText(TTF_Font* face, char32_t c, int style) {
  Font::Bitmap out;
  TTF_SetFontStyle(face,
                   (style & kFontBold ? TTF_STYLE_BOLD : 0) | (style & kFontItalic ? TTF_STYLE_ITALIC : 0));
  int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
  if (TTF_GlyphMetrics32(face, c, &minx, &maxx, &miny, &maxy, &advance) != 0) return out;
  SDL_Surface* drawn = TTF_RenderGlyph32_Blended(face, c, SDL_Color{255, 255, 255, 255});
  if (!drawn) return out;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(drawn);
  auto alpha = [&](int x, int y) {
    return static_cast<uint8_t>(static_cast<const uint32_t*>(static_cast<const void*>(
                                    static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch))[x] >>
                                24);
  };
  int x0 = argb->w, y0 = argb->h, x1 = -1, y1 = -1;
  for (int y = 0; y < argb->h; ++y) {
    for (int x = 0; x < argb->w; ++x) {
      if (alpha(x, y)) {
        x0 = std::min(x0, x), x1 = std::max(x1, x);
        y0 = std::min(y0, y), y1 = std::max(y1, y);
      }
    }
  }
  if (x1 >= 0) {
    out.width = x1 - x0 + 1;
    out.height = y1 - y0 + 1;
    out.left = x0 - std::max(0, -minx);
    out.top = y0 - TTF_FontAscent(face);
    out.rgba.resize(static_cast<size_t>(out.width) * out.height * 4, 255);
    for (int y = 0; y < out.height; ++y) {
      for (int x = 0; x < out.width; ++x)
        out.rgba[(static_cast<size_t>(y) * out.width + x) * 4 + 3] = alpha(x0 + x, y0 + y);
    }
  }
  SDL_FreeSurface(argb);
  return out;
}

// The game's glyphs are the text renderer's own, pixel for pixel and in the same place: Chinese, Latin,
// digits, punctuation, a character the font lacks and blanks, at sizes small and large, in both fonts, with
// and without synthetic styles, read from memory and from the file.
TEST(FontTest, GlyphsAreTheOnesTheTextRendererDraws) {
  ASSERT_EQ(TTF_WasInit() || TTF_Init() == 0, true);
  // Beside them, characters that the text renderer shapes into something else: a soft hyphen and joiners it
  // hides, letters with marks it takes apart, a nul.
  const std::u32string text =
      U"星街小馆的金币银币，欢迎光临！“今日特价”：草莓蛋糕（冰淇淋）。Gold 1,234 g?jQ@ ×½★→①ア\u3000\ue000😀"
      U"\u00ad\u200d\ufeff\u2060\U000e0001Åǘẩ" +
      std::u32string(1, U'\0');
  for (const char* file : kFontFiles) {
    std::ifstream in(file, std::ios::binary);
    ASSERT_TRUE(in) << file;
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    Font from_memory("memory", bytes);
    Font from_file("file", FileSpan{file, 0, bytes.size()});
    for (int size : {9, 16, 23, 37, 64}) {
      TTF_Font* face = TTF_OpenFont(file, size);
      ASSERT_NE(face, nullptr);
      for (int style : {kFontPlain, kFontBold, kFontItalic}) {
        for (char32_t c : text) {
          const Font::Bitmap expected = DrawnAsText(face, c, style);
          for (const Font* font : {&from_memory, &from_file}) {
            const Font::Bitmap got = font->Render(c, size, style);
            const auto at = testing::Message() << file << " U+" << std::hex << static_cast<uint32_t>(c)
                                               << std::dec << " at " << size << " style " << style;
            EXPECT_EQ(got.width, expected.width) << at;
            EXPECT_EQ(got.height, expected.height) << at;
            EXPECT_EQ(got.left, expected.left) << at;
            EXPECT_EQ(got.top, expected.top) << at;
            EXPECT_TRUE(got.rgba == expected.rgba) << at;
          }
        }
      }
      TTF_CloseFont(face);
    }
  }
}

// A glyph drawn for the first time loads its outline once, on the main face and on a helper face alike,
// whatever size was drawn before. (A face's first glyph also loads those its hinting is measured on.)
TEST(FontTest, AGlyphIsLoadedOnceToBeDrawn) {
  const std::shared_ptr<Font> font = Font::Regular();
  const std::u32string text = U"欢迎光临今日特价草莓蛋糕";
  font->OpenHelpers(1, 0);
  for (int helper : {-1, 0}) {
    auto draw = [&](char32_t c, int size) {
      return helper < 0 ? font->Render(c, size, kFontPlain)
                        : font->RenderOnHelper(static_cast<size_t>(helper), c, size, kFontPlain);
    };
    draw(U'的', 19);
    const int before = glyph_loads_asked;
    for (size_t i = 0; i < text.size(); ++i) EXPECT_GT(draw(text[i], i % 2 ? 27 : 33).width, 0);
    EXPECT_EQ(glyph_loads_asked - before, static_cast<int>(text.size())) << "helper " << helper;
  }
}

}  // namespace
}  // namespace ss
