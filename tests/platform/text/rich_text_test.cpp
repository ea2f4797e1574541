/*
 * Feeds marked-up strings to ParseRichText and compares the styled characters it returns with a
 * compact text form built by Describe, so each case reads as one input and one expected string.
 * Styles at their defaults print nothing, which lets plain text come out unchanged. The UTF-8
 * helpers that the comparison leans on are tested on their own at the end.
 */
#include "platform/text/rich_text.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace ss {
namespace {

// Each character written as the character itself, followed by its styles in brackets.
std::string Describe(const std::vector<StyledChar>& chars) {
  std::string out;
  for (const StyledChar& c : chars) {
    out += EncodeUtf8(std::u32string(1, c.code));
    std::string style;
    if (c.bold) style += "b";
    if (c.italic) style += "i";
    // Alpha is always printed, so a six-digit tag such as #ff0000 is expected back as #ff0000ff.
    if (c.has_color)
      style += fmt::format("#{:02x}{:02x}{:02x}{:02x}", c.color.r, c.color.g, c.color.b, c.color.a);
    if (c.size > 0) style += fmt::format("s{}", c.size);
    if (c.alpha < 1) style += fmt::format("a{}", c.alpha);
    if (c.rotate != 0) style += fmt::format("r{}", c.rotate);
    if (!style.empty()) out += "[" + style + "]";
  }
  return out;
}

TEST(RichText, ParsesTheTagsLabelsUse) {
  struct Case {
    std::string_view text;
    std::string_view parsed;
  } cases[] = {
      {"金币", "金币"},
      {"<b>大</b>小", "大[b]小"},
      {"<i>斜</i>", "斜[i]"},
      {"<color=#ff0000>红</color>白", "红[#ff0000ff]白"},
      {"<color=#00ff0080>半</color>", "半[#00ff0080]"},
      {"<size=40>大</size>", "大[s40]"},
      {"<b><color=#112233>x</color>y</b>z", "x[b#112233ff]y[b]z"},
      {"<color=#ff0000>a<color=#0000ff>b</color>c</color>", "a[#ff0000ff]b[#0000ffff]c[#ff0000ff]"},
      {"看<alpha=#00>不见", "看不[a0]见[a0]"},
      {"<rotate=270>竖</rotate>", "竖[r270]"},
      {"第一行\n　缩进", "第一行\n　缩进"},  // a real line break, and the ideographic space kept
      // Unknown tags, bad values and stray closing tags are shown as written.
      {"<u>下</u>", "<u>下</u>"},
      {"<color=red>字</color>", "<color=red>字</color>"},
      {"<size=abc>x", "<size=abc>x"},
      {"</b>x", "</b>x"},
      {"1 < 2 > 0", "1 < 2 > 0"},
      {"a<b", "a<b"},
      {"<<b>x</b>", "<x[b]"},
  };
  for (const Case& c : cases) EXPECT_EQ(Describe(ParseRichText(c.text)), c.parsed) << c.text;
  // With false as the second argument tags are not parsed: the brackets come through as ordinary
  // characters.
  EXPECT_EQ(Describe(ParseRichText("<b>x</b>", false)), "<b>x</b>");
}

TEST(RichText, Utf8RoundTripsAndReplacesBadBytes) {
  std::string text = "星街小馆 ok 🍓";
  EXPECT_EQ(EncodeUtf8(DecodeUtf8(text)), text);
  // The literal is split because \xff followed directly by b would be read as one longer hex
  // escape. The cut-off sequence e6 98 gives two replacement characters, one for each byte.
  EXPECT_EQ(DecodeUtf8("a\xff"
                       "b\xe6\x98"),
            U"a\ufffdb\ufffd\ufffd");
}

}  // namespace
}  // namespace ss
