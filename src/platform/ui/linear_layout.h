// Children in a row (HorizontalLayout) or a column (VerticalLayout), in sibling order, from the left or the
// top. A group that controls a child's size on an axis gives it its preferred size, plus a share of the room
// left over by its flexible size (at least 1 when expanding). One that does not control it keeps the child's
// size, and expanding then spreads the children over the room.
#pragma once

#include <string_view>

#include "platform/ui/layout_group.h"

namespace ss {

class LinearLayout : public LayoutGroup {
 public:
  float spacing = 0;
  bool control_width = false, control_height = false;
  bool expand_width = true, expand_height = true;

  bool vertical() const { return vertical_; }
  void Arrange() override;
  LayoutSizes MeasureLayout() const override;

 protected:
  explicit LinearLayout(bool vertical) : vertical_(vertical) {}
  LinearLayout(const LinearLayout&) = default;
  void AddSettings(Fingerprint& print) const override;

 private:
  // A child's size on an axis as this group sees it.
  float ChildSize(const Node& child, const LayoutSizes& sizes, int axis) const;

  bool vertical_;
};

class HorizontalLayout final : public Component::Copyable<HorizontalLayout, LinearLayout> {
 public:
  static constexpr std::string_view kTypeName = "HorizontalLayout";
  HorizontalLayout() : Copyable(false) {}
};

class VerticalLayout final : public Component::Copyable<VerticalLayout, LinearLayout> {
 public:
  static constexpr std::string_view kTypeName = "VerticalLayout";
  VerticalLayout() : Copyable(true) {}
};

}  // namespace ss
