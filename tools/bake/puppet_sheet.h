// Figures drawn from their pictures: posed at one moment of one animation, for the contact sheets and for the
// figure recipes, which make a picture of the game (a clothing icon, an elf's portrait) from a figure.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// Where a figure goes in a picture: into the box, either fitted (what it shows, as large as the box allows,
// centred) or at a fixed zoom with one of its points at the box's centre.
struct FigureFrame {
  std::vector<std::string> slots;  // draw only these slots; none named: every slot
  std::vector<std::string> alone;  // draw only the slots that these skins fill (they are worn too)
  double x = 0, y = 0, w = 0, h = 0;
  std::optional<double> zoom;  // canvas pixels a figure pixel; unset: fitted
  std::optional<double> most;  // the largest zoom a fitted figure gets, so that a small piece stays crisp
  std::optional<double> focus_x, focus_y;  // the figure point at the box's centre (figure pixels, y up)
  std::optional<double> clip;              // clip the figure to the box, with corners of this radius
};

// The SVG elements that draw the posed figure into `frame` on a canvas, for a picture to put over its
// background. Throws SourceError naming `source` for a figure, skin, slot or picture that is missing.
std::string PuppetInFrame(std::string_view xml, std::string_view source, const PuppetPose& pose,
                          const FigureFrame& frame, const PictureBytes& picture);

// The SVG of a figure recipe ("NAME: figure PUPPET skin=.. anim=.. time=.. ..."): the background part, if
// the recipe names one with `back`, and the figure over it, or with `silhouette=#rrggbb` the figure's shape
// alone filled with that colour. `xml` is the recipe's puppet.
std::string FigureRecipeSvg(const Recipe& recipe, ArtLibrary& art, std::string_view xml,
                            std::string_view puppet_source, const PictureBytes& picture);

}  // namespace ss::bake
