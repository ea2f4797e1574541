#include "platform/text/label.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/cores.h"
#include "platform/core/error.h"
#include "platform/render/camera.h"
#include "platform/render/offscreen_window.h"
#include "platform/render/render_system.h"
#include "platform/render/screen.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene.h"
#include "platform/scene/template.h"
#include "platform/text/glyph_cache.h"
#include "platform/text/line_break.h"
#include "platform/tween/tween.h"
#include "platform/tween/tweens.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/layout_system.h"
#include "platform/ui/linear_layout.h"

namespace ss {
namespace {

class LabelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Scene::SetCurrent(&scene);
    Viewport::Get().Fit(750, 1334);
    canvas_node = &scene.CreateNode("Canvas");
    canvas_node->MakeRect();
    canvas_node->Add<Canvas>();
  }
  void TearDown() override { Scene::SetCurrent(nullptr); }
  Label& MakeLabel(std::string text, glm::vec2 size, float font_size = 32) {
    Node& n = scene.CreateNode("label", canvas_node);
    n.MakeRect();
    n.SetSizeDelta(size);
    auto* label = n.Add<Label>();
    label->SetFontSize(font_size);
    label->SetText(std::move(text));
    return *label;
  }
  Scene scene;
  Node* canvas_node = nullptr;
};

// A long text in a scrolling list: the list's content is as tall as the text wrapped at the label's width,
// and grows when the text does, so that the list scrolls to its last line (the login notice's last lines
// once lay past the content's end, where no scroll could reach them).
TEST_F(LabelTest, AListMeasuresItsLabelsWrappedAtTheirWidth) {
  Node& content = scene.CreateNode("content", canvas_node);
  content.MakeRect();
  content.SetSizeDelta({400, 0});
  auto* list = content.Add<VerticalLayout>();
  list->control_width = list->control_height = true;
  list->expand_width = true;
  content.Add<ContentSizeFitter>()->vertical_fit = ContentSizeFitter::Fit::kPreferredSize;
  Node& text = scene.CreateNode("txt", &content);
  text.MakeRect();
  text.SetSizeDelta({400, 0});
  auto* label = text.Add<Label>();
  label->SetFontSize(30);
  std::string words;
  for (int i = 0; i < 40; ++i) words += "星街的小馆";
  label->SetText(words);
  LayoutSystem::Get().Run();
  const float tall = label->PreferredSize(400).y;
  EXPECT_GT(tall, 10 * label->PreferredSize().y);  // 200 characters of 30 wrap to many lines at 400
  EXPECT_NEAR(text.RectSize().y, tall, 0.5f);
  EXPECT_NEAR(content.RectSize().y, tall, 0.5f);

  label->SetText(words + words);
  LayoutSystem::Get().Run();
  EXPECT_NEAR(content.RectSize().y, label->PreferredSize(400).y, 0.5f);
  EXPECT_GT(content.RectSize().y, 1.9f * tall);
}

TEST_F(LabelTest, ReadsBackWhatWasSetAndLaysOutOnlyOnChange) {
  Label& label = MakeLabel("得分：<b>1,234</b>", {300, 60});
  EXPECT_EQ(label.text(), "得分：<b>1,234</b>");
  DrawList list;
  RenderSystem::Get().BuildFrame(scene, list);
  RenderSystem::Get().BuildFrame(scene, list);
  EXPECT_EQ(label.layout_count(), 1u);
  label.color = Color{1, 0, 0, 1};  // a colour change needs no new layout
  label.SetText("得分：<b>1,234</b>");
  RenderSystem::Get().BuildFrame(scene, list);
  EXPECT_EQ(label.layout_count(), 1u);
  EXPECT_EQ(list.vertices().front().color, (Color32{255, 0, 0, 255}));
  label.SetText("1235");
  scene.Frame(0.1);  // frames that are not drawn lay nothing out
  EXPECT_EQ(label.layout_count(), 1u);
  RenderSystem::Get().BuildFrame(scene, list);
  EXPECT_EQ(label.layout_count(), 2u);
  label.node().SetSizeDelta({200, 60});
  RenderSystem::Get().BuildFrame(scene, list);
  EXPECT_EQ(label.layout_count(), 3u);
  EXPECT_EQ(list.vertices().size(), 4u * 4);  // four glyphs, one batch of the glyph atlas
  EXPECT_EQ(list.batches().size(), 1u);
}

