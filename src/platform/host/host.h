// The host: the window, the main loop and the services around it (user folders, the save store, preferences,
// sound, the store account).
//
// One frame, in order: the window's events are pumped and fed to the input module (GameInputFeed), which
// turns them into the frame's touches; the UI routes them to their handlers; the store account delivers its
// answers; the scene runs its frame; tweens step; contacts of moving bodies are told; layout groups arrange
// what changed; when asked, the frame is drawn and presented; the scene frees what was destroyed; the frame's
// saves go to the save store's writer. The scripted driver feeds the input module itself and runs the same
// frame.
//
// Minimising the window pauses (the scene's OnPause, no frames, no drawing, the loop mostly asleep);
// restoring resumes; closing quits (the scene's OnQuit, then every save reaches the disk).
#pragma once

#include <glm/vec2.hpp>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/host/user_folders.h"

struct SDL_Window;
struct SDL_Renderer;

namespace ss {

struct AccountSettings;
class AlertWindow;
class FramePacer;
class FrameRenderer;
class InputFeed;
class Preferences;
class SaveDisk;
class SaveStore;
class Scene;

// The host could not start: another copy runs, or there is no window. The text is for the player.
class HostError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct HostOptions {
  std::string title = "星街小馆";
  std::string app = "starstreet";  // names the user folder
  std::string data_folder;         // empty: the user's folder for the game
  std::string streaming_folder;    // empty: found beside the program
  std::string icon_path;           // a PNG for the window; empty: <app>.png beside the bundles' folder
  bool headless = false;           // a hidden window on the offscreen driver (drive, tests)
  int width = 450;                 // the window's first size, in points
  int height = 800;
  // How long quitting tries again a disk that refuses the saves, before it says so. A slow disk is waited
  // for however long it takes.
  double save_patience = 5;
  std::shared_ptr<SaveDisk> save_disk;  // the save store's file operations; empty: the real disk (tests)
};

// How a start-up alert reaches the player. The system's message box first; where it cannot be shown (a
// desktop without the helper that draws it), the game's own window (alert_window.h), until the player closes
// it.
struct AlertWays {
  bool headless = false;  // no system box, and the game's own window hidden on the offscreen driver
  // Shows the system's message box; false when it could not be shown. Empty: SDL's (none when headless).
  std::function<bool(const std::string& title, const std::string& text)> system_box;
  // Puts in place the pictures and the font that the game's own window draws with, for as long as what it
  // returns is held. Empty: whatever the asset lookup holds.
  std::function<std::shared_ptr<void>()> look;
  // Runs the game's own window. Empty: until the player closes it.
  std::function<void(AlertWindow&)> run;
};

class Host {
 public:
  static constexpr double kLogicStep = 1.0 / 60;  // the step of fast logic frames
  static constexpr double kLongestFrame = 0.1;    // a longer pause in real time counts as this

  // Takes the data folder's lock, opens the window, the save store, preferences and sound. Throws HostError.
  explicit Host(HostOptions options = {});
  // Writes every save before it goes.
  ~Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  // Plays until the window is closed or Quit is called. Returns the exit code.
  int Run(Scene& scene);
  // One frame of `dt` seconds, drawn when `draw` says so. False once the game has quit.
  bool Step(Scene& scene, double dt, bool draw);

  // The loading screen asks for several logic frames of kLogicStep for each drawn frame; 1 is normal play.
  void SetLogicFramesPerDraw(int frames);
  int logic_frames_per_draw() const { return logic_frames_per_draw_; }

  // Pause and resume as minimising and restoring do (also for the scripted driver).
  void SetPaused(Scene& scene, bool paused);
  bool paused() const { return paused_; }
  // Ends Run after this frame: the scene's OnQuit runs once.
  void Quit(Scene& scene);
  bool quitting() const { return quit_; }

  void SetRenderer(FrameRenderer* renderer);
  // Shows what was drawn since the last, as a drawn frame ends (a caller drawing a frame itself).
  void Present();
  void SetInputFeed(InputFeed* feed) { input_ = feed; }

  const UserFolders& folders() const { return folders_; }
  SaveStore& saves() { return *saves_; }
  Preferences& preferences() { return *preferences_; }
  // The store settings: the player's file in the data folder over the defaults shipped in the streaming
  // assets.
  AccountSettings account_settings() const;
  glm::ivec2 pixel_size() const { return pixel_size_; }
  SDL_Window* window() const { return window_; }
  SDL_Renderer* sdl_renderer() const { return renderer_; }

  // Tells the player why the game cannot start: the log always, then the system's message box, or the
  // game's own window where that cannot be shown. Returns once the player has closed it (or nothing could
  // be shown, as the log says).
  static void Alert(const std::string& title, const std::string& text, const AlertWays& ways = {});

 private:
  struct Locks;
  void PumpEvents(Scene& scene);
  void Refit();
  glm::vec2 WindowToPixel(float x, float y) const;
  int FingerPointer(int64_t finger, bool down, bool up);

  HostOptions options_;
  UserFolders folders_;
  std::unique_ptr<Locks> locks_;
  std::unique_ptr<SaveStore> saves_;
  std::unique_ptr<Preferences> preferences_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<FramePacer> pacer_;
  FrameRenderer* frame_renderer_ = nullptr;
  InputFeed* input_ = nullptr;
  glm::ivec2 pixel_size_{0, 0};
  glm::vec2 mouse_pixel_{0, 0};
  bool mouse_down_ = false;
  static constexpr int kFingerSlots = 10;
  int64_t fingers_[kFingerSlots] = {};
  bool finger_used_[kFingerSlots] = {};
  int logic_frames_per_draw_ = 1;
  bool paused_ = false;
  bool quit_ = false;
  bool installed_account_ = false;
};

}  // namespace ss
