/*
 * Plays keyframe states by sampling their tracks and writing the values onto scene nodes. Play
 * picks a state and shows it at once if the animator is running in a live scene; otherwise the
 * next Update does. Either way Start binds the tracks to nodes the first time, before anything is
 * written, then resets what other states move and samples the new pose. Update then advances a
 * normalised time and samples again until a state that does not loop ends. A state's index in the
 * table selects its channel list, which runs parallel to its tracks.
 */
#include "platform/animation/animator.h"

#include <charconv>
#include <cmath>
#include <map>

#include "platform/core/clock.h"
#include "platform/core/error.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"  // graphic.h needs Camera complete
#include "platform/render/color.h"
#include "platform/render/graphic.h"
#include "platform/scene/scene.h"

namespace ss {
namespace {

// Built on first use, so registration does not depend on start-up order. Channels keep pointers to
// the entries, which a std::map leaves in place when others are added.
std::map<std::string, AnimPropertyAccess, std::less<>>& CustomProperties() {
  static std::map<std::string, AnimPropertyAccess, std::less<>> properties;
  return properties;
}

bool ParseFloat(std::string_view text, float& out) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc() && end == text.data() + text.size();
}

// Keys hold their value until the next one for switches; everything else blends.
bool Holds(AnimProperty kind) { return kind == AnimProperty::kActive; }

// Needs at least one key, in time order; outside the keys the first or last value holds. For
// "0:-191 0.5:0" with linear ease at 0.25 s, t is 0.5 and the value is -95.5.
glm::vec4 SampleTrack(const AnimTrack& track, float seconds) {
  const auto& keys = track.keys;
  if (seconds <= keys.front().time) return keys.front().value;
  if (seconds >= keys.back().time) return keys.back().value;
  size_t i = 1;
  while (keys[i].time < seconds) ++i;
  const AnimKey& a = keys[i - 1];
  const AnimKey& b = keys[i];
  if (Holds(track.kind)) return a.value;
  float span = b.time - a.time;
  float t = span > 0 ? Evaluate(track.ease, (seconds - a.time) / span) : 1;
  return t >= 1 ? b.value : a.value + (b.value - a.value) * t;
}

}  // namespace

const AnimState* AnimatorStates::Find(std::string_view name) const {
  for (const auto& state : states) {
    if (state.name == name) return &state;
  }
  return nullptr;
}

std::optional<AnimProperty> ParseAnimProperty(std::string_view name) {
  static constexpr std::pair<std::string_view, AnimProperty> kNames[] = {
      {"x", AnimProperty::kX},           {"y", AnimProperty::kY},         {"z", AnimProperty::kZ},
      {"sx", AnimProperty::kScaleX},     {"sy", AnimProperty::kScaleY},   {"s", AnimProperty::kScale},
      {"rot", AnimProperty::kRotation},  {"alpha", AnimProperty::kAlpha}, {"color", AnimProperty::kColor},
      {"active", AnimProperty::kActive}, {"fill", AnimProperty::kCustom},
  };
  for (const auto& [text, kind] : kNames) {
    if (text == name) return kind;
  }
  // A registered name is known only from its registration on, so templates using it must be read
  // later. "fill" is in the list above and parses either way.
  if (CustomProperties().contains(name)) return AnimProperty::kCustom;
  return std::nullopt;
}