TEST_F(LabelTest, AlignsWrapsAndShrinksToFit) {
  Label& label = MakeLabel("今天的客人很多，厨房里忙个不停。", {200, 300});
  TextStyle style = label.style();
  style.h_align = HAlign::kRight;
  style.v_align = VAlign::kTop;
  label.SetStyle(style);
  const TextLayout& wrapped = label.Layout();
  EXPECT_GT(wrapped.line_count, 2);
  EXPECT_LE(wrapped.extent.x, 200.01f);
  float top = 150;
  const PlacedGlyph& first = wrapped.glyphs.front();
  EXPECT_NEAR(first.pen.y, top - first.font->Ascent(32), 0.01);
  const PlacedGlyph& last = wrapped.glyphs.back();
  EXPECT_NEAR(last.pen.x + last.advance, 100, 0.01);  // right-aligned: the line ends at the right edge
  for (size_t i = 1; i < wrapped.glyphs.size(); ++i) {
    // A glyph that starts a line is never closing punctuation.
    if (wrapped.glyphs[i].pen.y < wrapped.glyphs[i - 1].pen.y) {
      EXPECT_FALSE(IsClosingPunctuation(wrapped.glyphs[i].code));
    }
  }

  label.node().SetSizeDelta({200, 70});
  style.best_fit = true;
  label.SetStyle(style);
  const TextLayout& fitted = label.Layout();
  EXPECT_LT(fitted.size, 32);
  EXPECT_LE(fitted.extent.y, 70.01f);

  // Per-character spacing widens a line by the spacing between each pair.
  Label& plain = MakeLabel("ab", {400, 60});
  float width = plain.PreferredSize().x;
  style = plain.style();
  style.spacing = 5;
  plain.SetStyle(style);
  EXPECT_NEAR(plain.PreferredSize().x, width + 5, 0.01);
}

TEST_F(LabelTest, HiddenCharactersKeepTheirWidthButDrawNothing) {
  Label& shown = MakeLabel("金币", {300, 60});
  Label& hidden = MakeLabel("金<alpha=#00>币", {300, 60});
  ASSERT_EQ(hidden.Layout().glyphs.size(), 2u);
  EXPECT_EQ(hidden.Layout().glyphs[1].pen, shown.Layout().glyphs[1].pen);
  shown.node().SetActive(false);
  DrawList list;
  RenderSystem::Get().BuildFrame(scene, list);
  EXPECT_EQ(list.vertices().size(), 4u);
}

// A counter's text is ":2000", read back as such, but the colon is not drawn: only the digits are laid out,
// where "2000" alone would stand. A colon further in, or a label without the setting, is drawn.
TEST_F(LabelTest, AHiddenLeadIsReadBackButNotDrawn) {
  RegisterText();
  Node& root = BuildFromXml(scene, R"(<template kind="ui"><node name="hud" size="300,60">
      <node name="gold" size="300,60"><label text=":2000" hidelead=":" align="right middle"/></node>
      <node name="plain" size="300,60"><label text="2000" align="right middle"/></node>
      <node name="inner" size="300,60"><label text="20:00" hidelead=":" align="right middle"/></node>
      <node name="colon" size="300,60"><label text=":2000" align="right middle"/></node>
    </node></template>)",
                            "hud.prefab", canvas_node);
  Label& gold = *root.At("gold").Get<Label>();
  Label& plain = *root.At("plain").Get<Label>();
  EXPECT_EQ(gold.text(), ":2000");
  ASSERT_EQ(gold.Layout().glyphs.size(), 4u);
  EXPECT_EQ(gold.Layout().glyphs.front().code, U'2');
  EXPECT_EQ(gold.Layout().glyphs.front().pen, plain.Layout().glyphs.front().pen);
  EXPECT_EQ(root.At("inner").Get<Label>()->Layout().glyphs.size(), 5u);
  EXPECT_EQ(root.At("colon").Get<Label>()->Layout().glyphs.size(), 5u);
  gold.SetText(":50");
  EXPECT_EQ(gold.Layout().glyphs.size(), 2u);
  TextStyle style = gold.style();
  style.hidden_lead = 0;
  gold.SetStyle(style);
  EXPECT_EQ(gold.Layout().glyphs.size(), 3u);
}

// Half-width punctuation among Chinese characters is laid out full-width, while the text reads back as it
// was given; punctuation among Latin letters and digits, or in a label without the setting, stays as it is.
TEST_F(LabelTest, WidePunctuationLaysOutFullWidthFormsBesideChineseOnly) {
  RegisterText();
  Node& root = BuildFromXml(scene, R"(<template kind="ui"><node name="shop" size="600,60">
      <node name="talk" size="600,60"><label text="啊!你,好?对;是:嗯 Lv.1, ok!" widepunct="true"/></node>
      <node name="plain" size="600,60"><label text="啊!你,好"/></node>
    </node></template>)",
                            "shop.prefab", canvas_node);
  Label& talk = *root.At("talk").Get<Label>();
  EXPECT_EQ(talk.text(), "啊!你,好?对;是:嗯 Lv.1, ok!");
  std::u32string laid;
  for (const auto& glyph : talk.Layout().glyphs) laid += glyph.code;
  EXPECT_EQ(laid, U"啊！你，好？对；是：嗯 Lv.1, ok!");
  std::u32string plain;
  for (const auto& glyph : root.At("plain").Get<Label>()->Layout().glyphs) plain += glyph.code;
  EXPECT_EQ(plain, U"啊!你,好");
}

