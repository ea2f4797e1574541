// One figure's live state: its pose, skins, slot choices and animation tracks. The two figure components
// (PuppetRenderer in the scene, PuppetGraphic on the canvas) each own one.
//
// Tracks play animations; higher tracks go on top of lower ones (a blink over a walk). Playing an animation
// on a track that already plays one crossfades from the old to the new over the mix time. The empty animation
// fades a track back to the setup pose and then leaves it free. Each play may carry a completion callback: it
// runs when an animation played once reaches its end, or each time a looping one wraps, and never once that
// play has been replaced (interrupted) or its owner destroyed.
//
// A slot shows the attachment its setup or the animation names, looked up in the figure's skins (the last of
// a combined set first, then "default"). Game code may pin a slot to an attachment, its own or another
// figure's, or to nothing; a pinned slot ignores the animation's attachment switches until it is reset.
#pragma once

#include <glm/mat3x3.hpp>
#include <glm/vec4.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/puppet_data.h"
#include "platform/render/color.h"

namespace ss {

class Object;
struct DrawContext;

class Puppet {
 public:
  Puppet() = default;
  explicit Puppet(std::shared_ptr<const PuppetData> data);
  // Copies carry the pose, skins, pins and tracks, but no callbacks.
  Puppet(const Puppet& other);
  Puppet& operator=(const Puppet& other);

  // Swaps the figure's data and starts over from its setup pose, with empty tracks. Skins of the old set that
  // the new data also has stay on.
  void SetData(std::shared_ptr<const PuppetData> data);
  const std::shared_ptr<const PuppetData>& data() const { return data_; }

  // ---- Skins
  // Throws MissingError for a skin the figure lacks.
  void SetSkin(std::string_view skin);
  // Several skins at once; where two have an attachment of the same slot and name, the later one wins.
  void SetSkins(const std::vector<std::string>& skins);
  const std::vector<std::string>& skins() const { return skin_names_; }

  // ---- Slots. Each throws MissingError for a slot (or attachment) the figure lacks.
  bool HasSlot(std::string_view slot) const;
  // Pins the slot to one of this figure's attachments, by name, from its skins.
  void SetAttachment(std::string_view slot, std::string_view attachment);
  // Pins the slot to another figure's attachment; that figure's data is kept alive as long as needed.
  void SetAttachment(std::string_view slot, std::shared_ptr<const PuppetData> owner,
                     const PuppetAttachment* attachment);
  // Pins the slot to nothing.
  void ClearAttachment(std::string_view slot);
  // Unpins: the slot follows its setup, skins and animations again.
  void ResetAttachment(std::string_view slot);
  // Pins the slot to the last attachment of `from`'s skin `skin` whose name has the same second "_" part as
  // the slot's name ("body_hat" takes "cloth_hat_2"). A name without "_" matches nothing. Returns whether one
  // matched; when none did, the slot is left as it was. Throws MissingError for an unknown skin or slot.
  bool TakeAttachment(std::string_view slot, std::shared_ptr<const PuppetData> from, std::string_view skin);
  // The attachment the slot shows now (after the last pose), or nullptr.
  const PuppetAttachment* ShownAttachment(std::string_view slot);

  // ---- Animations
  bool HasAnimation(std::string_view animation) const;
  // Plays `animation` on `track` from its start, crossfading from what the track played over `mix` seconds
  // (negative: default_mix). Throws MissingError for an unknown animation.
  void Play(int track, std::string_view animation, bool loop, std::function<void()> on_complete = {},
            float mix = -1);
  // Fades the track back to the setup pose over `mix` seconds; then the track is free.
  void PlayEmpty(int track, float mix = -1);
  // Frees the track at once (no fade, no callback).
  void ClearTrack(int track);
  // The animation playing on a track; empty when none (or the empty animation).
  std::string_view CurrentAnimation(int track = 0) const;
  // How far the track's crossfade has come: 1 when it is not mixing.
  float MixWeight(int track = 0) const;
  // Seconds into the track's current animation.
  float TrackTime(int track = 0) const;
  // Animation events ("step" of a walk) as play passes them.
  void SetOnEvent(std::function<void(std::string_view)> call) { on_event_ = std::move(call); }

  float time_scale = 1;
  float default_mix = 0;

  // Advances the tracks and runs the callbacks that fall due. `owner` is the component that owns this figure:
  // once a callback destroys it, no further callbacks run.
  void Update(float seconds, const Object* owner);

