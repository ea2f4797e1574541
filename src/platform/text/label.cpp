/*
 * Changes a label's size through a copy of its whole style, and measures its width unwrapped and
 * its height as wrapped.
 */
#include "platform/text/label.h"

namespace ss {

void Label::SetFontSize(float size) {
  TextStyle style = block_.style();
  style.size = size;
  block_.SetStyle(style);
}

LayoutSizes Label::MeasureLayout() const {
  LayoutSizes sizes;
  const float width = block_.style().wrap ? node().RectSize().x : 0;
  sizes.preferred = {block_.PreferredSize().x, block_.PreferredSize(width).y};
  return sizes;
}

}  // namespace ss
