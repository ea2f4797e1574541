/*
 * Owns the window, the SDL renderer and the saves, and drives the game's loop. The constructor
 * locks the data folder, opens the saves and the window, and then installs the services that game
 * code reaches globally; the destructor takes them down again. Run measures time and calls Step,
 * which pumps SDL events into input_, advances the scene, draws, and commits the saves. Event
 * handling can set quit_ and paused_ in the middle of a step, so both are looked at again after
 * it. Alert uses none of this state.
 */
#include "platform/host/host.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <filesystem>

#include "platform/account/account.h"
#include "platform/audio/audio.h"
#include "platform/core/freed_memory.h"
#include "platform/core/log.h"
#include "platform/host/alert_window.h"
#include "platform/host/frame_pacer.h"
#include "platform/host/frame_renderer.h"
#include "platform/host/input_feed.h"
#include "platform/host/instance_lock.h"
#include "platform/host/preferences.h"
#include "platform/input/input.h"
#include "platform/physics/physics_2d.h"
#include "platform/save/save_store.h"
#include "platform/scene/scene.h"
#include "platform/tween/tween.h"
#include "platform/ui/event_system.h"
#include "platform/ui/layout_system.h"

namespace ss {
namespace {

constexpr Uint32 kPausedNap = 100;  // ms between looks at the events while minimised
constexpr double kFrameWithoutVsync = 1.0 / 60;

// Keys without a HostKey give nullopt and are dropped by PumpEvents. Typed characters do not come
// this way but as SDL_TEXTINPUT.
std::optional<HostKey> KeyOf(SDL_Keycode key) {
  switch (key) {
    case SDLK_BACKSPACE:
      return HostKey::kBackspace;
    case SDLK_DELETE:
      return HostKey::kDelete;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return HostKey::kEnter;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return HostKey::kEscape;
    case SDLK_LEFT:
      return HostKey::kLeft;
    case SDLK_RIGHT:
      return HostKey::kRight;
    case SDLK_HOME:
      return HostKey::kHome;
    case SDLK_END:
      return HostKey::kEnd;
    default:
      return std::nullopt;
  }
}

}  // namespace

struct Host::Locks {
  InstanceLock instance;
};

Host::Host(HostOptions options) : options_(std::move(options)), locks_(std::make_unique<Locks>()) {
  // Pictures come and go in blocks of megabytes: those freed are kept for the next, up to a budget.
  freed_memory::KeepFreedBlocks();
  folders_ = UserFolders::Find(options_.app, options_.data_folder, options_.streaming_folder);
  // The lock is taken before SaveStore opens the folder and before any window appears, so a second
  // game on the same data stops here. The log gets the technical problem, the exception the words
  // for the player.
  switch (locks_->instance.Acquire(folders_.data)) {
    case InstanceLock::Outcome::kHeld:
      break;
    case InstanceLock::Outcome::kBusy:
      LogWarning("{}", locks_->instance.problem());
      throw HostError(fmt::format("{}已经在运行了，请先关闭另一个窗口。", options_.title));
    case InstanceLock::Outcome::kUnwritable:
      LogWarning("{}", locks_->instance.problem());
      throw HostError(fmt::format("存档文件夹无法写入：{}\n请确认这个文件夹可以写入后，再打开{}。",
                                  folders_.data, options_.title));
  }
  saves_ = std::make_unique<SaveStore>(folders_.data, options_.save_disk);
  preferences_ = std::make_unique<Preferences>(*saves_);

  // Touches and the mouse stay apart: the input module makes the mouse touch 0 itself.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  // Like the two hints above, this is set before SDL_Init, which chooses the video driver.
  if (options_.headless) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
    throw HostError(fmt::format("{}无法打开窗口：{}", options_.title, SDL_GetError()));
  }
  // With high DPI allowed, the drawable may have more pixels than the window has points, which is
  // why WindowToPixel exists.
  Uint32 flags =
      SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (options_.headless ? SDL_WINDOW_HIDDEN : 0);
  window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             options_.width, options_.height, flags);
  if (window_) {
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) {
      LogWarning("no accelerated drawing ({}); drawing in software", SDL_GetError());
      renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
  }
  // This covers a missing window as well as a missing renderer. The error text is copied before
  // the clean-up can replace it, and the clean-up is done here because the destructor does not run
  // when the constructor throws.
  if (!renderer_) {
    std::string reason = SDL_GetError();
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
    throw HostError(fmt::format("{}无法打开窗口：{}", options_.title, reason));
  }
  std::string icon_path = options_.icon_path;
  if (icon_path.empty()) {
    // The build folder and an installed game both keep the icon beside the bundles' folder.
    std::filesystem::path beside =
        std::filesystem::path(folders_.streaming).parent_path() / (options_.app + ".png");
    // With the error code, a path that cannot be looked at just leaves the window without an icon
    // instead of throwing. For an app "game" with its bundles in /opt/game/bundles, the path tried
    // is /opt/game/game.png.
    std::error_code ec;
    if (std::filesystem::is_regular_file(beside, ec)) icon_path = beside.string();
  }
  if (!icon_path.empty()) {
    if (SDL_Surface* icon = IMG_Load(icon_path.c_str())) {
      SDL_SetWindowIcon(window_, icon);
      SDL_FreeSurface(icon);
    } else {
      LogWarning("window icon {} cannot be read: {}", icon_path, IMG_GetError());
    }
  }
  SaveStore::Install(saves_.get());
  Preferences::Install(preferences_.get());
  // An account that someone else installed beforehand is kept. installed_account_ records which
  // case it was, so that the destructor removes only the one put in here.
  if (Account::IsBuiltIn()) {
    Account::Install(std::make_unique<LocalAccount>(folders_.data + "/local_account.json"));
    installed_account_ = true;
  }
  pacer_ = std::make_unique<FramePacer>(renderer_);
  Audio::Get().Open();
  // Fills pixel_size_ now, so that a renderer passed to SetRenderer later is told the real size at
  // once.
  Refit();
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer_, &info);
  LogInfo("drawing with {}{}; data in {}, bundles in {}", info.name ? info.name : "?",
          pacer_->active() ? ", one frame waiting at most" : "", folders_.data, folders_.streaming);
}

