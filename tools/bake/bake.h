// The bake: content/ in, the streaming-assets folder out (bundles, manifest, asset map), incrementally and on
// every core. docs/bake.md tells how to use it; docs/content.md gives the formats.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "bake/pages.h"

namespace ss::bake {

struct BakeOptions {
  std::filesystem::path content;  // the content folder
  std::filesystem::path out;      // the streaming-assets folder; bundles go to out/AssetBundles
  std::filesystem::path cache;    // empty: out/../bake-cache
  std::filesystem::path icons;    // empty: the icon set installed beside content/ in tools/icons
  std::filesystem::path font_dir = "/usr/share/fonts/truetype/lxgw-wenkai";
  std::vector<std::string> shipped_fonts = {"LXGWWenKai-Regular.ttf", "LXGWWenKai-Bold.ttf"};
  std::string checked_font = "LXGWWenKai-Regular.ttf";  // text must be drawable in this one
  std::filesystem::path soundfont = "/usr/share/sounds/sf2/TimGM6mb.sf2";
  std::string channel = "GameStore";  // the text of package_name.bytes, and the manifest bundle's name
  int jobs = 0;                       // 0: every core
  int strip_rows = kPageStripRows;    // tall pages and large pictures are stored in bands of this many rows
  std::vector<std::string> sheets;    // folder prefixes to make contact sheets of
  bool quiet = false;
};

struct BakeReport {
  bool ok = false;
  std::vector<std::string> errors;  // "file:line: message"
  std::vector<std::string> warnings;
  int assets = 0;                  // package paths made
  std::vector<std::string> baked;  // package paths baked afresh, not taken from the cache
  std::vector<std::string> bundles_written;
  std::vector<std::filesystem::path> sheets;
  double seconds = 0;
};

BakeReport Bake(const BakeOptions& options);

}  // namespace ss::bake
