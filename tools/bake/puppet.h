// What the bake needs to know of a puppet to check the templates that use it.
//
// The animation module owns the puppet format and will offer its own validation; until then the bake only
// checks that a puppet is well-formed XML and reads the names it offers from <animation name="..."> and
// <skin name="..."> elements anywhere in it. ReadPuppet is the one place to switch over.
#pragma once

#include <string>
#include <vector>

#include "bake/source.h"

namespace ss::bake {

struct PuppetFacts {
  std::vector<std::string> animations;
  std::vector<std::string> skins;
  // Every name attribute, for the font check (names can reach the screen).
  std::vector<std::pair<int, std::string>> names;  // line, text
};

// Throws SourceError (file and line) for a puppet that cannot be read.
PuppetFacts ReadPuppet(const SourceText& source);

}  // namespace ss::bake