std::vector<AnimKey> ParseAnimKeys(std::string_view text, AnimProperty kind) {
  std::vector<AnimKey> keys;
  size_t at = 0;
  while (at < text.size()) {
    if (text[at] == ' ' || text[at] == '\t' || text[at] == '\n') {
      ++at;
      continue;
    }
    size_t end = text.find_first_of(" \t\n", at);
    std::string_view key = text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
    at = end == std::string_view::npos ? text.size() : end;
    size_t colon = key.find(':');
    AnimKey k;
    // The missing colon has to be caught here: npos + 1 would wrap to 0 below and the whole key
    // would be taken as the value.
    if (colon == std::string_view::npos || !ParseFloat(key.substr(0, colon), k.time) || k.time < 0)
      throw DataError(fmt::format("bad key \"{}\": expected time:value", key));
    std::string_view value = key.substr(colon + 1);
    if (kind == AnimProperty::kColor) {
      auto color = Color::Parse(value);
      if (!color) throw DataError(fmt::format("bad colour in key \"{}\"", key));
      k.value = {color->r, color->g, color->b, color->a};
    } else if (kind == AnimProperty::kActive) {
      if (value != "true" && value != "false")
        throw DataError(fmt::format("key \"{}\" needs true or false", key));
      k.value.x = value == "true" ? 1.0f : 0.0f;
    } else if (!ParseFloat(value, k.value.x)) {
      throw DataError(fmt::format("bad number in key \"{}\"", key));
    }
    // Equal times are allowed and make a jump. Going back is refused because SampleTrack searches
    // forward and takes the last key as the latest.
    if (!keys.empty() && k.time < keys.back().time)
      throw DataError(fmt::format("key \"{}\" comes before the key ahead of it", key));
    keys.push_back(k);
  }
  if (keys.empty()) throw DataError("a track needs at least one key");
  return keys;
}

void RegisterAnimProperty(std::string name, AnimPropertyAccess access) {
  CustomProperties().insert_or_assign(std::move(name), std::move(access));
}

// ---------------------------------------------------------------- Animator

Animator::Animator(const Animator& other)
    : Copyable(other),
      default_state(other.default_state),
      speed(other.speed),
      states_(other.states_),
      parameters_(other.parameters_),
      channels_(other.channels_),
      state_channels_(other.state_channels_),
      bound_(other.bound_),
      state_(other.state_),
      state_index_(other.state_index_),
      current_(other.current_),
      time_(other.time_),
      playing_(other.playing_),
      finished_(other.finished_),
      pending_(other.pending_) {}

// state_ points into the old table and the channels were built from it, so both are dropped; the
// next Play binds afresh and takes new rest values.
void Animator::SetStates(std::shared_ptr<const AnimatorStates> states) {
  states_ = std::move(states);
  channels_.clear();
  state_channels_.clear();
  bound_ = false;
  state_ = nullptr;
  state_index_ = -1;
  playing_ = false;
}

bool Animator::HasState(std::string_view name) const { return states_ && states_->Find(name); }

// Runs once per table, as a second pass would take rest values from a pose already animated.
// Tracks with the same path and property share one channel across states. A path that leads
// nowhere still gets a channel, so that every track has an index.
void Animator::Bind() {
  if (bound_ || !states_) return;
  bound_ = true;
  state_channels_.resize(states_->states.size());
  for (size_t s = 0; s < states_->states.size(); ++s) {
    for (const AnimTrack& track : states_->states[s].tracks) {
      auto found = std::find_if(channels_.begin(), channels_.end(), [&](const Channel& c) {
        return c.path == track.path && c.property == track.property;
      });
      if (found == channels_.end()) {
        Channel& c = channels_.emplace_back();
        c.path = track.path;
        c.kind = track.kind;
        c.property = track.property;
        Node* target = track.path.empty() ? &node() : node().Find(track.path);
        if (target) {
          c.node = target;
          c.group = target->Get<CanvasGroup>();
          c.graphic = target->Get<Graphic>();
          if (c.kind == AnimProperty::kCustom) {
            auto it = CustomProperties().find(track.property);
            c.custom = it == CustomProperties().end() ? nullptr : &it->second;
          }
          // Set before Read, which clears it when the node lacks the property.
          c.usable = true;
          c.rest = Read(c);
        }
        if (!c.usable)
          LogWarning("animator on {}: nothing to move at \"{}\" ({})", node().Path(), c.path, c.property);
        found = channels_.end() - 1;
      }
      state_channels_[s].push_back(static_cast<int>(found - channels_.begin()));
    }
  }
}

