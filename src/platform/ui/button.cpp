/*
 * Turns pointer events into a pressed look and a click, along two separate paths. A press saves
 * the target's scale or colour and changes it; Release puts it back on pointer up or on disable. A
 * click runs the shared sound hook first, then the button's own listeners.
 */
#include "platform/ui/button.h"

#include "platform/render/graphic.h"

namespace ss {
namespace {

std::function<void(Button&)>& ClickSound() {
  static std::function<void(Button&)> hook;
  return hook;
}

}  // namespace

void Button::SetClickSound(std::function<void(Button&)> hook) { ClickSound() = std::move(hook); }

bool Button::IsInteractable() const {
  if (!interactable || !ActiveAndEnabled()) return false;
  for (const Node* n = &node(); n; n = n->parent()) {
    if (const CanvasGroup* group = n->Get<CanvasGroup>(); group && !group->interactable) return false;
  }
  return true;
}

Node& Button::Target() const {
  Node* t = target.TryGet();
  return t ? *t : node();
}

void Button::Click() {
  if (!IsInteractable()) return;
  // The sound hook may destroy this button, so the listeners run only if it is still there.
  Ref<Component> self(this);
  if (click_sound && ClickSound()) Guarded("click sound", [this] { ClickSound()(*this); });
  if (self) on_click.Invoke("button click");
}

void Button::OnPointerDown(PointerEvent&) {
  if (!IsInteractable() || pressed_) return;
  pressed_ = true;
  Node& t = Target();
  if (transition == Transition::kDip) {
    rest_scale_ = t.LocalScale();
    t.SetLocalScale(rest_scale_ * kDipScale);
  } else if (transition == Transition::kTint) {
    if (Graphic* g = t.Get<Graphic>()) {
      rest_color_ = g->color;
      g->color = Color{rest_color_.r * kPressedTint, rest_color_.g * kPressedTint,
                       rest_color_.b * kPressedTint, rest_color_.a};
    }
  }
}

// Acts only on a press that OnPointerDown accepted, and does not ask IsInteractable: a button
// switched off while held still gets its look back. A second call does nothing.
void Button::Release() {
  if (!pressed_) return;
  pressed_ = false;
  Node* t = target ? target.TryGet() : &node();
  if (!t || !t->IsAlive()) return;
  if (transition == Transition::kDip) {
    t->SetLocalScale(rest_scale_);
  } else if (transition == Transition::kTint) {
    if (Graphic* g = t->Get<Graphic>()) g->color = rest_color_;
  }
}

void Button::OnPointerUp(PointerEvent&) { Release(); }

void Button::OnPointerClick(PointerEvent&) { Click(); }

void Button::OnDisable() { Release(); }

}  // namespace ss
