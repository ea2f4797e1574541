// A cut-out figure on the canvas: drawn in the canvas's tree order like an image, `size` canvas pixels to a
// picture pixel (scale the node to resize it). It takes taps on its rectangle unless raycast_target is off.
#pragma once

#include "platform/animation/puppet.h"
#include "platform/animation/puppet_start.h"
#include "platform/render/camera.h"  // graphic.h needs Camera complete
#include "platform/render/graphic.h"

namespace ss {

class PuppetGraphic final : public Component::Copyable<PuppetGraphic, Graphic> {
 public:
  static constexpr std::string_view kTypeName = "PuppetGraphic";

  PuppetStart start;
  // The print size of the art, as on a scene figure: 2 draws every picture pixel twice as large, so a
  // screen that scales the node by its own figure still gets a figure that reads at that scale.
  float size = 1;

  Puppet& puppet() { return puppet_; }
  const Puppet& puppet() const { return puppet_; }
  // Swaps the figure's data (another template's figure, say) and starts over as `start` says.
  void SetData(std::shared_ptr<const PuppetData> data);
  void Initialize() { SetData(puppet_.data()); }

  void Update() override;
  void Draw(DrawContext& context) override;

 private:
  Puppet puppet_;
};

}  // namespace ss
