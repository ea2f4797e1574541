// Turns touches into pointer events, once a frame (see pointer_event.h for the handlers).
//
// A press goes to the first handler from the node under the pointer upwards; the topmost UI graphic takes it
// (a label only as part of a control: text over a button beside it lets the tap through), and only where
// no UI does, the topmost scene collider. Lifting it over the same click handler, with no drag
// between, is a click. Moving further than kDragThreshold from the press starts a drag, which cancels the
// click (also when no drag handler takes it: a finger that slid over a button did not tap it) and goes to
// the drag handler found at the press. Handlers may destroy their own node, cell or screen:
// the routing holds handles only, and each call is guarded.
#pragma once

#include <glm/vec2.hpp>

#include <functional>
#include <vector>

#include "platform/scene/node.h"
#include "platform/ui/pointer_event.h"

namespace ss {

class Scene;

class EventSystem {
 public:
  static constexpr float kDragThreshold = 10;  // screen points

  static EventSystem& Get();

  // Routes this frame's touches. Called once a frame, after Input::BeginFrame and before the scene's updates.
  void Process(Scene& scene);

  // What lies under a screen point and what a tap there would reach (the driver refuses covered targets),
  // were taps not held.
  struct TapTarget {
    Ref<Node> hit;  // the topmost UI graphic's node, else the topmost scene collider's; none when nothing
    bool on_scene = false;
    Ref<Component> down;   // the handler that the press would go to
    Ref<Component> click;  // the handler that a click would go to
  };
  TapTarget WhatTapHits(Scene& scene, glm::vec2 screen) const;
  // Whether a UI graphic that takes taps lies under the point (the map pans only where none does).
  bool IsOverUi(Scene& scene, glm::vec2 screen) const;

  // Whether the pointer's press, down now or lifted this frame, has moved further than kDragThreshold: the
  // maps, which read touches themselves, take no tap from a finger that slid.
  bool Slid(int pointer_id) const;

  // Ends a pointer's drag now: its handler gets OnEndDrag, and lifting it makes no click. -1: every drag.
  void EndDrag(int pointer_id = -1);
  bool IsDragging(int pointer_id = -1) const;

  // Holds taps while a screen is on its way: from now until Release (or the owner's end) a new press
  // reaches nothing, UI or scene, and IsOverUi answers true everywhere, so the maps take no taps either.
  // What lies under the finger now is about to be covered; a second screen would open over the first.
  // Presses already down go on as they began. Holds of several owners add up. A hold ends by itself after
  // kLongestHold seconds: a screen that has not come by then (an animation that never ended) is not coming,
  // and the game must not stay deaf.
  static constexpr double kLongestHold = 3;
  void Hold(const Object* owner);
  void Release(const Object* owner);
  bool held() const;

  // The selected widget (a focused input field). Selecting another, or pressing elsewhere, deselects it.
  void Select(Component* component);
  Component* selected() const { return selected_.TryGet(); }

  // Finds the UI node under a screen point. The renderer's ray cast by default; tests put in their own.
  using UiRaycaster = std::function<Node*(Scene& scene, glm::vec2 screen)>;
  void SetUiRaycaster(UiRaycaster raycaster) { raycaster_ = std::move(raycaster); }

  // Whether no canvas group at or above the node forbids interaction (widgets ignore taps then).
  static bool GroupsAllow(const Node& node);

  // Forgets every pointer and the selection, without calling anyone.
  void Reset();

  // The first enabled component implementing H from `from` upwards, or nullptr.
  template <typename H>
  static Component* FindHandler(Node* from);

 private:
  EventSystem();

  struct Pointer {
    int id = -1;
    int lifted_id = -1;  // the id it had until it was lifted this frame
    PointerEvent event;
    Ref<Component> up;
    Ref<Component> click;
    Ref<Component> drag;
    bool drag_begun = false;
    bool drag_ended = false;
  };
  struct Hit {
    Node* node = nullptr;
    bool on_scene = false;
  };

  Hit HitAt(Scene& scene, glm::vec2 screen) const;
  Pointer* Slot(int id);
  void Press(Scene& scene, Pointer& p, glm::vec2 position);
  void Move(Scene& scene, Pointer& p, glm::vec2 position);
  void Release(Scene& scene, Pointer& p, glm::vec2 position, bool canceled);
  void FinishDrag(Pointer& p);
  void Wheel(Scene& scene, glm::vec2 position, float steps);

  std::vector<Pointer> pointers_;
  struct HoldEntry {
    Ref<Object> owner;
    double until = 0;  // unscaled frame time
  };
  mutable std::vector<HoldEntry> holds_;
  Ref<Component> selected_;
  UiRaycaster raycaster_;
};

template <typename H>
Component* EventSystem::FindHandler(Node* from) {
  for (Node* n = from; n; n = n->parent()) {
    for (const auto& c : n->components()) {
      if (c->IsAlive() && c->enabled() && dynamic_cast<H*>(c.get())) return c.get();
    }
  }
  return nullptr;
}

}  // namespace ss
