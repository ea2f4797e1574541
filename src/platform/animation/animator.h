// The keyframe animator: named states, each a set of tracks that move properties of the animator's node and
// its descendants over the state's length (template grammar in docs/content.md).
//
// One state plays at a time. Playing a state first puts every property that the animator's other states move
// back to its template value (the value it had when the animator first bound its nodes), then shows the new
// state at the asked time. A state plays at the animator's `speed` times its speed parameter ("speed" unless
// the state names another; 1 until set): a negative rate plays it backwards, so Play(state, -1, 1) with the
// parameter at -1 runs it from its end to its start. A state played once holds its last pose when it
// finishes, and the animator stops writing; a looping one wraps. A disabled animator (or one on a hidden
// node) holds still and writes nothing.
#pragma once

#include <glm/vec4.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/node.h"
#include "platform/tween/ease.h"

namespace ss {

class Graphic;
class CanvasGroup;

enum class AnimProperty {
  kX,  // local x, or anchored x on a rectangle node
  kY,  // local y, or anchored y on a rectangle node
  kZ,  // local z
  kScaleX,
  kScaleY,
  kScale,     // x and y scale together
  kRotation,  // degrees about z
  kAlpha,     // the node's canvas group, else its graphic's colour alpha
  kColor,     // the node's graphic's colour, all four channels
  kActive,    // the node's own active switch; keys hold, never blend
  kCustom,    // a property another module registered (the image fill amount, "fill")
};

struct AnimKey {
  float time = 0;      // seconds from the state's start
  glm::vec4 value{0};  // x for one number; r, g, b, a for a colour; 0 or 1 for active
};

struct AnimTrack {
  std::string path;  // below the animator's node, "/" between names; empty for the node itself
  std::string property;
  AnimProperty kind = AnimProperty::kX;
  Ease ease = Ease::kLinear;  // between each pair of keys
  std::vector<AnimKey> keys;  // by time, at least one
};

struct AnimState {
  std::string name;
  float length = 0;  // seconds; 0 shows the keys at time 0
  bool loop = false;
  std::string speed_parameter = "speed";
  std::vector<AnimTrack> tracks;
};

// The states of an animator, shared by every copy of it.
struct AnimatorStates {
  std::vector<AnimState> states;
  const AnimState* Find(std::string_view name) const;
};

// The property names of the template grammar: "x y z sx sy s rot alpha color active", and registered ones.
std::optional<AnimProperty> ParseAnimProperty(std::string_view name);
// "0:-191 0.5:0", "0:#ffffff 1:#ffffff00", "0:false 0.2:true": keys by time. Throws DataError on a bad key.
std::vector<AnimKey> ParseAnimKeys(std::string_view text, AnimProperty kind);

// How another module's property is read and written (the UI registers "fill" for its images). `get` gives
// nullopt when the node has nothing of that kind.
struct AnimPropertyAccess {
  std::function<std::optional<float>(Node&)> get;
  std::function<void(Node&, float)> set;
};
void RegisterAnimProperty(std::string name, AnimPropertyAccess access);

class Animator final : public Component::Copyable<Animator> {
 public:
  static constexpr std::string_view kTypeName = "Animator";

  Animator() = default;
  Animator(const Animator& other);  // run-time listeners are not copied

  void SetStates(std::shared_ptr<const AnimatorStates> states);
  const AnimatorStates* states() const { return states_.get(); }
  bool HasState(std::string_view name) const;

  // The state that starts when the animator first runs, if nothing was played before.
  std::string default_state;
  float speed = 1;

  // Plays a state from a normalised time (0 its start, 1 its end). There is one layer: any `layer` means it.
  // On an animator that is disabled or hidden, the state starts when it next runs. Throws MissingError for an
  // unknown state.
  void Play(std::string_view state, int layer = -1, float normalized_time = 0);
  void SetFloat(std::string_view parameter, float value);
  float GetFloat(std::string_view parameter) const;  // 1 until set

  // The state playing or last played; empty before the first.
  const std::string& current_state() const { return current_; }
  bool IsInState(std::string_view name) const { return current_ == name; }
  float normalized_time() const { return time_; }
  // A state played once has reached its end (its start, when playing backwards).
  bool finished() const { return finished_; }
  // Runs when a state played once finishes, with its name. Ends with the animator.
  void SetOnFinished(std::function<void(const std::string&)> call) { on_finished_ = std::move(call); }

  void OnStart() override;
  void Update() override;
  void RemapRefs(const CloneMap& map) override;

 private:
  // One property of one node that some state moves.
  struct Channel {
    std::string path;
    AnimProperty kind = AnimProperty::kX;
    std::string property;
    Ref<Node> node;
    Ref<CanvasGroup> group;
    Ref<Graphic> graphic;
    const AnimPropertyAccess* custom = nullptr;
    glm::vec4 rest{0};  // the template value
    bool usable = false;
  };

  void Bind();
  void Start(bool write);
  void Sample();
  glm::vec4 Read(Channel& channel) const;
  void Write(Channel& channel, glm::vec4 value);

  std::shared_ptr<const AnimatorStates> states_;
  std::vector<std::pair<std::string, float>> parameters_;
  std::vector<Channel> channels_;
  std::vector<std::vector<int>> state_channels_;  // per state, per track: its channel
  bool bound_ = false;

  const AnimState* state_ = nullptr;
  int state_index_ = -1;
  std::string current_;
  float time_ = 0;  // normalised
  bool playing_ = false;
  bool finished_ = false;
  bool pending_ = false;  // played while not running: reset and show at the next update
  std::function<void(const std::string&)> on_finished_;
};

}  // namespace ss