// The installed pointers are cleared before the objects behind them are freed. Preferences was
// built on the save store and so goes before it, and the pacer goes before the renderer, whose GL
// context its last fence belongs to.
Host::~Host() {
  Audio::Get().Close();
  if (installed_account_) Account::Install(nullptr);
  Preferences::Install(nullptr);
  SaveStore::Install(nullptr);
  preferences_.reset();
  saves_.reset();  // writes what is pending, before the lock goes
  pacer_.reset();
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
  SDL_Quit();
}

AccountSettings Host::account_settings() const {
  return AccountSettings::Load(folders_.data + "/" + AccountSettings::kFileName,
                               folders_.streaming + "/" + AccountSettings::kFileName);
}

// The text is logged first, so it is kept whatever fails later. A system_box passed in is tried
// before anything else; without one, a headless run ends with the log and others try SDL's box.
// What is left, including a system_box that failed, goes on to AlertWindow.
void Host::Alert(const std::string& title, const std::string& text, const AlertWays& ways) {
  LogError("{}", text);
  if (ways.system_box) {
    if (ways.system_box(title, text)) return;
    LogWarning("the system's message box cannot be shown; the game shows the alert itself");
  } else if (ways.headless) {
    return;
  } else if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr) == 0) {
    return;
  } else {
    LogWarning("the system's message box cannot be shown ({}); the game shows the alert itself",
               SDL_GetError());
  }
  try {
    // Declared before the window, so it is released after the window is destroyed and lasts as
    // long as anything is drawn.
    std::shared_ptr<void> look = ways.look ? ways.look() : nullptr;
    AlertWindow window(title, text, ways.headless);
    if (ways.run) {
      ways.run(window);
    } else {
      window.Run();
    }
  } catch (const std::exception& e) {
    LogError("the alert cannot be shown: {}", e.what());
  }
}

// ---- The loop

