/*
 * Turns a figure's tracks, skins and pins into bone transforms and textured quads. Update moves
 * the track clocks, marks the pose stale and then runs the callbacks that fell due; Pose rebuilds
 * the bones and slots from the setup, lowest track first, once a reader such as Bounds, Draw or
 * bone asks. The setters do no posing: they set dirty_ and drop the caches their change outdates.
 * poses_ and slot_passes_ act as version numbers for the corner and colour caches. Skins,
 * animations, names and attachments are held as plain pointers or views into shared data, so
 * replacing data_ must replace them too.
 */
#include "platform/animation/puppet.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat4x4.hpp>

#include <cmath>

#include "platform/assets/asset.h"
#include "platform/core/error.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"  // graphic.h needs Camera complete
#include "platform/render/graphic.h"
#include "platform/render/texture.h"

namespace ss {
namespace {

// Needs at least one key, in time order; the puppet reader refuses lines that break this. Times
// before the first or after the last key hold that key's value.
glm::vec4 SampleKeys(const std::vector<PuppetKey>& keys, float t) {
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  // Stops at the first key at or after t; the early returns ensure that there is one and that it
  // is not key 0. With keys at 0, 1 and 3 and t = 2, i ends at 2 and the ease gets (2 - 1) / 2 =
  // 0.5.
  size_t i = 1;
  while (keys[i].time < t) ++i;
  const PuppetKey& a = keys[i - 1];
  const PuppetKey& b = keys[i];
  float span = b.time - a.time;
  float u = span > 0 ? Evaluate(a.ease, (t - a.time) / span) : 1;
  return u >= 1 ? b.value : a.value + (b.value - a.value) * u;
}

// From 350 to 10 the difference is -340; plus 540 is 200, less 180 is 20. Halfway is then 360,
// where a plain blend would swing back through 180. The result is not wrapped into one turn.
float MixAngle(float a, float b, float t) {
  float d = std::fmod(b - a + 540.0f, 360.0f) - 180.0f;  // the short way round
  return a + d * t;
}

}  // namespace

Puppet::Puppet(std::shared_ptr<const PuppetData> data) { SetData(std::move(data)); }

Puppet::Puppet(const Puppet& other) { *this = other; }

Puppet& Puppet::operator=(const Puppet& other) {
  // Without this, assigning a figure to itself would strip its own callbacks below.
  if (this == &other) return *this;
  time_scale = other.time_scale;
  default_mix = other.default_mix;
  data_ = other.data_;
  skin_names_ = other.skin_names_;
  skins_ = other.skins_;
  pins_ = other.pins_;
  tracks_ = other.tracks_;
  // The copied entries share their callbacks with the other figure; dropping the pointers here
  // leaves that figure's plays as they were.
  for (auto& t : tracks_) {
    t.current.on_complete = nullptr;
    t.from.on_complete = nullptr;
  }
  pose_ = other.pose_;
  scratch_a_ = other.scratch_a_;
  scratch_b_ = other.scratch_b_;
  colors_ = other.colors_;
  colors_a_ = other.colors_a_;
  colors_b_ = other.colors_b_;
  names_ = other.names_;
  shown_ = other.shown_;
  resolved_.clear();
  world_ = other.world_;
  // The tint and corner caches are not copied: the next Pose raises poses_ and slot_passes_, which
  // outdates whatever this figure held in them.
  dirty_ = true;
  reach_known_ = false;
  slots_set_ = false;
  on_event_ = nullptr;
  due_.clear();
  due_events_.clear();
  return *this;
}

void Puppet::SetData(std::shared_ptr<const PuppetData> data) {
  // This may free the old data while the skins, tracks, names and shown attachments still point
  // into it, so Reset has to follow at once.
  data_ = std::move(data);
  Reset();
}

// Without data the lists end up empty, so the loops over bones and slots do nothing. The event
// callback, time_scale and default_mix survive a reset.
void Puppet::Reset() {
  tracks_.clear();
  pins_.clear();
  skins_.clear();
  resolved_.clear();
  dirty_ = true;
  reach_known_ = false;
  slots_set_ = false;
  if (!data_) {
    skin_names_.clear();
    pose_.clear();
    colors_.clear();
    names_.clear();
    shown_.clear();
    world_.clear();
    return;
  }
  // SetSkins throws for a name the data lacks, so names that did not carry over must go first.
  std::erase_if(skin_names_, [&](const std::string& name) { return !data_->FindSkin(name); });
  SetSkins(std::vector<std::string>(skin_names_));
  size_t bones = data_->bones.size(), slots = data_->slots.size();
  // These lists have one element per bone or slot, at the data's own index; later code indexes
  // them without a range check.
  pose_.assign(bones, BonePose{});
  scratch_a_.assign(bones, BonePose{});
  scratch_b_.assign(bones, BonePose{});
  world_.assign(bones, glm::mat3(1));
  colors_.assign(slots, Color::White());
  colors_a_.assign(slots, Color::White());
  colors_b_.assign(slots, Color::White());
  names_.assign(slots, std::string_view());
  shown_.assign(slots, nullptr);
  pins_.assign(slots, Pin{});
  due_.reserve(4);
  due_events_.reserve(4);
}

// ---------------------------------------------------------------- Skins and slots

void Puppet::SetSkin(std::string_view skin) { SetSkins({std::string(skin)}); }

void Puppet::SetSkins(const std::vector<std::string>& skins) {
  if (!data_) throw MissingError("puppet data", "none");
  // Every name is looked up before anything changes, so an unknown one throws and leaves the old
  // skins on.
  std::vector<const PuppetSkin*> found;
  for (const auto& name : skins) {
    const PuppetSkin* skin = data_->FindSkin(name);
    if (!skin) throw MissingError("puppet skin", fmt::format("{} in {}", name, data_->source));
    found.push_back(skin);
  }
  skin_names_ = skins;
  // Lookup takes the first match, so the list is reversed to let later names win: {"base", "hat"}
  // is searched as hat, base, then default.
  skins_.assign(found.rbegin(), found.rend());
  // When the data has no "default" and no skin was named, its first skin stands in; with skins
  // named, nothing is added in that case.
  const PuppetSkin* fallback = data_->FindSkin("default");
  if (!fallback && skins.empty() && !data_->skins.empty()) fallback = &data_->skins.front();
  // A default skin that was named keeps the place it was given instead of being added a second
  // time.
  if (fallback && std::find(skins_.begin(), skins_.end(), fallback) == skins_.end())
    skins_.push_back(fallback);
  // The remembered lookups came from the old skins. Clearing slots_set_ as well is what makes the
  // next Pose look attachments up again even when no animation touches a slot.
  resolved_.clear();
  dirty_ = true;
  reach_known_ = false;
  slots_set_ = false;
}

// Throws when there is no data, so callers may use data_ freely afterwards and index the per-slot
// lists with the result.
int Puppet::SlotIndex(std::string_view slot) const {
  int index = data_ ? data_->FindSlot(slot) : -1;
  if (index < 0)
    throw MissingError("puppet slot", fmt::format("{} in {}", slot, data_ ? data_->source : "none"));
  return index;
}

bool Puppet::HasSlot(std::string_view slot) const { return data_ && data_->FindSlot(slot) >= 0; }

const PuppetAttachment* Puppet::Resolve(int slot, std::string_view name) const {
  // An empty name, from the setup or from an attachment key, means that the slot shows nothing.
  if (name.empty()) return nullptr;
  for (const PuppetSkin* skin : skins_) {
    if (const PuppetAttachment* a = skin->Find(slot, name)) return a;
  }
  return nullptr;
}

void Puppet::SetAttachment(std::string_view slot, std::string_view attachment) {
  int s = SlotIndex(slot);
  // The search covers every skin in the data, worn or not, so a slot can be pinned to something
  // the figure is not wearing. The worn skins then override that choice.
  const PuppetAttachment* found = nullptr;
  for (const auto& skin : data_->skins) {
    if ((found = skin.Find(s, attachment))) break;
  }
  // Prefer what the figure's own skins say for that name.
  if (const PuppetAttachment* own = Resolve(s, attachment)) found = own;
  if (!found)
    throw MissingError("puppet attachment", fmt::format("{}/{} in {}", slot, attachment, data_->source));
  // The attachment lives inside the data, so the pin holds a share of that data next to the
  // pointer.
  pins_[s] = Pin{true, data_, found};
  dirty_ = true;
  reach_known_ = false;
  slots_set_ = false;
}

void Puppet::SetAttachment(std::string_view slot, std::shared_ptr<const PuppetData> owner,
                           const PuppetAttachment* attachment) {
  int s = SlotIndex(slot);
  // The attachment must point into the owner's data, since the pin keeps nothing else alive. A
  // null attachment still counts as pinned, which hides the slot; ClearAttachment relies on this.
  pins_[s] = Pin{true, std::move(owner), attachment};
  dirty_ = true;
  reach_known_ = false;
  slots_set_ = false;
}

void Puppet::ClearAttachment(std::string_view slot) { SetAttachment(slot, nullptr, nullptr); }

void Puppet::ResetAttachment(std::string_view slot) {
  // Overwriting the pin also gives up its share in another figure's data.
  pins_[SlotIndex(slot)] = Pin{};
  dirty_ = true;
  reach_known_ = false;
  slots_set_ = false;
}

bool Puppet::TakeAttachment(std::string_view slot, std::shared_ptr<const PuppetData> from,
                            std::string_view skin) {
  int s = SlotIndex(slot);
  if (!from) throw MissingError("puppet data", "none");
  const PuppetSkin* source = from->FindSkin(skin);
  if (!source) throw MissingError("puppet skin", fmt::format("{} in {}", skin, from->source));
  std::string_view key = SecondNamePart(slot);
  // An empty key would equal the empty second part of every name without "_", so it has to stop
  // here.
  if (key.empty()) return false;
  const PuppetAttachment* taken = nullptr;
  // There is no break, so the last match wins. The entry's slot number is not compared, as it
  // counts slots of the other figure's data.
  for (const auto& entry : source->entries) {
    if (SecondNamePart(entry.attachment.name) == key) taken = &entry.attachment;
  }
  if (!taken) return false;
  pins_[s] = Pin{true, from, taken};
  dirty_ = true;
  reach_known_ = false;
  slots_set_ = false;
  return true;
}

const PuppetAttachment* Puppet::ShownAttachment(std::string_view slot) {
  int s = SlotIndex(slot);
  // shown_ is filled in by Pose, so a pin or skin set just before counts in the answer.
  Pose();
  return shown_[s];
}

// ---------------------------------------------------------------- Tracks

bool Puppet::HasAnimation(std::string_view animation) const {
  return data_ && data_->FindAnimation(animation);
}

Puppet::Track& Puppet::TrackAt(int track) {
  // Tracks run from 0 to 15. Growing the vector moves its elements, so the returned reference
  // holds only until the next growth.
  if (track < 0 || track > 15) throw MissingError("puppet track", std::to_string(track));
  if (static_cast<size_t>(track) >= tracks_.size()) tracks_.resize(track + 1);
  return tracks_[track];
}

void Puppet::Play(int track, std::string_view animation, bool loop, std::function<void()> on_complete,
                  float mix) {
  // Looked up before TrackAt, so an unknown name throws without creating or disturbing a track.
  const PuppetAnimation* anim = data_ ? data_->FindAnimation(animation) : nullptr;
  if (!anim)
    throw MissingError("puppet animation",
                       fmt::format("{} in {}", animation, data_ ? data_->source : "none"));
  Track& t = TrackAt(track);
  if (mix < 0) mix = default_mix;
  Entry next;
  next.animation = anim;
  next.loop = loop;
  next.mix_duration = mix;
  if (on_complete) next.on_complete = std::make_shared<std::function<void()>>(std::move(on_complete));
  // What the track showed fades out; its callback is dropped with it (an interrupted play does not complete).
  t.mixing = t.active && mix > 0;
  // The old entry keeps its time and runs on while it fades. Only one outgoing entry is kept: a
  // play during a crossfade drops the older one and fades from the newer at full strength.
  if (t.mixing) {
    t.from = std::move(t.current);
    t.from.on_complete = nullptr;
  }
  t.current = std::move(next);
  t.active = true;
  dirty_ = true;
}

void Puppet::PlayEmpty(int track, float mix) {
  // A track that is free or does not exist has nothing to fade and is not created.
  if (track < 0 || static_cast<size_t>(track) >= tracks_.size() || !tracks_[track].active) return;
  if (mix < 0) mix = default_mix;
  if (mix <= 0) {
    ClearTrack(track);
    return;
  }
  Track& t = tracks_[track];
  t.from = std::move(t.current);
  t.from.on_complete = nullptr;
  // A fresh entry has no animation, which stands for the empty one. The track stays active so that
  // Pose can blend it out; Update frees it when the fade ends.
  t.current = Entry{};
  t.current.mix_duration = mix;
  t.mixing = true;
  dirty_ = true;
}

void Puppet::ClearTrack(int track) {
  if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return;
  // The element stays in the vector, so higher tracks keep their numbers.
  tracks_[track] = Track{};
  dirty_ = true;
}

std::string_view Puppet::CurrentAnimation(int track) const {
  if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return {};
  const Track& t = tracks_[track];
  // The view points into the puppet data and holds as long as that data does. It is already empty
  // while the track fades out.
  return t.active && t.current.animation ? std::string_view(t.current.animation->name) : std::string_view();
}

float Puppet::MixWeight(int track) const {
  if (track < 0 || static_cast<size_t>(track) >= tracks_.size() || !tracks_[track].mixing) return 1;
  const Entry& e = tracks_[track].current;
  // A mix_time of 0.1 in a mix of 0.4 gives 0.25.
  return e.mix_duration > 0 ? std::min(e.mix_time / e.mix_duration, 1.0f) : 1;
}

float Puppet::TrackTime(int track) const {
  if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return 0;
  // For an animation played once this runs on past the duration; a looping one is wrapped by
  // Update.
  return tracks_[track].current.time;
}

void Puppet::QueueEvents(const PuppetAnimation& animation, float from, float to) {
  for (const auto& ev : animation.events) {
    // The span leaves out `from` and includes `to`, so steps that meet at an event's time do not
    // both queue it. An event at time 0 would fall outside the first step, hence the extra case.
    if ((ev.time > from || (from == 0 && ev.time == 0)) && ev.time <= to) due_events_.push_back(&ev.name);
  }
}

void Puppet::Update(float seconds, const Object* owner) {
  if (!data_) return;
  seconds *= time_scale;
  due_.clear();
  due_events_.clear();
  for (Track& t : tracks_) {
    if (!t.active) continue;
    if (t.mixing) {
      // Both sides keep moving during a crossfade; the mix clock belongs to the incoming entry.
      t.from.time += seconds;
      t.current.mix_time += seconds;
      if (t.current.mix_time >= t.current.mix_duration) {
        t.mixing = false;
        t.from = Entry{};
      }
    }
    Entry& e = t.current;
    if (!e.animation) {
      if (!t.mixing) t = Track{};  // faded back to the setup pose: the track is free
      continue;
    }
    float duration = e.animation->duration;
    float before = e.time;
    e.time += seconds;
    // An animation without length completes on its first Update, looping or not. `done` keeps
    // later updates from queueing it again.
    if (duration <= 0) {
      if (!e.done) {
        e.done = true;
        QueueEvents(*e.animation, 0, 0);
        if (e.on_complete) due_.push_back(e.on_complete);
      }
    } else if (e.loop) {
      // With a duration of 1, a step from 0.9 to 3.2 queues events up to 1, then two whole passes,
      // then those up to 0.2, with three completions. One update gives at most eight completions
      // per track.
      float start = before, end = e.time;
      for (int pass = 0; end >= duration; ++pass) {
        if (pass == 8) {  // a huge step: skip the passes in between
          end = std::fmod(end, duration);
          break;
        }
        QueueEvents(*e.animation, start, duration);
        if (e.on_complete) due_.push_back(e.on_complete);
        end -= duration;
        start = -1;  // the new pass from its very start
      }
      QueueEvents(*e.animation, start, end);
      e.time = end;
    } else if (!e.done) {
      // The time is capped at the duration for events. Once done, the clock still runs, but Apply
      // caps it too, so the last pose is held.
      QueueEvents(*e.animation, before, std::min(e.time, duration));
      if (e.time >= duration) {
        e.done = true;
        if (e.on_complete) due_.push_back(e.on_complete);
      }
    }
  }
  // Set before the callbacks run, so one that asks for a bone or the bounds gets the pose of the
  // new times.
  dirty_ = true;
  // Events first, then completions; a callback may play, swap data or destroy the owner.
  for (size_t i = 0; i < due_events_.size(); ++i) {
    // A null owner skips this check, and the callbacks run regardless.
    if (owner && !owner->IsAlive()) return;
    if (on_event_) {
      std::string name = *due_events_[i];
      Guarded("puppet event", [&] { on_event_(name); });
    }
  }
  for (size_t i = 0; i < due_.size(); ++i) {
    if (owner && !owner->IsAlive()) return;
    // The copied pointer keeps the function alive while it runs, even if it starts another play
    // that drops its entry.
    auto call = due_[i];
    Guarded("puppet completion", [&] { (*call)(); });
  }
}

// ---------------------------------------------------------------- Pose

void Puppet::Apply(const PuppetAnimation& animation, float time, bool loop, std::vector<BonePose>& bones,
                   std::vector<Color>& colors, bool attachments) {
  // Bones and colours the animation has no line for are left as they came in, which is how lower
  // tracks show through.
  float d = animation.duration;
  float t = d <= 0 ? 0 : loop ? std::fmod(time, d) : std::min(time, d);
  for (const auto& line : animation.bones) {
    glm::vec4 v = SampleKeys(line.keys, t);
    const PuppetBone& setup = data_->bones[line.bone];
    BonePose& b = bones[line.bone];
    // Values are relative to the setup and replace what a lower track set, without adding to it:
    // setup rotation 30 with a key of 15 gives 45 whatever was there. Scale keys are factors.
    switch (line.kind) {
      case PuppetBoneTimeline::Kind::kRotate:
        b.rotation = setup.rotation + v.x;
        break;
      case PuppetBoneTimeline::Kind::kTranslate:
        b.position = setup.position + glm::vec2(v);
        break;
      case PuppetBoneTimeline::Kind::kScale:
        b.scale = setup.scale * glm::vec2(v);
        break;
    }
  }
  for (const auto& line : animation.slots) {
    if (!line.colors.empty()) {
      glm::vec4 c = SampleKeys(line.colors, t);
      // Colours, unlike bone values, replace the setup's colour outright.
      colors[line.slot] = Color{c.r, c.g, c.b, c.a};
    }
    // Before its first key the line leaves the name alone. After that the last key at or before t
    // counts, with no blending.
    if (attachments && !line.attachments.empty() && t >= line.attachments.front().first) {
      size_t i = 0;
      while (i + 1 < line.attachments.size() && line.attachments[i + 1].first <= t) ++i;
      names_[line.slot] = line.attachments[i].second;
    }
  }
}

void Puppet::Pose() {
  if (!dirty_ || !data_) return;
  dirty_ = false;
  // Raising the count outdates the corners found for earlier poses.
  ++poses_;
  bounds_known_ = false;
  // Posing starts from the setup, not from the last pose, so nothing builds up and a cleared track
  // leaves no trace.
  for (size_t i = 0; i < data_->bones.size(); ++i) {
    const PuppetBone& b = data_->bones[i];
    pose_[i] = BonePose{b.position, b.rotation, b.scale};
  }
  // The slots' colours and attachments change only through animations that have slot lines, and through
  // the skins and pins (which forget them): while no track plays such lines they stand as last set.
  bool slots_vary = false;
  for (const Track& t : tracks_) {
    if (!t.active) continue;
    if (t.current.animation && !t.current.animation->slots.empty()) slots_vary = true;
    if (t.mixing && t.from.animation && !t.from.animation->slots.empty()) slots_vary = true;
  }
  // False means that no active animation has slot lines, so colors_, names_ and shown_ may stay
  // untouched below.
  const bool slots_again = slots_vary || !slots_set_;
  if (slots_again) {
    ++slot_passes_;
    for (size_t i = 0; i < data_->slots.size(); ++i) {
      colors_[i] = data_->slots[i].color;
      names_[i] = data_->slots[i].attachment;
    }
  }
  for (Track& t : tracks_) {
    if (!t.active) continue;
    if (t.mixing) {
      // From what the track showed (an animation, or the pose below when it was empty) to what it shows now.
      float a = t.current.mix_duration > 0 ? std::min(t.current.mix_time / t.current.mix_duration, 1.0f) : 1;
      // Both sides start from the pose of the tracks below, so a side without an animation blends
      // towards that pose.
      scratch_a_ = pose_;
      if (slots_again) colors_a_ = colors_;
      // Attachments cannot be blended and both sides write to the same names_, so just one may:
      // the old animation below half the mix, the new one from exactly 0.5 on.
      if (t.from.animation)
        Apply(*t.from.animation, t.from.time, t.from.loop, scratch_a_, colors_a_, a < 0.5f);
      scratch_b_ = pose_;
      if (slots_again) colors_b_ = colors_;
      if (t.current.animation)
        Apply(*t.current.animation, t.current.time, t.current.loop, scratch_b_, colors_b_, a >= 0.5f);
      for (size_t i = 0; i < pose_.size(); ++i) {
        const BonePose& x = scratch_a_[i];
        const BonePose& y = scratch_b_[i];
        pose_[i] = BonePose{x.position + (y.position - x.position) * a, MixAngle(x.rotation, y.rotation, a),
                            x.scale + (y.scale - x.scale) * a};
      }
      if (slots_again) {
        for (size_t i = 0; i < colors_.size(); ++i) colors_[i] = Lerp(colors_a_[i], colors_b_[i], a);
      }
    } else if (t.current.animation) {
      Apply(*t.current.animation, t.current.time, t.current.loop, pose_, colors_, true);
    }
  }
  if (slots_again) {
    resolved_.resize(shown_.size());
    for (size_t i = 0; i < shown_.size(); ++i) {
      // A pin overrides the attachment alone; the slot's colour still follows the animations.
      if (pins_[i].pinned) {
        shown_[i] = pins_[i].attachment;
        continue;
      }
      Resolved& r = resolved_[i];
      const std::string_view name = names_[i];
      if (!r.known || r.name.data() != name.data() || r.name.size() != name.size())
        r = {name, Resolve(static_cast<int>(i), name), true};
      shown_[i] = r.attachment;
    }
    // While slot lines play this stays false, so the first pose after they stop makes one more
    // pass and brings the setup's colours and attachments back.
    slots_set_ = !slots_vary;
  }
  ComputeWorld();
  // Each attachment's corners are found again for this pose when first asked (Place).
  if (placed_.size() != shown_.size()) placed_.assign(shown_.size(), Placed{});
}

void Puppet::ComputeWorld() {
  // One pass is enough because a parent's index is below its children's, so its matrix is ready
  // first.
  for (size_t i = 0; i < pose_.size(); ++i) {
    glm::mat3 local = PlaceMatrix(pose_[i].position, pose_[i].rotation, pose_[i].scale);
    int parent = data_->bones[i].parent;
    world_[i] = parent >= 0 ? world_[parent] * local : local;
  }
}

const Puppet::BonePose& Puppet::bone(std::string_view name) {
  int index = data_ ? data_->FindBone(name) : -1;
  // An unknown name throws before any posing. The result is relative to the parent bone, and the
  // reference sees later poses overwrite it.
  if (index < 0) throw MissingError("puppet bone", name);
  Pose();
  return pose_[index];
}

namespace {

// The corners of an attachment in figure pixels: top left, top right, bottom right, bottom left.
bool Corners(const PuppetAttachment& a, const glm::mat3& bone, glm::vec2 out[4]) {
  glm::vec2 size = a.size;
  if ((size.x <= 0 || size.y <= 0) && a.texture) size = a.texture->size();
  if (size.x <= 0 || size.y <= 0) return false;
  // The placement on the bone does not depend on the pose, so it is worked out once and kept in
  // the attachment, which figures sharing the data also use.
  if (!a.on_bone_known) {
    a.on_bone = PlaceMatrix(a.offset, a.rotation, a.scale);
    a.on_bone_known = true;
  }
  glm::mat3 m = bone * a.on_bone;
  glm::vec2 h = size * 0.5f;
  // The picture is centred on its placement with y pointing up: a size of 100 by 40 starts at
  // (-50, 20).
  const glm::vec2 local[4] = {{-h.x, h.y}, {h.x, h.y}, {h.x, -h.y}, {-h.x, -h.y}};
  for (int i = 0; i < 4; ++i) out[i] = glm::vec2(m * glm::vec3(local[i], 1));
  return true;
}

const Texture* TextureOf(const PuppetAttachment& a, const std::string& source) {
  // A picture is looked up at its first draw. A missing one is marked on the attachment, so it is
  // neither searched for nor logged again.
  if (!a.texture && !a.missing_reported) {
    a.texture = AssetLookup::Get<Texture>(a.picture + ".png");
    if (!a.texture) {
      a.missing_reported = true;  // once: the bake should have caught it
      LogError("{}: picture {} of attachment {} is missing", source, a.picture, a.name);
    }
  }
  return a.texture.get();
}

}  // namespace

const glm::vec2* Puppet::Place(size_t slot) {
  Placed& placed = placed_[slot];
  if (placed.pose != poses_) {
    // The slot must show something and Pose must have run. On failure placed.pose stays old, so
    // the next call tries again.
    if (!Corners(*shown_[slot], world_[data_->slots[slot].bone], placed.corners)) return nullptr;
    placed.pose = poses_;
  }
  return placed.corners;
}

glm::vec4 Puppet::Bounds() {
  Pose();
  // Without data Pose returns early and may leave bounds_known_ set from before; the loop over no
  // slots then gives the zero box.
  if (bounds_known_ && data_) return bounds_;
  ++boxes_;
  glm::vec4 box(0);
  bool any = false;
  // A picture whose size is not known until it is first drawn leaves the box to be found again then.
  bool whole = true;
  for (size_t s = 0; s < shown_.size(); ++s) {
    if (!shown_[s]) continue;
    const glm::vec2* corners = Place(s);
    if (!corners) {
      whole = false;
      continue;
    }
    // The box starts at a real corner, since growing it from zero would pull the origin in.
    if (!any) box = glm::vec4(corners[0], corners[0]);
    any = true;
    for (int i = 0; i < 4; ++i) {
      const glm::vec2 p = corners[i];
      box.x = std::min(box.x, p.x);
      box.y = std::min(box.y, p.y);
      box.z = std::max(box.z, p.x);
      box.w = std::max(box.w, p.y);
    }
  }
  bounds_ = box;
  bounds_known_ = whole;
  return box;
}

bool Puppet::Reach(glm::vec4& box) {
  if (!data_) return false;
  if (reach_known_) {
    box = reach_;
    return true;
  }
  const PuppetReach& reach = data_->Reach();
  glm::vec2 lo(0), hi(0);
  bool any = false, whole = true;
  // On a bone that cannot turn or scale, a corner sits at a known offset. Otherwise it may lie in
  // any direction, so its distance times the stretch counts both ways: a corner at (30, 40) with
  // stretch 1 adds 50 on each side.
  auto take = [&](size_t slot, const PuppetAttachment* a) {
    if (!a) return;
    glm::vec2 size = a->size;
    if ((size.x <= 0 || size.y <= 0) && a->texture) size = a->texture->size();
    if (size.x <= 0 || size.y <= 0) {
      // Never drawn once its picture is known to be missing; until it is looked up, its size is unknown.
      whole = whole && a->missing_reported;
      return;
    }
    const PuppetReach::Bone& bone = reach.bones[data_->slots[slot].bone];
    const glm::mat3 on_bone = PlaceMatrix(a->offset, a->rotation, a->scale);
    const glm::vec2 h = size * 0.5f;
    for (glm::vec2 corner : {glm::vec2(-h.x, h.y), h, glm::vec2(h.x, -h.y), -h}) {
      const glm::vec2 q(on_bone * glm::vec3(corner, 1));
      const glm::vec2 centre = bone.fixed ? bone.centre + bone.axes * q : bone.centre;
      const glm::vec2 half = bone.fixed ? bone.half : bone.half + bone.stretch * glm::length(q);
      lo = any ? glm::min(lo, centre - half) : centre - half;
      hi = any ? glm::max(hi, centre + half) : centre + half;
      any = true;
    }
  };
  // A pinned slot can show just its pin. Others count each name the setup or an animation may
  // give, as the worn skins resolve it.
  for (size_t s = 0; s < pins_.size(); ++s) {
    if (pins_[s].pinned) {
      take(s, pins_[s].attachment);
    } else {
      for (std::string_view name : reach.names[s]) take(s, Resolve(static_cast<int>(s), name));
    }
  }
  if (!whole) return false;
  // Room for the pose's own rounding, which takes other steps to the same corners.
  const glm::vec2 slack = (glm::abs(lo) + glm::abs(hi)) * 1e-3f + 0.01f;
  reach_ = any ? glm::vec4(lo - slack, hi + slack) : glm::vec4(0);
  reach_known_ = true;
  box = reach_;
  return true;
}

void Puppet::Draw(DrawContext& context, float unit, Color tint) {
  if (!data_) return;
  Pose();
  glm::mat4 to_pixels = context.to_pixels * glm::scale(glm::mat4(1), glm::vec3(unit, unit, 1));
  // Each slot's colour as the list takes it, tinted and faded: the same until the slots, the tint or the
  // fade change.
  if (tinted_.size() != shown_.size() || tinted_passes_ != slot_passes_ || !(tinted_by_ == tint) ||
      tinted_alpha_ != context.alpha) {
    ++tints_;
    tinted_.resize(shown_.size());
    for (size_t s = 0; s < shown_.size(); ++s) {
      Color color = tint * colors_[s];
      color.a *= context.alpha;
      tinted_[s] = {color.To32(), color.a > 0};
    }
    tinted_passes_ = slot_passes_;
    tinted_by_ = tint;
    tinted_alpha_ = context.alpha;
  }
  glm::vec2 corners[4];
  for (size_t s = 0; s < shown_.size(); ++s) {
    const PuppetAttachment* a = shown_[s];
    // Skipping faded-out slots here also keeps their pictures from being loaded.
    if (!a || !tinted_[s].shows) continue;
    // Must come before Place: an attachment written without a size gets it from the loaded
    // picture.
    const Texture* texture = TextureOf(*a, data_->source);
    const glm::vec2* placed = texture ? Place(s) : nullptr;
    if (!placed) continue;
    for (int i = 0; i < 4; ++i) corners[i] = OnPlane(to_pixels, placed[i]);
    context.list.AddPicture(texture, corners, tinted_[s].color);
  }
}

}  // namespace ss
