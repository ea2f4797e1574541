// The beginner guide's talk window, "Talk/GuideTalkUI": one line of a speaker, three answer choices, or a
// request to do something. It is the guide's step engine: a tap on the talk passes a plain line; the first
// tap on a step with an action hides the talk and runs the action (a finger pointer, a spotlight, a camera
// pan, a screen opened), and the screen the action points at passes the step once the player has done it.
// The last step of a stage sets the stage's done flag, saves the flags and closes the window.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "framework/screens/ui_ctl.h"
#include "platform/scene/routine.h"
#include "platform/tween/tween.h"

namespace ss {

struct GudieForBeginningData;
class GuideMask;
class Label;

// What a step asks for, by position (stage, step): the target is named as guide.h says.
struct GuideStepAction {
  enum class Kind { kNone, kFinger, kPan, kOpen, kKnock };
  Kind kind = Kind::kNone;
  std::string target;
  int cell = -1;  // a list's cell by index instead of the target itself
  bool first_child = false;
  glm::vec2 offset{0, 0};
  bool flipx = false;
  bool flipy = false;
  bool is_ui = true;
  bool enable = false;         // enable the target's button first (the screen kept it off for the guide)
  bool enable_parent = false;  // the button is on the target's parent
  bool kill_repeat = false;    // stop the finger's repeating move first
  bool lock_camera = false;    // turn the map camera's control off
  float pan_x = 0;             // kPan: the camera's x, then the finger
  std::string open;            // kOpen: the screen to open (the finger then goes to `target`, if any)
  std::string flag;            // a done flag set and saved when the action ran
};

// A spotlight or camera move shown with a step.
struct GuideStepMask {
  enum class Kind { kRect, kCircle, kCircleAt };
  Kind kind = Kind::kRect;
  std::string target;
  std::optional<glm::vec3> camera;  // the camera goes there first, in 0.1 s
  glm::vec2 centre{0, 0};           // kCircleAt: in reference canvas units, scaled by the screen
  float radius = 0;
  float corner = 0;  // kRect: the rounding of its corners, as the frame it lights is rounded (canvas units)
};

const GuideStepAction* FindStepAction(int stage, int index);
// The node a step's finger goes to (its list's cell or first child), or nullptr while it is not shown.
Node* ActionTarget(const GuideStepAction& action);
const GuideStepMask* FindStepMask(int stage, int index);
// What a line without a spotlight speaks of, where it stands under the talk's own place (the ice-cream
// stand's flavours): the talk stands clear of it. Empty for every other line.
std::string_view FindSpokenOf(int stage, int index);

class GuideTalkUI_UICtl final : public Component::Copyable<GuideTalkUI_UICtl, UICtl> {
 public:
  static constexpr std::string_view kTypeName = "GuideTalkUI_UICtl";
  static constexpr std::string_view kPath = "Talk/GuideTalkUI";
  static constexpr std::string_view kPlayerBg = "UI/UIRes/Talk/Talk_Panel/talkbgplayer";
  static constexpr std::string_view kTalkBg = "UI/UIRes/Talk/Talk_Panel/talkbg";
  static constexpr std::string_view kKnockBundle = "guideani/knockani.assetbundle";
  static constexpr std::string_view kKnockPrefab = "GuideAni/Knockani/prefabs/knock_ani";
  static constexpr float kKnockSeconds = 2.667f;
  static constexpr float kPanSeconds = 1;
  static constexpr float kTalkGap = 16;        // canvas units kept between the talk and a spotlight
  static constexpr float kTalkTopMargin = 24;  // the talk's top place: this far below the screen's top
  static constexpr float kViewMargin =
      80;  // screen points: a map target nearer the edge counts as out of view
  // Whether a map object (not one on a screen) stands outside what the main camera shows.
  static bool OutOfView(const Node& target);
  static constexpr float kCameraMoveSeconds = 0.1f;
  static constexpr float kCameraZ = -31;
  static constexpr float kReferenceWidth = 750;
  static constexpr float kReferenceHeight = 1334;
  static constexpr float kSceneRadius = 110;  // a spotlight about a map object, canvas units
  // The camera size (the menu map's widest view) the fixed spotlight circles were measured on.
  static constexpr float kFixedCircleViewSize = 50;
  // The guide elf's animations by the script's `anitype`.
  static constexpr std::string_view kElfAnimations[] = {"daiji", "BQ1", "BQ2", "BQ3", "BQ4", "BQ5"};

  Ref<Node> fingermask, finger, talkmask, choosemask, player, dudu, maomao, imgover, imgnext, my_name,
      npc_name, npc_ring, my_ring;
  Ref<Label> txt, btn01, btn02, btn03, dudu_maomao_name;
  Ref<GuideMask> guide_mask;  // the spotlight on "mask"
  int choose_index = -1;
  bool playani = false;
  Tween t;
  int last_ani_type = 0;

  void OnCreate() override;
  void Update() override;
  void OnDestroy() override;

  void InitUI();
  void OnClick();
  // The three answers of a choice.
  void OnClickBtn01() { OnClickBtn(1); }
  void OnClickBtn02() { OnClickBtn(2); }
  void OnClickBtn03() { OnClickBtn(3); }
  void OnClose();
  void SetFingerImgPos(Node& obj, glm::vec2 offset, bool flipx, bool flipy, bool is_ui);
  void FingerRepeatAni(glm::vec3 orgion_pos, glm::vec3 target_pos);
  // A step action that waits for its screen (guide.h).
  bool action_waiting() const { return static_cast<bool>(waiting_); }

 private:
  void OnClickBtn(int choice);
  const GudieForBeginningData& Step() const;
  int StepCount() const;
  void ShowSpeaker(const GudieForBeginningData& step);
  void RunStepAction(int stage, int index);
  bool TryAction(const GuideStepAction& action);
  void RunMask(int stage, int index);
  bool TryMask(const GuideStepMask& mask);
  bool TryClearOf(std::string_view target);
  // The box, its rings and the speakers move up, all together, clear above a spotlight hole (lowest and
  // highest y in the mask's coordinates) that they would cover, as far as the screen lets them clear it;
  // otherwise, and for every new line, they stand in their place.
  void KeepTalkClearOf(std::optional<glm::vec2> hole);
  void EndStage(int stage);
  void PanCamera(float x, std::function<void()> then);
  // The camera glides to a map point, its own z kept.
  void PanCameraTo(glm::vec2 to, std::function<void()> then);
  Routine Knock();

  std::function<bool()> waiting_;                             // retried each frame until it finds its target
  std::vector<std::pair<Ref<Node>, glm::vec2>> talk_places_;  // what moves with the box, and where it stands
};

}  // namespace ss
