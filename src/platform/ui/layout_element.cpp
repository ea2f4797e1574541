/*
 * Works out the sizes a node asks of its layout group, and whether it takes part at all. The first
 * enabled LayoutSource gives the measure, then the first enabled LayoutElement overrides it value
 * by value, wherever the two stand among the components.
 */
#include "platform/ui/layout_element.h"

namespace ss {

LayoutSizes MeasureForLayout(const Node& node) {
  LayoutSizes sizes;
  const LayoutElement* element = nullptr;
  bool measured = false;
  for (const auto& c : node.components()) {
    if (!c->IsAlive() || !c->enabled()) continue;
    if (!element) element = dynamic_cast<const LayoutElement*>(c.get());
    if (!measured) {
      if (const auto* source = dynamic_cast<const LayoutSource*>(c.get())) {
        sizes = source->MeasureLayout();
        measured = true;
      }
    }
  }
  if (element) {
    auto use = [](float value, float& into) {
      // Zero counts as set, so an element can force a size down to nothing.
      if (value >= 0) into = value;
    };
    use(element->min_width, sizes.min.x);
    use(element->min_height, sizes.min.y);
    use(element->preferred_width, sizes.preferred.x);
    use(element->preferred_height, sizes.preferred.y);
    use(element->flexible_width, sizes.flexible.x);
    use(element->flexible_height, sizes.flexible.y);
  }
  // A minimum of 50 with a preferred 30 gives a preferred 50.
  sizes.preferred = glm::max(sizes.preferred, sizes.min);
  return sizes;
}

bool TakesPartInLayout(const Node& node) {
  if (!node.active_self() || !node.HasRect()) return false;
  const LayoutElement* element = node.Get<LayoutElement>();
  return !(element && element->enabled() && element->ignore_layout);
}

}  // namespace ss