// The planner's vertical titles: each character turned a quarter about its own middle, in its own place,
// taking the room it took upright.
TEST_F(LabelTest, RotatedCharactersTurnInTheirPlace) {
  Label& flat = MakeLabel("一", {300, 80}, 40);
  Label& turned = MakeLabel("<rotate=270>一</rotate>", {300, 80}, 40);
  EXPECT_EQ(turned.PreferredSize(), flat.PreferredSize());
  auto box = [&](Label& shown) {
    flat.node().SetActive(&shown == &flat);
    turned.node().SetActive(&shown == &turned);
    DrawList list;
    RenderSystem::Get().BuildFrame(scene, list);
    EXPECT_EQ(list.vertices().size(), 4u);
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (const auto& v : list.vertices()) {
      lo = glm::min(lo, v.position);
      hi = glm::max(hi, v.position);
    }
    return glm::vec4(lo, hi);
  };
  glm::vec4 a = box(flat), b = box(turned);
  glm::vec2 flat_size(a.z - a.x, a.w - a.y), turned_size(b.z - b.x, b.w - b.y);
  ASSERT_GT(flat_size.x, 3 * flat_size.y);  // a long, thin stroke
  EXPECT_NEAR(turned_size.x, flat_size.y, 1.5f);
  EXPECT_NEAR(turned_size.y, flat_size.x, 1.5f);
  EXPECT_NEAR((b.x + b.z) / 2, (a.x + a.z) / 2, 2);  // still over its own cell
}

TEST_F(LabelTest, FindsCharactersTheFontLacks) {
  auto font = Font::Regular();
  EXPECT_EQ(MissingCharacters(*font, "星街小馆，欢迎！\n　Gold 30%"), U"");
  EXPECT_EQ(MissingCharacters(*font, "a\uE000b\uE000\uE001"), U"\uE000\uE001");
}

// One face draws every size and style in turn, reading the font from its file: a glyph comes out as a font
// held in memory and opened for just that size and style would draw it, whatever was drawn before.
TEST_F(LabelTest, AGlyphIsTheSameWhateverSizeWasDrawnBefore) {
  const std::string path = "/usr/share/fonts/truetype/lxgw-wenkai/LXGWWenKai-Regular.ttf";
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in);
  std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  Font shared("shared", FileSpan{path, 0, bytes.size()});  // read from the file as it goes
  struct Ask {
    char32_t c;
    int size;
    int style;
  };
  for (Ask ask : {Ask{U'馆', 24, 0}, Ask{U'馆', 60, 0}, Ask{U'g', 24, kFontBold}, Ask{U'馆', 24, 0},
                  Ask{U'g', 60, kFontItalic}, Ask{U'g', 24, 0}}) {
    Font fresh("fresh", bytes);
    Font::Bitmap expected = fresh.Render(ask.c, ask.size, ask.style);
    Font::Bitmap got = shared.Render(ask.c, ask.size, ask.style);
    ASSERT_GT(expected.width, 0);
    EXPECT_EQ(got.width, expected.width) << ask.size;
    EXPECT_EQ(got.height, expected.height) << ask.size;
    EXPECT_EQ(got.left, expected.left) << ask.size;
    EXPECT_EQ(got.top, expected.top) << ask.size;
    EXPECT_EQ(got.rgba, expected.rgba) << ask.size;
  }
}

// A frame with many new glyphs renders them on helper faces of the font, which stay open while frames keep
// needing them and close once none has for GlyphCache::kHelperIdleSeconds; opened again by the next frame
// that needs them, they render the glyphs rendering one by one would.
TEST(GlyphCacheTest, IdleHelperFacesCloseAndOpenAgainWhenNeeded) {
  const std::shared_ptr<Font> font = Font::Regular();
  const std::u32string text =
      U"星街小馆的金币银币欢迎光临今日特价草莓蛋糕冰淇淋和热可可与抹茶拿铁松饼布丁果汁沙拉三明治";
  FrameTime& time = FrameTime::Get();
  const double start = time.unscaled_time;
  GlyphCache cache, alone;
  auto frame = [&](int size) {
    cache.Begin();
    for (char32_t code : text) cache.FindOrNote(*font, code, size, kFontPlain, 0);
    cache.Finish();
  };
  frame(23);
  EXPECT_GT(font->helper_count(), 0u);
  time.unscaled_time += GlyphCache::kHelperIdleSeconds - 1;
  frame(23);  // nothing new: the helpers are not needed
  EXPECT_GT(font->helper_count(), 0u);
  // Past the idle time by more than the rounding of the clock's sum: earlier tests leave it at any value.
  time.unscaled_time += 1.5;
  frame(23);
  EXPECT_EQ(font->helper_count(), 0u);

  frame(31);
  EXPECT_GT(font->helper_count(), 0u);
  for (char32_t code : text) {
    const Glyph& made = cache.Find(*font, code, 31, kFontPlain, 0);
    const Glyph& expected = alone.Find(*font, code, 31, kFontPlain, 0);
    EXPECT_EQ(made.size, expected.size) << static_cast<uint32_t>(code);
    EXPECT_EQ(made.offset, expected.offset) << static_cast<uint32_t>(code);
  }
  time.unscaled_time = start;
}

