/*
 * Parses a puppet's XML into indexed tables and works out how far its bones can reach. ParsePuppet
 * checks the document and its root and hands it to Reader, which reads bones, slots, skins and
 * animations in that order, since later kinds refer to earlier ones by index. Errors are thrown as
 * DataError with source and line, so a returned puppet has its references resolved and its keys in
 * order. PuppetData::Reach is computed on the first call and kept, so the tables must not change
 * after that. ValidatePuppet runs the same parse and returns the names found.
 */
#include "platform/animation/puppet_data.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>
#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <limits>

#include "platform/core/error.h"
#include "platform/core/line_numbers.h"

namespace ss {
namespace {

class Reader {
 public:
  // source_ is a view, so the text it names must outlive the reader.
  Reader(std::string_view xml, std::string_view source) : source_(source), lines_(xml) {}

  // Does not return, so the code after a failed check may rely on what was checked. The node's
  // offset in the XML is turned into a line number.
  [[noreturn]] void Fail(const pugi::xml_node& at, std::string_view message) const {
    throw DataError(fmt::format("{}:{}: {}", source_, lines_.At(at.offset_debug()), message));
  }

  std::string Need(const pugi::xml_node& e, const char* attribute) const {
    pugi::xml_attribute a = e.attribute(attribute);
    // An attribute that is present but empty fails just like a missing one.
    if (!a || !*a.value()) Fail(e, fmt::format("<{}> needs {}=\"...\"", e.name(), attribute));
    return a.value();
  }

  float Number(const pugi::xml_node& e, std::string_view text, std::string_view what) const {
    float value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be used up, so "12px" fails, and so does a leading space: from_chars
    // does not skip one. Parsing does not depend on the locale.
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
      Fail(e, fmt::format("{} \"{}\" is not a number", what, text));
    return value;
  }

  float Float(const pugi::xml_node& e, const char* attribute, float fallback) const {
    pugi::xml_attribute a = e.attribute(attribute);
    // The fallback covers a missing attribute only; one that is present but empty fails in Number.
    return a ? Number(e, a.value(), attribute) : fallback;
  }

  // "x,y", or one number for both when `both` is allowed.
  glm::vec2 Pair(const pugi::xml_node& e, std::string_view text, std::string_view what, bool both) const {
    size_t comma = text.find(',');
    if (comma == std::string_view::npos) {
      if (!both) Fail(e, fmt::format("{} \"{}\" needs two numbers, x,y", what, text));
      return glm::vec2(Number(e, text, what));
    }
    // A third number is refused, because "1,2,3" leaves "2,3" as the second part.
    return {Number(e, text.substr(0, comma), what), Number(e, text.substr(comma + 1), what)};
  }

  glm::vec2 Vec2(const pugi::xml_node& e, const char* attribute, glm::vec2 fallback, bool both) const {
    pugi::xml_attribute a = e.attribute(attribute);
    return a ? Pair(e, a.value(), attribute, both) : fallback;
  }

  Color ColorOf(const pugi::xml_node& e, std::string_view text) const {
    auto color = Color::Parse(text);
    if (!color) Fail(e, fmt::format("\"{}\" is not a colour (#rrggbb or #rrggbbaa)", text));
    return *color;
  }

  Ease EaseOf(const pugi::xml_node& e, std::string_view text) const {
    auto ease = ParseEase(text);
    if (!ease) Fail(e, fmt::format("unknown ease \"{}\"", text));
    return *ease;
  }

