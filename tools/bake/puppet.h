// What the bake needs to know of a puppet to check the templates that use it.
//
// The animation module owns the puppet format: ReadPuppet has it parse and check the figure (bones, slots,
// skins, keys, names), and lists what templates and the bake check against: its animations, its skins and
// the pictures it needs.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "bake/source.h"

namespace ss::bake {

struct PuppetFacts {
  std::vector<std::string> animations;
  std::vector<std::string> skins;
  std::vector<std::pair<int, std::string>> pictures;  // line of first use, package path without ".png"
  // Every name attribute, for the font check (names can reach the screen).
  std::vector<std::pair<int, std::string>> names;  // line, text
};

// Throws SourceError (file and line) for a puppet that cannot be read, and the animation module's error
// (which names the file and line too) for one that breaks the format.
PuppetFacts ReadPuppet(const SourceText& source);

// A figure drawn like another at its own size: `<puppet like="PATH" ppu="N"/>` is the puppet at package path
// PATH (without ".puppet") with N picture pixels a world unit, sharing its bones, slots, skins, animations
// and pictures. Returns the text to bake, or nothing when `source` is a puppet of its own. `base` gives the
// source text of a puppet by its path, or nothing when there is none. Throws SourceError for anything else on
// the root, children of its own, a missing base or a base that is itself drawn like another.
std::optional<std::string> PuppetLike(
    const SourceText& source, const std::function<std::optional<std::string>(const std::string&)>& base);

}  // namespace ss::bake
