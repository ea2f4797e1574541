// Touches for the frame. The host and the scripted driver feed pointer events as they come; BeginFrame turns
// them into this frame's touches, which the game reads. The mouse is touch 0, and the wheel becomes a
// two-finger pinch around the pointer, because the game zooms by pinch only.
//
// Each touch changes phase at most once a frame: a press and its release that arrive in the same frame show
// as Began in this frame and Ended in the next, so that no tap is lost. A touch that ended is gone the frame
// after.
#pragma once

#include <glm/vec2.hpp>

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/touch.h"

namespace ss {

struct TextEvent {
  enum class Kind { kText, kBackspace, kSubmit };
  Kind kind = Kind::kText;
  std::string text;  // UTF-8, for kText
};

class Input {
 public:
  static constexpr int kMouseId = 0;
  static constexpr int kPinchIdA = 1000;  // the two fingers of the emulated pinch
  static constexpr int kPinchIdB = 1001;
  static constexpr float kPinchSpan = 200;         // screen points between the emulated fingers at the start
  static constexpr float kWheelStepFactor = 1.1f;  // one wheel step up spreads the fingers by this much
  static constexpr int kPinchIdleFrames = 4;  // an emulated pinch lifts after this many frames without wheel

  static Input& Get();

  // ---- Reading (the game)
  int touch_count() const { return static_cast<int>(touches_.size()); }
  const Touch& touch(int index) const;  // throws MissingError past the end
  std::span<const Touch> touches() const { return touches_; }
  // Typing for the focused input field, in order.
  const std::vector<TextEvent>& text_events() const { return text_; }
  // A wheel turn that the UI took this frame (see SetWheelFilter): where, and how many steps (up is
  // positive).
  struct WheelScroll {
    glm::vec2 position;
    float steps;
  };
  const std::optional<WheelScroll>& ui_wheel() const { return ui_wheel_; }
  // Where the mouse was last seen, pressed or not.
  glm::vec2 pointer_position() const { return pointer_; }

  // ---- Feeding (the host and the driver), in screen points
  void TouchDown(int id, glm::vec2 screen);
  void TouchMove(int id, glm::vec2 screen);
  void TouchUp(int id, glm::vec2 screen);
  void TouchCancel(int id);
  void MouseDown(glm::vec2 screen) { TouchDown(kMouseId, screen); }
  void MouseMove(glm::vec2 screen);  // also moves touch 0 while the button is held
  void MouseUp(glm::vec2 screen) { TouchUp(kMouseId, screen); }
  // Wheel steps (up is positive) at a screen point: a pinch that spreads by kWheelStepFactor a step.
  void Wheel(float steps, glm::vec2 screen);
  // An emulated pinch that changes the fingers' distance by `factor` around `center` (the driver's `pinch`).
  void Pinch(float factor, glm::vec2 center);
  void TypeText(std::string_view utf8);
  void Backspace();
  void Submit();

  // Called once a frame before the game runs: this frame's touches from what was fed since the last call.
  void BeginFrame();
  // Forgets every touch and pending event (leaving the game, tests).
  void Reset();

  // Decides whether a wheel turn at a point belongs to the UI (a list under the pointer) rather than the
  // pinch. The UI's event routing installs it.
  using WheelFilter = std::function<bool(glm::vec2 screen, float steps)>;
  void SetWheelFilter(WheelFilter filter) { wheel_filter_ = std::move(filter); }

 private:
  struct Fed {
    enum class Kind { kDown, kMove, kUp, kCancel };
    Kind kind;
    int id;
    glm::vec2 position;
  };
  struct Live {
    Touch touch;
    bool fresh = false;  // began in the frame being built
  };
  struct EmulatedPinch {
    bool active = false;
    bool began = false;    // fingers were put down in the frame being built
    bool settled = false;  // they have made their still first move
    glm::vec2 center{0, 0};
    float span = kPinchSpan;
    float pending = 1;    // factor not yet applied
    int idle_frames = 0;  // -1: lifted in the frame being built
    float next = 1;       // a pinch asked for while the fingers lift
    glm::vec2 next_center{0, 0};
  };

  Live* FindLive(int id);
  void AddPinchTouches();

  std::vector<Fed> fed_;
  std::vector<Fed> deferred_;
  std::vector<Fed> events_;  // the frame being built; kept to spare allocations
  std::vector<int> waiting_;
  std::vector<Live> live_;
  std::vector<Touch> touches_;
  std::vector<TextEvent> text_;
  std::vector<TextEvent> text_pending_;
  std::optional<WheelScroll> ui_wheel_;
  std::optional<WheelScroll> ui_wheel_pending_;
  EmulatedPinch pinch_;
  glm::vec2 pointer_{0, 0};
  WheelFilter wheel_filter_;
};

}  // namespace ss
