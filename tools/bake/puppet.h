// What the bake needs to know of a puppet to check the templates that use it.
//
// The animation module owns the puppet format: ReadPuppet has it parse and check the figure (bones, slots,
// skins, keys, names), and lists what templates and the bake check against: its animations, its skins and
// the pictures it needs.
#pragma once

#include <string>
#include <vector>

#include "bake/source.h"

namespace ss::bake {

struct PuppetFacts {
  std::vector<std::string> animations;
  std::vector<std::string> skins;
  std::vector<std::pair<int, std::string>> pictures;  // line of first use, package path without ".png"
  // Each skin, in the file's order, with the pictures it draws (package paths without ".png"): a figure is
  // drawn in a few skins at once, so these are what the pages place together.
  std::vector<std::pair<std::string, std::vector<std::string>>> skin_pictures;
  // Every name attribute, for the font check (names can reach the screen).
  std::vector<std::pair<int, std::string>> names;  // line, text
};

// Throws SourceError (file and line) for a puppet that cannot be read, and the animation module's error
// (which names the file and line too) for one that breaks the format.
PuppetFacts ReadPuppet(const SourceText& source);

}  // namespace ss::bake
