// Figures on the contact sheets: a puppet posed at one moment of one animation, drawn from its pictures.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "bake/picture.h"

namespace ss::bake {

struct PuppetPose {
  std::string skins;      // "" for the figure's own default, or names joined by "+"
  std::string animation;  // "" for the setup pose
  float time = 0;         // seconds into the animation
};

// The baked PNG of a picture by package path without ".png"; nullptr when no source makes it.
using PictureBytes = std::function<const std::string*(const std::string&)>;

// Draws the figure in `pose`, cropped to what it shows plus a small margin. Throws SourceError for a figure
// that cannot be read or posed.
Picture RenderPuppet(std::string_view xml, std::string_view source, const PuppetPose& pose,
                     const PictureBytes& picture);

// The animations of a figure, in the order written, with their lengths.
std::vector<std::pair<std::string, float>> PuppetAnimations(std::string_view xml, std::string_view source);

}  // namespace ss::bake
