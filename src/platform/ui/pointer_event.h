// Pointer events and the handlers that take them. A component takes an event by implementing the handler; the
// event goes to the first enabled handler found from the node under the pointer upwards, so a drag that
// starts on a button in a list reaches the list.
#pragma once

#include <glm/vec2.hpp>

#include "platform/core/ref.h"

namespace ss {

class Node;

struct PointerEvent {
  int pointer_id = 0;
  glm::vec2 position{0, 0};        // screen points
  glm::vec2 delta{0, 0};           // since the previous event of this pointer
  glm::vec2 press_position{0, 0};  // where it went down
  Ref<Node> hit;          // what lies under the pointer now: a UI graphic's node or a scene collider's
  Ref<Node> press_hit;    // what lay under it when it went down
  bool on_scene = false;  // the hit is a scene collider, not UI
  bool dragging = false;
  float scroll = 0;  // wheel steps, for scroll events (up is positive)
};

class PointerDownHandler {
 public:
  virtual void OnPointerDown(PointerEvent& event) = 0;

 protected:
  ~PointerDownHandler() = default;
};

class PointerUpHandler {
 public:
  // Goes to the handler that took the press, wherever the pointer is lifted.
  virtual void OnPointerUp(PointerEvent& event) = 0;

 protected:
  ~PointerUpHandler() = default;
};

class PointerClickHandler {
 public:
  // Lifted over the same handler that took the press, with no drag between.
  virtual void OnPointerClick(PointerEvent& event) = 0;

 protected:
  ~PointerClickHandler() = default;
};

// Told at the press that a drag may follow (a scroll view stops gliding).
class PotentialDragHandler {
 public:
  virtual void OnPotentialDrag(PointerEvent& event) = 0;

 protected:
  ~PotentialDragHandler() = default;
};

// The drag handler is found at the press; it gets begin, drag and end if it implements them.
class DragHandler {
 public:
  virtual void OnDrag(PointerEvent& event) = 0;

 protected:
  ~DragHandler() = default;
};

class BeginDragHandler {
 public:
  virtual void OnBeginDrag(PointerEvent& event) = 0;

 protected:
  ~BeginDragHandler() = default;
};

class EndDragHandler {
 public:
  virtual void OnEndDrag(PointerEvent& event) = 0;

 protected:
  ~EndDragHandler() = default;
};

class ScrollHandler {
 public:
  virtual void OnScroll(PointerEvent& event) = 0;

 protected:
  ~ScrollHandler() = default;
};

// The selected widget (a focused input field) hears when another press takes the selection away.
class DeselectHandler {
 public:
  virtual void OnDeselect() = 0;

 protected:
  ~DeselectHandler() = default;
};

}  // namespace ss
