// A picture on the canvas: a sprite drawn plain, nine-sliced (corners keep their size, edges and centre
// stretch) or filled (a bar, horizontal or vertical, or a radial sweep of the whole turn). Without a sprite
// it is a plain tinted rectangle. The tint's alpha only fades it: an image with alpha 0 still takes taps.
#pragma once

#include <memory>
#include <string_view>

#include "platform/render/graphic.h"
#include "platform/render/texture.h"

namespace ss {

class Image final : public Component::Copyable<Image, Graphic> {
 public:
  static constexpr std::string_view kTypeName = "Image";
  enum class Type { kSimple, kSliced, kFilled };
  enum class FillMethod { kHorizontal, kVertical, kRadial360 };
  // Fill origins: horizontal 0 left, 1 right; vertical 0 bottom, 1 top; radial 0 bottom, 1 right, 2 top, 3
  // left.

  std::shared_ptr<Sprite> sprite;
  Type type = Type::kSimple;
  FillMethod fill_method = FillMethod::kHorizontal;
  int fill_origin = 0;
  bool fill_clockwise = true;
  bool preserve_aspect = false;
  // Above 0, a tap counts only where the sprite's alpha reaches this (irregular buttons).
  float alpha_hit_threshold = 0;

  float fill_amount() const { return fill_amount_; }
  void SetFillAmount(float amount);  // clamped to 0..1

  // Sizes the rectangle to the sprite's pixels.
  void SetNativeSize();

  void Draw(DrawContext& context) override;
  bool HitTest(glm::vec2 local_point) const override;

 private:
  // The rectangle the sprite covers: the node's, or the part of it that keeps the sprite's aspect.
  glm::vec4 DrawRect() const;

  float fill_amount_ = 1;
};

}  // namespace ss
