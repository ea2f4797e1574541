/*
 * Turns template elements into animators and puppet figures, and refuses values that do not fit.
 * RegisterAnimation connects the two readers and the ".puppet" parser, so it has to run before a
 * template or asset of these kinds is loaded. An animator's states are gathered track by track
 * into one table, which is then handed over whole. A puppet's data is fetched first, because the
 * skins and the animation asked for are checked against it.
 */
#include <pugixml.hpp>  // TemplateElement holds a pugi::xml_node by value

#include "platform/animation/animation.h"

#include "platform/animation/animator.h"
#include "platform/animation/puppet_data.h"
#include "platform/animation/puppet_graphic.h"
#include "platform/animation/puppet_renderer.h"
#include "platform/core/error.h"
#include "platform/scene/template.h"

namespace ss {
namespace {

// Cuts at "+" and "," and trims spaces, so "hat + coat,,red" gives hat, coat and red; empty pieces
// are dropped.
std::vector<std::string> SplitNames(std::string_view text) {
  std::vector<std::string> names;
  size_t at = 0;
  while (at <= text.size()) {
    size_t end = text.find_first_of("+,", at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view name = text.substr(at, end - at);
    while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    if (!name.empty()) names.emplace_back(name);
    at = end + 1;
  }
  return names;
}

AnimTrack ReadTrack(const TemplateElement& t) {
  if (t.element() != "track") t.Fail("a <state> holds <track> elements");
  AnimTrack track;
  track.path = t.Text("path");
  track.property = t.Text("prop");
  auto kind = ParseAnimProperty(track.property);
  // `kind` is read right after this, so the code counts on Fail not returning.
  if (!kind) t.Fail(fmt::format("unknown track property \"{}\"", track.property));
  track.kind = *kind;
  if (t.Has("ease")) {
    auto ease = ParseEase(t.Text("ease"));
    if (!ease) t.Fail(fmt::format("unknown ease \"{}\"", t.Text("ease")));
    track.ease = *ease;
  }
  try {
    track.keys = ParseAnimKeys(t.Text("keys"), track.kind);
  } catch (const DataError& e) {
    t.Fail(e.what());
  }
  return track;
}

void ReadAnimator(const TemplateElement& e) {
  auto states = std::make_shared<AnimatorStates>();
  for (const TemplateElement& s : e.Children()) {
    if (s.element() != "state") s.Fail("an <animator> holds <state> elements");
    AnimState state;
    state.name = s.Text("name");
    if (state.name.empty()) s.Fail("a <state> needs a name");
    // Find returns the first match, so a second state of the same name could not be reached.
    if (states->Find(state.name)) s.Fail(fmt::format("a second state \"{}\"", state.name));
    state.loop = s.Bool("loop", false);
    state.speed_parameter = s.Text("speed", "speed");
    float last_key = 0;
    for (const TemplateElement& t : s.Children()) {
      state.tracks.push_back(ReadTrack(t));
      // ParseAnimKeys gives at least one key, in time order, so the last one ends the track;
      // tracks ending at 0.5 and 1.2 make last_key 1.2.
      last_key = std::max(last_key, state.tracks.back().keys.back().time);
      // Paths are checked once the whole template stands.
      std::string where = t.Where(), path = state.tracks.back().path;
      // The check gets its own copies of the texts, since `t` and `state` are gone when it runs.
      // The node is held by plain pointer and must still exist then.
      Node* owner = &e.node();
      t.Later([owner, where, path] {
        if (!path.empty() && !owner->Find(path))
          throw DataError(fmt::format("{}: no node \"{}\" below the animator", where, path));
      });
    }
    // A written length wins over the keys: a shorter one cuts later keys off, a longer one holds
    // the last values until the state ends.
    state.length = s.Has("length") ? s.Float("length") : last_key;
    if (state.length < 0) s.Fail("length must not be negative");
    states->states.push_back(std::move(state));
  }
  auto* animator = e.node().Add<Animator>();
  // The animator keeps a pointer into this table while playing, so no state may be added from here
  // on.
  animator->SetStates(states);
  animator->default_state = e.Text("state");
  if (!animator->default_state.empty() && !states->Find(animator->default_state))
    e.Fail(fmt::format("no state \"{}\" to start with", animator->default_state));
  animator->speed = e.Float("speed", 1);
  if (e.Has("enabled")) animator->SetEnabled(e.Bool("enabled", true));
}

void ReadPuppet(const TemplateElement& e) {
  std::string path = e.Text("data");
  if (path.empty()) e.Fail("a <puppet> needs data=\"...\"");
  if (!path.ends_with(".puppet")) path += ".puppet";
  auto data = AssetLookup::Get<PuppetData>(path);
  if (!data) e.Fail(fmt::format("no figure {}", path));
  PuppetStart start;
  start.skins = SplitNames(e.Text("skin"));
  for (const auto& skin : start.skins) {
    if (!data->FindSkin(skin)) e.Fail(fmt::format("figure {} has no skin \"{}\"", path, skin));
  }
  start.animation = e.Text("anim");
  if (!start.animation.empty() && !data->FindAnimation(start.animation))
    e.Fail(fmt::format("figure {} has no animation \"{}\"", path, start.animation));
  start.loop = e.Bool("loop", true);
  start.speed = e.Float("speed", 1);
  start.mix = e.Float("mix", 0);
  if (e.Bool("ui", false)) {
    auto* figure = e.node().Add<PuppetGraphic>();
    figure->start = std::move(start);
    figure->color = e.ColorValue("color");
    figure->raycast_target = e.Bool("raycast", true);
    figure->size = e.Float("size", 1);
    if (figure->size <= 0) e.Fail("a figure's size must be above 0");
    figure->SetData(data);
  } else {
    auto* figure = e.node().Add<PuppetRenderer>();
    figure->start = std::move(start);
    figure->color = e.ColorValue("color");
    figure->size = e.Float("size", 1);
    if (figure->size <= 0) e.Fail("a figure's size must be above 0");
    figure->sorting_order = e.Int("order", 0);
    figure->sorting_layer = e.Int("sortlayer", 0);
    figure->SetData(data);
  }
}

}  // namespace

void RegisterAnimation() {
  RegisterAssetKind(".puppet", [](std::string_view package_path, std::vector<uint8_t> bytes) {
    // `bytes` ends with this call and the view with it, so the parsed figure must not keep any
    // part of the text by reference.
    std::string_view xml(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return std::static_pointer_cast<Asset>(ParsePuppet(xml, package_path));
  });
  RegisterComponentReader("animator", ReadAnimator);
  RegisterComponentReader("puppet", ReadPuppet);
}

}  // namespace ss
