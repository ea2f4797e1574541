// Texture pages: the small pictures of a bundle packed together onto shared pages, so that what a screen
// draws from one bundle is one batch, not one a picture. Each picture keeps a border of its own edge pixels
// around it on the page, so that filtering at its edges reads what it would read alone.
#pragma once

#include <glm/vec4.hpp>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/render/color.h"

namespace ss::bake {

inline constexpr int kPageSize = 2048;     // the most pixels a page has either way
inline constexpr int kLargestPaged = 512;  // pictures larger than this either way keep their own texture
inline constexpr int kPageBorder = 2;      // edge pixels repeated around each picture
// A page taller than this is stored in strips of this many rows (kStripsMagic), which the game decodes side
// by side: a page holds many pictures, and a screen that shows one of them waits for the whole page, or for
// the bands under what it draws. Once a copy missing a band came to be filled in where it is, rather than
// made again, shorter bands keep what they save: at 64 rows the screens' first openings decode a fifth fewer
// pixels, for bundles 0.5 % larger (docs/measurements.md, "First openings timed as the game opens them, and
// bands of 64 rows").
inline constexpr int kPageStripRows = 64;

// What pictures in strips and pages hold beyond their pixels: the rows of a strip and how each PNG is
// written. It names the strips cached beside a picture and goes into the stamp of each bundle, so that a
// bake after a change of either writes them anew rather than taking what an earlier bake left.
std::string StripsFormat(int rows);

struct PagePlace {
  int page = 0;
  int x = 0, y = 0, width = 0, height = 0;  // the picture itself, without its border
};

struct PagePlan {
  std::vector<std::string> pages;  // package paths, in order
  // Each page's width and height: only as large as its pictures with their borders reach, since a page is
  // decoded and uploaded whole when anything on it is first drawn, and held whole while it is drawn.
  std::vector<std::pair<int, int>> sizes;
  std::map<std::string, PagePlace> placed;  // picture package path -> where
  // Pages that most screens draw from (the common page): the game keeps their copies as large as screens
  // have grown them, rather than making them again for each screen. Told to it in every note of them.
  bool shared = false;
  std::string Describe() const;  // for the bake's stamp: the same plan, the same text
};

// Plans the pages of a bundle's pictures (package path and size, in any order; the result does not depend
// on it). `bundle` names the pages: "_Pages/" + the bundle without ".assetbundle" + "/N.png". A page that
// would hold one picture only is not made. `drawn_with` gives, for the pictures known to be drawn together,
// a name of what draws them (the same name, drawn together): each such group is placed together, groups in
// the order of their names; any other picture goes with the others of its folder, after the named groups.
// Without it the pictures are placed by size alone.
PagePlan PlanPages(const std::string& bundle, std::vector<std::pair<std::string, std::pair<int, int>>> sizes,
                   const std::map<std::string, std::string>* drawn_with = nullptr);

// The picture of one page (a PNG, or PNGs in strips of `rows`); `png_of` gives each picture's PNG bytes.
// Throws std::runtime_error when one does not decode or is not the size planned.
std::string ComposePage(const PagePlan& plan, int page,
                        const std::function<std::string(const std::string&)>& png_of,
                        int rows = kPageStripRows);

// What the game is told of a paged picture, so that it need not decode its page to know it: what of it is not
// clear (OpaqueArea), which a card is fitted to, and its colour when every pixel is the same (OneColour),
// which is drawn as that colour without the page.
struct Look {
  glm::ivec4 opaque{0, 0, 0, 0};
  std::optional<Color32> one_colour;
};
// Of the PNG `png`. Throws std::runtime_error when it does not decode.
Look LookOf(const std::string& png, const std::string& name);

// The note that stands in a bundle in place of a paged picture's PNG, with what LookOf found.
std::string PageNote(const PagePlan& plan, const std::string& picture, const Look& look);

// Whether a picture of this size, which keeps a texture of its own, is stored in strips as a tall page is: a
// large background shown alone would otherwise wait for its whole decoding on one worker.
bool KeptInStrips(int width, int height, int rows = kPageStripRows);
// The pixels of the PNG `png` in strips (kStripsMagic), the header giving what of it is not clear. Throws
// std::runtime_error when it does not decode.
std::string InStrips(const std::string& png, const std::string& name, int rows = kPageStripRows);

}  // namespace ss::bake
