// A button: taps on it (or on its children, up to the next handler) call its click listeners. While held it
// dips to kDipScale; a button that is not interactable, or under a canvas group that is not, ignores taps.
#pragma once

#include <functional>
#include <string_view>

#include "platform/render/color.h"
#include "platform/scene/node.h"
#include "platform/ui/listeners.h"
#include "platform/ui/pointer_event.h"

namespace ss {

class Button final : public Component::Copyable<Button>,
                     public PointerDownHandler,
                     public PointerUpHandler,
                     public PointerClickHandler {
 public:
  static constexpr std::string_view kTypeName = "Button";
  static constexpr float kDipScale = 0.92f;
  static constexpr float kPressedTint = 0.8f;  // the tint transition darkens the picture this much
  enum class Transition { kNone, kDip, kTint };

  bool interactable = true;
  Transition transition = Transition::kDip;
  Ref<Node> target;  // what dips or is tinted; the button's own node when unset
  bool click_sound = true;
  Listeners<> on_click;

  // `owner`'s listeners end with it (a screen's controller); nullptr: they last as long as the button.
  void AddListener(const Object* owner, std::function<void()> call) { on_click.Add(owner, std::move(call)); }
  void RemoveListeners(const Object* owner) { on_click.Remove(owner); }

  // Interactable, enabled on an active node, and no canvas group above it forbids it.
  bool IsInteractable() const;
  bool pressed() const { return pressed_; }
  // As a tap would: the click sound, then the listeners. Does nothing when not interactable.
  void Click();

  // Called for every click of a button with click_sound (the sound manager plays its click).
  static void SetClickSound(std::function<void(Button&)> hook);

  void OnPointerDown(PointerEvent& event) override;
  void OnPointerUp(PointerEvent& event) override;
  void OnPointerClick(PointerEvent& event) override;
  void OnDisable() override;
  void RemapRefs(const CloneMap& map) override { map.Remap(target); }

 private:
  Node& Target() const;
  void Release();

  bool pressed_ = false;
  glm::vec3 rest_scale_{1};
  Color rest_color_;
};

}  // namespace ss
