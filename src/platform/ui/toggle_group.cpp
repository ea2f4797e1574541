/*
 * Holds its members as references in join order, so a toggle may vanish without leaving. Lookups
 * skip dead references, and Join and Leave sweep them out. Switching off goes through each
 * toggle's SetIsOn, so its listeners hear of it.
 */
#include "platform/ui/toggle_group.h"

#include "platform/ui/toggle.h"

namespace ss {

ToggleGroup::ToggleGroup(const ToggleGroup& other)
    : Copyable(other), allow_switch_off(other.allow_switch_off) {}

bool ToggleGroup::AnyOn() const { return FirstOn() != nullptr; }

Toggle* ToggleGroup::FirstOn() const {
  for (const auto& ref : toggles_) {
    if (Toggle* t = ref.TryGet(); t && t->is_on()) return t;
  }
  return nullptr;
}

std::vector<Toggle*> ToggleGroup::toggles() const {
  std::vector<Toggle*> out;
  for (const auto& ref : toggles_) {
    if (Toggle* t = ref.TryGet()) out.push_back(t);
  }
  return out;
}

void ToggleGroup::Join(Toggle& toggle) {
  std::erase_if(toggles_, [](const Ref<Toggle>& r) { return !r; });
  // Joining again keeps the toggle's first place.
  for (const auto& ref : toggles_) {
    if (ref.TryGet() == &toggle) return;
  }
  toggles_.emplace_back(&toggle);
}

void ToggleGroup::Leave(Toggle& toggle) {
  std::erase_if(toggles_, [&toggle](const Ref<Toggle>& r) { return !r || r.TryGet() == &toggle; });
}

void ToggleGroup::SwitchOffOthers(Toggle& on) {
  // A snapshot: listeners may join, leave or switch toggles while we go.
  for (Toggle* t : toggles()) {
    // Setting a toggle off never calls SwitchOffOthers, so this does not recurse by itself.
    if (t != &on && t->is_on() && t->IsAlive()) t->SetIsOn(false);
  }
}

}  // namespace ss
