// Extra room between the characters of a single-line label, kept while the component is enabled. Left,
// centred and right labels stay aligned as they were: the extra room goes between characters only.
#pragma once

#include <string_view>

#include "platform/scene/node.h"

namespace ss {

class TextSpacing final : public Component::Copyable<TextSpacing> {
 public:
  static constexpr std::string_view kTypeName = "TextSpacing";

  float fSpacing = 1;  // local units between neighbouring characters

  void OnEnable() override;
  void OnDisable() override;

 private:
  float before_ = 0;
  bool applied_ = false;
};

}  // namespace ss