// A single number fills all four components, though Write uses only x. Where the node has no
// group, graphic or custom value to read, the channel is marked unusable and Write skips it.
glm::vec4 Animator::Read(Channel& c) const {
  Node& n = *c.node;
  switch (c.kind) {
    case AnimProperty::kX:
      return glm::vec4(n.HasRect() ? n.AnchoredPosition().x : n.LocalPosition().x);
    case AnimProperty::kY:
      return glm::vec4(n.HasRect() ? n.AnchoredPosition().y : n.LocalPosition().y);
    case AnimProperty::kZ:
      return glm::vec4(n.LocalPosition().z);
    case AnimProperty::kScaleX:
    case AnimProperty::kScale:
      return glm::vec4(n.LocalScale().x);
    case AnimProperty::kScaleY:
      return glm::vec4(n.LocalScale().y);
    case AnimProperty::kRotation:
      return glm::vec4(n.LocalEuler().z);
    case AnimProperty::kAlpha:
      // Group before graphic, as in Write, so that the rest value goes back to where it came from.
      if (c.group) return glm::vec4(c.group->alpha);
      if (c.graphic) return glm::vec4(c.graphic->color.a);
      c.usable = false;
      return glm::vec4(1);
    case AnimProperty::kColor:
      if (c.graphic) {
        const Color& k = c.graphic->color;
        return {k.r, k.g, k.b, k.a};
      }
      c.usable = false;
      return glm::vec4(1);
    case AnimProperty::kActive:
      return glm::vec4(n.active_self() ? 1.0f : 0.0f);
    case AnimProperty::kCustom:
      if (c.custom) {
        if (auto value = c.custom->get(n)) return glm::vec4(*value);
      }
      c.usable = false;
      return glm::vec4(0);
  }
  return glm::vec4(0);
}

// Position, rotation and single-axis scale cases take the other components from the node as it
// stands, so an x track and a y track on one node combine instead of undoing each other.
void Animator::Write(Channel& c, glm::vec4 v) {
  if (!c.usable || !c.node) return;
  Node& n = *c.node;
  switch (c.kind) {
    case AnimProperty::kX:
      if (n.HasRect()) {
        n.SetAnchoredPosition({v.x, n.AnchoredPosition().y});
      } else {
        glm::vec3 p = n.LocalPosition();
        n.SetLocalPosition(glm::vec3(v.x, p.y, p.z));
      }
      break;
    case AnimProperty::kY:
      if (n.HasRect()) {
        n.SetAnchoredPosition({n.AnchoredPosition().x, v.x});
      } else {
        glm::vec3 p = n.LocalPosition();
        n.SetLocalPosition(glm::vec3(p.x, v.x, p.z));
      }
      break;
    case AnimProperty::kZ: {
      glm::vec3 p = n.LocalPosition();
      n.SetLocalPosition(glm::vec3(p.x, p.y, v.x));
      break;
    }
    case AnimProperty::kScaleX: {
      glm::vec3 s = n.LocalScale();
      n.SetLocalScale(glm::vec3(v.x, s.y, s.z));
      break;
    }
    case AnimProperty::kScaleY: {
      glm::vec3 s = n.LocalScale();
      n.SetLocalScale(glm::vec3(s.x, v.x, s.z));
      break;
    }
    case AnimProperty::kScale:
      n.SetLocalScale(glm::vec3(v.x, v.x, n.LocalScale().z));
      break;
    case AnimProperty::kRotation: {
      glm::vec3 e = n.LocalEuler();
      n.SetLocalEuler(glm::vec3(e.x, e.y, v.x));
      break;
    }
    case AnimProperty::kAlpha:
      if (c.group) {
        c.group->alpha = v.x;
      } else if (c.graphic) {
        c.graphic->color.a = v.x;
      }
      break;
    case AnimProperty::kColor:
      if (c.graphic) c.graphic->color = Color{v.r, v.g, v.b, v.a};
      break;
    case AnimProperty::kActive:
      if (n.active_self() != (v.x >= 0.5f)) n.SetActive(v.x >= 0.5f);
      break;
    case AnimProperty::kCustom:
      if (c.custom) c.custom->set(n, v.x);
      break;
  }
}