int Host::Run(Scene& scene) {
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer_, &info);
  const bool vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();
  while (!quit_) {
    if (paused_) {
      // Minimised: look at the events a few times a second and do nothing else.
      SDL_Delay(kPausedNap);
      Step(scene, 0, false);
      // The clock starts afresh, so the time spent minimised does not arrive as one long frame
      // after the resume.
      last = SDL_GetPerformanceCounter();
      continue;
    }
    Uint64 now = SDL_GetPerformanceCounter();
    // After a stall the game advances by kLongestFrame at most, and the rest of the time is
    // dropped.
    double dt = std::min(static_cast<double>(now - last) / frequency, kLongestFrame);
    last = now;
    if (logic_frames_per_draw_ > 1) {
      // Each logic step advances by the fixed kLogicStep, however much real time went by, and just
      // the last one draws: with 4 frames per draw, steps 0 to 2 are not drawn and step 3 is. A
      // quit or a pause ends the batch early, possibly without a picture.
      for (int i = 0; i < logic_frames_per_draw_ && !quit_ && !paused_; ++i) {
        Step(scene, kLogicStep, i == logic_frames_per_draw_ - 1);
      }
    } else {
      Step(scene, dt, true);
    }
    // Without vsync nothing else holds the loop to about 60 frames a second. A frame that took 10
    // ms has 6.67 ms left of its 16.67, and the cast cuts this to a delay of 6 ms.
    if (!vsync) {
      double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
      if (spent < kFrameWithoutVsync) SDL_Delay(static_cast<Uint32>((kFrameWithoutVsync - spent) * 1000));
    }
  }
  return 0;
}

// Returns false once the game is quitting. While paused, it still pumps events, which is how the
// resume is noticed, and still commits the saves, but leaves the scene alone.
bool Host::Step(Scene& scene, double dt, bool draw) {
  if (quit_) return false;
  if (input_) input_->BeginFrame();
  PumpEvents(scene);
  // PumpEvents may have handled a quit, and after scene.Quit the scene must not get another frame.
  if (quit_) return false;
  if (!paused_) {
    Input::Get().BeginFrame();
    EventSystem::Get().Process(scene);
    Account::Current().Deliver();
    scene.Frame(dt);
    TweenEngine::Update();
    Physics2D::Step();
    // Also on frames that are not drawn: taps and game code read where the lists put their children.
    // Groups whose inputs did not change cost a fingerprint each.
    LayoutSystem::Get().Run();
    // Game code may quit during scene.Frame; the drawing is then skipped, but the scene's EndFrame
    // still runs.
    if (draw && !quit_) {
      // Black shows wherever the frame draws nothing, and fills the window while no frame renderer
      // is set.
      SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
      SDL_RenderClear(renderer_);
      if (frame_renderer_) Guarded("drawing the frame", [&] { frame_renderer_->Draw(scene); });
      Present();
    }
    scene.EndFrame();
  }
  saves_->Commit();
  return !quit_;
}

void Host::Present() {
  SDL_RenderPresent(renderer_);
  // This must follow the present, so that the fence marks the end of this frame's commands.
  pacer_->AfterPresent();
}

// Zero and negative counts become 1, which makes Run use real time.
void Host::SetLogicFramesPerDraw(int frames) { logic_frames_per_draw_ = std::max(1, frames); }

void Host::SetPaused(Scene& scene, bool paused) {
  // Acts on a change only, so a restore and a maximise coming one after the other resume the scene
  // once.
  if (paused == paused_ || quit_) return;
  paused_ = paused;
  LogInfo("{}", paused ? "paused" : "resumed");
  // The releases of held pointers may not reach a minimised window, so they are cancelled now.
  // With mouse_down_ cleared, later moves and the late release of that press are ignored.
  if (paused && input_) input_->CancelAll();
  mouse_down_ = false;
  scene.Pause(paused);
  Audio::Get().Pause(paused);
  saves_->Commit();  // what the pause handlers saved goes down now: the player may never come back
}

void Host::Quit(Scene& scene) {
  if (quit_) return;
  // Set before scene.Quit, so that a quit handler calling Quit again returns at once, and before
  // the flush, so that what the handlers saved is written too.
  quit_ = true;
  scene.Quit();
  // A slow disk is waited for; only one that refuses the saves is an error (the close tries once more).
  if (!saves_->Flush(options_.save_patience)) LogError("some saves were not written before quitting");
}

void Host::SetRenderer(FrameRenderer* renderer) {
  // The pointer is kept but not owned: the renderer has to outlive the frames drawn with it, or be
  // replaced by null.
  frame_renderer_ = renderer;
  if (frame_renderer_) frame_renderer_->Resize(pixel_size_.x, pixel_size_.y);
}

// ---- Events

void Host::Refit() {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  // One resize can bring several window events, and those that change nothing stop here. An empty
  // size is ignored too, so pixel_size_ keeps the last usable one.
  if (w <= 0 || h <= 0 || (w == pixel_size_.x && h == pixel_size_.y)) return;
  pixel_size_ = {w, h};
  if (frame_renderer_) frame_renderer_->Resize(w, h);
}

