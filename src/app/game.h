// The game put together: the platform, the start scene and the screen table. The real program runs it in a
// window; the scripted driver and the tests run the same game headless, on a simulated clock.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/date_time.h"
#include "platform/host/host.h"

namespace ss {

class Renderer;
class Scene;

struct GameOptions {
  HostOptions host;
  std::optional<uint64_t> seed;  // the random source's seed; none: from the time
  std::optional<DateTime> now;   // a simulated wall clock from this time; none: the device's clock
};

class Game {
 public:
  // Opens the window and stands the start scene up. Throws HostError when the game cannot start.
  explicit Game(GameOptions options);
  ~Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  int Run();
  // One frame of `dt` seconds; false once the game has quit.
  bool Step(double dt, bool draw);

  Scene& scene() { return *scene_; }
  Host& host() { return *host_; }
  Renderer& renderer() { return *renderer_; }

 private:
  struct Glue;
  void Boot();

  GameOptions options_;
  std::unique_ptr<Host> host_;
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<Glue> glue_;
  std::unique_ptr<Scene> scene_;
};

// Opens the window and plays until the player quits. Returns the process exit code.
int RunGame();

}  // namespace ss
