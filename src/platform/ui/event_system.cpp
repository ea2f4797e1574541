/*
 * Turns touches and wheel turns into handler calls on components. Process gives each touch a
 * Pointer slot and drives it through Press, Move and Release; Press looks up the handlers once and
 * later steps send to those, whatever lies under the finger by then. Sliding past a threshold
 * makes the press a drag, which rules out the click. Handlers are kept as Refs and checked before
 * each call, because a callback may destroy nodes or call back into this class. Holds make new
 * presses hit nothing for a while.
 */
#include "platform/ui/event_system.h"

#include <glm/geometric.hpp>

#include <algorithm>

#include "platform/core/clock.h"
#include "platform/core/error.h"
#include "platform/input/input.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/physics_2d.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/scene/scene.h"
#include "platform/text/label.h"

namespace ss {
namespace {

constexpr std::string_view kWhere = "pointer event";

// Calls the handler H of `target` with the event, if the target is still there and switched on.
template <typename H, typename F>
void Send(const Ref<Component>& target, F&& call) {
  // The cast goes from the component to a handler interface beside it, and a component without
  // that interface is skipped. So a drag handler need not also implement begin, end or potential
  // drag.
  Component* c = target.TryGet();
  if (!c || !c->ActiveAndEnabled()) return;
  if (H* handler = dynamic_cast<H*>(c)) Guarded(kWhere, [&] { call(*handler); });
}

// Text is read, not tapped: a label takes a tap only as part of a control (a press or click handler on its
// own node or above it: a button's caption, a text-only button). Anywhere else the tap goes through it to
// what lies beneath, so a caption drawn over a button beside it, not in it, leaves the button its whole face.
bool TakesTaps(const Graphic& graphic) {
  if (!dynamic_cast<const Label*>(&graphic)) return true;
  Node* at = &const_cast<Node&>(graphic.node());
  return EventSystem::FindHandler<PointerClickHandler>(at) ||
         EventSystem::FindHandler<PointerDownHandler>(at);
}

Node* RendererRaycast(Scene& scene, glm::vec2 screen) {
  for (const UiHit& hit : RenderSystem::Get().RaycastUi(scene, screen)) {
    if (TakesTaps(*hit.graphic)) return &hit.graphic->node();
  }
  return nullptr;
}

}  // namespace

EventSystem& EventSystem::Get() {
  static EventSystem system;
  return system;
}

EventSystem::EventSystem() : raycaster_(RendererRaycast) {
  // A wheel turn over a scroll view scrolls it; anywhere else it is the pinch that zooms the map.
  Input::Get().SetWheelFilter([this](glm::vec2 screen, float) {
    if (!Scene::HasCurrent()) return false;  // no scene, no lists
    Hit hit = HitAt(Scene::Current(), screen);
    return hit.node && !hit.on_scene && FindHandler<ScrollHandler>(hit.node);
  });
}

// The interface wins over the scene: colliders are tried only when the raycaster finds nothing,
// and only with a main camera. on_scene tells the two apart.
EventSystem::Hit EventSystem::HitAt(Scene& scene, glm::vec2 screen) const {
  Hit hit;
  if (raycaster_) hit.node = raycaster_(scene, screen);
  if (hit.node) return hit;
  if (const Camera* camera = Camera::Main()) {
    glm::vec3 world = camera->ScreenToWorld(screen, 0);
    if (Collider2D* collider = Physics2D::OverlapPoint(glm::vec2(world))) {
      hit.node = &collider->node();
      hit.on_scene = true;
    }
  }
  return hit;
}

// Answers what a press here would reach without sending anything; holds are not considered.
EventSystem::TapTarget EventSystem::WhatTapHits(Scene& scene, glm::vec2 screen) const {
  TapTarget target;
  Hit hit = HitAt(scene, screen);
  target.hit = hit.node;
  target.on_scene = hit.on_scene;
  target.down = FindHandler<PointerDownHandler>(hit.node);
  target.click = FindHandler<PointerClickHandler>(hit.node);
  return target;
}

// A hold counts as interface everywhere on the screen.
bool EventSystem::IsOverUi(Scene& scene, glm::vec2 screen) const {
  if (held()) return true;
  return raycaster_ && raycaster_(scene, screen) != nullptr;
}

void EventSystem::Hold(const Object* owner) {
  // Each call adds its own entry, so an owner that holds twice must release twice. The limit runs
  // on unscaled time, so slowing the game does not stretch a hold.
  holds_.push_back({Ref<Object>(const_cast<Object*>(owner)), FrameTime::Get().unscaled_time + kLongestHold});
}

void EventSystem::Release(const Object* owner) {
  auto it =
      std::find_if(holds_.begin(), holds_.end(), [owner](const HoldEntry& h) { return h.owner == owner; });
  if (it != holds_.end()) holds_.erase(it);
}

bool EventSystem::held() const {
  const double now = FrameTime::Get().unscaled_time;
  // Drops holds whose owner is gone or whose time is up, so a forgotten Release cannot block
  // presses for good.
  std::erase_if(holds_, [now](const HoldEntry& h) { return !h.owner || now >= h.until; });
  return !holds_.empty();
}

bool EventSystem::GroupsAllow(const Node& node) {
  for (const Node* n = &node; n; n = n->parent()) {
    if (const CanvasGroup* group = n->Get<CanvasGroup>(); group && group->enabled() && !group->interactable)
      return false;
  }
  return true;
}

EventSystem::Pointer* EventSystem::Slot(int id) {
  for (auto& p : pointers_) {
    if (p.id == id) return &p;
  }
  return nullptr;
}

void EventSystem::Process(Scene& scene) {
  const Input& input = Input::Get();
  // Clearing this here lets Slid answer for a lifted touch only until the next Process call.
  for (auto& p : pointers_) p.lifted_id = -1;  // lifted in an earlier frame
  if (const auto& wheel = input.ui_wheel()) Wheel(scene, wheel->position, wheel->steps);
  for (const Touch& touch : input.touches()) {
    if (touch.id == Input::kPinchIdA || touch.id == Input::kPinchIdB) continue;  // zooms, never taps
    Pointer* p = Slot(touch.id);
    switch (touch.phase) {
      case TouchPhase::kBegan:
        if (!p) {
          // Lifted pointers have id -1, so this finds a free slot to reuse before a new one is
          // added.
          p = Slot(-1);
          if (!p) p = &pointers_.emplace_back();
        }
        p->id = touch.id;
        Press(scene, *p, touch.position);
        break;
      case TouchPhase::kMoved:
      case TouchPhase::kStationary:
        // Goes by position, not phase: a touch that reports a move but stays in place sends
        // nothing.
        if (p && touch.position != p->event.position) Move(scene, *p, touch.position);
        break;
      case TouchPhase::kEnded:
      case TouchPhase::kCanceled:
        if (p) Release(scene, *p, touch.position, touch.phase == TouchPhase::kCanceled);
        break;
    }
  }
}

void EventSystem::Press(Scene& scene, Pointer& p, glm::vec2 position) {
  Hit hit = held() ? Hit{} : HitAt(scene, position);
  p.event = PointerEvent{};
  p.event.pointer_id = p.id;
  p.event.position = p.event.press_position = position;
  p.event.hit = p.event.press_hit = hit.node;
  p.event.on_scene = hit.on_scene;
  p.drag_begun = p.drag_ended = false;

  // A press outside the selected component's node, or on nothing, clears the selection. It comes
  // before the handlers run, so a selection made in OnPointerDown stays.
  if (Component* chosen = selected_.TryGet(); chosen && !(hit.node && hit.node->IsChildOf(&chosen->node())))
    Select(nullptr);

  // All four are looked up before the first call, since a handler may destroy the node that was
  // hit.
  Ref<Component> down = FindHandler<PointerDownHandler>(hit.node);
  p.up = FindHandler<PointerUpHandler>(hit.node);
  p.click = FindHandler<PointerClickHandler>(hit.node);
  p.drag = FindHandler<DragHandler>(hit.node);
  Send<PotentialDragHandler>(p.drag, [&](PotentialDragHandler& h) { h.OnPotentialDrag(p.event); });
  Send<PointerDownHandler>(down, [&](PointerDownHandler& h) { h.OnPointerDown(p.event); });
}

void EventSystem::Move(Scene& scene, Pointer& p, glm::vec2 position) {
  Hit hit = HitAt(scene, position);
  p.event.delta = position - p.event.position;
  p.event.position = position;
  p.event.hit = hit.node;
  p.event.on_scene = hit.on_scene;
  // Once a drag has ended, the rest of the slide only updates the event.
  if (p.drag_ended) return;
  if (!p.drag_begun) {
    // Measured from where the press began, not from the last step, so many small moves add up to a
    // drag.
    if (glm::distance(position, p.event.press_position) < kDragThreshold) return;
    // The press becomes a drag, whether or not anything takes it: lifting it is no tap, and a pressed
    // button under it lets go (no dip while the list scrolls).
    p.drag_begun = true;
    p.event.dragging = true;
    // Moving the Ref out empties p.up, so Release does not send a second up. A component that also
    // takes the drag keeps its up until the finger lifts.
    if (p.up && p.up != p.drag) {
      Ref<Component> up = std::move(p.up);
      Send<PointerUpHandler>(up, [&](PointerUpHandler& h) { h.OnPointerUp(p.event); });
    }
    if (p.drag) Send<BeginDragHandler>(p.drag, [&](BeginDragHandler& h) { h.OnBeginDrag(p.event); });
  }
  // OnBeginDrag may have called EndDrag, so the flag is checked again.
  if (!p.drag_ended && p.drag) Send<DragHandler>(p.drag, [&](DragHandler& h) { h.OnDrag(p.event); });
}

void EventSystem::Release(Scene& scene, Pointer& p, glm::vec2 position, bool canceled) {
  Hit hit = HitAt(scene, position);
  p.event.delta = position - p.event.position;
  p.event.position = position;
  p.event.hit = hit.node;
  p.event.on_scene = hit.on_scene;
  Ref<Component> up = std::move(p.up);
  Ref<Component> click = std::move(p.click);
  bool dragged = p.drag_begun;
  Send<PointerUpHandler>(up, [&](PointerUpHandler& h) { h.OnPointerUp(p.event); });
  // Compares handlers, not nodes: pressing a button's caption and lifting on its face is still a
  // click. The up handler may have destroyed the click target, which leaves the Ref empty.
  if (!canceled && !dragged && click && FindHandler<PointerClickHandler>(hit.node) == click.TryGet())
    Send<PointerClickHandler>(click, [&](PointerClickHandler& h) { h.OnPointerClick(p.event); });
  if (dragged) FinishDrag(p);
  p.drag = nullptr;
  // The id moves here and drag_begun stays as it is, so Slid can still tell a slide from a tap
  // after the lift.
  p.lifted_id = p.id;
  p.id = -1;
}

void EventSystem::FinishDrag(Pointer& p) {
  if (!p.drag_begun || p.drag_ended) return;
  // Set before the call, so an EndDrag from inside OnEndDrag does not send it twice.
  p.drag_ended = true;
  Ref<Component> drag = p.drag;
  Send<EndDragHandler>(drag, [&](EndDragHandler& h) { h.OnEndDrag(p.event); });
}

// A negative id means every pointer that is down.
void EventSystem::EndDrag(int pointer_id) {
  for (auto& p : pointers_) {
    if (p.id < 0 || (pointer_id >= 0 && p.id != pointer_id)) continue;
    p.click = nullptr;  // the press was a drag, whatever it was meant to become
    if (p.drag_begun) {
      FinishDrag(p);
    } else {
      // Begun and ended at once, though no drag was sent: Move then returns early, and Release
      // sees a drag, so it sends neither a click nor OnEndDrag.
      p.drag_begun = p.drag_ended = true;
    }
  }
}

bool EventSystem::Slid(int pointer_id) const {
  for (const auto& p : pointers_) {
    const bool down = p.id == pointer_id;
    const bool just_lifted = p.id < 0 && p.lifted_id == pointer_id;
    if (down || just_lifted) return p.drag_begun;
  }
  return false;
}

bool EventSystem::IsDragging(int pointer_id) const {
  for (const auto& p : pointers_) {
    // Needs a handler taking the drag, unlike Slid: a slide over nothing has slid but is not
    // dragging.
    if (p.id >= 0 && (pointer_id < 0 || p.id == pointer_id) && p.drag_begun && !p.drag_ended && p.drag)
      return true;
  }
  return false;
}

void EventSystem::Wheel(Scene& scene, glm::vec2 position, float steps) {
  Hit hit = HitAt(scene, position);
  // A fresh event, so the wheel leaves any touch in progress alone.
  PointerEvent event;
  event.pointer_id = Input::kMouseId;
  event.position = event.press_position = position;
  event.hit = event.press_hit = hit.node;
  event.scroll = steps;
  Send<ScrollHandler>(FindHandler<ScrollHandler>(hit.node), [&](ScrollHandler& h) { h.OnScroll(event); });
}

void EventSystem::Select(Component* component) {
  if (selected_.TryGet() == component) return;
  // The new selection is in place before OnDeselect runs, so a handler that calls Select works on
  // the current state. Unlike Send, this also reaches a component that is switched off.
  Ref<Component> previous = std::move(selected_);
  selected_ = component;
  if (Component* c = previous.TryGet()) {
    if (auto* handler = dynamic_cast<DeselectHandler*>(c)) Guarded(kWhere, [&] { handler->OnDeselect(); });
  }
}

// Forgets everything silently: no up, end of drag or deselect is sent.
void EventSystem::Reset() {
  pointers_.clear();
  holds_.clear();
  selected_ = nullptr;
}

}  // namespace ss
