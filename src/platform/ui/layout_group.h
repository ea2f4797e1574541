// What every layout group shares: padding, the alignment of the children in the room left over, and the
// placing of a child. Children that take part are the active ones with a rectangle that LayoutElement does
// not leave out; the group anchors them at its top left corner and sets their positions (and sizes, where it
// controls them).
#pragma once

#include <glm/vec2.hpp>

#include <vector>

#include "platform/scene/node.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/layout_system.h"

namespace ss {

class LayoutGroup : public Component, public LayoutSource, public LayoutController {
 public:
  struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
  };
  enum class Alignment {
    kUpperLeft,
    kUpperCenter,
    kUpperRight,
    kMiddleLeft,
    kMiddleCenter,
    kMiddleRight,
    kLowerLeft,
    kLowerCenter,
    kLowerRight
  };

  Padding padding;
  Alignment child_alignment = Alignment::kUpperLeft;

  // Places the children now (the layout system calls it when something changed).
  void ApplyLayout() override { Arrange(); }
  virtual void Arrange() = 0;
  uint64_t LayoutFingerprint() const override;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  LayoutGroup() = default;
  LayoutGroup(const LayoutGroup& other);

  // The children that take part, in sibling order (refilled by each call).
  const std::vector<Node*>& Children() const;
  // Where the room left over goes: x 0 left .. 1 right, y 0 top .. 1 bottom.
  glm::vec2 AlignmentFactor() const;
  // Puts a child with its top left corner at `at` (x right, y down from the group's top left corner, in the
  // group's units), sizing the axes that `set_size` says.
  void Place(Node& child, glm::vec2 at, glm::vec2 size, glm::bvec2 set_size) const;
  // The settings of the concrete group, for the fingerprint.
  virtual void AddSettings(Fingerprint& print) const = 0;

 private:
  mutable std::vector<Node*> children_;
};

}  // namespace ss
