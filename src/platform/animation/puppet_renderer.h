// A cut-out figure in the scene (copies of a template figure carry its pose and tracks): drawn among the
// sprites by sorting layer and order. One world unit is the data's pixels-per-unit of its picture pixels,
// times `size`. A negative x scale on the node mirrors it; a z scale of 0 does no harm.
#pragma once

#include "platform/animation/puppet.h"
#include "platform/animation/puppet_start.h"
#include "platform/render/camera.h"  // graphic.h needs Camera complete
#include "platform/render/graphic.h"

namespace ss {

class PuppetRenderer final : public Component::Copyable<PuppetRenderer, SceneRenderer> {
 public:
  static constexpr std::string_view kTypeName = "PuppetRenderer";

  Color color = Color::White();  // multiplies every slot's colour
  // The print size of the art: 2 draws every picture pixel twice as large, whatever the node's scale (a
  // scene that sets the figure's transform itself keeps it, and the figure still reads at its size there).
  float size = 1;
  PuppetStart start;

  Puppet& puppet() { return puppet_; }
  const Puppet& puppet() const { return puppet_; }
  // Swaps the figure's data and starts over as `start` says (skins the new data lacks are left off).
  void SetData(std::shared_ptr<const PuppetData> data);
  // Back to the setup pose and the first animation.
  void Initialize() { SetData(puppet_.data()); }

  void Update() override;
  void Draw(DrawContext& context) override;
  glm::vec4 WorldBounds() const override;
  // A figure that lies outside the view in every pose it can take is passed by without being posed, and
  // one that lies inside it in every pose is drawn without its pose's box being found.
  bool InView(const glm::vec4& view) const override;

 private:
  float Unit() const;
  glm::vec4 ToWorld(glm::vec4 box) const;  // a box in figure pixels
  mutable Puppet puppet_;                  // posed lazily, also for the bounds
};

}  // namespace ss