// The glyphs a frame needs that are not rendered yet are put off while it is built, then rendered side by
// side and packed where rendering them one by one puts them: the same places and the same pixels, for every
// style, outline and size, and blanks too.
TEST(GlyphCacheTest, GlyphsRenderedTogetherAreTheOnesRenderedOneByOne) {
  const std::shared_ptr<Font> font = Font::Regular();
  const std::u32string text =
      U"星街小馆的金币银币 欢迎光临！今日特价：草莓蛋糕、冰淇淋和热可可。Gold 1,234 g?";
  struct Ask {
    char32_t code;
    int size, style, outline;
  };
  std::vector<Ask> asks;
  for (const auto& [size, style, outline] : {std::tuple{23, kFontPlain, 0},
                                             {37, kFontBold, 0},
                                             {29, kFontItalic, 0},
                                             {41, kFontPlain, 3},
                                             {23, kFontPlain, 0}}) {
    for (char32_t code : text) asks.push_back({code, size, style, outline});
  }
  GlyphCache together, alone;
  together.Begin();
  // The first few new ones are rendered as the frame is built; past them, every new one waits for the end.
  std::set<std::tuple<char32_t, int, int, int>> seen;
  std::set<std::tuple<char32_t, int, int, int>> put_off;
  for (const Ask& a : asks) {
    const auto key = std::tuple{a.code, a.size, a.style, a.outline};
    if (seen.insert(key).second && seen.size() > static_cast<size_t>(GlyphCache::kRenderedAtOnce))
      put_off.insert(key);
    EXPECT_EQ(together.FindOrNote(*font, a.code, a.size, a.style, a.outline) == nullptr,
              put_off.contains(key))
        << static_cast<uint32_t>(a.code) << " at " << a.size;
  }
  EXPECT_GT(put_off.size(), 150u);
  EXPECT_TRUE(together.Finish());
  // Built again, the frame finds every one of them rendered.
  together.Begin();
  for (const Ask& a : asks) {
    const Glyph* made = together.FindOrNote(*font, a.code, a.size, a.style, a.outline);
    const Glyph& expected = alone.Find(*font, a.code, a.size, a.style, a.outline);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->atlas == nullptr, expected.atlas == nullptr);
    EXPECT_EQ(made->uv, expected.uv) << static_cast<uint32_t>(a.code) << " at " << a.size;
    EXPECT_EQ(made->offset, expected.offset);
    EXPECT_EQ(made->size, expected.size);
  }
  ASSERT_EQ(together.page_count(), alone.page_count());
  for (size_t i = 0; i < alone.page_count(); ++i)
    EXPECT_TRUE(together.page(i).pixels() == alone.page(i).pixels()) << "page " << i;
  // With nothing new, nothing was withheld and the frame is not built a third time.
  EXPECT_FALSE(together.Finish());
}

// A glyph's alpha as its page holds it, a byte a pixel.
std::vector<uint8_t> PackedAlpha(const Glyph& glyph) {
  std::vector<uint8_t> alpha;
  if (!glyph.atlas) return alpha;
  const std::vector<uint8_t>& rgba = glyph.atlas->pixels();
  const int side = GlyphCache::kPageSize;
  const int x0 = static_cast<int>(std::lround(glyph.uv.x * side));
  const int y0 = static_cast<int>(std::lround(glyph.uv.y * side));
  for (int y = 0; y < static_cast<int>(glyph.size.y); ++y) {
    for (int x = 0; x < static_cast<int>(glyph.size.x); ++x)
      alpha.push_back(rgba[(static_cast<size_t>(y0 + y) * side + x0 + x) * 4 + 3]);
  }
  return alpha;
}

// Outlined text asks for each character's outline, then for the character itself: the font renders the
// character once for both, whether they are rendered as the frame is built (a few new ones) or put off and
// rendered together (many), and each is the glyph that asking for it alone gives.
TEST(GlyphCacheTest, AnOutlinedCharacterIsRenderedOnceForItsOutlineAndItself) {
  const std::shared_ptr<Font> font = Font::Regular();
  constexpr int kSize = 31, kOutline = 2;
  for (const std::u32string& text :
       {std::u32string(U"星街小馆"), std::u32string(U"欢迎光临今日特价草莓蛋糕冰淇淋和热可可金币银币")}) {
    GlyphCache paired;
    for (int pass = 0; pass < 2; ++pass) {
      paired.Begin();
      for (int outline : {kOutline, 0}) {
        for (char32_t code : text) paired.FindOrNote(*font, code, kSize, kFontPlain, outline);
      }
      paired.Finish();
    }
    const size_t characters = std::set<char32_t>(text.begin(), text.end()).size();
    EXPECT_EQ(paired.glyph_count(), 2 * characters);
    EXPECT_EQ(paired.rendered_count(), characters) << characters << " characters";
    GlyphCache outlines, fills;
    for (char32_t code : text) {
      EXPECT_EQ(PackedAlpha(paired.Find(*font, code, kSize, kFontPlain, kOutline)),
                PackedAlpha(outlines.Find(*font, code, kSize, kFontPlain, kOutline)))
          << static_cast<uint32_t>(code);
      EXPECT_EQ(PackedAlpha(paired.Find(*font, code, kSize, kFontPlain, 0)),
                PackedAlpha(fills.Find(*font, code, kSize, kFontPlain, 0)))
          << static_cast<uint32_t>(code);
    }
  }
}

