// drive: plays the real game from a script, with no display.
#include <CLI/CLI.hpp>

int main(int argc, char** argv) {
  CLI::App app{"Plays the game from a script"};
  CLI11_PARSE(app, argc, argv);
  return 0;
}
