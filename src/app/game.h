// The game put together: the platform, the start scene and the screen table. The real program runs it in a
// window; the scripted driver and the tests run the same game headless, on a simulated clock.
//
// Each frame the host's touches go to the input module (in canvas points), the UI routes them to the widget
// under them, the scene runs and the layout settles; on frames that are drawn, the renderer draws the
// letterboxed canvas.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/date_time.h"
#include "platform/core/ref.h"
#include "platform/host/host.h"
#include "platform/scene/node.h"

namespace ss {

class BootAssets;
class Game;
class Renderer;
class Scene;
class SimulatedClock;
class WallClock;

// The game's font as a file of its own beside the bundles' folder (the build folder, and share/starstreet
// when installed), which the start-up alert draws its words in when the font's bundle is the damaged one.
inline constexpr std::string_view kGameFontFile = "LXGWWenKai-Regular.ttf";

struct GameOptions {
  HostOptions host;
  std::optional<uint64_t> seed;  // the random source's seed; none: from the time
  std::optional<DateTime> now;   // a simulated wall clock from this time; none: the device's clock
  // Where the start-up flow joins in: called once, when the start scene stands, before its first frame.
  // Empty: the game's own (start_up.h).
  std::function<void(Game&)> start_up;
};

class Game {
 public:
  // The camera that the start scene looks through: orthographic, half the canvas high at 100 pixels a unit.
  static constexpr std::string_view kCameraName = "Main Camera";
  static constexpr float kCameraSize = 6.67f;
  static constexpr float kCameraZ = -31;

  // Opens the window and stands the start scene up. Throws HostError when the game cannot start (another
  // copy runs, no window, no start scene in the bundles).
  explicit Game(GameOptions options);
  // The scene goes first, with its destroy callbacks, then the window; every save reaches the disk.
  ~Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // Plays in real time until the player quits. Returns the process exit code.
  int Run();
  // One frame of `dt` seconds, drawn when `draw` says so; a simulated clock moves on by `dt`. False once the
  // game has quit.
  bool Step(double dt, bool draw);
  // Lays out and draws the scene as it stands, without running a frame, and writes the window's picture as a
  // PNG. False when it cannot be written.
  bool SaveScreenshot(const std::string& path);

  Scene& scene() { return *scene_; }
  Host& host() { return *host_; }
  Renderer& renderer() { return *renderer_; }
  const GameOptions& options() const { return options_; }
  // The canvas of the start scene, with the login and loading screens.
  Node& start_canvas() const;
  // The bundles read at boot, for the asset cache that takes over from them.
  const BootAssets& boot_assets() const { return *boot_assets_; }
  // The simulated wall clock; nullptr when the game runs on the device's clock.
  SimulatedClock* clock() const { return clock_.get(); }

 private:
  struct Glue;
  void Boot();
  void Shutdown();

  GameOptions options_;
  std::shared_ptr<WallClock> previous_clock_;
  std::shared_ptr<SimulatedClock> clock_;
  std::unique_ptr<Host> host_;
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<Glue> glue_;
  std::unique_ptr<BootAssets> boot_assets_;
  std::unique_ptr<Scene> scene_;
  Ref<Node> start_canvas_;
};

// Opens the window and plays until the player quits. Returns the process exit code: 1 when the game could
// not start, after the player is told why (Host::Alert, `alert` the ways it may take; the game's own window
// draws with the pictures and font of the bundles read at boot that read).
int RunGame(GameOptions options = {}, AlertWays alert = {});

}  // namespace ss