  // "t:value t:value:ease ...". `value` reads one value.
  template <typename F>
  void Keys(const pugi::xml_node& e, float duration, F&& value) const {
    std::string_view text = e.attribute("keys").value();
    // The element's own ease serves the keys that name none. In "0:0 1:30" both keys take it; a
    // third part after the value overrides it for that key.
    Ease fallback = e.attribute("ease") ? EaseOf(e, e.attribute("ease").value()) : Ease::kLinear;
    float last = -1;
    size_t at = 0, count = 0;
    while (at < text.size()) {
      if (std::isspace(static_cast<unsigned char>(text[at]))) {
        ++at;
        continue;
      }
      size_t end = at;
      while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end]))) ++end;
      std::string_view key = text.substr(at, end - at);
      at = end;
      size_t colon = key.find(':');
      if (colon == std::string_view::npos) Fail(e, fmt::format("key \"{}\" needs time:value", key));
      float time = Number(e, key.substr(0, colon), "key time");
      // Equal times pass and make a jump between two values. The order matters because SampleKeys
      // walks forward through the keys.
      if (time < last) Fail(e, fmt::format("key \"{}\" comes before the key ahead of it", key));
      // The margin lets through times that were rounded when written: with a duration of 1, a key
      // at 1.00005 is accepted.
      if (time > duration + 1e-4f)
        Fail(e, fmt::format("key \"{}\" lies past the animation's duration {}", key, duration));
      last = time;
      std::string_view rest = key.substr(colon + 1);
      size_t second = rest.find(':');
      Ease ease = second == std::string_view::npos ? fallback : EaseOf(e, rest.substr(second + 1));
      // Without a second colon this substr takes all of the rest. The value may be empty, as in
      // "0.5:", which an attachment line uses to hide the slot.
      value(time, rest.substr(0, second), ease);
      ++count;
    }
    // Lines without keys are refused here, so SampleKeys can take the first and last key without
    // asking.
    if (count == 0) Fail(e, fmt::format("<{}> needs keys=\"time:value ...\"", e.name()));
  }

  std::shared_ptr<PuppetData> Read(const pugi::xml_node& root) {
    auto data = std::make_shared<PuppetData>();
    data->source = std::string(source_);
    data->pixels_per_unit = Float(root, "ppu", 100);
    if (data->pixels_per_unit <= 0) Fail(root, "ppu must be above 0");
    // Unknown elements are refused up front, since the loops below pick children by name and would
    // pass over a misspelt one in silence.
    for (pugi::xml_node e : root.children()) {
      if (e.type() != pugi::node_element) continue;
      std::string_view kind = e.name();
      if (kind != "bone" && kind != "slot" && kind != "skin" && kind != "animation")
        Fail(e, fmt::format("unknown element <{}>: a puppet holds bone, slot, skin and animation", kind));
    }
    // The order of these loops matters, not the order in the file: slots look up bones, skins look
    // up slots, and animations look up all three.
    for (pugi::xml_node e : root.children("bone")) ReadBone(*data, e);
    if (data->bones.empty()) Fail(root, "a puppet needs at least one bone");
    for (pugi::xml_node e : root.children("slot")) ReadSlot(*data, e);
    for (pugi::xml_node e : root.children("skin")) ReadSkin(*data, e);
    // The default skin answers last whatever the order written; keep it first.
    std::stable_partition(data->skins.begin(), data->skins.end(),
                          [](const PuppetSkin& s) { return s.name == "default"; });
    // Slots were read before the skins existed, so their attachments can be checked only now.
    // FindSlot cannot fail here, as each of these elements was added above.
    for (pugi::xml_node e : root.children("slot")) {
      const PuppetSlot& slot = data->slots[data->FindSlot(e.attribute("name").value())];
      if (!slot.attachment.empty() && !InAnySkin(*data, data->FindSlot(slot.name), slot.attachment))
        Fail(e, fmt::format("no skin has attachment \"{}\" for slot \"{}\"", slot.attachment, slot.name));
    }
    for (pugi::xml_node e : root.children("animation")) ReadAnimation(*data, e);
    return data;
  }

 private:
  static bool InAnySkin(const PuppetData& data, int slot, std::string_view name) {
    return std::any_of(data.skins.begin(), data.skins.end(),
                       [&](const PuppetSkin& s) { return s.Find(slot, name); });
  }

  void ReadBone(PuppetData& data, const pugi::xml_node& e) {
    PuppetBone bone;
    bone.name = Need(e, "name");
    // Names are the only way other elements refer to a bone, so a repeated one could not be told
    // apart.
    if (data.FindBone(bone.name) >= 0) Fail(e, fmt::format("a second bone \"{}\"", bone.name));
    if (e.attribute("parent")) {
      std::string parent = e.attribute("parent").value();
      // The parent must have been read already, so its index is below this bone's.
      // Puppet::ComputeWorld and Reach depend on that to finish in one pass; it also rules out
      // cycles.
      bone.parent = data.FindBone(parent);
      if (bone.parent < 0) Fail(e, fmt::format("parent bone \"{}\" is not written above this one", parent));
    } else if (!data.bones.empty()) {
      Fail(e, fmt::format("bone \"{}\" needs a parent: only the first bone is the root", bone.name));
    }
    bone.position = Vec2(e, "pos", glm::vec2(0), false);
    bone.rotation = Float(e, "rot", 0);
    bone.scale = Vec2(e, "scale", glm::vec2(1), true);
    data.bones.push_back(std::move(bone));
  }

  void ReadSlot(PuppetData& data, const pugi::xml_node& e) {
    PuppetSlot slot;
    slot.name = Need(e, "name");
    if (data.FindSlot(slot.name) >= 0) Fail(e, fmt::format("a second slot \"{}\"", slot.name));
    std::string bone = Need(e, "bone");
    slot.bone = data.FindBone(bone);
    if (slot.bone < 0) Fail(e, fmt::format("slot \"{}\" names no bone \"{}\"", slot.name, bone));
    if (e.attribute("color")) slot.color = ColorOf(e, e.attribute("color").value());
    // A missing attribute gives an empty name, and the slot then shows nothing in the setup. Read
    // checks other names once the skins are in.
    slot.attachment = e.attribute("attachment").value();
    // Slots keep the order of the file, which is also the order in which Puppet::Draw adds their
    // pictures.
    data.slots.push_back(std::move(slot));
  }

  void ReadSkin(PuppetData& data, const pugi::xml_node& e) {
    PuppetSkin skin;
    skin.name = Need(e, "name");
    if (data.FindSkin(skin.name)) Fail(e, fmt::format("a second skin \"{}\"", skin.name));
    for (pugi::xml_node a : e.children()) {
      if (a.type() != pugi::node_element) continue;
      if (std::string_view(a.name()) != "attachment") Fail(a, "a skin holds <attachment> elements");
      PuppetSkinEntry entry;
      std::string slot = Need(a, "slot");
      entry.slot = data.FindSlot(slot);
      if (entry.slot < 0) Fail(a, fmt::format("no slot \"{}\"", slot));
      entry.attachment.name = Need(a, "name");
      // Only slot and name together must be unique: two slots may use the same attachment name,
      // and so may two skins, which is how one skin replaces another's picture.
      if (skin.Find(entry.slot, entry.attachment.name))
        Fail(a, fmt::format("a second \"{}\" for slot \"{}\" in this skin", entry.attachment.name, slot));
      entry.attachment.picture = Need(a, "picture");
      entry.attachment.offset = Vec2(a, "pos", glm::vec2(0), false);
      entry.attachment.rotation = Float(a, "rot", 0);
      entry.attachment.scale = Vec2(a, "scale", glm::vec2(1), true);
      // Without a size this stays 0, and the picture's own size is used once it is loaded.
      entry.attachment.size = Vec2(a, "size", glm::vec2(0), false);
      if (entry.attachment.size.x < 0 || entry.attachment.size.y < 0) Fail(a, "size must not be negative");
      skin.entries.push_back(std::move(entry));
    }
    data.skins.push_back(std::move(skin));
  }

  void ReadAnimation(PuppetData& data, const pugi::xml_node& e) {
    PuppetAnimation anim;
    anim.name = Need(e, "name");
    if (data.FindAnimation(anim.name)) Fail(e, fmt::format("a second animation \"{}\"", anim.name));
    anim.duration = Number(e, Need(e, "duration"), "duration");
    // A duration of 0 is allowed and makes a still pose, sampled at time 0.
    if (anim.duration < 0) Fail(e, "duration must not be negative");
    for (pugi::xml_node part : e.children()) {
      if (part.type() != pugi::node_element) continue;
      std::string_view kind = part.name();
      if (kind == "bone") {
        ReadBoneTimelines(data, anim, part);
      } else if (kind == "slot") {
        ReadSlotTimelines(data, anim, part);
      } else if (kind == "event") {
        float time = Number(part, Need(part, "time"), "time");
        if (time < 0 || time > anim.duration + 1e-4f) Fail(part, "the event lies outside the animation");
        anim.events.push_back({time, Need(part, "name")});
      } else {
        Fail(part, fmt::format("unknown element <{}>: an animation holds bone, slot and event", kind));
      }
    }
    // Events may be written in any order; sorting makes the callbacks follow time. Events at the
    // same time keep the order of the file.
    std::stable_sort(anim.events.begin(), anim.events.end(),
                     [](const PuppetEvent& a, const PuppetEvent& b) { return a.time < b.time; });
    data.animations.push_back(std::move(anim));
  }

  void ReadBoneTimelines(const PuppetData& data, PuppetAnimation& anim, const pugi::xml_node& e) {
    std::string name = Need(e, "name");
    int bone = data.FindBone(name);
    if (bone < 0) Fail(e, fmt::format("no bone \"{}\"", name));
    for (pugi::xml_node t : e.children()) {
      if (t.type() != pugi::node_element) continue;
      std::string_view kind = t.name();
      // One line per element, so a bone with both rotate and translate has two lines that name it.
      PuppetBoneTimeline line;
      line.bone = bone;
      if (kind == "rotate") {
        line.kind = PuppetBoneTimeline::Kind::kRotate;
      } else if (kind == "translate") {
        line.kind = PuppetBoneTimeline::Kind::kTranslate;
      } else if (kind == "scale") {
        line.kind = PuppetBoneTimeline::Kind::kScale;
      } else {
        Fail(t, fmt::format("unknown element <{}>: a bone moves by rotate, translate and scale", kind));
      }
      // Stored values are relative to the setup: degrees or pixels to add, or factors to multiply
      // by. Rotation uses x alone, and the unused parts stay 0.
      Keys(t, anim.duration, [&](float time, std::string_view v, Ease ease) {
        PuppetKey key{time, glm::vec4(0), ease};
        if (line.kind == PuppetBoneTimeline::Kind::kRotate) {
          key.value.x = Number(t, v, "angle");
        } else {
          // A single number is accepted for scale, where "2" means (2, 2), but not for translate.
          glm::vec2 p = Pair(t, v, "value", line.kind == PuppetBoneTimeline::Kind::kScale);
          key.value = glm::vec4(p, 0, 0);
        }
        line.keys.push_back(key);
      });
      anim.bones.push_back(std::move(line));
    }
  }

  void ReadSlotTimelines(const PuppetData& data, PuppetAnimation& anim, const pugi::xml_node& e) {
    std::string name = Need(e, "name");
    int slot = data.FindSlot(name);
    if (slot < 0) Fail(e, fmt::format("no slot \"{}\"", name));
    // Attachment and colour keys of this slot share one line, either of which may stay empty;
    // Puppet::Apply checks for that.
    PuppetSlotTimeline line;
    line.slot = slot;
    for (pugi::xml_node t : e.children()) {
      if (t.type() != pugi::node_element) continue;
      std::string_view kind = t.name();
      if (kind == "attachment") {
        // The ease is parsed but not kept, since an attachment switches at its time and has no
        // values in between.
        Keys(t, anim.duration, [&](float time, std::string_view v, Ease) {
          // An empty name passes, as it hides the slot. Other names must exist for this slot in
          // some skin, though a figure may not be wearing that skin.
          if (!v.empty() && !InAnySkin(data, slot, v))
            Fail(t, fmt::format("no skin has attachment \"{}\" for slot \"{}\"", v, name));
          line.attachments.emplace_back(time, std::string(v));
        });
      } else if (kind == "color") {
        Keys(t, anim.duration, [&](float time, std::string_view v, Ease ease) {
          Color c = ColorOf(t, v);
          line.colors.push_back({time, {c.r, c.g, c.b, c.a}, ease});
        });
      } else {
        Fail(t, fmt::format("unknown element <{}>: a slot changes by attachment and color", kind));
      }
    }
    anim.slots.push_back(std::move(line));
  }

  std::string_view source_;
  LineNumbers lines_;
};

}  // namespace