  // ---- Pose and drawing
  // Applies the tracks to the bones and slots, if anything changed since the last pose.
  void Pose();
  struct BonePose {
    glm::vec2 position{0};
    float rotation = 0;
    glm::vec2 scale{1};
  };
  const BonePose& bone(std::string_view name);  // after Pose; throws MissingError
  // The box around every attachment shown, in figure pixels: min x, min y, max x, max y (all 0 when empty).
  glm::vec4 Bounds();
  // A box as Bounds that holds the figure in every pose its animations can give it, with its skins and pins
  // as they stand, found without posing it: what lies wholly outside the view need not be posed. False while
  // a picture it may show has no size known yet.
  bool Reach(glm::vec4& box);
  // How many times the figure has been posed, and its pose's box found.
  size_t poses() const { return poses_; }
  size_t boxes() const { return boxes_; }
  // How many poses set the slots' colours and attachments afresh from the setup, the animations and pins.
  size_t slot_passes() const { return slot_passes_; }
  // How many draws worked out the slots' colours as drawn.
  size_t tints() const { return tints_; }
  // Adds the figure's triangles: figure pixels times `unit` are the node's local units. `tint` multiplies
  // every slot's colour.
  void Draw(DrawContext& context, float unit, Color tint);

 private:
  struct Entry {
    const PuppetAnimation* animation = nullptr;  // nullptr: the empty animation
    bool loop = false;
    float time = 0;
    float mix_time = 0;
    float mix_duration = 0;
    bool done = false;
    std::shared_ptr<std::function<void()>> on_complete;
  };
  struct Track {
    bool active = false;
    Entry current;
    bool mixing = false;
    Entry from;
  };
  struct Pin {
    bool pinned = false;
    std::shared_ptr<const PuppetData> owner;
    const PuppetAttachment* attachment = nullptr;
  };

  void Reset();
  int SlotIndex(std::string_view slot) const;
  Track& TrackAt(int track);
  void Apply(const PuppetAnimation& animation, float time, bool loop, std::vector<BonePose>& bones,
             std::vector<Color>& colors, bool attachments);
  const PuppetAttachment* Resolve(int slot, std::string_view name) const;
  void ComputeWorld();
  void QueueEvents(const PuppetAnimation& animation, float from, float to);

  std::shared_ptr<const PuppetData> data_;
  std::vector<std::string> skin_names_;
  std::vector<const PuppetSkin*> skins_;  // in order of precedence, last first
  std::vector<Pin> pins_;
  std::vector<Track> tracks_;

  std::vector<BonePose> pose_;
  std::vector<BonePose> scratch_a_, scratch_b_;
  std::vector<Color> colors_, colors_a_, colors_b_;
  std::vector<std::string_view> names_;  // attachment names chosen by setup and animations
  std::vector<const PuppetAttachment*> shown_;
  // Each slot's last name looked up in the skins, and what it found: the lookup compares names through every
  // skin, and a figure poses every frame with the same names nearly always. The names are views into the
  // puppet data, so the same view is the same name. Forgotten whenever the skins or the data change.
  struct Resolved {
    std::string_view name;
    const PuppetAttachment* attachment = nullptr;
    bool known = false;
  };
  std::vector<Resolved> resolved_;
  std::vector<glm::mat3> world_;
  // Each shown attachment's corners in figure pixels, for the pose that stands: the culling's box and the
  // drawing both need them. Found at the first call that asks (not while the picture's size is unknown).
  struct Placed {
    glm::vec2 corners[4];
    size_t pose = 0;  // the pose they were found for (poses_ counts from 1)
  };
  std::vector<Placed> placed_;
  const glm::vec2* Place(size_t slot);
  bool dirty_ = true;
  struct Tinted {
    Color32 color;
    bool shows;  // its alpha above 0
  };
  std::vector<Tinted> tinted_;  // by slot, for the slot pass, tint and fade below
  size_t tinted_passes_ = 0;
  Color tinted_by_{};
  float tinted_alpha_ = 0;
  size_t tints_ = 0;
  bool slots_set_ = false;  // the slots' colours and attachments stand for every pose until forgotten
  size_t slot_passes_ = 0;
  glm::vec4 bounds_{0};  // of the pose, while bounds_known_: culling asks for it every frame
  bool bounds_known_ = false;
  glm::vec4 reach_{0};  // while reach_known_: found again when the skins, the pins or the data change
  bool reach_known_ = false;
  size_t poses_ = 0, boxes_ = 0;

  std::function<void(std::string_view)> on_event_;
  std::vector<std::shared_ptr<std::function<void()>>> due_;
  std::vector<const std::string*> due_events_;
};

}  // namespace ss
