// The text module's asset kinds and template elements (docs/content.md).
#include <charconv>

#include "platform/core/error.h"
#include "platform/scene/template.h"
#include "platform/text/label.h"
#include "platform/ui/text_writer.h"

namespace ss {
namespace {

std::shared_ptr<Asset> MakeFont(std::string_view path, std::vector<uint8_t> bytes) {
  return std::make_shared<Font>(std::string(path), std::move(bytes));
}

std::shared_ptr<Asset> ReadFont(std::string_view path, const FileSpan& span) {
  return std::make_shared<Font>(std::string(path), span);
}

// Templates write a line break as the two characters \n.
std::string LineBreaks(std::string_view text) {
  // Only a backslash directly followed by n is replaced; any other backslash, a trailing one
  // included, is copied as it is. There is no way to escape it: two backslashes and an n give one
  // backslash and then a line break.
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      out += '\n';
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

// The attributes that `label` and `text3d` share.
TextStyle ReadStyle(const TextStyle& base, const TemplateElement& e) {
  // Starts from the style passed in, so an attribute left out of the template keeps the
  // component's own value.
  TextStyle s = base;
  s.size = e.Float("size", s.size);
  // An `align` attribute sets both directions, and one it does not mention falls back to the
  // centre: "top left" gives kTop and kLeft, while "left" alone gives kLeft and kMiddle.
  if (e.Has("align")) {
    std::string align = e.Text("align");
    s.h_align = align.find("left") != std::string::npos    ? HAlign::kLeft
                : align.find("right") != std::string::npos ? HAlign::kRight
                                                           : HAlign::kCenter;
    s.v_align = align.find("top") != std::string::npos      ? VAlign::kTop
                : align.find("bottom") != std::string::npos ? VAlign::kBottom
                                                            : VAlign::kMiddle;
  }
  if (e.Has("outline")) {
    std::string text = e.Text("outline");
    size_t comma = text.find(',');
    // Without a comma, substr takes the whole text as the colour; `ok` is then false because the
    // width is missing.
    auto color = Color::Parse(text.substr(0, comma));
    float width = 0;
    bool ok = color && comma != std::string::npos;
    if (ok) {
      std::string number = text.substr(comma + 1);
      auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), width);
      // The number must fill everything after the comma: "2" is accepted, but "2px" and " 2" are
      // not, as from_chars skips no leading space. The comparison with 0 refuses NaN as well as
      // negative widths.
      ok = ec == std::errc() && end == number.data() + number.size() && width >= 0;
    }
    if (!ok) e.Fail(fmt::format("outline=\"{}\" is not \"#colour,width\"", text));
    s.outline_color = *color;
    s.outline_width = width;
  }
  s.bold = e.Bool("bold", s.bold);
  s.italic = e.Bool("italic", s.italic);
  s.wrap = e.Bool("wrap", s.wrap);
  s.spacing = e.Float("spacing", s.spacing);
  s.line_spacing = e.Float("line", s.line_spacing);
  s.rich = e.Bool("rich", s.rich);
  s.best_fit = e.Bool("best", s.best_fit);
  s.wide_punctuation = e.Bool("widepunct", s.wide_punctuation);
  if (e.Has("hidelead")) {
    std::u32string lead = DecodeUtf8(e.Text("hidelead"));
    // Counts decoded characters, not bytes, so a character of several UTF-8 bytes passes. An empty
    // value is refused too.
    if (lead.size() != 1) e.Fail(fmt::format("hidelead=\"{}\" is not one character", e.Text("hidelead")));
    s.hidden_lead = lead.front();
  }
  return s;
}

void ReadLabel(const TemplateElement& e) {
  auto* label = e.node().Add<Label>();
  label->SetStyle(ReadStyle(label->style(), e));
  label->SetText(LineBreaks(e.Text("text")));
  label->color = e.ColorValue("color", Color::White());
  label->raycast_target = e.Bool("raycast", true);
}

void ReadTextMesh(const TemplateElement& e) {
  auto* mesh = e.node().Add<TextMesh>();
  mesh->SetStyle(ReadStyle(mesh->style(), e));
  mesh->SetText(LineBreaks(e.Text("text")));
  mesh->color = e.ColorValue("color", Color::White());
  mesh->sorting_order = e.Int("order", 0);
  mesh->sorting_layer = e.Int("sortlayer", 0);
}

}  // namespace

void RegisterText() {
  // Each extension gets two readers, one for a font given as bytes in memory and one for a font
  // given as a span of a file.
  RegisterAssetKind(".ttf", MakeFont);
  RegisterAssetKind(".otf", MakeFont);
  RegisterFileAssetKind(".ttf", ReadFont);
  RegisterFileAssetKind(".otf", ReadFont);
  RegisterComponentReader("label", ReadLabel);
  RegisterComponentReader("text3d", ReadTextMesh);
  // The input field writes what is typed into its label through this.
  SetTextWriter([](Node& label_node, std::string_view text) {
    // A node without a Label is left alone.
    if (Label* label = label_node.Get<Label>()) label->SetText(std::string(text));
  });
}

}  // namespace ss
