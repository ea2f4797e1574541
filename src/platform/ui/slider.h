// A value between min and max, shown by a fill rectangle that grows with it and a handle that follows it, and
// set by pressing or dragging along the slider. Value-changed listeners hear every real change.
#pragma once

#include <string_view>

#include "platform/scene/node.h"
#include "platform/ui/listeners.h"
#include "platform/ui/pointer_event.h"

namespace ss {

class Slider final : public Component::Copyable<Slider>, public PointerDownHandler, public DragHandler {
 public:
  static constexpr std::string_view kTypeName = "Slider";
  enum class Direction { kLeftToRight, kRightToLeft, kBottomToTop, kTopToBottom };

  bool interactable = true;
  Ref<Node> fill;    // anchored to cover the part of its parent up to the value; a filled picture instead
                     // keeps its place and shows the value's share
  Ref<Node> handle;  // anchored at the value
  Listeners<float> on_value_changed;

  float min_value() const { return min_; }
  float max_value() const { return max_; }
  bool whole_numbers() const { return whole_; }
  Direction direction() const { return direction_; }
  void SetRange(float min, float max);  // keeps the value inside, telling the listeners if it moves
  void SetWholeNumbers(bool whole);
  void SetDirection(Direction direction);

  float value() const { return value_; }
  void SetValue(float value);  // clamped, rounded when whole
  void SetValueWithoutNotify(float value);
  float normalized_value() const;
  void SetNormalizedValue(float t);

  void OnPointerDown(PointerEvent& event) override;
  void OnDrag(PointerEvent& event) override;
  void OnEnable() override { UpdateVisuals(); }
  void RemapRefs(const CloneMap& map) override;

 private:
  void Set(float value, bool notify);
  void UpdateVisuals();
  void FollowPointer(const PointerEvent& event);

  float min_ = 0, max_ = 1, value_ = 0;
  bool whole_ = false;
  Direction direction_ = Direction::kLeftToRight;
};

}  // namespace ss
