// bot: the player bot (player_bot.h) plays some days and prints what each day ended with.
//
//   build/bot --bundles DIR --journeys DIR [--days N] [--seed N] [--data DIR] [--echo] [--long-only]
//
// It exits with 1 at the first failure, naming the day and what it was doing; with --days 7 also when the
// second planet and then its copy map were not reached within the week.
#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <cstdlib>
#include <filesystem>

#include "platform/core/log.h"
#include "player_bot.h"

int main(int argc, char** argv) {
  CLI::App app{"Plays the game as a steady player would, three sittings of 20 minutes a day"};
  ss::bot::BotOptions options;
  app.add_option("--bundles", options.bundles, "the baked bundles' folder")->required();
  app.add_option("--journeys", options.journeys, "the journeys' folder (for the first run)")->required();
  app.add_option("--days", options.days, "how many days to play")->capture_default_str();
  app.add_option("--seed", options.seed, "the random source's seed")->capture_default_str();
  app.add_option("--data", options.data, "the data folder; a fresh one when not given");
  app.add_flag("--echo", options.echo, "print each move");
  bool long_only = false;
  app.add_flag("--long-only", long_only, "play only in the long runs (STARSTREET_LONG=1); else skip with 77");
  CLI11_PARSE(app, argc, argv);
  if (long_only && !ss::drive::LongRunsWanted()) return 77;

  ss::drive::GoHeadless();
  ss::SetLogLevel(ss::LogLevel::kWarning);

  namespace fs = std::filesystem;
  fs::path scratch;
  if (options.data.empty()) {
    options.data = ss::drive::MakeScratchFolder("bot");
    if (options.data.empty()) return 2;
    scratch = options.data;
  }
  int code = 0;
  {
    ss::bot::PlayerBot bot(options);
    try {
      bot.Run();
    } catch (const std::exception& e) {
      fmt::print(stderr, "bot: {}\n", e.what());
      code = 1;
    }
    fmt::print(
        "day  gold  planet  pieces  exp1001  exp2001  recipes  served  coins  batches  harvests  explored  "
        "fish  gifts  talks  upgrades  points  week  fields  map\n");
    for (const auto& d : bot.days()) {
      fmt::print(
          "{:>3} {:>5} {:>7} {:>7} {:>8.1f} {:>8.1f} {:>8} {:>7} {:>6} {:>8} {:>9} {:>9} {:>5} {:>6} {:>6} "
          "{:>9} "
          "{:>7} {:>5} {:>7}  {}\n",
          d.day, d.gold, d.planet_coins, d.pieces, d.experience_first, d.experience_second, d.recipes_owned,
          d.portions_served, d.coins_tapped, d.batches_made, d.harvests, d.expeditions, d.fish_caught,
          d.presents_given, d.talks, d.upgrades, d.day_score, d.week_score, d.fields, d.map);
    }
    if (bot.reached_second_planet() > 0)
      fmt::print("second planet reached on day {}\n", bot.reached_second_planet());
    if (bot.reached_copy_map() > 0) fmt::print("its copy map reached on day {}\n", bot.reached_copy_map());
    if (code == 0 && options.days >= 7 && bot.reached_second_planet() == 0) {
      fmt::print(stderr, "bot: the second planet was not reached within {} days\n", options.days);
      code = 1;
    }
    if (code == 0 && options.days >= 7 && bot.reached_copy_map() == 0) {
      fmt::print(stderr, "bot: the second planet's copy map was not reached within {} days\n", options.days);
      code = 1;
    }
  }
  if (!scratch.empty()) fs::remove_all(scratch);
  return code;
}
