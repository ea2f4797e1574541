// A cut-out figure as the artists made it (docs/puppets.md): bones with their setup pose, slots in drawing
// order, skins of attachments, and named animations. Read from a baked `.puppet`; shared by every figure that
// shows it.
//
// Units are the pictures' pixels, y up, about the figure's origin (its feet, by custom).
#pragma once

#include <glm/mat2x2.hpp>
#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/asset.h"
#include "platform/render/color.h"
#include "platform/tween/ease.h"

namespace ss {

class Texture;

// A bone's or an attachment's place as a matrix: its columns are the scaled, rotated axes, then the
// translation.
inline glm::mat3 PlaceMatrix(glm::vec2 position, float degrees, glm::vec2 scale) {
  constexpr float kDegrees = 3.14159265358979f / 180;
  float c = std::cos(degrees * kDegrees), s = std::sin(degrees * kDegrees);
  return glm::mat3(glm::vec3(c * scale.x, s * scale.x, 0), glm::vec3(-s * scale.y, c * scale.y, 0),
                   glm::vec3(position, 1));
}

struct PuppetBone {
  std::string name;
  int parent = -1;  // always before this bone in the list
  glm::vec2 position{0};
  float rotation = 0;  // degrees, counter-clockwise
  glm::vec2 scale{1};
};

// A picture placed on a slot's bone.
struct PuppetAttachment {
  std::string name;
  std::string picture;  // package path without ".png"
  glm::vec2 offset{0};
  float rotation = 0;
  glm::vec2 scale{1};
  glm::vec2 size{0};  // 0: the picture's own size in pixels

  // The picture, looked up at its first drawing.
  mutable std::shared_ptr<Texture> texture;
  mutable bool missing_reported = false;
  // Its place on the bone (offset, rotation, scale) as a matrix, made at its first drawing: the fields above
  // never change once read, and every figure that shows it places it every frame it moves.
  mutable glm::mat3 on_bone{1};
  mutable bool on_bone_known = false;
};

struct PuppetSlot {
  std::string name;
  int bone = 0;
  Color color = Color::White();
  std::string attachment;  // shown in the setup pose; empty for none
};

struct PuppetSkinEntry {
  int slot = 0;
  PuppetAttachment attachment;
};

struct PuppetSkin {
  std::string name;
  std::vector<PuppetSkinEntry> entries;  // in the order written
  const PuppetAttachment* Find(int slot, std::string_view name) const;
};

struct PuppetKey {
  float time = 0;
  glm::vec4 value{0};         // rotate: x; translate and scale: x, y; colour: r, g, b, a
  Ease ease = Ease::kLinear;  // towards the next key
};

struct PuppetBoneTimeline {
  enum class Kind { kRotate, kTranslate, kScale };
  int bone = 0;
  Kind kind = Kind::kRotate;
  std::vector<PuppetKey> keys;
};

struct PuppetSlotTimeline {
  int slot = 0;
  std::vector<PuppetKey> colors;                           // empty when it switches attachments only
  std::vector<std::pair<float, std::string>> attachments;  // time, name (empty: none); held until the next
};

struct PuppetEvent {
  float time = 0;
  std::string name;
};

struct PuppetAnimation {
  std::string name;
  float duration = 0;
  std::vector<PuppetBoneTimeline> bones;
  std::vector<PuppetSlotTimeline> slots;
  std::vector<PuppetEvent> events;  // by time
};

// How far every pose of a figure's animations can carry each bone, and the attachment names each slot can be
// told to show: what a figure needs to know to be culled without being posed (Puppet::Reach).
struct PuppetReach {
  struct Bone {
    glm::vec2 centre{0}, half{0};  // where the bone's origin can be: a box in figure pixels
    bool fixed = true;             // its axes are the same in every pose, and they are `axes`
    glm::mat2 axes{1};
    float stretch = 1;  // otherwise: how far a point one pixel from its origin can lie from it at most
  };
  std::vector<Bone> bones;
  std::vector<std::vector<std::string_view>> names;  // by slot: its setup's and its animations' names
};

class PuppetData final : public Asset {
 public:
  std::string source;           // where it was read from, for messages
  float pixels_per_unit = 100;  // scene figures: picture pixels per world unit
  std::vector<PuppetBone> bones;
  std::vector<PuppetSlot> slots;  // drawing order, back to front
  std::vector<PuppetSkin> skins;  // "default" first when there is one
  std::vector<PuppetAnimation> animations;

  int FindBone(std::string_view name) const;  // -1 when none
  int FindSlot(std::string_view name) const;
  const PuppetSkin* FindSkin(std::string_view name) const;
  const PuppetAnimation* FindAnimation(std::string_view name) const;
  // Found at the first call; the fields above never change once read.
  const PuppetReach& Reach() const;

 private:
  mutable std::optional<PuppetReach> reach_;
};

// Reads a figure's XML. Throws DataError naming `source` and the line for anything wrong in it.
std::shared_ptr<PuppetData> ParsePuppet(std::string_view xml, std::string_view source);

// What the bake checks a figure against: its names, and the pictures it needs (each once).
struct PuppetSummary {
  std::vector<std::string> animations;
  std::vector<std::string> skins;
  std::vector<std::string> slots;
  std::vector<std::string> pictures;  // package paths without ".png"
};
PuppetSummary ValidatePuppet(std::string_view xml, std::string_view source);

// The part of an attachment name after its first "_" up to the next ("cloth_hat_3" gives "hat"); empty when
// the name has no "_". Figures take attachments from one another by it.
std::string_view SecondNamePart(std::string_view name);

}  // namespace ss
