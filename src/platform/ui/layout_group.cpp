/*
 * Shared base of the layout groups: it registers with the LayoutSystem while enabled, gathers the
 * children that take part, positions them for the subclass, and condenses all that its layout
 * depends on into a fingerprint.
 */
#include "platform/ui/layout_group.h"

namespace ss {

// The children_ buffer is not copied; Children() refills it.
LayoutGroup::LayoutGroup(const LayoutGroup& other)
    : Component(other), padding(other.padding), child_alignment(other.child_alignment) {}

void LayoutGroup::OnEnable() { LayoutSystem::Get().Add(this); }
void LayoutGroup::OnDisable() { LayoutSystem::Get().Remove(this); }

// Returns the group's own buffer, refilled by each call, so a further call changes what an earlier
// reference shows.
const std::vector<Node*>& LayoutGroup::Children() const {
  children_.clear();
  for (const auto& child : node().children()) {
    if (child->IsAlive() && TakesPartInLayout(*child)) children_.push_back(child.get());
  }
  return children_;
}

glm::vec2 LayoutGroup::AlignmentFactor() const {
  int a = static_cast<int>(child_alignment);
  // Shares of the spare room to leave at the left and the top: value 5 gives (1, 0.5).
  return {(a % 3) * 0.5f, (a / 3) * 0.5f};
}

void LayoutGroup::Place(Node& child, glm::vec2 at, glm::vec2 size, glm::bvec2 set_size) const {
  const glm::vec2 corner(0, 1);
  if (child.rect().anchor_min != corner || child.rect().anchor_max != corner)
    child.SetAnchors(corner, corner);
  glm::vec2 current = child.SizeDelta();
  glm::vec2 wanted(set_size.x ? size.x : current.x, set_size.y ? size.y : current.y);
  if (wanted != current) child.SetSizeDelta(wanted);
  glm::vec2 pivot = child.rect().pivot;
  // `at` is the child's top left corner, measured down from the parent's, while anchored positions
  // point up to the pivot. At (10, 20), size (100, 50) and a centred pivot give (60, -45).
  glm::vec2 anchored(at.x + pivot.x * wanted.x, -(at.y + (1 - pivot.y) * wanted.y));
  if (child.AnchoredPosition() != anchored) child.SetAnchoredPosition(anchored);
}

uint64_t LayoutGroup::LayoutFingerprint() const {
  Fingerprint print;
  glm::vec2 size = node().RectSize();
  print.Add(size.x);
  print.Add(size.y);
  print.Add(padding.left);
  print.Add(padding.right);
  print.Add(padding.top);
  print.Add(padding.bottom);
  print.Add(static_cast<uint64_t>(child_alignment));
  AddSettings(print);
  for (Node* child : Children()) {
    // The pointer goes in too, so reordering children of equal size changes the print.
    print.Add(child);
    const RectData& r = child->rect();
    for (float v : {r.anchor_min.x, r.anchor_min.y, r.anchor_max.x, r.anchor_max.y, r.pivot.x, r.pivot.y,
                    r.anchored.x, r.anchored.y, r.size_delta.x, r.size_delta.y})
      print.Add(v);
    LayoutSizes sizes = MeasureForLayout(*child);
    for (float v :
         {sizes.min.x, sizes.min.y, sizes.preferred.x, sizes.preferred.y, sizes.flexible.x, sizes.flexible.y})
      print.Add(v);
  }
  return print.value;
}

}  // namespace ss
