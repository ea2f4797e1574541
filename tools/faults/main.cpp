// faults: the fault runs on the real game (faults.h).
//
//   build/faults RUN --bundles DIR --journeys DIR [--work DIR] [--long] [options]
//
//   starts        make the starting saves anew (new, mid-guide, late) in --starts
//   monkey [--from new,mid,late] [--seeds N] [--first-seed N] [--inputs N] [--between N]
//   kills [--count N] [--seed N]
//   damage [--every N] [--parts N --part K]
//                 every save file truncated, emptied, filled with noise, given values of the wrong type
//   disks         a read-only and a full disk while playing
//   clock         the clock moved back and on, across midnight, 04:00, a week's end and New Year
//
// --long marks a run that only the long runs play (STARSTREET_LONG=1); otherwise it exits with 77, skipped.
// It exits with 1 at the first fault, naming the case, the seed and the inputs that show it again.
#include <fmt/format.h>
#include <stdlib.h>

#include <CLI/CLI.hpp>
#include <chrono>
#include <filesystem>
#include <sstream>

#include "driver.h"
#include "faults.h"
#include "platform/core/log.h"

namespace fs = std::filesystem;
using namespace ss::faults;

int main(int argc, char** argv) {
  CLI::App app{"Plays the game at random, kills it, damages its saves and moves its clock"};
  app.require_subcommand(1);
  Setup setup;
  bool long_only = false, each_key = false;
  int every_file = 1, damage_part = 1, damage_parts = 1;
  std::string first_file;
  app.add_option("--bundles", setup.bundles, "the baked bundles' folder")->required();
  app.add_option("--journeys", setup.journeys, "the journeys' folder (the first run, the player's saves)")
      ->required();
  app.add_option("--work", setup.work,
                 "where the starting saves and data folders go; a fresh one if not given");
  app.add_option("--starts", setup.starts, "where the starting saves are kept (made when missing)");
  app.add_flag("--echo", setup.echo, "print each command");
  app.add_flag("--long", long_only, "play only in the long runs (STARSTREET_LONG=1); else skip with 77");

  MonkeyRun monkey;
  std::string from = "new,mid,late";
  auto* monkey_cmd = app.add_subcommand("monkey", "random taps, drags, pinches, waits and clock jumps");
  monkey_cmd->add_option("--from", from, "the starting saves: new, mid, late")->capture_default_str();
  monkey_cmd->add_option("--seeds", monkey.seeds, "seeds for each start")->capture_default_str();
  monkey_cmd->add_option("--first-seed", monkey.first_seed, "the first seed")->capture_default_str();
  monkey_cmd->add_option("--inputs", monkey.inputs, "inputs for each seed")->capture_default_str();
  monkey_cmd->add_option("--between", monkey.between, "inputs between the checks")->capture_default_str();
  KillRun kills;
  auto* kills_cmd = app.add_subcommand("kills", "kills at random moments of play, each followed by a start");
  kills_cmd->add_option("--count", kills.kills, "how many kills")->capture_default_str();
  kills_cmd->add_option("--seed", kills.seed, "the moments' seed")->capture_default_str();
  auto* starts_cmd = app.add_subcommand("starts", "make the starting saves anew");
  auto* damage_cmd = app.add_subcommand("damage", "each save file damaged in turn");
  damage_cmd->add_flag("--each-key", each_key, "every file every way, and each key alone of the wrong type");
  damage_cmd->add_option("--every", every_file, "only every so many files")->check(CLI::PositiveNumber);
  damage_cmd->add_option("--first", first_file, "begin at this file, leaving out those before it");
  damage_cmd->add_option("--parts", damage_parts, "the run cut into so many parts")
      ->check(CLI::PositiveNumber);
  damage_cmd->add_option("--part", damage_part, "play only this part (from 1) of the cases")
      ->check(CLI::PositiveNumber);
  auto* disks_cmd = app.add_subcommand("disks", "a read-only and a full disk while playing");
  auto* clock_cmd = app.add_subcommand("clock", "the clock moved back, on and across the day's boundaries");
  int flips = 2;
  uint64_t bundle_seed = 21;
  auto* bundles_cmd = app.add_subcommand("bundles", "each shipped bundle damaged in turn");
  bundles_cmd->add_option("--flips", flips, "runs with one byte flipped, per bundle")->capture_default_str();
  bundles_cmd->add_option("--seed", bundle_seed, "where the flips fall")->capture_default_str();
  CLI11_PARSE(app, argc, argv);

  if (long_only && !ss::drive::LongRunsWanted()) return 77;
  ss::drive::GoHeadless();
  ss::SetLogLevel(ss::LogLevel::kWarning);

  fs::path scratch;
  if (setup.work.empty()) {
    setup.work = ss::drive::MakeScratchFolder("faults");
    if (setup.work.empty()) return 2;
    scratch = setup.work;
  }
  fs::create_directories(setup.work);
  setup.work = fs::absolute(setup.work).string();
  setup.bundles = fs::absolute(setup.bundles).string();
  setup.journeys = fs::absolute(setup.journeys).string();
  if (!setup.starts.empty()) setup.starts = fs::absolute(setup.starts).string();

  int code = 0;
  const auto began = std::chrono::steady_clock::now();
  try {
    if (*starts_cmd) {
      for (Start start : {Start::kNew, Start::kMid, Start::kLate}) {
        fs::remove_all(fs::path(setup.starts.empty() ? setup.work : setup.starts) /
                       fmt::format("start-{}", StartName(start)));
        fmt::print("starts: {} in {}\n", StartName(start), StartSave(setup, start));
      }
    } else if (*monkey_cmd) {
      std::stringstream names(from);
      for (std::string name; std::getline(names, name, ',');) {
        if (name == "new") {
          monkey.starts.push_back(Start::kNew);
        } else if (name == "mid") {
          monkey.starts.push_back(Start::kMid);
        } else if (name == "late") {
          monkey.starts.push_back(Start::kLate);
        } else {
          fmt::print(stderr, "--from: no such start: {}\n", name);
          return 2;
        }
      }
      int64_t inputs = RunMonkey(setup, monkey);
      fmt::print("monkey: {} inputs\n", inputs);
    } else if (*kills_cmd) {
      RunKills(setup, kills);
    } else if (*damage_cmd) {
      if (damage_part > damage_parts) {
        fmt::print(stderr, "--part {} of --parts {}: no such part\n", damage_part, damage_parts);
        return 2;
      }
      RunDamage(setup, each_key, every_file, first_file, damage_part, damage_parts);
    } else if (*bundles_cmd) {
      BundleDamageCount count = RunBundleDamage(setup, flips, bundle_seed);
      if (count.said_damaged != count.runs) code = 1;
    } else if (*disks_cmd) {
      RunDiskFaults(setup);
    } else if (*clock_cmd) {
      RunClock(setup);
    }
  } catch (const std::exception& e) {
    fmt::print(stderr, "faults: {}\n", e.what());
    code = 1;
  }
  fmt::print("faults: {:.0f} s\n",
             std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count());
  if (!scratch.empty()) fs::remove_all(scratch);
  return code;
}
