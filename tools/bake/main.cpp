// bake: turns content/ into the game's bundles.
#include <CLI/CLI.hpp>

int main(int argc, char** argv) {
  CLI::App app{"Bakes the game's content into bundles"};
  std::string out = "build/StreamingAssets";
  std::string content = "content";
  app.add_option("--out", out, "where the streaming-assets folder goes");
  app.add_option("content", content, "the content folder");
  CLI11_PARSE(app, argc, argv);
  return 0;
}
