// Labels: rich text on a canvas (`Label`) and in the world (`TextMesh`). Both read back exactly the text they
// were given, and lay it out again only when the text, the style or the rectangle changes.
#pragma once

#include <string>

#include "platform/render/graphic.h"
#include "platform/text/text_layout.h"
#include "platform/ui/layout_element.h"

namespace ss {

// A label is measured by the layout groups and size fitters above it: as wide as its text on one line, and
// as tall as its text wrapped at the label's own width (on one line, for a label that does not wrap).
class Label final : public Component::Copyable<Label, Graphic>, public LayoutSource {
 public:
  static constexpr std::string_view kTypeName = "Label";

  const std::string& text() const { return block_.text(); }
  void SetText(std::string text) { block_.SetText(std::move(text)); }
  float font_size() const { return block_.style().size; }
  void SetFontSize(float size);
  const TextStyle& style() const { return block_.style(); }
  void SetStyle(const TextStyle& style) { block_.SetStyle(style); }

  // The laid-out text in the node's rectangle.
  const TextLayout& Layout() { return block_.Layout(node().LocalRect()); }
  // Unwrapped, or wrapped at `width` when above 0 (layout groups, size fitters).
  glm::vec2 PreferredSize(float width = 0) { return block_.PreferredSize(width); }
  uint32_t layout_count() const { return block_.layout_count(); }

  void Draw(DrawContext& context) override { block_.Draw(context, node().LocalRect(), color); }
  LayoutSizes MeasureLayout() const override;

 private:
  mutable TextBlock block_;  // measuring keeps its answer
};

// A label among the scene's renderers, sorted like a sprite. On a node without a rectangle the text is
// centred on the node and does not wrap.
class TextMesh final : public Component::Copyable<TextMesh, SceneRenderer> {
 public:
  static constexpr std::string_view kTypeName = "TextMesh";

  Color color = Color::White();

  const std::string& text() const { return block_.text(); }
  void SetText(std::string text) { block_.SetText(std::move(text)); }
  const TextStyle& style() const { return block_.style(); }
  void SetStyle(const TextStyle& style) { block_.SetStyle(style); }
  const TextLayout& Layout() { return block_.Layout(node().LocalRect()); }

  void Draw(DrawContext& context) override { block_.Draw(context, node().LocalRect(), color); }

 private:
  TextBlock block_;
};

// Registers the font asset kinds and the readers of `label` and `text3d`.
void RegisterText();

}  // namespace ss