// Spaces of every width keep their place and draw nothing, with no glyph rendered for them: the en quad and
// its kin went to the text renderer one by one, and the first of them opened a face of its own for the font.
TEST_F(LabelTest, SpacesRenderNoGlyph) {
  const std::u32string spaces = U" \u00a0\u2000\u2002\u2003\u2009\u200a\u202f\u205f\u3000";
  for (const std::shared_ptr<Font>& font : {Font::Regular(), Font::Bold()}) {
    for (char32_t c : spaces)
      EXPECT_EQ(font->Render(c, 47, kFontPlain).width, 0) << font->name() << " " << static_cast<uint32_t>(c);
  }
  MakeLabel("蜜 \u00a0\u2000\u2002\u2003\u2009\u200a\u202f\u205f\u3000瓜", {700, 80}, 47);
  const size_t before = GlyphCache::Get().rendered_count();
  DrawList list;
  RenderSystem::Get().BuildFrame(scene, list);
  EXPECT_EQ(GlyphCache::Get().rendered_count() - before, 2u);
  EXPECT_EQ(list.vertices().size(), 8u);
}

// A frame of many new glyphs that only the text renderer draws (a synthetic style; tiny glyphs it cuts at
// their line's edges) draws them on the font's own face, while helpers render the rest: one face of the
// text renderer's is opened for the font, not one for each helper, each of which spends milliseconds
// measuring the font's scripts at its first glyph. They are the glyphs rendered one by one.
TEST(GlyphCacheTest, GlyphsOnlyTheTextRendererDrawsOpenOneFaceOfItsAFrame) {
  const std::string file = "/usr/share/fonts/truetype/lxgw-wenkai/LXGWWenKai-Regular.ttf";
  Font font("fresh", FileSpan{file, 0, std::filesystem::file_size(file)});
  const std::u32string text =
      U"星街小馆的金币银币欢迎光临今日特价草莓蛋糕冰淇淋和热可可与抹茶拿铁松饼布丁果汁沙拉三明治";
  const std::tuple<int, int> asks[] = {{27, kFontItalic}, {3, kFontPlain}};
  GlyphCache together, alone;
  together.Begin();
  for (const auto& [size, style] : asks) {
    for (char32_t code : text) together.FindOrNote(font, code, size, style, 0);
  }
  together.Finish();
  EXPECT_GT(font.helper_count(), 0u);
  EXPECT_EQ(font.text_faces_opened(), 1u);
  EXPECT_EQ(together.rendered_count(), 2 * std::set<char32_t>(text.begin(), text.end()).size());
  for (const auto& [size, style] : asks) {
    for (char32_t code : text) {
      EXPECT_EQ(PackedAlpha(together.Find(font, code, size, style, 0)),
                PackedAlpha(alone.Find(font, code, size, style, 0)))
          << static_cast<uint32_t>(code) << " at " << size;
    }
  }
}

// A frame built with glyphs never drawn before holds every one of them.
TEST_F(LabelTest, AFrameWithNewGlyphsHoldsThemAll) {
  Label& label = MakeLabel("<b>今日</b>特价：草莓蛋糕", {600, 100}, 53);  // a size no other test uses
  DrawList list;
  RenderSystem::Get().BuildFrame(scene, list);
  size_t glyph_quads = 0;
  for (const DrawBatch& batch : list.batches()) {
    if (batch.texture && batch.texture->is_mask()) glyph_quads += batch.index_count / 6;
  }
  EXPECT_EQ(glyph_quads, 9u);
  EXPECT_EQ(label.layout_count(), 1u);
}

// A popup pops in from 0.4 to 1 (easing out past it) and out again: every step draws its text at another
// size, and each size rendered anew would be a frame's worth of new glyphs and glyph-page uploads on every
// step. Popping, its text is rendered once, at the size it rests at, and drawn scaled on the way; at rest,
// or stopped on the way, it is drawn as ever, one texel a pixel.
TEST_F(LabelTest, TextPoppingInAndOutIsRenderedAtTheSizeItRestsAt) {
  Node& popup = scene.CreateNode("popup", canvas_node);
  popup.MakeRect();
  popup.SetSizeDelta({600, 200});
  Node& text = scene.CreateNode("txt", &popup);
  text.MakeRect();
  text.SetSizeDelta({600, 100});
  Label& label = *text.Add<Label>();
  label.SetFontSize(43);  // a size no other test uses, so that its glyphs are new
  label.SetText("弹出小窗");
  GlyphCache& cache = GlyphCache::Get();
  DrawList list;
  auto frames = [&](double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) {
      scene.Frame(1.0 / 60);
      TweenEngine::Update();
      RenderSystem::Get().BuildFrame(scene, list);
    }
  };
  auto glyph_quads = [&] {
    std::vector<std::vector<float>> quads;
    for (const DrawBatch& batch : list.batches()) {
      if (!batch.texture || !batch.texture->is_mask()) continue;
      for (uint32_t v = batch.first_vertex; v < batch.first_vertex + batch.vertex_count; ++v) {
        const Vertex& at = list.vertices()[v];
        quads.push_back({at.position.x, at.position.y, at.uv.x, at.uv.y});
      }
    }
    return quads;
  };
  RenderSystem::Get().BuildFrame(scene, list);
  const std::vector<std::vector<float>> at_rest = glyph_quads();
  ASSERT_EQ(at_rest.size(), 16u);
  const size_t glyphs = cache.glyph_count();

  auto pop = [&](float to, Ease ease) { Tweens::Pop(popup, to, 0.4).SetEase(ease); };
  popup.SetLocalScale(0.4f);
  pop(1.0f, Ease::kOutBack);
  frames(0.5);
  pop(0.4f, Ease::kInBack);
  frames(0.2);
  EXPECT_NE(glyph_quads(), at_rest);  // drawn smaller on the way out
  EXPECT_EQ(cache.glyph_count(), glyphs);
  Tweens::Kill(&popup);  // stopped half way: at rest where it stands, its text rendered at that size
  const float stopped = popup.LocalScale().y;
  frames(1.0 / 60);
  EXPECT_EQ(cache.glyph_count(), glyphs + 4) << stopped;

  popup.SetLocalScale(1.0f);
  frames(1.0 / 60);
  EXPECT_EQ(glyph_quads(), at_rest);
}

