// A background that slides for ever: from where it stands to 746 left and 1090 down in ten seconds at an
// even pace, then back to the start and again.
#pragma once

#include <glm/vec3.hpp>

#include <string_view>

#include "platform/scene/node.h"

namespace ss {

class BGMoving final : public Component::Copyable<BGMoving> {
 public:
  static constexpr std::string_view kTypeName = "BGMoving";
  static constexpr glm::vec3 kSlide{-746, -1090, 0};
  static constexpr double kSlideSeconds = 10;

  bool is_anim_done = false;
  glm::vec3 orgionPos{0};

  void OnStart() override;

 private:
  void Slide();
};

}  // namespace ss
