// bake: turns content/ into the game's bundles. Usage and formats: docs/bake.md.
#include <CLI/CLI.hpp>
#include <cstdio>

#include "bake/bake.h"

// Reads the command line into BakeOptions, runs the bake once and reports on stderr. Warnings and
// errors are printed even with --quiet, which drops the closing summary. The exit code is 1 when
// the report is not ok, otherwise 0 after a bake.
int main(int argc, char** argv) {
  CLI::App app{"Bakes the game's content into bundles"};
  ss::bake::BakeOptions options;
  std::string out = "build/StreamingAssets", content = "content", cache, icons;
  app.add_option("--out", out, "the streaming-assets folder; bundles go to OUT/AssetBundles");
  app.add_option("--cache", cache, "the cache folder (default: OUT/../bake-cache)");
  app.add_option("--icons", icons, "the icon set's icons.json (default: tools/icons beside CONTENT_DIR)");
  app.add_option("-j,--jobs", options.jobs, "workers (default: every core)");
  app.add_option("--sheet", options.sheets,
                 "make OUT/../sheets/NAME.png of the pictures under this folder prefix");
  app.add_flag("--quiet", options.quiet, "no progress line or summary");
  app.add_option("content", content, "the content folder")->required();
  // This macro returns from main itself for --help or a bad argument, so nothing is baked then.
  CLI11_PARSE(app, argc, argv);
  // The paths are parsed into local strings and can be copied only after parsing; jobs, sheets and
  // quiet are bound to the options directly.
  options.content = content;
  options.out = out;
  options.cache = cache;
  options.icons = icons;

  ss::bake::BakeReport report = ss::bake::Bake(options);
  for (const std::string& warning : report.warnings) std::fprintf(stderr, "warning: %s\n", warning.c_str());
  for (const std::string& error : report.errors) std::fprintf(stderr, "%s\n", error.c_str());
  if (!report.ok) {
    std::fprintf(stderr, "bake: %zu error%s\n", report.errors.size(), report.errors.size() == 1 ? "" : "s");
    return 1;
  }
  if (!options.quiet) {
    std::fprintf(stderr, "bake: %d assets, %zu baked, %zu bundles written, %.2f s\n", report.assets,
                 report.baked.size(), report.bundles_written.size(), report.seconds);
    for (const auto& sheet : report.sheets) std::fprintf(stderr, "bake: sheet %s\n", sheet.string().c_str());
  }
  return 0;
}