// A drawing that fails.
struct Failing : Component::Copyable<Failing, Graphic> {
  static constexpr std::string_view kTypeName = "Failing";
  void Draw(DrawContext&) override { throw DataError("a drawing failed"); }
};

// A frame whose building fails part way leaves nothing put off: glyphs are looked up as ever afterwards.
TEST_F(LabelTest, AFrameThatFailsLeavesNoGlyphPutOff) {
  GlyphCache& glyphs = GlyphCache::Get();  // in use before the frame, as in the game
  MakeLabel("失败", {300, 60}, 47);        // a size no other test uses
  Node& failing = scene.CreateNode("failing", canvas_node);
  failing.MakeRect();
  failing.Add<Failing>();
  DrawList list;
  EXPECT_THROW(RenderSystem::Get().BuildFrame(scene, list), DataError);
  for (char32_t code : std::u32string(U"一二三四五六七八九十百千万亿春夏秋冬东西南北")) {
    EXPECT_NE(glyphs.FindOrNote(*Font::Regular(), code, 47, kFontPlain, 0), nullptr)
        << static_cast<uint32_t>(code);
  }
}

// Counts the times a frame is built: it is drawn once a building.
struct CountsBuildings : Component::Copyable<CountsBuildings, Graphic> {
  static constexpr std::string_view kTypeName = "CountsBuildings";
  int buildings = 0;
  void Draw(DrawContext&) override { ++buildings; }
};

// Texts set before their frame is built (a screen's labels set as it opens, some changed by its logic step)
// have their new glyphs rendered on the helpers meanwhile: the frame finds them rendered and is built once,
// where a frame of more than GlyphCache::kRenderedAtOnce new glyphs is built again after rendering them. A
// text drawn at another scale than the one asked ahead is rendered as the frame meets it. Either way the
// glyphs are packed where rendering them one by one in the frame's order puts them, and only those drawn.
TEST_F(LabelTest, TextsSetBeforeTheirFrameAreRenderedAheadAndPackedInOrder) {
  if (Cores() < 2) GTEST_SKIP() << "one core: no helpers";
  GlyphCache& cache = GlyphCache::Get();
  DrawList list;
  {
    // A frame drawn first, as the game's are, tells the cache the scale texts are drawn at.
    Label& first = MakeLabel("开", {100, 60}, 32);
    RenderSystem::Get().BuildFrame(scene, list);
    Scene::Destroy(&first.node());
  }
  struct Case {
    const char* name;
    std::vector<std::string> texts;  // set in turn; the last is drawn
    float outline;
    float scale;  // of the label's node
    bool fit;     // shrinks to fit its rectangle
    int buildings;
  };
  const std::string long_text =
      "星街小馆的金币银币欢迎光临今日特价草莓蛋糕冰淇淋和热可可抹茶拿铁松饼布丁果汁沙拉三明治春夏秋冬东西南北"
      "一二三四"
      "五六七八九十星街小馆的金币银币欢迎光临今日特价草莓蛋糕冰淇淋和热可可抹茶拿铁松饼布丁果汁沙拉三明治";
  const Case cases[] = {
      {"set once", {"星街小馆的金币银币欢迎光临今日特价草莓蛋糕冰淇淋和热可可"}, 0, 1, false, 1},
      {"changed before the frame",
       {"抹茶拿铁松饼布丁果汁沙拉三明治", "春夏秋冬东西南北一二三四五六七八九十"},
       0,
       1,
       false,
       1},
      {"outlined", {"欢迎光临今日特价草莓蛋糕冰淇淋和热可可"}, 2, 1, false, 1},
      {"bold and sized", {"<b>今日特价</b>草莓蛋糕<size=40>冰淇淋和热可可</size>抹茶拿铁"}, 0, 1, false, 1},
      {"shrinking to fit, fitting", {"星街小馆的金币银币欢迎光临今日特价草莓"}, 0, 1, true, 1},
      {"shrinking to fit, shrunk", {long_text + long_text + long_text}, 0, 1, true, 2},
      {"drawn at another scale", {"星街小馆的金币银币欢迎光临今日特价草莓蛋糕"}, 0, 0.5f, false, 2},
  };
  for (const Case& c : cases) {
    cache.Clear();
    Node& holder = scene.CreateNode("holder", canvas_node);
    holder.MakeRect();
    holder.SetSizeDelta({700, 300});
    auto* counter = holder.Add<CountsBuildings>();
    Node& n = scene.CreateNode("label", &holder);
    n.MakeRect();
    n.SetSizeDelta({700, 300});
    n.SetLocalScale(c.scale);
    auto* label = n.Add<Label>();
    TextStyle style = label->style();
    style.size = 36;
    style.outline_width = c.outline;
    style.best_fit = c.fit;
    label->SetStyle(style);
    for (const std::string& text : c.texts) label->SetText(text);
    const size_t rendered = cache.rendered_count();
    RenderSystem::Get().BuildFrame(scene, list);
    EXPECT_EQ(counter->buildings, c.buildings) << c.name;

    // The frame's glyphs one by one, in its order: each text's outlines, then its glyphs.
    GlyphCache alone;
    std::set<std::tuple<const Font*, char32_t, int, int>> characters;
    const int outline_px =
        c.outline > 0 ? std::max(1, static_cast<int>(std::lround(c.outline * c.scale))) : 0;
    for (int outline : {outline_px, 0}) {
      if (c.outline > 0 || outline == 0) {
        for (const PlacedGlyph& g : label->Layout().glyphs) {
          const int px = static_cast<int>(std::lround(g.size * c.scale));
          alone.Find(*g.font, g.code, px, g.style, outline);
          characters.insert({g.font, g.code, px, g.style});
        }
      }
      if (outline == 0) break;
    }
    EXPECT_EQ(cache.rendered_count() - rendered, characters.size()) << c.name;
    ASSERT_EQ(cache.page_count(), alone.page_count()) << c.name;
    for (size_t i = 0; i < alone.page_count(); ++i)
      EXPECT_TRUE(cache.page(i).pixels() == alone.page(i).pixels()) << c.name << ", page " << i;
    Scene::Destroy(&holder);
  }
}

