/*
 * Adds the extra spacing to the label's style on enable and puts the remembered value back on
 * disable.
 */
#include "framework/util/text_spacing.h"

#include "platform/text/label.h"

namespace ss {

void TextSpacing::OnEnable() {
  Label* label = node().Get<Label>();
  if (!label || fSpacing == 0) return;
  TextStyle style = label->style();
  before_ = style.spacing;
  style.spacing = before_ + fSpacing;
  label->SetStyle(style);
  applied_ = true;
}

void TextSpacing::OnDisable() {
  // With no label or a zero fSpacing nothing was applied, so before_ holds nothing to restore.
  if (!applied_) return;
  applied_ = false;
  if (Label* label = node().Get<Label>()) {
    TextStyle style = label->style();
    style.spacing = before_;
    label->SetStyle(style);
  }
}

}  // namespace ss
