// The game's own alert window, for where the system's message box cannot be shown (a desktop without the
// helper that draws it): the message on the game's popup over the login picture, the game's font, and a
// button to close it. Pictures that the asset lookup lacks (a damaged bundle) are drawn as plain panels of
// the game's colours, and a font missing from it is the system's copy (text/font.h).
#pragma once

#include <memory>
#include <string>

#include "platform/host/game_input_feed.h"

struct SDL_Window;
struct SDL_Renderer;

namespace ss {

class Label;
class Node;
class Renderer;
class Scene;

class AlertWindow {
 public:
  static constexpr const char* kCloseText = "确定";
  // The pictures it draws, when the asset lookup has them.
  static constexpr const char* kBackground = "UI/UIRes/Login/login_bg.png";
  static constexpr const char* kDim = "UI/UIRes/Common/dim.png";
  static constexpr const char* kPanel = "UI/UIRes/Common/popup_frame.png";
  static constexpr const char* kRibbon = "UI/UIRes/Common/title_ribbon.png";
  static constexpr const char* kButton = "UI/UIRes/Common/btn_green.png";

  // Opens the window (hidden, on the offscreen driver, when `headless`). Throws HostError when there is no
  // window or no font to show the text in.
  AlertWindow(const std::string& title, const std::string& text, bool headless);
  ~AlertWindow();
  AlertWindow(const AlertWindow&) = delete;
  AlertWindow& operator=(const AlertWindow&) = delete;

  // One frame: the window's events, then the picture. False once the player has closed it: its button,
  // Enter, Escape or the space bar, or the window's own close.
  bool Step();
  // Steps until the player closes it, waiting for events in between.
  void Run();

  Label& message() const { return *message_; }
  Label& title() const { return *title_; }
  Node& close_button() const { return *button_; }
  // How many of the pictures above came from the asset lookup.
  int pictures_found() const { return pictures_found_; }
  SDL_Window* window() const { return window_; }
  Renderer& renderer() const { return *renderer_; }

 private:
  void Build(const std::string& title, const std::string& text);
  void PumpEvents();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* sdl_renderer_ = nullptr;
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<Scene> scene_;
  Label* message_ = nullptr;
  Label* title_ = nullptr;
  Node* button_ = nullptr;
  int pictures_found_ = 0;
  GameInputFeed feed_;
  bool closed_ = false;
  bool mouse_down_ = false;
};

}  // namespace ss