TEST_F(LabelTest, TemplatesMakeLabelsAndWorldLabels) {
  RegisterText();
  Node& root = BuildFromXml(scene, R"(<template kind="ui">
    <node name="panel" size="400,100">
      <node name="title" size="400,80">
        <label text="商店\n今日特价" size="40" color="#fff6e3" align="left top" outline="#5b3a29,3" bold="true"
               spacing="2" line="1.2" best="true" raycast="false"/>
      </node>
    </node></template>)",
                            "shop.prefab", canvas_node);
  auto* label = root.At("title").Get<Label>();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), "商店\n今日特价");
  EXPECT_EQ(label->font_size(), 40);
  EXPECT_EQ(label->color.To32(), (Color32{0xff, 0xf6, 0xe3, 0xff}));
  EXPECT_EQ(label->style().h_align, HAlign::kLeft);
  EXPECT_EQ(label->style().v_align, VAlign::kTop);
  EXPECT_EQ(label->style().outline_width, 3);
  EXPECT_TRUE(label->style().bold);
  EXPECT_TRUE(label->style().best_fit);
  EXPECT_FALSE(label->raycast_target);
  EXPECT_EQ(label->Layout().line_count, 2);

  Node& sign = BuildFromXml(
      scene,
      R"(<template kind="scene"><node name="sign"><text3d text="营业中" size="0.5" order="7"/></node></template>)",
      "sign.prefab");
  auto* mesh = sign.Get<TextMesh>();
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(mesh->sorting_order, 7);
  EXPECT_EQ(mesh->Layout().glyphs.size(), 3u);
  EXPECT_NEAR(mesh->Layout().glyphs.front().pen.x, -mesh->Layout().extent.x / 2,
              1e-3);  // centred on the node

  try {
    BuildFromXml(scene, "<template><node name=\"a\">\n<label outline=\"#000000\"/></node></template>",
                 "bad.prefab");
    ADD_FAILURE() << "an outline without a width must fail";
  } catch (const DataError& e) {
    EXPECT_NE(std::string(e.what()).find("bad.prefab:2"), std::string::npos) << e.what();
  }
}

TEST_F(LabelTest, GlyphsAddedOnLaterFramesReachTheScreen) {
  MakeLabel("金", {400, 100}, 61);  // a size no other test uses, so that its glyphs are new
  std::vector<uint8_t> incremental, fresh;
  {
    test::OffscreenWindow window(375, 667);
    window.renderer().DrawFrame(scene);
    canvas_node->child(0)->Get<Label>()->SetText("金币银");  // two glyphs join the atlas: a partial upload
    window.renderer().DrawFrame(scene);
    incremental = window.renderer().ReadPixels();
  }
  {
    test::OffscreenWindow window(375, 667);  // uploads the whole atlas at once
    window.renderer().DrawFrame(scene);
    fresh = window.renderer().ReadPixels();
  }
  ASSERT_EQ(incremental.size(), fresh.size());
  EXPECT_TRUE(incremental == fresh);
  EXPECT_GT(std::count_if(fresh.begin(), fresh.end(), [](uint8_t v) { return v > 128; }), 1000);
}

