// Keeps at most one of its toggles on: switching one on switches the others off. It never switches one on by
// itself. Unless switching off is allowed, a tap on the toggle that is on leaves it on (code may still set it
// off).
#pragma once

#include <string_view>
#include <vector>

#include "platform/scene/node.h"

namespace ss {

class Toggle;

class ToggleGroup final : public Component::Copyable<ToggleGroup> {
 public:
  static constexpr std::string_view kTypeName = "ToggleGroup";

  ToggleGroup() = default;
  ToggleGroup(const ToggleGroup& other);  // a copy starts with no members; its toggles join when enabled

  bool allow_switch_off = false;

  bool AnyOn() const;
  Toggle* FirstOn() const;
  // Members in the order they joined (active and enabled toggles).
  std::vector<Toggle*> toggles() const;

  // Called by Toggle.
  void Join(Toggle& toggle);
  void Leave(Toggle& toggle);
  void SwitchOffOthers(Toggle& on);

 private:
  std::vector<Ref<Toggle>> toggles_;
};

}  // namespace ss
