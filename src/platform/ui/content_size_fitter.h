// Sizes its node to what the node's content asks (its layout group or label), on the axes it is told to.
#pragma once

#include <string_view>

#include "platform/scene/node.h"
#include "platform/ui/layout_system.h"

namespace ss {

class ContentSizeFitter final : public Component::Copyable<ContentSizeFitter>, public LayoutController {
 public:
  static constexpr std::string_view kTypeName = "ContentSizeFitter";
  enum class Fit { kUnconstrained, kMinSize, kPreferredSize };
  Fit horizontal_fit = Fit::kUnconstrained;
  Fit vertical_fit = Fit::kUnconstrained;

  uint64_t LayoutFingerprint() const override;
  void ApplyLayout() override;
  bool SizesSelf() const override { return true; }
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace ss
