// Pictures: SVG sources with palette tokens, parts and outlined icons, and recipes.txt lines that make a
// picture from one part or one icon. Everything ends as an SVG that librsvg renders to a PNG at the SVG's own
// size.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "bake/hash.h"
#include "bake/icons.h"
#include "bake/palette.h"
#include "bake/source.h"

namespace ss::bake {

// content/art/parts/NAME.svg: a fragment whose first line may declare its parameters,
// "<!-- part w=240 h=96 fill=mint -->".
struct PartDef {
  SourceText body;
  Params defaults;
};

// What pictures draw on: the palette, the parts and the icon set. Shared by all workers.
class ArtLibrary {
 public:
  ArtLibrary(std::filesystem::path parts_dir, std::string shown_parts_dir, Palette palette, IconSet& icons);

  // The part of that name; nullptr when there is none. Throws SourceError for a part that is not valid.
  const PartDef* Part(const std::string& name);
  const Palette& palette() const { return palette_; }
  IconSet& icons() { return icons_; }
  // The outline colour of icons: the palette's "outline", else the house brown.
  std::string OutlineColour() const;

  // Adds to `key` what a picture of this source text depends on: every part that it (or a part in it) uses,
  // and whether it uses icons. Unknown parts are left for the bake itself to report.
  void AddDependencies(std::string_view svg_text, Hasher& key, bool& uses_icons);

 private:
  std::filesystem::path parts_dir_;
  std::string shown_parts_dir_;
  Palette palette_;
  IconSet& icons_;
  std::mutex mutex_;
  std::map<std::string, std::unique_ptr<PartDef>> parts_;  // nullptr: looked for, not there
};

// One line of a recipes.txt: "NAME: PART key=value ...", "NAME: icon ICON key=value ..." or
// "NAME: figure PUPPET key=value ...".
struct Recipe {
  std::string name;
  std::string file;  // shown in errors
  int line = 0;
  bool icon = false;
  bool figure = false;  // "NAME: figure PUPPET ...": a posed figure (puppet_sheet.h)
  std::string target;   // the part or icon
  Params keys;
  std::string text;  // the line as written
};

std::vector<Recipe> ParseRecipes(const SourceText& source);

struct Picture {
  std::string png;
  int width = 0, height = 0;
};

// Expands palette tokens, parts and icons; returns the SVG that is rendered.
std::string ExpandPicture(const SourceText& svg, ArtLibrary& art);
// The SVG a recipe stands for.
SourceText RecipeSvg(const Recipe& recipe, ArtLibrary& art);
// Renders an expanded SVG with librsvg at its width and height.
Picture RenderSvg(const std::string& svg, std::string_view shown);

// The whole way from a source to a PNG.
Picture BakePicture(const SourceText& svg, ArtLibrary& art);

// A number as written in a source ("12", "12px", "-0.5"); nullopt for anything else.
std::optional<double> ParseNumber(std::string_view text);
// A number for an SVG attribute: at most four decimals, no trailing zeros.
std::string Number(double value);

// Text for an XML attribute value.
std::string EscapeXml(std::string_view text);

}  // namespace ss::bake
