// A hidden window with SDL's software renderer, or with its GL renderer where the machine gives one, for
// tests that draw for real.
#pragma once

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string_view>

#include "platform/render/color.h"
#include "platform/render/renderer.h"

namespace ss::test {

class OffscreenWindow {
 public:
  enum class Drawn { kSoftware, kGl };

  OffscreenWindow(int width, int height, Drawn drawn = Drawn::kSoftware) {
    SDL_setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // The window's own surface in plain memory too: no GL context behind the software renderer.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    EXPECT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    const bool gl = drawn == Drawn::kGl;
    window_ = SDL_CreateWindow("test", 0, 0, width, height, SDL_WINDOW_HIDDEN | (gl ? SDL_WINDOW_OPENGL : 0));
    if (gl) {
      // Asked for by its index, since the tests' own settings name the software renderer.
      for (int i = 0; window_ && i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info{};
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::string_view(info.name) == "opengl")
          sdl_ = SDL_CreateRenderer(window_, i, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
      }
      if (sdl_) renderer_ = std::make_unique<Renderer>(sdl_);
      return;
    }
    EXPECT_NE(window_, nullptr) << SDL_GetError();
    sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    EXPECT_NE(sdl_, nullptr) << SDL_GetError();
    renderer_ = std::make_unique<Renderer>(sdl_);
  }
  ~OffscreenWindow() {
    renderer_.reset();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  // False where the GL renderer asked for cannot be had on this machine.
  bool ready() const { return renderer_ != nullptr; }
  Renderer& renderer() { return *renderer_; }

  // The pixel at (x, y) of RGBA rows of this width.
  static Color32 At(const std::vector<uint8_t>& rgba, int width, int x, int y) {
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
  }

 private:
  SDL_Window* window_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
  std::unique_ptr<Renderer> renderer_;
};

}  // namespace ss::test
