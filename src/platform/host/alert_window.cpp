/*
 * Opens an SDL window with a scene of its own, shows one popup in it and runs a small loop until
 * closed_ is set. The constructor opens SDL, builds the scene and fits the viewport; after that
 * each Step feeds the mouse through feed_ into Input, lets EventSystem act on it, then lays out
 * and draws. The button's listener, a closing key and the window's close all just set closed_,
 * which Step reports. Input, EventSystem, GlyphCache and Viewport are reached through shared
 * instances, so the destructor clears the first three.
 */
#include "platform/host/alert_window.h"

#include <SDL.h>

#include "platform/assets/asset.h"
#include "platform/core/log.h"
#include "platform/host/host.h"
#include "platform/input/input.h"
#include "platform/render/graphic.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"
#include "platform/render/texture.h"
#include "platform/scene/scene.h"
#include "platform/text/font.h"
#include "platform/text/glyph_cache.h"
#include "platform/text/label.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_system.h"

namespace ss {
namespace {

constexpr int kWidth = 450;  // points, as the game's own window
constexpr int kHeight = 800;
constexpr Uint32 kWaitForEvents = 250;  // ms between pictures while nothing happens

// The parse result is taken without a check, so the text must be a colour Color::Parse accepts;
// the callers here pass constants and literals.
Color Hex(std::string_view text) { return *Color::Parse(text); }

// The palette's colours (content/art/palette.txt), for a picture that did not read.
constexpr std::string_view kCream = "#fff6e3";
constexpr std::string_view kBrown = "#5b3a29";
constexpr std::string_view kCoral = "#f58a73";
constexpr std::string_view kMint = "#8fd3bb";
constexpr std::string_view kSky = "#9fd8f5";

// The size delta is added to the rectangle the anchors span. Anchors {0, 0} to {1, 1} with a zero
// delta fill the parent; two equal anchors span nothing, so the caller must then set a size.
Node& RectNode(Scene& scene, std::string name, Node* parent, glm::vec2 anchor_min, glm::vec2 anchor_max) {
  Node& node = scene.CreateNode(std::move(name), parent);
  node.MakeRect();
  node.SetAnchors(anchor_min, anchor_max);
  node.SetSizeDelta({0, 0});
  return node;
}

}  // namespace

AlertWindow::AlertWindow(const std::string& title, const std::string& text, bool headless) {
  // Checked before any window opens: an alert without its words would tell the player nothing.
  try {
    (void)Font::Regular();
  } catch (const std::exception& e) {
    throw HostError(fmt::format("no font for the alert: {}", e.what()));
  }
  // The hint has to come before the video subsystem starts, since SDL picks its driver then.
  if (headless) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    throw HostError(fmt::format("no window for the alert: {}", SDL_GetError()));
  }
  // High DPI is not asked for, so PumpEvents passes mouse positions on as pixels without scaling
  // them.
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight,
                             SDL_WINDOW_RESIZABLE | (headless ? SDL_WINDOW_HIDDEN : 0));
  if (window_) {
    sdl_renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!sdl_renderer_) sdl_renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
  // A constructor that throws gets no destructor call, so the window and the subsystems are undone
  // by hand. The reason is copied first, because later SDL calls may replace the error text.
  if (!sdl_renderer_) {
    std::string reason = SDL_GetError();
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    throw HostError(fmt::format("no window for the alert: {}", reason));
  }
  renderer_ = std::make_unique<Renderer>(sdl_renderer_);
  scene_ = std::make_unique<Scene>();
  Scene::SetCurrent(scene_.get());
  Build(title, text);
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(sdl_renderer_, &w, &h);
  Viewport::Get().Fit(w, h);
  SDL_RaiseWindow(window_);
}

