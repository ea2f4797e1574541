// The fault runs: the real game, through the driver, played at random, killed at random moments, started on
// damaged saves and on a clock that jumps. Each run throws drive::DriveFailure naming what went wrong and
// the seed or case that shows it again.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ss::faults {

// The saves a run starts from: an empty folder, a player halfway through the first lessons, and one who
// has finished them all and can travel.
enum class Start { kNew, kMid, kLate };
const char* StartName(Start start);

struct Setup {
  std::string bundles;   // the baked bundles
  std::string journeys;  // tests/journeys: the first run and the player's saved values come from there
  std::string work;      // a scratch folder for the data folders
  std::string starts;    // where the starting saves are kept; the work folder when empty
  bool echo = false;
};

// Makes (once) and returns a data folder holding the save of that start; copy it before playing on it.
std::string StartSave(const Setup& setup, Start start);
// A fresh copy of a folder under the work folder.
std::string CopyOf(const Setup& setup, const std::string& folder, const std::string& name);

struct MonkeyRun {
  std::vector<Start> starts;
  uint64_t first_seed = 1;
  int seeds = 1;
  int inputs = 1000;  // per seed and start
  int between = 250;  // inputs between the checks of stock and of a screen that can be left
};
// Returns the inputs played.
int64_t RunMonkey(const Setup& setup, const MonkeyRun& run);

struct KillRun {
  int kills = 10;
  uint64_t seed = 1;
};
void RunKills(const Setup& setup, const KillRun& run);

// Every save file of the late start damaged each way in turn; `each_key` also gives each key alone a value
// of the wrong type.
// `every` > 1 takes only every so many files (the sanitizer build's short run), still each way in turn.
// `part` of `parts` (from 1) plays every `parts`-th of those cases, each damaged as in the whole run, so that
// the parts can run side by side and together play the whole run's cases.
void RunDamage(const Setup& setup, bool each_key, int every = 1, const std::string& first = "", int part = 1,
               int parts = 1);
// A read-only and a full disk while playing: nothing already saved is lost.
void RunDiskFaults(const Setup& setup);

void RunClock(const Setup& setup);

// Each shipped bundle in turn damaged in the data folder (which the game reads first): `flips` runs with one
// bit of one byte flipped at random, and one with the file cut in half. Each run starts the game and tries
// to enter it; a run counts as said when the start names the bundle as damaged.
struct BundleDamageCount {
  int runs = 0, said_damaged = 0, played_unharmed = 0, other = 0, crashed = 0;
};
BundleDamageCount RunBundleDamage(const Setup& setup, int flips, uint64_t seed);

}  // namespace ss::faults
