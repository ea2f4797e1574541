/*
 * Every change goes through Set, which stores the new state and updates the graphic before it
 * turns to the group and the listeners, so both see the finished state. Enabling joins the group
 * and disabling leaves it, so a disabled toggle is not a member.
 */
#include "platform/ui/toggle.h"

#include "platform/render/graphic.h"
#include "platform/ui/toggle_group.h"

namespace ss {

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

bool Toggle::Set(bool on, bool notify) {
  if (on == is_on_) return false;
  is_on_ = on;
  ShowGraphic();
  // Listeners run by SwitchOffOthers may destroy this toggle, so the reference is tested before
  // its members are read again.
  Ref<Component> self(this);
  if (on) {
    if (ToggleGroup* g = group_.TryGet(); g && ActiveAndEnabled()) g->SwitchOffOthers(*this);
  }
  // A listener of another toggle may have changed this one again; then that change was told already.
  if (notify && self && is_on_ == on) on_value_changed.Invoke("toggle", on);
  return true;
}

void Toggle::ShowGraphic() {
  if (Node* g = graphic.TryGet()) g->SetActive(is_on_);
}

void Toggle::SetGroup(ToggleGroup* group) {
  if (group_.TryGet() == group) return;
  if (ToggleGroup* old = group_.TryGet()) old->Leave(*this);
  group_ = group;
  // While disabled it only remembers the group; OnEnable joins it later.
  if (group && ActiveAndEnabled()) {
    group->Join(*this);
    if (is_on_) group->SwitchOffOthers(*this);
  }
}

void Toggle::OnPointerClick(PointerEvent&) {
  if (!interactable || !ActiveAndEnabled()) return;
  ToggleGroup* g = group_.TryGet();
  if (is_on_ && g && !g->allow_switch_off) return;
  SetIsOn(!is_on_);
}

void Toggle::OnEnable() {
  ShowGraphic();
  if (ToggleGroup* g = group_.TryGet()) {
    g->Join(*this);
    if (is_on_) g->SwitchOffOthers(*this);
  }
}

void Toggle::OnDisable() {
  if (ToggleGroup* g = group_.TryGet()) g->Leave(*this);
}

void Toggle::RemapRefs(const CloneMap& map) {
  map.Remap(graphic);
  map.Remap(group_);
}

}  // namespace ss
