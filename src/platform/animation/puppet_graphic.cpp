/*
 * Drives one puppet from the canvas: updates pass on the frame's delta, and drawing scales by
 * `size` alone, without pixels_per_unit.
 */
#include "platform/animation/puppet_graphic.h"

#include "platform/core/clock.h"

namespace ss {

void PuppetGraphic::SetData(std::shared_ptr<const PuppetData> data) { start.Apply(puppet_, std::move(data)); }

void PuppetGraphic::Update() { puppet_.Update(static_cast<float>(FrameTime::Get().delta), this); }

void PuppetGraphic::Draw(DrawContext& context) { puppet_.Draw(context, size, color); }

}  // namespace ss