// An unknown state throws before anything changes, so the old one plays on. Playing the current
// state again restarts it at the given time.
void Animator::Play(std::string_view state, int /*layer*/, float normalized_time) {
  const AnimState* found = states_ ? states_->Find(state) : nullptr;
  if (!found) throw MissingError("animator state", fmt::format("{} on {}", state, node().Path()));
  state_ = found;
  state_index_ = static_cast<int>(found - states_->states.data());
  current_ = found->name;
  time_ = std::clamp(normalized_time, 0.0f, 1.0f);
  playing_ = true;
  finished_ = false;
  // When not running, nothing is written yet and pending_ leaves Start to the next Update;
  // current_state and normalized_time already report the new state.
  bool running = ActiveAndEnabled() && node().scene().live();
  pending_ = !running;
  if (running) Start(true);
}

void Animator::Start(bool write) {
  Bind();
  pending_ = false;
  if (!write || state_index_ < 0) return;
  // Everything the other states move goes back to rest; this state's own channels are shown next.
  const auto& own = state_channels_[state_index_];
  for (size_t i = 0; i < channels_.size(); ++i) {
    if (std::find(own.begin(), own.end(), static_cast<int>(i)) == own.end())
      Write(channels_[i], channels_[i].rest);
  }
  // The pose comes after the reset because another state's channel may touch the same value, as
  // "s" and "sx" do, and this state's write has to win.
  Sample();
}

void Animator::Sample() {
  if (!state_) return;
  const auto& tracks = state_->tracks;
  const auto& map = state_channels_[state_index_];
  // Half-way (0.5) through a state of 2 seconds samples at 1 second.
  float seconds = time_ * state_->length;
  for (size_t t = 0; t < tracks.size(); ++t) Write(channels_[map[t]], SampleTrack(tracks[t], seconds));
}

void Animator::SetFloat(std::string_view parameter, float value) {
  for (auto& [name, v] : parameters_) {
    if (name == parameter) {
      v = value;
      return;
    }
  }
  parameters_.emplace_back(std::string(parameter), value);
}

float Animator::GetFloat(std::string_view parameter) const {
  for (const auto& [name, v] : parameters_) {
    if (name == parameter) return v;
  }
  return 1;
}

// A state played earlier wins over the default. HasState keeps an unknown default from making Play
// throw.
void Animator::OnStart() {
  if (!playing_ && !default_state.empty() && HasState(default_state)) Play(default_state);
}

void Animator::Update() {
  if (!playing_ || !state_) return;
  if (pending_) {
    Start(true);
    return;  // shown as asked; time moves from the next frame
  }
  if (finished_) return;
  // A speed of 2 with the parameter at -1 gives -2, which plays backwards; a rate of 0 holds the
  // time still.
  float rate = speed * GetFloat(state_->speed_parameter);
  // There is no length to divide by, so time jumps to the end in the playing direction and a state
  // that does not loop finishes in this update.
  if (state_->length <= 0) {
    time_ = rate < 0 ? 0.0f : 1.0f;
  } else {
    time_ += static_cast<float>(FrameTime::Get().delta) * rate / state_->length;
  }
  bool done = false;
  if (state_->loop) {
    // Wraps both ways: 1.25 becomes 0.25, and -0.25 becomes 0.75.
    time_ -= std::floor(time_);
  } else if (rate >= 0 && time_ >= 1) {
    time_ = 1;
    done = true;
  } else if (rate < 0 && time_ <= 0) {
    time_ = 0;
    done = true;
  }
  Sample();
  if (done) {
    // Set before the listener runs, since a Play inside it clears the flag; set afterwards, it
    // would stop the new state.
    finished_ = true;
    if (on_finished_) {
      // Copied because a Play inside the listener overwrites current_.
      std::string name = current_;
      Guarded("animator", [&] { on_finished_(name); });
    }
  }
}

// A copy of a bound animator still refers to the original's nodes until this runs. Rest values
// stay as copied, so a clone made in mid-animation still returns to the template's values.
void Animator::RemapRefs(const CloneMap& map) {
  for (auto& c : channels_) {
    map.Remap(c.node);
    map.Remap(c.group);
    map.Remap(c.graphic);
  }
}

}  // namespace ss
