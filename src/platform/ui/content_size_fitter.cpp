/*
 * Resizes the node to its measured minimum or preferred size, axis by axis, whenever the layout
 * system it registers with while enabled applies it.
 */
#include "platform/ui/content_size_fitter.h"

#include "platform/ui/layout_element.h"

namespace ss {

void ContentSizeFitter::OnEnable() { LayoutSystem::Get().Add(this); }
void ContentSizeFitter::OnDisable() { LayoutSystem::Get().Remove(this); }

uint64_t ContentSizeFitter::LayoutFingerprint() const {
  Fingerprint print;
  LayoutSizes sizes = MeasureForLayout(node());
  glm::vec2 size = node().RectSize();
  for (float v : {sizes.min.x, sizes.min.y, sizes.preferred.x, sizes.preferred.y, size.x, size.y})
    print.Add(v);
  // The vertical fit sits four bits up so the two cannot mix: minimum across and preferred down
  // gives 1 + 32 = 33.
  print.Add(static_cast<uint64_t>(horizontal_fit) | static_cast<uint64_t>(vertical_fit) << 4);
  return print.value;
}

void ContentSizeFitter::ApplyLayout() {
  if (!node().HasRect()) return;
  LayoutSizes sizes = MeasureForLayout(node());
  glm::vec2 size = node().RectSize();
  glm::vec2 wanted = size;
  const Fit fits[2] = {horizontal_fit, vertical_fit};
  for (int axis = 0; axis < 2; ++axis) {
    if (fits[axis] == Fit::kMinSize) wanted[axis] = sizes.min[axis];
    if (fits[axis] == Fit::kPreferredSize) wanted[axis] = sizes.preferred[axis];
  }
  // An unconstrained axis keeps its current size, and a node that already fits is not written to.
  if (wanted != size) node().SetRectSize(wanted);
}

}  // namespace ss
