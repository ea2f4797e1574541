// The driver: plays the real game, headless and on a simulated clock, one script command at a time. Taps go
// through the game's own hit testing, so a target that is covered, hidden or off the screen fails as it would
// fail a player. A command fails by throwing DriveFailure; so does an error that the game logged meanwhile.
#pragma once

#include <glm/vec2.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/game.h"
#include "node_path.h"
#include "script.h"

namespace ss {
class Node;
class SaveStore;
}  // namespace ss

namespace ss::drive {

// For a program that plays the game by itself: SDL's offscreen window, drawing in software, and a sound
// device that plays nothing.
void GoHeadless();
// Whether the long runs are asked for (STARSTREET_LONG=1, from ./check --long); when not, it says so, and
// the caller exits with 77, which ctest counts as skipped.
bool LongRunsWanted();
// A fresh folder under the system's temporary folder, named STEM-XXXXXX; empty when none can be made.
std::string MakeScratchFolder(const std::string& stem);

class DriveFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct DriveOptions {
  std::string data;     // the data folder (saves)
  std::string bundles;  // the streaming-assets folder; empty: beside the program
  uint64_t seed = 1;    // the game's random source and the monkey's
  DateTime now;         // the simulated clock's start
  bool echo = false;    // print each command before it runs
  // When set, a folder that receives one picture of each screen, named by its short name, once the screen has
  // stood open for kScreenSettleSeconds (its pop-in done). A picture already there is kept.
  std::string screens;
  // When set, each open screen, once it has stood for kScreenSettleSeconds and again before every touch,
  // must take every tap on its controls over their whole faces (tap_reach.h); a dead part fails.
  bool taps = false;
};

class Driver {
 public:
  static constexpr double kStep = 1.0 / 60;  // one frame of the simulated clock
  static constexpr double kUntilTimeout = 10;
  static constexpr int kDragFrames = 12;  // a drag glides over this many frames
  static constexpr double kScreenSettleSeconds = 0.7;

  explicit Driver(DriveOptions options);
  ~Driver();
  Driver(const Driver&) = delete;
  Driver& operator=(const Driver&) = delete;

  // Runs one command. Throws DriveFailure with the reason.
  void Execute(const Command& command);
  // Fails if the game logged an error since the last look.
  void CheckErrors();
  // Quits the game, which writes every save, and fails on an error logged meanwhile.
  void Quit();

  // For a program that plays by itself: whether a node is shown, and a tap that answers false, doing
  // nothing, where `tap` would fail because the node is not there, hidden, off the screen or covered. An
  // error that the game logs still fails.
  bool IsShown(const std::string& path);
  bool TryTap(const std::string& path);
  // The same for a node in hand, for siblings that share a name (a list's cells).
  bool TryTap(Node& node);
  // Whether TryTap would tap the node now, without tapping it.
  bool CanTap(Node& node);
  // A tap on a scene object anywhere on its collider where nothing covers it (a figure half behind the
  // furniture); false, tapping nothing, when no such point is on the screen.
  bool TryTapUncovered(Node& node);
  // Where `tap` would press a shown node, in canvas points, on the screen or not; nullopt when not shown.
  std::optional<glm::vec2> ScreenPoint(const std::string& path);
  glm::vec2 ScreenPoint(Node& node) { return PressPoint(node); }

  // The game, started at the first command that needs it.
  Game& game();
  bool started() const { return game_ != nullptr; }

  // Steps frames on the simulated clock, drawing the last when `draw`.
  void Frames(int count, bool draw = false);
  // Draws every frame from now on, as the host does at its own pace (for timing what the player waits
  // through); otherwise only the frames a command asks to see are drawn.
  void DrawEveryFrame(bool on) { draw_every_frame_ = on; }
  // Frames stepped since the start.
  int64_t frames_stepped() const { return frames_stepped_; }

 private:
  void Start();
  void Seconds(double seconds);
  // Counts how long each open screen has stood and takes its picture for `screens` when it has settled, or
  // `before_input` that might close it.
  void WatchScreens(bool before_input);
  // Adds to `screens`/small_text.txt each shown label of a pictured screen drawn smaller than a player can
  // read: the screen, the label's path, its drawn size in canvas points and its text.
  void ListSmallText(Node& screen, const std::string& name);
  static bool DrawsSomething(const Node& screen);
  void MarkBare(const std::string& name, bool bare);
  std::string BareList() const;
  // With `taps`: fails, naming each, when a control of a settled screen does not take its taps.
  void CheckTaps(const std::string& name, Node& screen);

