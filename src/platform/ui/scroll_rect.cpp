/*
 * Moves the content by its anchored position, from drags, the wheel and a step in LateUpdate.
 * Offset is the shared test of the ends: it tells how far content moved by a given delta must come
 * back. A drag works from the pointer and content positions stored at its begin, while LateUpdate
 * measures the speed that the glide uses after release. LateUpdate then reports the normalized
 * position and places the bar.
 */
#include "platform/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/clock.h"
#include "platform/ui/ui_space.h"

namespace ss {
namespace {

// How far elastic content goes when pulled `over` past its end: less and less, never past the view's size.
float RubberDelta(float over, float view_size) {
  if (view_size <= 0) return 0;
  // A pull of 100 in a view of 200 gives (1 - 1 / 1.275) * 200, about 43; the result nears 200 as
  // the pull grows.
  return (1 - 1 / (std::abs(over) * 0.55f / view_size + 1)) * view_size * (over < 0 ? -1.0f : 1.0f);
}

// A critically damped spring towards `target`.
float SmoothDamp(float current, float target, float& velocity, float smooth_time, float dt) {
  smooth_time = std::max(0.0001f, smooth_time);
  float omega = 2 / smooth_time;
  float x = omega * dt;
  // Approximates exp(-x) and stays between 0 and 1 for any positive x, so a long frame cannot make
  // the spring blow up.
  float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float out = target + (change + temp) * decay;
  // True when the step reached or passed the target from either side; it then rests there instead
  // of swinging back.
  if ((target - current > 0) == (out > target)) {
    out = target;
    velocity = 0;
  }
  return out;
}

}  // namespace

Node& ScrollRect::View() const {
  Node* v = viewport.TryGet();
  return v ? *v : node();
}

glm::vec4 ScrollRect::ViewBounds() const {
  glm::vec4 r = View().LocalRect();
  return {r.x, r.y, r.x + r.z, r.y + r.w};
}

glm::vec4 ScrollRect::ContentBounds() const {
  Node* c = content.TryGet();
  if (!c) return ViewBounds();
  return RectIn(*c, View());
}

glm::vec2 ScrollRect::Offset(glm::vec2 delta) const {
  glm::vec2 offset(0, 0);
  if (movement == Movement::kUnrestricted || !content) return offset;
  glm::vec4 view = ViewBounds();
  glm::vec4 bounds = ContentBounds();
  glm::vec2 pivot = content->HasRect() ? content->rect().pivot : glm::vec2(0.5f);
  for (int axis = 0; axis < 2; ++axis) {
    if (axis == 0 ? !horizontal : !vertical) continue;
    float lo = bounds[axis] + delta[axis], hi = bounds[axis + 2] + delta[axis];
    float view_lo = view[axis], view_hi = view[axis + 2];
    // Content smaller than the view counts as filling it, about its pivot: it rests where its pivot puts it.
    float excess = (view_hi - view_lo) - (hi - lo);
    // In a view from 0 to 100, content 60 tall with pivot 1 is widened downwards only, so it needs
    // no offset when it lies at 40 to 100, against the top.
    if (excess > 0) {
      lo -= excess * pivot[axis];
      hi += excess * (1 - pivot[axis]);
    }
    // The content is now at least as long as the view, so a gap can be open at one end only.
    if (lo > view_lo) {
      offset[axis] = view_lo - lo;
    } else if (hi < view_hi) {
      offset[axis] = view_hi - hi;
    }
  }
  return offset;
}

void ScrollRect::SetContentPosition(glm::vec2 anchored) {
  Node* c = content.TryGet();
  if (!c) return;
  glm::vec2 current = c->AnchoredPosition();
  // A locked axis keeps its present position, whatever the caller worked out for it.
  if (!horizontal) anchored.x = current.x;
  if (!vertical) anchored.y = current.y;
  if (anchored != current) c->SetAnchoredPosition(anchored);
}

void ScrollRect::OnPotentialDrag(PointerEvent&) { velocity_ = {0, 0}; }

void ScrollRect::OnBeginDrag(PointerEvent& event) {
  if (!content || !ActiveAndEnabled()) return;
  dragging_ = true;
  pointer_start_ = ScreenToLocal(View(), event.position);
  content_start_ = content->AnchoredPosition();
  previous_position_ = content_start_;
}

void ScrollRect::OnDrag(PointerEvent& event) {
  if (!dragging_ || !content) return;
  glm::vec2 pointer = ScreenToLocal(View(), event.position);
  // Taken from the start of the drag, not added up per event, so the rubber shortening below is
  // applied once to the whole pull and does not compound.
  glm::vec2 position = content_start_ + (pointer - pointer_start_);
  // Offset reads the content's present rectangle, so it needs the move relative to where the
  // content is now, not to the drag's start.
  glm::vec2 offset = Offset(position - content->AnchoredPosition());
  for (int axis = 0; axis < 2; ++axis) {
    if (offset[axis] == 0) continue;
    if (movement == Movement::kElastic) {
      glm::vec4 view = ViewBounds();
      // The content sits past its end by the rubber delta, not by the whole pull.
      position[axis] += offset[axis] - RubberDelta(offset[axis], view[axis + 2] - view[axis]);
    } else if (movement == Movement::kClamped) {
      position[axis] += offset[axis];
    }
  }
  SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEvent&) { dragging_ = false; }

void ScrollRect::OnScroll(PointerEvent& event) {
  if (!content) return;
  glm::vec2 delta(0, 0);
  // Turning the wheel up shows what lies above (or, in a sideways list, to the left).
  if (vertical) {
    delta.y = -event.scroll * scroll_sensitivity;
  } else {
    delta.x = event.scroll * scroll_sensitivity;
  }
  glm::vec2 position = content->AnchoredPosition() + delta;
  // Elastic content is held at its ends here too: the wheel does not stretch it.
  if (movement != Movement::kUnrestricted) position += Offset(position - content->AnchoredPosition());
  velocity_ = {0, 0};
  SetContentPosition(position);
}

void ScrollRect::LateUpdate() {
  Node* c = content.TryGet();
  if (!c) return;
  float dt = static_cast<float>(FrameTime::Get().unscaled_delta);
  // A frame without time takes no step; the drag speed below divides by dt.
  if (dt > 0) {
    glm::vec2 position = c->AnchoredPosition();
    glm::vec2 offset = Offset({0, 0});
    if (!dragging_ && (offset != glm::vec2(0, 0) || velocity_ != glm::vec2(0, 0))) {
      for (int axis = 0; axis < 2; ++axis) {
        // Past an end the spring replaces the glide on that axis, starting from the glide's
        // velocity, so the turn is smooth.
        if (movement == Movement::kElastic && offset[axis] != 0) {
          float v = velocity_[axis];
          position[axis] = SmoothDamp(position[axis], position[axis] + offset[axis], v, elasticity, dt);
          if (std::abs(v) < kStopSpeed) v = 0;
          velocity_[axis] = v;
        } else if (inertia) {
          // The power makes the slowing independent of the frame rate: at 0.135 a speed of 1000
          // falls to about 367 after half a second.
          velocity_[axis] *= std::pow(deceleration_rate, dt);
          if (std::abs(velocity_[axis]) < kStopSpeed) velocity_[axis] = 0;
          position[axis] += velocity_[axis] * dt;
        } else {
          velocity_[axis] = 0;
        }
      }
      if (movement == Movement::kClamped) {
        // The content has not moved yet, so the whole step is passed as the delta.
        glm::vec2 fix = Offset(position - c->AnchoredPosition());
        position += fix;
        for (int axis = 0; axis < 2; ++axis) {
          if (fix[axis] != 0) velocity_[axis] = 0;  // stopped by the end
        }
      }
      SetContentPosition(position);
    }
    if (dragging_ && inertia) {
      glm::vec2 speed = (c->AnchoredPosition() - previous_position_) / dt;
      // At 60 frames a second a new sample weighs one sixth, so one jerky frame does not decide
      // the release speed, and holding still lets it fade. From 0.1 seconds up, the sample
      // replaces the old speed.
      velocity_ = glm::mix(velocity_, speed, std::min(dt * 10, 1.0f));
    }
  }
  previous_position_ = c->AnchoredPosition();
  glm::vec2 now = normalized_position();
  if (!told_once_ || now != told_) {
    bool first = !told_once_;
    told_once_ = true;
    told_ = now;
    // The first frame only records the position; listeners hear of later changes.
    if (!first) on_value_changed.Invoke("scroll view", now);
  }
  // Comes after the listeners, so the bar reflects a move they made.
  PlaceBar();
}

void ScrollRect::PlaceBar() {
  Node* track = bar.TryGet();
  if (!track || track->child_count() == 0) return;
  const glm::vec4 view = ViewBounds(), bounds = ContentBounds();
  const float shown = view.w - view.y, whole = bounds.w - bounds.y;
  const bool fits = whole <= shown + 0.5f;
  if (track->active_self() == fits) track->SetActive(!fits);
  if (fits) return;
  Node& thumb = *track->child(0);
  const float length = track->RectSize().y;
  // On a track of 300, a view of 400 over content of 1600 gives a thumb of 75; over 8000 it would
  // be 15 and is raised to 40. The inner min keeps the lower limit within a track shorter than
  // kLeastThumb.
  const float size = std::clamp(length * shown / whole, std::min(kLeastThumb, length), length);
  // Clamped because content pulled past an end has a normalized position outside 0..1, which would
  // push the thumb off the track.
  const float from_top = 1 - std::clamp(normalized_position().y, 0.0f, 1.0f);
  thumb.SetSizeDelta({thumb.SizeDelta().x, size});
  thumb.SetAnchoredPosition({thumb.AnchoredPosition().x, -from_top * (length - size)});
}

void ScrollRect::OnDisable() {
  // A drag cut off by disabling does not resume: OnDrag is ignored until another begin.
  dragging_ = false;
  velocity_ = {0, 0};
}

glm::vec2 ScrollRect::normalized_position() const {
  glm::vec4 view = ViewBounds();
  glm::vec4 bounds = ContentBounds();
  glm::vec2 out(0, 0);
  for (int axis = 0; axis < 2; ++axis) {
    float room = (bounds[axis + 2] - bounds[axis]) - (view[axis + 2] - view[axis]);
    if (room <= 0) {
      // With no room to scroll, the answer is one end or the other, which also avoids dividing by
      // zero.
      out[axis] = view[axis] > bounds[axis] ? 1.0f : 0.0f;
      continue;
    }
    // For a view from 0 to 100 and content from -150 to 150, the room is 200 and the result 150 /
    // 200 = 0.75.
    out[axis] = (view[axis] - bounds[axis]) / room;
  }
  return out;
}

void ScrollRect::SetNormalizedAxis(int axis, float value) {
  Node* c = content.TryGet();
  if (!c) return;
  glm::vec4 view = ViewBounds();
  glm::vec4 bounds = ContentBounds();
  float room = (bounds[axis + 2] - bounds[axis]) - (view[axis + 2] - view[axis]);
  // The inverse of normalized_position: 0.75 with a room of 200 puts the low edge 150 below the
  // view's. Content smaller than the view has its low edge aligned with the view's.
  float target_lo = view[axis] - value * std::max(room, 0.0f);
  float delta = target_lo - bounds[axis];
  if (std::abs(delta) < 1e-4f) return;
  // The delta is in the viewport's units; the content's parent is the viewport, or scaled like it.
  glm::vec2 position = c->AnchoredPosition();
  position[axis] += delta;
  c->SetAnchoredPosition(position);
  velocity_[axis] = 0;
}

void ScrollRect::SetHorizontalNormalizedPosition(float x) { SetNormalizedAxis(0, x); }
void ScrollRect::SetVerticalNormalizedPosition(float y) { SetNormalizedAxis(1, y); }

glm::vec2 ScrollRect::content_size() const {
  Node* c = content.TryGet();
  return c ? c->RectSize() : glm::vec2(0);
}

void ScrollRect::RemapRefs(const CloneMap& map) {
  map.Remap(content);
  map.Remap(viewport);
  map.Remap(bar);
}

}  // namespace ss
