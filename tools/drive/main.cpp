// drive: plays the real game from a script, with no display.
//
//   build/drive [--data DIR] [--seed N] [--now "2026-01-05 10:00:00"] [SCRIPT]
//
// Without SCRIPT it reads commands from standard input as they come. It exits with 1, naming the script line
// and the reason, at the first command that fails or the first error that the game logs.
#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "driver.h"
#include "platform/core/log.h"
#include "script.h"

namespace {

namespace fs = std::filesystem;
using ss::drive::Command;
using ss::drive::DriveFailure;

constexpr const char* kDefaultNow = "2026-01-05 10:00:00";

// A fresh data folder for a run that names none, removed afterwards.
struct ScratchFolder {
  fs::path path;
  ScratchFolder() {
    path = ss::drive::MakeScratchFolder("drive");
    if (path.empty()) throw std::runtime_error("cannot make a data folder");
  }
  ~ScratchFolder() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

bool RunOne(ss::drive::Driver& driver, const Command& command) {
  try {
    driver.Execute(command);
    return true;
  } catch (const DriveFailure& e) {
    fmt::print(stderr, "{}: {}: {}\n", command.Where(), command.name, e.what());
  } catch (const std::exception& e) {
    fmt::print(stderr, "{}: {}: {}\n", command.Where(), command.name, e.what());
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Plays the game from a script, with no display"};
  std::string data, bundles, now = kDefaultNow, script, screens;
  uint64_t seed = 1;
  bool echo = false, verbose = false, taps = false;
  app.add_option("--data", data, "the data folder (saves); a fresh one when not given");
  app.add_option("--bundles", bundles,
                 "the baked bundles' folder; StreamingAssets beside drive when not given");
  app.add_option("--seed", seed, "the random source's seed")->capture_default_str();
  app.add_option("--now", now, "the simulated clock's start")->capture_default_str();
  app.add_flag("--echo", echo, "print each command before it runs");
  app.add_flag("--verbose", verbose, "print the game's log lines below warnings too");
  app.add_option("--screens", screens,
                 "a folder for one picture of each screen that opens, taken once it has settled");
  app.add_flag("--taps", taps,
               "fail when a control of a settled screen does not take its tap over its whole face");
  app.add_option("script", script, "the script; standard input when not given");
  CLI11_PARSE(app, argc, argv);

  auto start = ss::DateTime::Parse(now);
  if (!start) {
    fmt::print(stderr, "--now: not a date and time: \"{}\" (such as \"{}\")\n", now, kDefaultNow);
    return 2;
  }
  ss::drive::GoHeadless();
  ss::SetLogLevel(verbose ? ss::LogLevel::kInfo : ss::LogLevel::kWarning);

  std::optional<ScratchFolder> scratch;
  if (data.empty()) {
    scratch.emplace();
    data = scratch->path.string();
  }

  std::vector<Command> commands;
  if (!script.empty()) {
    try {
      commands = ss::drive::ReadScript(script);
    } catch (const std::exception& e) {
      fmt::print(stderr, "{}\n", e.what());
      return 2;
    }
  }

  ss::drive::Driver driver({.data = data,
                            .bundles = bundles,
                            .seed = seed,
                            .now = *start,
                            .echo = echo,
                            .screens = screens,
                            .taps = taps});
  // The game quits at the end, and what it logs then counts too.
  auto quit = [&](const std::string& where) {
    try {
      driver.Quit();
      return 0;
    } catch (const std::exception& e) {
      fmt::print(stderr, "{}: at the end: {}\n", where, e.what());
      return 1;
    }
  };
  if (!script.empty()) {
    for (const Command& command : commands) {
      if (!RunOne(driver, command)) return 1;
    }
    return quit(script);
  }

  // Standard input: each line runs as soon as it is read.
  std::string line;
  int number = 0;
  const std::string folder = fs::current_path().string();
  while (std::getline(std::cin, line)) {
    ++number;
    std::vector<Command> parsed;
    try {
      parsed = ss::drive::ParseScript(line, "stdin", folder, 0, number);
    } catch (const std::exception& e) {
      fmt::print(stderr, "{}\n", e.what());
      return 1;
    }
    for (const Command& command : parsed) {
      if (!RunOne(driver, command)) return 1;
    }
  }
  return quit("stdin");
}