// Slot and name must both match. The pointer leads into entries and lasts only while that vector
// is unchanged.
const PuppetAttachment* PuppetSkin::Find(int slot, std::string_view name) const {
  for (const auto& e : entries) {
    if (e.slot == slot && e.attachment.name == name) return &e.attachment;
  }
  return nullptr;
}

// Gives -1 for an unknown name; ReadBone and ReadSlot count on that both to find duplicates and to
// refuse bad references.
int PuppetData::FindBone(std::string_view name) const {
  for (size_t i = 0; i < bones.size(); ++i) {
    if (bones[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

int PuppetData::FindSlot(std::string_view name) const {
  for (size_t i = 0; i < slots.size(); ++i) {
    if (slots[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

// Returns a pointer into skins, or null. Puppet keeps such pointers, which is why it holds a share
// of the data as well.
const PuppetSkin* PuppetData::FindSkin(std::string_view name) const {
  for (const auto& s : skins) {
    if (s.name == name) return &s;
  }
  return nullptr;
}

const PuppetAnimation* PuppetData::FindAnimation(std::string_view name) const {
  for (const auto& a : animations) {
    if (a.name == name) return &a;
  }
  return nullptr;
}

namespace {

// How far a key's ease can carry its value past the span to the next key, as a share of the span: the back
// curves overshoot it by a tenth (0.1002 at most), the others stay within it.
glm::vec2 EaseSpan(Ease ease) {
  switch (ease) {
    case Ease::kInBack:
      return {-0.11f, 1};
    case Ease::kOutBack:
      return {0, 1.11f};
    default:
      return {0, 1};
  }
}

// Widens lo and hi to every x and y that a line of keys gives at any time.
void Widen(const std::vector<PuppetKey>& keys, glm::vec2& lo, glm::vec2& hi) {
  // Between two keys the value moves along a straight line, so the two ends of the ease's range
  // are enough. From 0 to 10 with kInBack, u = -0.11 gives -1.1, and the range becomes -1.1 to 10.
  // An empty line widens nothing.
  for (size_t i = 0; i < keys.size(); ++i) {
    const glm::vec2 a(keys[i].value);
    lo = glm::min(lo, a);
    hi = glm::max(hi, a);
    if (i + 1 == keys.size()) break;
    const glm::vec2 b(keys[i + 1].value);
    const glm::vec2 span = EaseSpan(keys[i].ease);
    for (float u : {span.x, span.y}) {
      lo = glm::min(lo, a + (b - a) * u);
      hi = glm::max(hi, a + (b - a) * u);
    }
  }
}

// Turns a matrix into one for half sizes: with the signs gone, the product is the half size of the
// upright box around the transformed one.
glm::mat2 Abs(const glm::mat2& m) { return glm::mat2(glm::abs(m[0]), glm::abs(m[1])); }

// The most the matrix stretches a vector: its largest singular value.
float Stretch(const glm::mat2& m) {
  // For scales of 3 and 2, squares is 13 and det is 6, so the inner root is sqrt(169 - 144) = 5
  // and the result sqrt((13 + 5) / 2) = 3. The max keeps rounding from putting a negative number
  // under the root.
  const float squares = glm::dot(m[0], m[0]) + glm::dot(m[1], m[1]), det = glm::determinant(m);
  return std::sqrt((squares + std::sqrt(std::max(squares * squares - 4 * det * det, 0.0f))) * 0.5f);
}

}  // namespace

const PuppetReach& PuppetData::Reach() const {
  if (reach_) return *reach_;
  constexpr float kInf = std::numeric_limits<float>::infinity();
  PuppetReach reach;
  reach.bones.resize(bones.size());
  // Parents come before their children, so a parent's entry in reach.bones is complete when a
  // child reads it.
  for (size_t i = 0; i < bones.size(); ++i) {
    const PuppetBone& bone = bones[i];
    // A pose puts each bone where its setup or a key of an animation puts it, or between such places (a
    // crossfade): within the box of them all.
    glm::vec2 lo = bone.position, hi = bone.position, factor_lo(1), factor_hi(1);
    bool turns = false;
    for (const PuppetAnimation& animation : animations) {
      for (const PuppetBoneTimeline& line : animation.bones) {
        if (line.bone != static_cast<int>(i) || line.keys.empty()) continue;
        switch (line.kind) {
          case PuppetBoneTimeline::Kind::kRotate:
            // One key other than 0 is enough to treat the bone as turning freely; the actual
            // angles are not used.
            for (const PuppetKey& key : line.keys) turns = turns || key.value.x != 0;
            break;
          case PuppetBoneTimeline::Kind::kTranslate: {
            // Keys are offsets from the setup, so their range is collected on its own and then
            // moved by the bone's position. Starting from infinity keeps 0 out unless a key gives
            // it; the setup position is in lo and hi already.
            glm::vec2 moved_lo(kInf), moved_hi(-kInf);
            Widen(line.keys, moved_lo, moved_hi);
            lo = glm::min(lo, bone.position + moved_lo);
            hi = glm::max(hi, bone.position + moved_hi);
            break;
          }
          case PuppetBoneTimeline::Kind::kScale:
            // The factors started at 1, so the unscaled setup stays within the range.
            Widen(line.keys, factor_lo, factor_hi);
            break;
        }
      }
    }
    const bool scales = factor_lo != glm::vec2(1) || factor_hi != glm::vec2(1);
    // The scaled size is linear in the factor, so its largest absolute value lies at one end of
    // the range. Taking abs covers mirrored bones with a negative scale.
    const glm::vec2 scale = glm::max(glm::abs(bone.scale * factor_lo), glm::abs(bone.scale * factor_hi));
    const glm::vec2 centre = (lo + hi) * 0.5f, half = (hi - lo) * 0.5f;
    // Placed at zero because `axes` holds rotation and scale only; the position is carried by
    // centre and half.
    const glm::mat2 own(PlaceMatrix(glm::vec2(0), bone.rotation, bone.scale));
    PuppetReach::Bone& out = reach.bones[i];
    // A root has nothing above it, so its own range of positions is the answer.
    if (bone.parent < 0) {
      out.centre = centre;
      out.half = half;
      out.fixed = !turns && !scales;
      out.axes = own;
      out.stretch = std::max(scale.x, scale.y);
      continue;
    }
    const PuppetReach::Bone& parent = reach.bones[bone.parent];
    if (parent.fixed) {
      // Under a parent that keeps its axes, the child's box is transformed directly, and the
      // parent's own travel is added to the half size.
      out.centre = parent.centre + parent.axes * centre;
      out.half = parent.half + Abs(parent.axes) * half;
    } else {
      // Under a turning or scaling parent the child may be in any direction, so the box grows
      // around the parent by the farthest distance. With lo (-3, 0) and hi (1, 4) that is the
      // length of (3, 4), 5, times the parent's stretch.
      out.centre = parent.centre;
      out.half = parent.half + parent.stretch * glm::length(glm::max(glm::abs(lo), glm::abs(hi)));
    }
    // One moving ancestor is enough to make the bones below it not fixed. `axes` is filled in for
    // fixed bones alone, so readers must test `fixed` before using it.
    out.fixed = parent.fixed && !turns && !scales;
    if (out.fixed) out.axes = parent.axes * own;
    // Multiplying the largest stretches down the chain gives an upper bound, not the exact value,
    // which is enough for a box that must not be too small.
    out.stretch = (parent.fixed ? Stretch(parent.axes) : parent.stretch) * std::max(scale.x, scale.y);
  }
  // Collects names rather than attachments, because figures sharing this data may wear different
  // skins; Puppet::Reach resolves them. A name may appear twice, which repeats work but does not
  // change the box.
  reach.names.resize(slots.size());
  for (size_t s = 0; s < slots.size(); ++s) {
    if (!slots[s].attachment.empty()) reach.names[s].push_back(slots[s].attachment);
  }
  for (const PuppetAnimation& animation : animations) {
    for (const PuppetSlotTimeline& line : animation.slots) {
      for (const auto& [time, name] : line.attachments) {
        if (!name.empty()) reach.names[line.slot].push_back(name);
      }
    }
  }
  // Later calls return this same object, so the reference holds as long as the stored result does.
  reach_ = std::move(reach);
  return *reach_;
}

std::shared_ptr<PuppetData> ParsePuppet(std::string_view xml, std::string_view source) {
  pugi::xml_document doc;
  // load_buffer parses a copy, so the caller's text stays unchanged and can still be used to count
  // lines.
  pugi::xml_parse_result result = doc.load_buffer(xml.data(), xml.size());
  LineNumbers lines(xml);
  if (!result)
    throw DataError(fmt::format("{}:{}: {}", source, lines.At(result.offset), result.description()));
  pugi::xml_node root = doc.document_element();
  if (std::string_view(root.name()) != "puppet")
    throw DataError(
        fmt::format("{}:{}: the root element must be <puppet>", source, lines.At(root.offset_debug())));
  // Throws DataError at the first problem found, so the caller gets a complete puppet or none.
  return Reader(xml, source).Read(root);
}

PuppetSummary ValidatePuppet(std::string_view xml, std::string_view source) {
  // Errors come out as the parser's own exceptions. Pictures are listed but not looked up here.
  auto data = ParsePuppet(xml, source);
  PuppetSummary summary;
  for (const auto& a : data->animations) summary.animations.push_back(a.name);
  for (const auto& s : data->skins) summary.skins.push_back(s.name);
  for (const auto& s : data->slots) summary.slots.push_back(s.name);
  for (const auto& skin : data->skins) {
    for (const auto& e : skin.entries) {
      const std::string& picture = e.attachment.picture;
      // Skins often share pictures, so each is listed once, in order of first use, with the
      // default skin's first because Read moved that skin to the front.
      if (std::find(summary.pictures.begin(), summary.pictures.end(), picture) == summary.pictures.end())
        summary.pictures.push_back(picture);
    }
  }
  return summary;
}

std::string_view SecondNamePart(std::string_view name) {
  // In "cloth_hat_2" the first "_" is at 5, which leaves "hat_2", cut at its own "_" to "hat".
  // Without a second "_" the whole rest is returned, and "a__b" gives an empty part. The result is
  // a view into the argument.
  size_t first = name.find('_');
  if (first == std::string_view::npos) return {};
  std::string_view rest = name.substr(first + 1);
  return rest.substr(0, rest.find('_'));
}

}  // namespace ss