  // ---- Looking
  Node* Find(const std::string& path);
  Node& Shown(const std::string& path);  // fails when absent or hidden
  // A screen point: "x,y", or the centre of the node at a path, which must take the tap there.
  glm::vec2 Target(const std::string& where);
  glm::vec2 PressPoint(Node& node);
  glm::vec2 TapPoint(Node& node, const std::string& path);
  void CheckOnScreen(glm::vec2 point);

  // ---- Commands
  void Touchable();  // fails while the game is paused
  // A script's press reaches nothing while taps are held for a screen on its way (EventSystem::Hold): it
  // fails, unless `held` came just before it, saying the press is meant to be dropped.
  void NotHeld(const std::string& what);
  // For a program that plays by itself: runs frames until taps are no longer held, as a player waits for the
  // screen that is coming before the next tap.
  void AwaitTaps();
  void Tap(glm::vec2 point);
  // Draws the frame and fails when it takes more than `most` batches; with `echo`, lists each batch.
  void Batches(int most);
  // Brings a guest to the street and opens the gate every half second, every fourth a story guest for the
  // bar, until every chair and all three bar seats are taken (failing after `seconds`), then goes on doing
  // so for `more` seconds, whoever leaves making room for another.
  void FillHall(double seconds, double more);
  // A drag that keeps the finger down at `to` for `hold` seconds of frames before it lifts.
  void Drag(glm::vec2 from, glm::vec2 to, double hold = 0);
  void Pinch(float factor);
  void Until(const std::string& path, double seconds);
  // Runs frames until the centre of the node at `path` lies within the rectangle of the one at `under` on
  // the screen (the fishing float over the band of its bar), both shown; fails after `seconds`.
  void UntilOver(const std::string& path, const std::string& under, double seconds);
  void Expect(const std::string& path, const std::optional<std::string>& text);
  void Absent(const std::string& path);
  // The saved value under a key (or at a JSON pointer after it: "sprite/1/0/physical"), printed or checked;
  // or, with `want_absent`, that nothing is saved under the key.
  void Saved(const std::string& file, const std::string& key_path, const std::optional<std::string>& json,
             bool want_absent);
  // The save store that `saved` reads: the running game's, else the one `save` writes, else one opened in
  // `own` on the data folder.
  SaveStore& Saves(std::unique_ptr<SaveStore>& own);
  // Keeps the saved value at a key (or a JSON pointer after it) under `name`, for $NAME in later commands;
  // with `choices` ("a|b|c"), it must be one of them.
  void Keep(const std::string& name, const std::string& file, const std::string& key_path,
            const std::optional<std::string>& choices);
  // Keeps the text the node shows (as `expect` reads it) under `name`; with `choices`, it must be one of
  // them.
  void KeepShown(const std::string& name, const std::string& path, const std::optional<std::string>& choices);
  // Keeps what a sum of whole numbers comes to (`$a+$b-$c`, once the kept values stand in it) or, with the
  // choices negative|zero|positive, its sign.
  void KeepSum(const std::string& name, const std::string& sum, const std::optional<std::string>& choices);
  void Kept(const std::string& name, const std::string& value);
  void CheckKeptName(const std::string& name);
  static std::vector<std::string> Choices(const std::string& choices);
  // The text a node shows: the first label at or below it, or else the first text in the scene there.
  const std::string& ShownText(Node& node, const std::string& path);
  // The word with each $NAME replaced by its kept value; fails on a name that nothing was kept under.
  std::string WithKept(const std::string& word) const;
  void Save(const std::string& file, const std::string& key, const std::string& json);
  void RunKeptScript(const Command& c);
  PathMatch FindMatch(const std::string& path);
  void KeepNode(const std::string& name, const std::string& path,
                const std::optional<std::pair<glm::vec2, glm::vec2>>& box);
  void KeepWalker(const std::string& name, const std::string& path);
  void Tree(const std::string& path);
  void Shot(const std::string& file);
  void Monkey(int count);
  void Restart();

  DriveOptions options_;
  bool draw_every_frame_ = false;
  bool press_held_ = false;  // `held` said the next press is meant to fall into a hold
  int64_t frames_stepped_ = 0;
  std::unique_ptr<Game> game_;
  std::unique_ptr<SaveStore> early_saves_;  // `save` before the game starts
  std::vector<std::string> errors_;
  std::mt19937_64 monkey_rng_;
  std::unordered_map<std::string, int> screen_frames_;  // open screen -> frames it has stood open
  std::set<std::string> bare_screens_;                  // pictured while they drew nothing of their own
  std::unordered_map<std::string, std::string> kept_;   // `keep`'s values by name
  std::unordered_map<std::string, Ref<Node>> picked_;   // `keep @NAME`'s nodes by name
  int run_depth_ = 0;                                   // scripts run by a kept name, one inside another
};

}  // namespace ss::drive