// Mouse events come in window points; on a high-DPI screen a point is several pixels.
glm::vec2 Host::WindowToPixel(float x, float y) const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  if (w <= 0 || h <= 0) return {x, y};
  // In a window of 450 by 800 points with 900 by 1600 pixels, the point (100, 200) becomes the
  // pixel (200, 400). The check above keeps an empty window from causing a division by zero.
  return {x * static_cast<float>(pixel_size_.x) / static_cast<float>(w),
          y * static_cast<float>(pixel_size_.y) / static_cast<float>(h)};
}

// Fingers become pointers 1 and up, each keeping its number while it touches.
int Host::FingerPointer(int64_t finger, bool down, bool up) {
  constexpr int kSlots = kFingerSlots;
  for (int i = 0; i < kSlots; ++i) {
    if (finger_used_[i] && fingers_[i] == finger) {
      // The slot is freed, but its number is still returned, so that the release can be reported
      // for the right pointer.
      if (up) finger_used_[i] = false;
      return i + 1;
    }
  }
  // A move or release of a finger that holds no slot gets -1, which PumpEvents ignores, as it does
  // a new finger when all slots are taken.
  if (!down) return -1;
  // The lowest free slot is used. Two fingers get 1 and 2; when the first lifts, the next to touch
  // gets 1 while the other stays 2.
  for (int i = 0; i < kSlots; ++i) {
    if (!finger_used_[i]) {
      finger_used_[i] = true;
      fingers_[i] = finger;
      return i + 1;
    }
  }
  return -1;
}

void Host::PumpEvents(Scene& scene) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        Quit(scene);
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_CLOSE:
            Quit(scene);
            break;
          case SDL_WINDOWEVENT_MINIMIZED:
            SetPaused(scene, true);
            break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_MAXIMIZED:
            SetPaused(scene, false);
            break;
          case SDL_WINDOWEVENT_SIZE_CHANGED:
          case SDL_WINDOWEVENT_RESIZED:
          case SDL_WINDOWEVENT_DISPLAY_CHANGED:
            Refit();
            break;
          default:
            break;
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
        // Mouse events that SDL makes from touches are left out, as the fingers already arrive as
        // pointers of their own.
        if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
          mouse_pixel_ = WindowToPixel(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
          mouse_down_ = true;
          if (input_) input_->Pointer(0, PointerPhase::kDown, mouse_pixel_);
        }
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        // The position is kept even with no button held, because the wheel uses it.
        mouse_pixel_ = WindowToPixel(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
        if (mouse_down_ && input_) input_->Pointer(0, PointerPhase::kMove, mouse_pixel_);
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT && mouse_down_) {
          mouse_pixel_ = WindowToPixel(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
          mouse_down_ = false;
          if (input_) input_->Pointer(0, PointerPhase::kUp, mouse_pixel_);
        }
        break;
      case SDL_MOUSEWHEEL: {
        float steps = e.wheel.preciseY;
        // SDL marks a reversed scroll direction as flipped; undoing it gives the same turn the
        // same sign on each system.
        if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) steps = -steps;
        if (input_ && steps != 0) input_->Wheel(steps, mouse_pixel_);
        break;
      }
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        bool down = e.type == SDL_FINGERDOWN;
        bool up = e.type == SDL_FINGERUP;
        int id = FingerPointer(e.tfinger.fingerId, down, up);
        // SDL gives finger positions as fractions of the window, not as points, so they are scaled
        // by the pixel size directly: 0.5 across 900 pixels is 450.
        glm::vec2 pixel{e.tfinger.x * static_cast<float>(pixel_size_.x),
                        e.tfinger.y * static_cast<float>(pixel_size_.y)};
        if (id >= 0 && input_) {
          input_->Pointer(id,
                          down ? PointerPhase::kDown
                          : up ? PointerPhase::kUp
                               : PointerPhase::kMove,
                          pixel);
        }
        break;
      }
      case SDL_TEXTINPUT:
        if (input_) input_->Text(e.text.text);
        break;
      case SDL_KEYDOWN:
        if (auto key = KeyOf(e.key.keysym.sym); key && input_) input_->Key(*key);
        break;
      default:
        break;
    }
  }
}

}  // namespace ss
