/*
 * Collects touches, wheel steps and text as they arrive and turns them into one steady picture per
 * frame. Touch events are queued; BeginFrame applies them to the live touches, rebuilds the list
 * that readers see, adds the two fingers of an emulated pinch and hands over text and UI
 * scrolling. Input fed after BeginFrame therefore shows in the next frame. A touch never begins
 * and ends within one frame: events that would hide such a change wait their turn.
 */
#include "platform/input/input.h"

#include <cmath>

#include "platform/core/error.h"

namespace ss {

Input& Input::Get() {
  static Input input;
  return input;
}

// The reference points into a list that BeginFrame and Reset clear, so copy the touch to keep it
// longer.
const Touch& Input::touch(int index) const {
  if (index < 0 || index >= touch_count()) throw MissingError("touch", std::to_string(index));
  return touches_[static_cast<size_t>(index)];
}

void Input::TouchDown(int id, glm::vec2 screen) { fed_.push_back({Fed::Kind::kDown, id, screen}); }
void Input::TouchMove(int id, glm::vec2 screen) { fed_.push_back({Fed::Kind::kMove, id, screen}); }
void Input::TouchUp(int id, glm::vec2 screen) { fed_.push_back({Fed::Kind::kUp, id, screen}); }
// The zero position is never read: a cancelled touch keeps its last place.
void Input::TouchCancel(int id) { fed_.push_back({Fed::Kind::kCancel, id, {0, 0}}); }

void Input::MouseMove(glm::vec2 screen) {
  pointer_ = screen;
  TouchMove(kMouseId, screen);  // ignored unless the button is held
}

void Input::Wheel(float steps, glm::vec2 screen) {
  if (steps == 0) return;
  // A filter that returns true keeps the wheel for the UI, and no pinch is made. Steps add up
  // until the next frame, 1 and 2 giving 3, at the latest position.
  if (wheel_filter_ && wheel_filter_(screen, steps)) {
    if (ui_wheel_pending_) {
      ui_wheel_pending_->steps += steps;
      ui_wheel_pending_->position = screen;
    } else {
      ui_wheel_pending_ = WheelScroll{screen, steps};
    }
    return;
  }
  Pinch(std::pow(kWheelStepFactor, steps), screen);
}

void Input::Pinch(float factor, glm::vec2 center) {
  // Written this way round so that NaN is refused along with zero and negative factors.
  if (!(factor > 0)) return;
  if (pinch_.active && pinch_.idle_frames < 0) {  // the fingers are lifting: a new pinch follows
    pinch_.next *= factor;
    pinch_.next_center = center;
    return;
  }
  if (!pinch_.active) {
    pinch_ = EmulatedPinch{};
    pinch_.active = true;
    pinch_.center = center;
  }
  // Factors multiply until AddPinchTouches spends them, two of 1.1 giving 1.21; the centre stays
  // where the pinch began.
  pinch_.pending *= factor;
}

void Input::TypeText(std::string_view utf8) {
  text_pending_.push_back({TextEvent::Kind::kText, std::string(utf8)});
}
void Input::Backspace() { text_pending_.push_back({TextEvent::Kind::kBackspace, {}}); }
void Input::Submit() { text_pending_.push_back({TextEvent::Kind::kSubmit, {}}); }

Input::Live* Input::FindLive(int id) {
  for (auto& live : live_) {
    if (live.touch.id == id) return &live;
  }
  return nullptr;
}

void Input::BeginFrame() {
  // Ended and cancelled touches stay listed for one frame so that readers see them, and go here.
  std::erase_if(live_, [](const Live& l) {
    return l.touch.phase == TouchPhase::kEnded || l.touch.phase == TouchPhase::kCanceled;
  });
  for (auto& live : live_) {
    live.fresh = false;
    live.touch.phase = TouchPhase::kStationary;
    live.touch.delta = live.touch.position;  // the previous position until the end of this call
  }

  // Events left over from the last frame come first. Once an event of a touch waits, the later ones of that
  // touch wait behind it, so that their order holds.
  std::vector<Fed>& events = events_;
  events.clear();
  events.swap(deferred_);
  events.insert(events.end(), fed_.begin(), fed_.end());
  fed_.clear();
  std::vector<int>& waiting = waiting_;
  waiting.clear();
  auto wait = [&](const Fed& e) {
    deferred_.push_back(e);
    if (std::find(waiting.begin(), waiting.end(), e.id) == waiting.end()) waiting.push_back(e.id);
  };
  for (const Fed& e : events) {
    if (std::find(waiting.begin(), waiting.end(), e.id) != waiting.end()) {
      deferred_.push_back(e);
      continue;
    }
    Live* live = FindLive(e.id);
    // A touch that began or ended in this frame takes no further event. Down, move and up fed
    // together give kBegan now, then kEnded at the new place in the next frame.
    bool changed_phase = live && (live->fresh || live->touch.phase == TouchPhase::kEnded ||
                                  live->touch.phase == TouchPhase::kCanceled);
    switch (e.kind) {
      case Fed::Kind::kDown:
        if (changed_phase) {
          wait(e);
        } else if (!live) {
          Live added;
          added.touch = Touch{e.id, e.position, e.position, TouchPhase::kBegan};
          added.fresh = true;
          live_.push_back(added);
          if (e.id == kMouseId) pointer_ = e.position;
        }
        break;
      case Fed::Kind::kMove:
        if (changed_phase) {
          wait(e);
        } else if (live) {
          live->touch.position = e.position;
        }
        break;
      case Fed::Kind::kUp:
      case Fed::Kind::kCancel:
        if (changed_phase) {
          wait(e);
        } else if (live) {
          if (e.kind == Fed::Kind::kUp) {
            live->touch.position = e.position;
            live->touch.phase = TouchPhase::kEnded;
          } else {
            live->touch.phase = TouchPhase::kCanceled;
          }
        }
        break;
    }
  }

  touches_.clear();
  for (auto& live : live_) {
    Touch& t = live.touch;
    if (live.fresh) {
      t.delta = {0, 0};
    } else {
      // delta still holds the previous position here: going from x 10 to 13 gives 3. Several moves
      // in one frame make one delta.
      t.delta = t.position - t.delta;
      if (t.phase == TouchPhase::kStationary && t.delta != glm::vec2(0, 0)) t.phase = TouchPhase::kMoved;
    }
    touches_.push_back(t);
  }
  AddPinchTouches();

  text_.clear();
  text_.swap(text_pending_);
  ui_wheel_ = ui_wheel_pending_;
  ui_wheel_pending_.reset();
}

void Input::AddPinchTouches() {
  if (!pinch_.active) return;
  auto finger = [this](int id, float side, glm::vec2 previous, TouchPhase phase) {
    glm::vec2 position = pinch_.center + glm::vec2(side * pinch_.span / 2, 0);
    glm::vec2 delta = phase == TouchPhase::kBegan ? glm::vec2(0, 0) : position - previous;
    touches_.push_back(Touch{id, position, delta, phase});
  };
  auto place = [this](float side) { return pinch_.center + glm::vec2(side * pinch_.span / 2, 0); };
  if (!pinch_.began) {
    // The fingers go down first; the spreading starts the next frame, so that the game sees a real start.
    pinch_.began = true;
    finger(kPinchIdA, -1, {}, TouchPhase::kBegan);
    finger(kPinchIdB, 1, {}, TouchPhase::kBegan);
    return;
  }
  if (!pinch_.settled) {
    // Then they settle, moving by nothing: a reader that takes the first move's spread as its start sees
    // the whole of the wheel's spread in the move after.
    pinch_.settled = true;
    finger(kPinchIdA, -1, place(-1), TouchPhase::kMoved);
    finger(kPinchIdB, 1, place(1), TouchPhase::kMoved);
    return;
  }
  if (pinch_.idle_frames < 0) {  // lifted last frame
    // Copied out before the reset wipes them. Factors that came after the lift start a new pinch,
    // and the nested call puts its first touches in this same frame.
    float next = pinch_.next;
    glm::vec2 next_center = pinch_.next_center;
    pinch_ = EmulatedPinch{};
    if (next != 1) {
      Pinch(next, next_center);
      AddPinchTouches();
    }
    return;
  }
  // Taken before the span changes, for the deltas. A span of 200 with a pending factor of 1.1
  // becomes 220, so each finger moves out by 10.
  glm::vec2 before_a = place(-1), before_b = place(1);
  TouchPhase phase = TouchPhase::kStationary;
  if (pinch_.pending != 1) {
    pinch_.span *= pinch_.pending;
    pinch_.pending = 1;
    pinch_.idle_frames = 0;
    phase = TouchPhase::kMoved;
  } else if (++pinch_.idle_frames >= kPinchIdleFrames) {
    phase = TouchPhase::kEnded;
    // Marks the lift: until the next frame clears it, Pinch gathers new factors in `next` instead
    // of moving fingers already shown as ended.
    pinch_.idle_frames = -1;
  }
  finger(kPinchIdA, -1, before_a, phase);
  finger(kPinchIdB, 1, before_b, phase);
}

// Drops what is waiting and what is shown without reporting kEnded or kCanceled; the wheel filter
// and pointer_ stay as they are.
void Input::Reset() {
  fed_.clear();
  deferred_.clear();
  live_.clear();
  touches_.clear();
  text_.clear();
  text_pending_.clear();
  ui_wheel_.reset();
  ui_wheel_pending_.reset();
  pinch_ = EmulatedPinch{};
}

}  // namespace ss