// The scene goes first, while the renderers still exist, and renderer_ goes before the SDL
// renderer it was made with. SDL_QuitSubSystem gives back just what the constructor started, as
// SDL counts the starts of a subsystem.
AlertWindow::~AlertWindow() {
  scene_.reset();
  Scene::SetCurrent(nullptr);
  GlyphCache::Get().Clear();
  EventSystem::Get().Reset();
  Input::Get().Reset();
  renderer_.reset();
  SDL_DestroyRenderer(sdl_renderer_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// The popup as the game draws its own: the frame with its title ribbon on the dimmed login picture, the
// message in the text's colour, and one green button.
void AlertWindow::Build(const std::string& title, const std::string& text) {
  Scene& scene = *scene_;
  auto picture = [&](Node& node, const char* path, std::string_view fallback, glm::vec4 slice) {
    auto* image = node.Add<Image>();
    if (auto texture = AssetLookup::Get<Texture>(path)) {
      auto sprite = Sprite::Whole(std::move(texture));
      // A zero slice leaves the picture whole; otherwise its borders keep their size while the
      // middle stretches to fit the node.
      if (slice != glm::vec4(0)) {
        sprite->border = slice;
        image->type = Image::Type::kSliced;
      }
      image->sprite = std::move(sprite);
      ++pictures_found_;
    } else {
      image->color = Hex(fallback);
    }
  };
  auto label = [&](Node& node, const std::string& words, float size, std::string_view color, bool bold,
                   std::string_view outline) {
    auto* l = node.Add<Label>();
    TextStyle style;
    style.size = size;
    style.bold = bold;
    style.rich = false;
    style.wide_punctuation = true;
    style.best_fit = true;  // a long folder name still fits the panel
    if (!outline.empty()) {
      style.outline_color = Hex(outline);
      style.outline_width = 3;
    }
    l->SetStyle(style);
    l->SetText(words);
    l->color = Hex(color);
    // The label lets taps through, so one on the button's caption reaches the button under it.
    l->raycast_target = false;
    return l;
  };

  Node& canvas = scene.CreateNode("Canvas");
  canvas.MakeRect();
  canvas.Add<Canvas>();
  Node& bg = RectNode(scene, "bg", &canvas, {0, 0}, {1, 1});
  picture(bg, kBackground, kSky, glm::vec4(0));
  Node& dim = RectNode(scene, "dim", &bg, {0, 0}, {1, 1});
  // The fallback's last two digits are its alpha: 0x80 is 128 of 255, so the background still
  // shows through at about half strength.
  picture(dim, kDim, "#00000080", glm::vec4(0));

  Node& panel = RectNode(scene, "panel", &dim, {0.5f, 0.5f}, {0.5f, 0.5f});
  panel.SetSizeDelta({640, 640});
  picture(panel, kPanel, kCream, glm::vec4(72));
  Node& ribbon = RectNode(scene, "title", &panel, {0.5f, 1}, {0.5f, 1});
  ribbon.SetAnchoredPosition({0, -4});
  ribbon.SetSizeDelta({440, 120});
  picture(ribbon, kRibbon, kCoral, {124, 58, 124, 58});
  Node& title_text = RectNode(scene, "txt", &ribbon, {0, 0}, {1, 1});
  title_text.SetAnchoredPosition({0, 12});
  title_text.SetSizeDelta({-240, -36});
  title_ = label(title_text, title, 44, kCream, true, kBrown);

  // The usable area of the frame starts 40 px in from each side and 90 px below its top edge.
  Node& words = RectNode(scene, "txt", &panel, {0, 0}, {1, 1});
  words.SetAnchoredPosition({0, 20});
  // The words get 640 - 112 = 528 by 640 - 290 = 350. Centred and raised by 20, they end 145 + 20
  // = 165 above the panel's foot, clear of the button, whose top is at 56 + 96 = 152.
  words.SetSizeDelta({-112, -290});
  message_ = label(words, text, 30, kBrown, false, "");

  Node& button = RectNode(scene, "btnensure", &panel, {0.5f, 0}, {0.5f, 0});
  button.SetPivot({0.5f, 0});
  button.SetAnchoredPosition({0, 56});
  button.SetSizeDelta({260, 96});
  picture(button, kButton, kMint, {40, 46, 40, 40});
  auto* press = button.Add<Button>();
  press->transition = Button::Transition::kTint;
  // The listener holds `this`, so the scene with the button must not outlive the window object.
  // The window itself stays up until the loop ends.
  press->AddListener(press, [this] { closed_ = true; });
  Node& button_text = RectNode(scene, "txt", &button, {0, 0}, {1, 1});
  button_text.SetAnchoredPosition({0, 5});
  button_text.SetSizeDelta({-32, -10});
  label(button_text, kCloseText, 34, "#ffffff", true, kBrown);
  button_ = &button;
}

void AlertWindow::PumpEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        closed_ = true;
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) closed_ = true;
        break;
      case SDL_KEYDOWN:
        switch (e.key.keysym.sym) {
          case SDLK_RETURN:
          case SDLK_KP_ENTER:
          case SDLK_ESCAPE:
          case SDLK_SPACE:
          case SDLK_AC_BACK:
            closed_ = true;
            break;
          default:
            break;
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT) {
          mouse_down_ = true;
          feed_.Pointer(0, PointerPhase::kDown, {e.button.x, e.button.y});
        }
        break;
      case SDL_MOUSEMOTION:
        if (mouse_down_) feed_.Pointer(0, PointerPhase::kMove, {e.motion.x, e.motion.y});
        break;
      case SDL_MOUSEBUTTONUP:
        // A release counts only after a press seen here, so feed_ gets its downs and ups in pairs.
        if (e.button.button == SDL_BUTTON_LEFT && mouse_down_) {
          mouse_down_ = false;
          feed_.Pointer(0, PointerPhase::kUp, {e.button.x, e.button.y});
        }
        break;
      default:
        break;
    }
  }
}

// Events go in before Input begins its frame, and the layout runs after the taps are handled, so
// the picture shows what they changed. A Step that sees the close still draws its frame and then
// returns false.
bool AlertWindow::Step() {
  if (closed_) return false;
  PumpEvents();
  Input::Get().BeginFrame();
  EventSystem::Get().Process(*scene_);
  LayoutSystem::Get().Run();
  Guarded("drawing the alert", [&] { renderer_->DrawFrame(*scene_); });
  SDL_RenderPresent(sdl_renderer_);
  scene_->EndFrame();
  return !closed_;
}

// Given a null event, SDL_WaitEventTimeout leaves what arrived in the queue for the next Step to
// poll. On a timeout the picture is drawn again, about four times a second.
void AlertWindow::Run() {
  while (Step()) SDL_WaitEventTimeout(nullptr, kWaitForEvents);
}

}  // namespace ss