// A glyph page keeps its glyphs' alpha alone, a byte a pixel, beside the renderer's copy; that is enough to
// upload it whole again once the renderer has given its copy back.
TEST_F(LabelTest, AGlyphPageKeepsOnlyItsAlphaAndComesBackWhole) {
  MakeLabel("星街小馆", {400, 100}, 57);  // a size no other test uses, so that its glyphs are new
  test::OffscreenWindow window(375, 667);
  window.renderer().DrawFrame(scene);
  const std::vector<uint8_t> shown = window.renderer().ReadPixels();
  GlyphCache& glyphs = GlyphCache::Get();
  ASSERT_GT(glyphs.page_count(), 0u);
  const Texture& page = glyphs.page(glyphs.page_count() - 1);
  ASSERT_NE(page.gpu, nullptr);
  for (size_t i = 0; i < glyphs.page_count(); ++i) {
    EXPECT_EQ(glyphs.page(i).held_pixel_bytes(),
              static_cast<size_t>(GlyphCache::kPageSize) * GlyphCache::kPageSize)
        << "page " << i;
  }

  Node& label = *canvas_node->child(0);
  label.SetActive(false);
  FrameTime::Get().Advance(1);
  window.renderer().DrawFrame(scene);
  EXPECT_NE(page.gpu, nullptr);  // a spare with room: it goes when idle
  FrameTime::Get().Advance(Renderer::kIdleSeconds + Renderer::kSweepSeconds);
  window.renderer().DrawFrame(scene);
  EXPECT_EQ(page.gpu, nullptr);

  label.SetActive(true);
  window.renderer().DrawFrame(scene);
  EXPECT_TRUE(window.renderer().ReadPixels() == shown);
  EXPECT_EQ(page.held_pixel_bytes(), static_cast<size_t>(GlyphCache::kPageSize) * GlyphCache::kPageSize);
}

// Draws a small scene of sprites and outlined Chinese labels for real, at a window scale that is not 1, and
// keeps the picture for a person to look at.
TEST_F(LabelTest, DrawsSharpOutlinedTextInARealWindow) {
  test::OffscreenWindow window(540, 960);
  Node& eye = scene.CreateNode("Main Camera");
  eye.SetTag("MainCamera");
  eye.SetLocalPosition(glm::vec3(0, 0, -31));
  auto* camera = eye.Add<Camera>();
  camera->clear = true;
  camera->background = *Color::Parse("#fff6e3");
  std::vector<uint8_t> coral;
  for (int i = 0; i < 64 * 64; ++i) coral.insert(coral.end(), {0xf5, 0x8a, 0x73, 0xff});
  Node& sprite = scene.CreateNode("tile");
  sprite.SetLocalPosition(glm::vec3(0, -3, 0));
  sprite.SetLocalScale(glm::vec3(-3, 2, 1));  // mirrored: still drawn
  sprite.Add<SpriteRenderer>()->sprite = Sprite::Whole(Texture::FromPixels("coral", 64, 64, coral), 64);

  Label& title = MakeLabel("星街小馆", {600, 120}, 72);
  title.node().SetAnchoredPosition({0, 450});
  TextStyle style = title.style();
  style.outline_color = *Color::Parse("#5b3a29");
  style.outline_width = 4;
  style.bold = true;
  title.SetStyle(style);
  Label& body = MakeLabel(
      "欢迎光临！今天的<color=#d9534f>特价菜</color>是<b>草莓蛋糕</b>，只要<size=44>30</size>金币。"
      "精灵们说：“再来一份！”\n　　<i>Open daily</i> <rotate=270>竖排</rotate>",
      {520, 400}, 34);
  body.color = *Color::Parse("#5b3a29");
  style = body.style();
  style.h_align = HAlign::kLeft;
  style.v_align = VAlign::kTop;
  style.line_spacing = 1.2f;
  body.SetStyle(style);
  body.node().SetAnchoredPosition({0, 100});

  window.renderer().DrawFrame(scene);
  auto shot = std::filesystem::temp_directory_path() / "ss_label_scene.png";
  ASSERT_TRUE(window.renderer().SaveScreenshot(shot.string()));
  glm::ivec2 size;
  auto pixels = window.renderer().ReadPixels(&size);
  // Somewhere in the title there is the outline's brown and the fill's white.
  bool brown = false, white = false;
  const Viewport& vp = Viewport::Get();
  glm::vec2 a = vp.ScreenToPixel({75, 667 + 450 + 60}), b = vp.ScreenToPixel({675, 667 + 450 - 60});
  for (int y = int(a.y); y < int(b.y); ++y) {
    for (int x = int(a.x); x < int(b.x); ++x) {
      Color32 c = test::OffscreenWindow::At(pixels, size.x, x, y);
      brown |= c == Color32{0x5b, 0x3a, 0x29, 0xff};
      white |= c == Color32{255, 255, 255, 255};
    }
  }
  EXPECT_TRUE(brown);
  EXPECT_TRUE(white);
  // Glyphs were rendered at the window's scale, not at canvas size.
  EXPECT_NEAR(window.renderer().frame().vertices().size() / 4.0, 5 + 8 + 2 * 0 + 60, 30);
}

}  // namespace
}  // namespace ss
