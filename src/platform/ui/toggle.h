// A switch. Its value-changed listeners hear every real change, from a tap or from code, synchronously: a
// listener may set this or another toggle again, and each change is told in turn. Setting the value it
// already has tells no one. In a group, switching on switches the others off.
#pragma once

#include <string_view>

#include "platform/scene/node.h"
#include "platform/ui/listeners.h"
#include "platform/ui/pointer_event.h"

namespace ss {

class ToggleGroup;

class Toggle final : public Component::Copyable<Toggle>, public PointerClickHandler {
 public:
  static constexpr std::string_view kTypeName = "Toggle";

  bool interactable = true;
  Ref<Node> graphic;  // shown while on (the check mark)
  Listeners<bool> on_value_changed;

  bool is_on() const { return is_on_; }
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  ToggleGroup* group() const { return group_.TryGet(); }
  // Joins a group (nullptr: leaves it). Joining while on switches the group's others off.
  void SetGroup(ToggleGroup* group);

  void OnPointerClick(PointerEvent& event) override;
  void OnEnable() override;
  void OnDisable() override;
  void RemapRefs(const CloneMap& map) override;

 private:
  bool Set(bool on, bool notify);
  void ShowGraphic();

  bool is_on_ = false;
  Ref<ToggleGroup> group_;
};

}  // namespace ss
