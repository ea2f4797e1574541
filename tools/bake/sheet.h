// Contact sheets: a grid of pictures with their names under them, to judge a set of art at a glance.
#pragma once

#include <string>
#include <vector>

#include "bake/picture.h"

namespace ss::bake {

struct SheetItem {
  std::string label;
  std::string png;
};

// Renders the sheet (an SVG of <image> elements and labels, drawn by librsvg) and returns its PNG.
Picture ComposeSheet(const std::string& title, const std::vector<SheetItem>& items);

// The bytes as base64, for pictures inlined in an SVG.
std::string Base64(const std::string& bytes);

// Width and height from a PNG's header; {0, 0} when the bytes are no PNG.
std::pair<int, int> PngSize(const std::string& png);

}  // namespace ss::bake
