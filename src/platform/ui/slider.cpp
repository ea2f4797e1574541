/*
 * Keeps a number within a range and shows it through a fill and a handle. Presses and drags become
 * a fraction of the area under the pointer, then a value passed to Set, which limits it, drops it
 * if unchanged, and updates the visuals before telling listeners. UpdateVisuals maps the value
 * back to a fraction, so both directions must agree on axis and reversal.
 */
#include "platform/ui/slider.h"

#include <cmath>

#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_space.h"

namespace ss {

void Slider::SetRange(float min, float max) {
  min_ = min;
  max_ = max;
  // Pulls the held value into the new range. Set returns early if it already fits, yet its share
  // of the range may have changed, hence the separate update of the visuals.
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetWholeNumbers(bool whole) {
  whole_ = whole;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetDirection(Direction direction) {
  direction_ = direction;
  UpdateVisuals();
}

void Slider::SetValue(float value) { Set(value, true); }
void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

float Slider::normalized_value() const { return max_ == min_ ? 0 : (value_ - min_) / (max_ - min_); }

void Slider::SetNormalizedValue(float t) { SetValue(min_ + std::clamp(t, 0.0f, 1.0f) * (max_ - min_)); }

void Slider::Set(float value, bool notify) {
  // Ordering the limits lets a range run downwards, such as 10 to 0; std::clamp requires low <=
  // high.
  float v = std::clamp(value, std::min(min_, max_), std::max(min_, max_));
  if (whole_) v = std::round(v);
  // Also ends the recursion when a listener writes the same value back.
  if (v == value_) return;
  value_ = v;
  UpdateVisuals();
  if (notify) on_value_changed.Invoke("slider", v);
}

void Slider::UpdateVisuals() {
  float t = std::clamp(normalized_value(), 0.0f, 1.0f);
  bool horizontal = direction_ == Direction::kLeftToRight || direction_ == Direction::kRightToLeft;
  bool reversed = direction_ == Direction::kRightToLeft || direction_ == Direction::kTopToBottom;
  int axis = horizontal ? 0 : 1;
  Image* filled = nullptr;
  if (Node* f = fill.TryGet()) {
    if (Image* image = f->Get<Image>(); image && image->type == Image::Type::kFilled) filled = image;
  }
  if (filled) {
    // A filled picture covers the whole span and shows the value's share of it.
    filled->fill_method = horizontal ? Image::FillMethod::kHorizontal : Image::FillMethod::kVertical;
    filled->fill_origin = reversed ? 1 : 0;
    filled->SetFillAmount(t);
  } else if (Node* f = fill.TryGet()) {
    // At t = 0.25 the fill spans 0 to 0.25 of its parent, or 0.75 to 1 when reversed.
    glm::vec2 lo(0, 0), hi(1, 1);
    if (reversed) {
      lo[axis] = 1 - t;
    } else {
      hi[axis] = t;
    }
    if (!f->HasRect() || f->rect().anchor_min != lo || f->rect().anchor_max != hi) f->SetAnchors(lo, hi);
  }
  if (Node* h = handle.TryGet()) {
    glm::vec2 lo(0, 0), hi(1, 1);
    // Equal anchors on the axis pin the handle to one point of its parent.
    lo[axis] = hi[axis] = reversed ? 1 - t : t;
    if (!h->HasRect() || h->rect().anchor_min != lo || h->rect().anchor_max != hi) h->SetAnchors(lo, hi);
  }
}

void Slider::FollowPointer(const PointerEvent& event) {
  if (!interactable || !EventSystem::GroupsAllow(node())) return;
  // The area the handle or the fill moves in; the slider's own rectangle when it has neither.
  Node* area = &node();
  // Anchors are fractions of the parent's rectangle, so measuring the pointer in that parent
  // brings the handle to the pointer.
  if (Node* h = handle.TryGet(); h && h->parent()) {
    area = h->parent();
  } else if (Node* f = fill.TryGet(); f && f->parent()) {
    area = f->parent();
  }
  glm::vec2 local = ScreenToLocal(*area, event.position);
  glm::vec4 r = area->LocalRect();
  bool horizontal = direction_ == Direction::kLeftToRight || direction_ == Direction::kRightToLeft;
  // An area without length counts as 0 instead of dividing by zero. A pointer 50 into a width of
  // 200 gives 0.25, or 0.75 when reversed; one outside the area is clamped by SetNormalizedValue.
  float t = horizontal ? (r.z > 0 ? (local.x - r.x) / r.z : 0) : (r.w > 0 ? (local.y - r.y) / r.w : 0);
  if (direction_ == Direction::kRightToLeft || direction_ == Direction::kTopToBottom) t = 1 - t;
  SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEvent& event) { FollowPointer(event); }
void Slider::OnDrag(PointerEvent& event) { FollowPointer(event); }

void Slider::RemapRefs(const CloneMap& map) {
  map.Remap(fill);
  map.Remap(handle);
}

}  // namespace ss
