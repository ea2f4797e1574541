#include "platform/text/label.h"

namespace ss {

void Label::SetFontSize(float size) {
  TextStyle style = block_.style();
  style.size = size;
  block_.SetStyle(style);
}

}  // namespace ss
