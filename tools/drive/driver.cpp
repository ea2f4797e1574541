#include "driver.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <glm/common.hpp>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "framework/screens/ui_mgr.h"
#include "guests/street/guest.h"
#include "guests/street/guest_mgr.h"
#include "guests/street/guest_seat.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/physics/collider_2d.h"
#include "platform/render/draw_list.h"
#include "platform/render/graphic.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"
#include "platform/render/texture.h"
#include "platform/save/save_store.h"
#include "platform/scene/scene.h"
#include "platform/text/label.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_system.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_space.h"
#include "saved_path.h"
#include "state/data_mgr.h"
#include "state/models/guest_model.h"
#include "tap_reach.h"

namespace ss::drive {

void GoHeadless() {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_RENDER_DRIVER", "software", 1);
  setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
}

bool LongRunsWanted() {
  const char* run_long = std::getenv("STARSTREET_LONG");
  if (run_long && std::string_view(run_long) == "1") return true;
  fmt::print("skipped: the long runs (./check --long) play this\n");
  return false;
}

std::string MakeScratchFolder(const std::string& stem) {
  std::string pattern = (std::filesystem::temp_directory_path() / (stem + "-XXXXXX")).string();
  return mkdtemp(pattern.data()) ? pattern : std::string();
}

namespace {

constexpr int kTapHoldFrames = 2;  // frames between press and release
constexpr int kSettleFrames = 2;   // frames after a release, for the handlers to run
const glm::vec2 kCanvasCentre{Viewport::kWidth / 2, Viewport::kHeight / 2};

[[noreturn]] void Fail(std::string reason) { throw DriveFailure(std::move(reason)); }

// A kept value's name: letters, digits and "_", not starting with a digit.
bool IsNameStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }

void Arity(const Command& c, size_t min, size_t max, std::string_view usage) {
  if (c.args.size() < min || c.args.size() > max) Fail(fmt::format("usage: {}", usage));
}

float Number(const std::string& text, std::string_view what) {
  float value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
    Fail(fmt::format("{} is not a number: \"{}\"", what, text));
  }
  return value;
}

// "x,y" in canvas points; nullopt when the text is no such pair (it is a path then).
std::optional<glm::vec2> Point(const std::string& text) {
  size_t comma = text.find(',');
  if (comma == std::string::npos || text.find('/') != std::string::npos) return std::nullopt;
  float x = 0, y = 0;
  const char* begin = text.data();
  auto rx = std::from_chars(begin, begin + comma, x);
  auto ry = std::from_chars(begin + comma + 1, begin + text.size(), y);
  if (rx.ec != std::errc() || rx.ptr != begin + comma || ry.ec != std::errc() ||
      ry.ptr != begin + text.size())
    return std::nullopt;
  return glm::vec2(x, y);
}

std::string Escaped(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') {
      out += "\\n";
    } else if (c == '"') {
      out += "\\\"";
    } else {
      out += c;
    }
  }
  return out;
}

// What a node shows, for `tree` and `expect`: its own label's text, else the first shown label below it.
const Label* ShownLabel(const Node& node) { return node.GetInChildren<Label>(); }

std::string Describe(const Node& node) {
  std::string line = node.name();
  for (const auto& c : node.components()) {
    if (!c->IsAlive() || !c->enabled()) continue;
    if (const auto* label = dynamic_cast<const Label*>(c.get())) {
      line += fmt::format(" \"{}\"", Escaped(label->text()));
    } else if (const auto* button = dynamic_cast<const Button*>(c.get())) {
      line += button->IsInteractable() ? " [button]" : " [button, off]";
    } else if (const auto* toggle = dynamic_cast<const Toggle*>(c.get())) {
      line += toggle->is_on() ? " [toggle, on]" : " [toggle, off]";
    } else if (const auto* slider = dynamic_cast<const Slider*>(c.get())) {
      line += fmt::format(" [slider {:g}]", slider->value());
    }
  }
  return line;
}

void PrintTree(const Node& node, int depth) {
  if (!node.ActiveInHierarchy()) return;
  fmt::print("{:{}}{}\n", "", depth * 2, Describe(node));
  for (const auto& child : node.children()) PrintTree(*child, depth + 1);
}

std::string Normalised(const std::string& json) {
  try {
    return SaveValueToJson(SaveValueFromJson(json));
  } catch (const std::exception& e) {
    Fail(fmt::format("not a saved value: {}", e.what()));
  }
}

}  // namespace

Driver::Driver(DriveOptions options) : options_(std::move(options)), monkey_rng_(options_.seed) {
  SetErrorWatch([this](std::string_view line) { errors_.emplace_back(line); });
  if (!options_.screens.empty()) {
    if (std::FILE* in = std::fopen(BareList().c_str(), "r")) {
      char line[256];
      while (std::fgets(line, sizeof line, in)) {
        std::string name(line);
        while (!name.empty() && (name.back() == '\n' || name.back() == '\r')) name.pop_back();
        if (!name.empty()) bare_screens_.insert(name);
      }
      std::fclose(in);
    }
  }
}

Driver::~Driver() {
  game_.reset();
  early_saves_.reset();
  SetErrorWatch(nullptr);
}

void Driver::CheckErrors() {
  if (errors_.empty()) return;
  std::string first = std::move(errors_.front());
  errors_.clear();
  Fail(fmt::format("the game logged an error: {}", first));
}

void Driver::Quit() {
  game_.reset();
  early_saves_.reset();
  CheckErrors();
}

Game& Driver::game() {
  if (!game_) Start();
  return *game_;
}

void Driver::Start() {
  early_saves_.reset();  // what was set reaches the disk before the game reads it
  GameOptions options;
  options.host.headless = true;
  options.host.data_folder = options_.data;
  options.host.streaming_folder = options_.bundles;
  options.host.width = static_cast<int>(Viewport::kWidth);
  options.host.height = static_cast<int>(Viewport::kHeight);
  options.seed = options_.seed;
  options.now = options_.now;
  try {
    game_ = std::make_unique<Game>(std::move(options));
  } catch (const HostError& e) {
    errors_.clear();
    Fail(fmt::format("the game does not start: {}", e.what()));
  }
  Frames(1);  // the start scene's components start, and the canvas takes its place
  CheckErrors();
}

void Driver::Restart() {
  if (!game_) Fail("the game has not started");
  SimulatedClock* clock = game_->clock();
  options_.now = clock ? clock->Now() : WallClock::GetNow();
  game_.reset();
  // The random source runs on from where it was: the same script gives the same game.
  Start();
}

void Driver::Frames(int count, bool draw) {
  Game& g = game();
  for (int i = 0; i < count; ++i) {
    ++frames_stepped_;
    if (!g.Step(kStep, draw_every_frame_ || (draw && i == count - 1))) Fail("the game has quit");
    WatchScreens(/*before_input=*/false);
  }
}

void Driver::WatchScreens(bool before_input) {
  if ((options_.screens.empty() && !options_.taps) || !UIMgr::HasInstance()) return;
  const auto& open = UIMgr::Instance().ctls;
  std::erase_if(screen_frames_, [&](const auto& entry) { return !open.contains(entry.first); });
  const int settle = static_cast<int>(std::lround(kScreenSettleSeconds / kStep));
  for (const auto& [name, ctl] : open) {
    if (!ctl.TryGet()) continue;
    int& frames = screen_frames_[name];
    // A screen pictured while it drew nothing of its own (the placement ring before a piece is picked)
    // settles again once it does, and its picture is taken again then, as a player sees it.
    if (!before_input && frames >= settle && bare_screens_.contains(name) && DrawsSomething(ctl->node()))
      frames = 0;
    // A settled screen's taps are checked as it settles and before each touch, as the touch finds it.
    const bool settles_now = !before_input && frames + 1 == settle;
    if (options_.taps && (settles_now || (before_input && frames >= settle))) CheckTaps(name, ctl->node());
    if (options_.screens.empty()) {
      if (!before_input && frames < settle) ++frames;
      continue;
    }
    // A screen is pictured once it has settled, or, when input may close it sooner, just before that input.
    if (before_input ? frames >= settle : ++frames != settle) continue;
    frames = settle;
    std::filesystem::path file = std::filesystem::path(options_.screens) / (name + ".png");
    // A picture already there is kept, unless it shows only what lies under its screen and the screen
    // now draws something of its own.
    const bool bare = !DrawsSomething(ctl->node());
    if (std::filesystem::exists(file) && (bare || !bare_screens_.contains(name))) continue;
    if (!game().SaveScreenshot(file.string())) Fail(fmt::format("cannot write {}", file.string()));
    ListSmallText(ctl->node(), name);
    MarkBare(name, bare);
  }
}

bool Driver::DrawsSomething(const Node& screen) {
  for (const Graphic* graphic : screen.GetAllInChildren<Graphic>()) {
    if (graphic->enabled() && graphic->color.a > 0) return true;
  }
  return false;
}

// The screens pictured bare are listed in DIR/bare.txt, so that a later run over the same folder (the
// contact sheet plays every journey into one) may picture them again once they draw.
void Driver::MarkBare(const std::string& name, bool bare) {
  if (bare ? !bare_screens_.insert(name).second : bare_screens_.erase(name) == 0) return;
  std::FILE* out = std::fopen(BareList().c_str(), "w");
  if (!out) Fail("cannot write bare.txt");
  for (const std::string& screen : bare_screens_) std::fprintf(out, "%s\n", screen.c_str());
  std::fclose(out);
}

std::string Driver::BareList() const {
  return (std::filesystem::path(options_.screens) / "bare.txt").string();
}

void Driver::CheckTaps(const std::string& name, Node& screen) {
  const auto& open = UIMgr::Instance().ctls;
  // Another open screen that takes a tap over this one is drawn over it (the hit test finds the topmost):
  // a popup, a guide's mask, a panel over the HUD. What lies under it waits for it to close.
  auto drawn_over = [&](const Node& hit) {
    for (const auto& [other, ctl] : open) {
      if (other != name && ctl.TryGet() && hit.IsChildOf(&ctl->node())) return true;
    }
    return false;
  };
  const std::vector<std::string> dead = DeadTaps(game().scene(), screen, drawn_over);
  if (dead.empty()) return;
  Fail(fmt::format("{}: {} control(s) do not take their taps:\n  {}", name, dead.size(),
                   fmt::join(dead, "\n  ")));
}

void Driver::ListSmallText(Node& screen, const std::string& name) {
  // Text a player must read is drawn at kSmallestText canvas points or more; a best fit may shrink it
  // below that, which only its laid-out size shows. The size is the label's own, in canvas points: the
  // scale of a cell or a screen that is still popping in is left out.
  constexpr float kSmallestText = 22;
  std::string lines;
  for (Label* label : screen.GetAllInChildren<Label>()) {
    if (label->text().empty()) continue;
    const float drawn = label->Layout().size;
    if (drawn > 0 && drawn < kSmallestText - 0.5f)
      lines += fmt::format("{}\t{}\t{:.1f}\t{}\n", name, label->node().Path(), drawn, label->text());
  }
  if (lines.empty()) return;
  std::FILE* out = std::fopen((std::filesystem::path(options_.screens) / "small_text.txt").c_str(), "a");
  if (!out) Fail("cannot write small_text.txt");
  std::fputs(lines.c_str(), out);
  std::fclose(out);
}

void Driver::Seconds(double seconds) { Frames(std::max(1, static_cast<int>(std::lround(seconds / kStep)))); }

// ---- Looking

Node* Driver::Find(const std::string& path) { return FindMatch(path).node; }

// A path from a scene root, or from a node that `keep @NAME` picked (`@NAME/child`); a `*` in it stands for
// any child (node_path.h).
PathMatch Driver::FindMatch(const std::string& path) {
  if (path.empty() || path[0] != '@') {
    if (path.find_first_of("*#[") == std::string::npos) {
      Node* node = game().scene().Find(path);
      return {node, node};
    }
    return FindPath(game().scene(), path);
  }
  const size_t slash = path.find('/');
  const std::string name = path.substr(1, slash == std::string::npos ? std::string::npos : slash - 1);
  auto picked = picked_.find(name);
  if (picked == picked_.end()) Fail(fmt::format("no node is kept as @{}", name));
  Node* node = picked->second.TryGet();
  if (!node || slash == std::string::npos) return {node, node};
  return FindPathBelow(*node, std::string_view(path).substr(slash + 1));
}

// `keep @NAME PATH`: the node PATH reaches, or the child its last `*` stood for (the guest whose mark shows),
// kept for later paths that start `@NAME`.
// With a box, the first shown node whose press point lies within it (a walker on the street, not one seated
// in the hall).
void Driver::KeepNode(const std::string& name, const std::string& path,
                      const std::optional<std::pair<glm::vec2, glm::vec2>>& box) {
  CheckKeptName(name);
  auto within = [&](Node& node) {
    const glm::vec2 p = PressPoint(node);
    return p.x >= box->first.x && p.x <= box->second.x && p.y >= box->first.y && p.y <= box->second.y;
  };
  if (box && path.starts_with('@')) Fail("a box looks among the scene's nodes, not below a kept one");
  PathMatch found = box ? FindPath(game().scene(), path, within) : FindMatch(path);
  if (!found.node) Fail(fmt::format("{} is not there", path));
  if (!found.node->ActiveInHierarchy()) Fail(fmt::format("{} is hidden", path));
  if (box && !within(*found.node)) {
    Fail(fmt::format("no shown {} stands within {:g},{:g} {:g},{:g}", path, box->first.x, box->first.y,
                     box->second.x, box->second.y));
  }
  picked_[name] = found.star->ref();
  if (options_.echo) fmt::print("  @{} = {}\n", name, found.star->Path());
}

// `keep @NAME PATH walking`: of the guests PATH reaches, the first that the game has walking along the street
// (not called in and on its way to the gate, queued, seated or leaving) and that a tap reaches now.
void Driver::KeepWalker(const std::string& name, const std::string& path) {
  CheckKeptName(name);
  if (path.starts_with('@')) Fail("a walker is looked for among the scene's nodes, not below a kept one");
  auto walking = [&](Node& node) {
    const Guest* guest = node.Get<Guest>();
    return guest && !guest->is_stop && guest->enter_num == 0 &&
           (guest->state == GGuestState::left2right_street ||
            guest->state == GGuestState::right2left_street) &&
           CanTap(node);
  };
  PathMatch found = FindPath(game().scene(), path, walking);
  if (!found.node || !walking(*found.node))
    Fail(fmt::format("no guest at {} walks the street where a tap reaches it", path));
  picked_[name] = found.star->ref();
  if (options_.echo) fmt::print("  @{} = {}\n", name, found.star->Path());
}

Node& Driver::Shown(const std::string& path) {
  Node* node = Find(path);
  if (!node) Fail(fmt::format("{} is not there", path));
  if (!node->ActiveInHierarchy()) Fail(fmt::format("{} is hidden", path));
  return *node;
}

bool Driver::IsShown(const std::string& path) {
  Node* node = Find(path);
  return node && node->ActiveInHierarchy();
}

bool Driver::TryTap(const std::string& path) {
  Node* node = Find(path);
  return node && TryTap(*node);
}

bool Driver::TryTap(Node& node) {
  AwaitTaps();
  if (!CanTap(node)) return false;
  Tap(TapPoint(node, node.Path()));
  CheckErrors();
  return true;
}

bool Driver::CanTap(Node& node) {
  if (!node.ActiveInHierarchy() || game().host().paused() || EventSystem::Get().held()) return false;
  try {
    TapPoint(node, node.Path());
  } catch (const DriveFailure&) {
    return false;
  }
  return true;
}

bool Driver::TryTapUncovered(Node& node) {
  if (!node.ActiveInHierarchy() || game().host().paused() || node.GetInParent<Canvas>()) return false;
  if (TryTap(node)) return true;
  LayoutSystem::Get().Run();
  std::vector<glm::vec2> points;
  if (const auto* collider = node.GetInChildren<Collider2D>()) {
    // From the top of the collider down, across its width.
    const glm::vec4 b = collider->WorldBounds();
    for (float up : {0.85f, 0.7f, 0.55f, 0.4f, 0.25f, 0.1f}) {
      for (float across : {0.5f, 0.3f, 0.7f}) {
        points.push_back(WorldToScreen(
            node, glm::vec3(b.x + (b.z - b.x) * across, b.y + (b.w - b.y) * up, node.WorldPosition().z)));
      }
    }
  } else {
    // A figure stands at its feet: its body is above them.
    const glm::vec2 feet = PressPoint(node);
    for (float up : {60.0f, 80.0f, 40.0f, 100.0f, 20.0f}) points.push_back(feet + glm::vec2(0, up));
  }
  for (glm::vec2 point : points) {
    if (!Viewport::Get().Contains(point)) continue;
    Node* top = EventSystem::Get().WhatTapHits(game().scene(), point).hit.TryGet();
    if (!top || !top->IsChildOf(&node)) continue;
    Tap(point);
    CheckErrors();
    return true;
  }
  return false;
}

void Driver::CheckOnScreen(glm::vec2 point) {
  if (!Viewport::Get().Contains(point)) {
    Fail(fmt::format("({:g}, {:g}) is off the screen", point.x, point.y));
  }
}

// A scene object is tapped where it takes taps: at the middle of its collider (a figure's stands at its
// feet, its collider around its body).
glm::vec2 Driver::PressPoint(Node& node) {
  LayoutSystem::Get().Run();
  glm::vec2 point = ScreenCenter(node);
  if (const auto* collider = node.GetInChildren<Collider2D>(); collider && !node.GetInParent<Canvas>()) {
    glm::vec4 b = collider->WorldBounds();
    point = WorldToScreen(node, glm::vec3((b.x + b.z) / 2, (b.y + b.w) / 2, node.WorldPosition().z));
  }
  return point;
}

std::optional<glm::vec2> Driver::ScreenPoint(const std::string& path) {
  if (!IsShown(path)) return std::nullopt;
  return PressPoint(*Find(path));
}

glm::vec2 Driver::TapPoint(Node& node, const std::string& path) {
  glm::vec2 point = PressPoint(node);
  if (!Viewport::Get().Contains(point)) {
    Fail(fmt::format("{} is off the screen, at ({:g}, {:g})", path, point.x, point.y));
  }
  EventSystem::TapTarget hit = EventSystem::Get().WhatTapHits(game().scene(), point);
  Node* top = hit.hit.TryGet();
  if (!top) Fail(fmt::format("{} takes no taps at ({:g}, {:g})", path, point.x, point.y));
  if (!top->IsChildOf(&node)) Fail(fmt::format("{} is covered by {}", path, top->Path()));
  return point;
}

glm::vec2 Driver::Target(const std::string& where) {
  if (auto point = Point(where)) {
    CheckOnScreen(*point);
    return *point;
  }
  return TapPoint(Shown(where), where);
}

// ---- Touches: the mouse's, as a player's finger would give them

void Driver::Touchable() {
  if (game().host().paused()) Fail("the game is paused: no window to touch until it resumes");
}

void Driver::NotHeld(const std::string& what) {
  const bool meant = press_held_;
  press_held_ = false;
  if (meant || !EventSystem::Get().held()) return;
  Fail(
      fmt::format("{}: taps are held while a screen is on its way, and the game drops this press (wait for "
                  "the screen, or write `held` before a press meant to be dropped)",
                  what));
}

void Driver::AwaitTaps() {
  // A hold ends by itself after EventSystem::kLongestHold; a frame more covers the last one's step.
  const int most = static_cast<int>(std::ceil(EventSystem::kLongestHold / kStep)) + 1;
  for (int i = 0; i < most && EventSystem::Get().held(); ++i) Frames(1);
}

void Driver::Tap(glm::vec2 point) {
  Touchable();
  WatchScreens(/*before_input=*/true);
  Input& input = Input::Get();
  input.TouchDown(Input::kMouseId, point);
  Frames(kTapHoldFrames);
  input.TouchUp(Input::kMouseId, point);
  Frames(kSettleFrames);
}

void Driver::Drag(glm::vec2 from, glm::vec2 to, double hold) {
  Touchable();
  WatchScreens(/*before_input=*/true);
  Input& input = Input::Get();
  input.TouchDown(Input::kMouseId, from);
  Frames(1);
  for (int i = 1; i <= kDragFrames; ++i) {
    input.TouchMove(Input::kMouseId, from + (to - from) * (static_cast<float>(i) / kDragFrames));
    Frames(1);
  }
  if (hold > 0) Seconds(hold);
  input.TouchUp(Input::kMouseId, to);
  Frames(kSettleFrames);
}

void Driver::Pinch(float factor) {
  if (!(factor > 0)) Fail("a pinch spreads by a factor above 0");
  Touchable();
  Input::Get().Pinch(factor, kCanvasCentre);
  Frames(Input::kPinchIdleFrames + 3);  // the fingers go down, move, rest and lift
}

// ---- Checks

void Driver::Until(const std::string& path, double seconds) {
  const int frames = std::max(1, static_cast<int>(std::lround(seconds / kStep)));
  for (int i = 0; i < frames; ++i) {
    Node* node = Find(path);
    if (node && node->ActiveInHierarchy()) return;
    Frames(1);
    CheckErrors();
  }
  Fail(fmt::format("{} is not shown after {:g} s", path, seconds));
}

void Driver::UntilOver(const std::string& path, const std::string& under, double seconds) {
  const int frames = std::max(1, static_cast<int>(std::lround(seconds / kStep)));
  for (int i = 0; i < frames; ++i) {
    Node* node = Find(path);
    Node* below = Find(under);
    if (node && below && node->ActiveInHierarchy() && below->ActiveInHierarchy()) {
      LayoutSystem::Get().Run();
      if (CentreOver(*node, *below)) return;
    }
    Frames(1);
    CheckErrors();
  }
  Fail(fmt::format("{} is not over {} after {:g} s", path, under, seconds));
}

void Driver::Expect(const std::string& path, const std::optional<std::string>& text) {
  Node& node = Shown(path);
  if (!text) return;
  const std::string& shown = ShownText(node, path);
  if (shown != *text) {
    Fail(fmt::format("{} shows \"{}\", not \"{}\"", path, Escaped(shown), Escaped(*text)));
  }
}

const std::string& Driver::ShownText(Node& node, const std::string& path) {
  // A screen's label, or else a text standing in the scene (a sign on the map).
  if (const Label* label = ShownLabel(node)) return label->text();
  if (const TextMesh* mesh = node.GetInChildren<TextMesh>()) return mesh->text();
  Fail(fmt::format("{} shows no text", path));
}

void Driver::Absent(const std::string& path) {
  Node* node = Find(path);
  if (node && node->ActiveInHierarchy()) Fail(fmt::format("{} is shown", path));
}

SaveStore& Driver::Saves(std::unique_ptr<SaveStore>& own) {
  if (game_) return game_->host().saves();
  if (early_saves_) return *early_saves_;
  own = std::make_unique<SaveStore>(options_.data);
  return *own;
}

void Driver::Saved(const std::string& file, const std::string& key_path,
                   const std::optional<std::string>& json, bool want_absent) {
  // "sprite/1/0/physical": the key, then a JSON pointer into its value.
  const size_t slash = key_path.find('/');
  const std::string key = key_path.substr(0, slash);
  const std::string pointer = slash == std::string::npos ? std::string() : key_path.substr(slash);
  std::unique_ptr<SaveStore> own;
  SaveStore* store = &Saves(own);
  if (want_absent) {
    if (!store->KeyExists(file, key)) return;
    std::string left = SaveValueToJson(store->Get(file, key));
    if (!pointer.empty()) {
      nlohmann::ordered_json whole = nlohmann::ordered_json::parse(left);
      nlohmann::ordered_json::json_pointer at(pointer);
      if (!whole.contains(at)) return;
      left = whole.at(at).dump();
    }
    Fail(fmt::format("{} {} is still saved: {}", file, key_path, left));
  }
  if (!store->KeyExists(file, key)) Fail(fmt::format("nothing is saved under {} {}", file, key));
  std::string saved = SaveValueToJson(store->Get(file, key));
  if (!pointer.empty()) {
    // "sprite/1/0/physical"; with a `*` step, "fav/*/name": some entry holds the JSON there (a prize among
    // the presents, wherever it is saved).
    const nlohmann::ordered_json whole = nlohmann::ordered_json::parse(saved);
    std::vector<const nlohmann::ordered_json*> parts;
    try {
      parts = Reach(whole, pointer);
    } catch (const std::exception& e) {
      Fail(fmt::format("not a path into a saved value: {}", e.what()));
    }
    if (parts.empty()) Fail(fmt::format("{} {} holds nothing at {}", file, key, pointer));
    if (!json) {
      for (const auto* part : parts) fmt::print("{} {} = {}\n", file, key_path, part->dump());
      return;
    }
    nlohmann::ordered_json wanted;
    try {
      wanted = nlohmann::ordered_json::parse(*json);
    } catch (const std::exception& e) {
      Fail(fmt::format("not JSON: {}", e.what()));
    }
    if (std::none_of(parts.begin(), parts.end(), [&](const auto* part) { return *part == wanted; })) {
      if (HasAnyStep(pointer))
        Fail(fmt::format("{} {} holds no entry with {} at {}", file, key, *json, pointer.substr(1)));
      Fail(fmt::format("{} {} holds {}, not {}", file, key_path, parts.front()->dump(), *json));
    }
    return;
  }
  if (!json) {
    fmt::print("{} {} = {}\n", file, key, saved);
    return;
  }
  if (saved != Normalised(*json)) Fail(fmt::format("{} {} holds {}, not {}", file, key, saved, *json));
}

void Driver::Keep(const std::string& name, const std::string& file, const std::string& key_path,
                  const std::optional<std::string>& choices) {
  CheckKeptName(name);
  const size_t slash = key_path.find('/');
  const std::string key = key_path.substr(0, slash);
  const std::string pointer = slash == std::string::npos ? std::string() : key_path.substr(slash);
  std::unique_ptr<SaveStore> own;
  SaveStore& store = Saves(own);
  if (!store.KeyExists(file, key)) Fail(fmt::format("nothing is saved under {} {}", file, key));
  nlohmann::ordered_json part = nlohmann::ordered_json::parse(SaveValueToJson(store.Get(file, key)));
  if (!pointer.empty()) {
    nlohmann::ordered_json::json_pointer at;
    try {
      at = nlohmann::ordered_json::json_pointer(pointer);
    } catch (const std::exception& e) {
      Fail(fmt::format("not a path into a saved value: {}", e.what()));
    }
    if (!part.contains(at)) Fail(fmt::format("{} {} holds nothing at {}", file, key, pointer));
    part = nlohmann::ordered_json(part.at(at));
  }
  // A text is kept as its letters, anything else as its JSON.
  std::string value = part.is_string() ? part.get<std::string>() : part.dump();
  if (choices && *choices == "whole") {
    // A number's whole part, as a sign that counts whole coins shows it (the tip jar's pot).
    auto whole = WholePart(value);
    if (!whole) Fail(fmt::format("{} {} holds {}, not a number", file, key_path, value));
    Kept(name, std::to_string(*whole));
    return;
  }
  if (choices) {
    const std::vector<std::string> allowed = Choices(*choices);
    if (part.is_object()) {
      // A table saved by its rows' names (elves by kind): what the seed decided is the row it holds, the
      // one of the choices it is saved under.
      std::vector<std::string> held;
      for (const std::string& choice : allowed)
        if (part.contains(choice)) held.push_back(choice);
      if (held.empty()) Fail(fmt::format("{} {} holds rows under none of {}", file, key_path, *choices));
      if (held.size() > 1)
        Fail(fmt::format("{} {} holds rows under more than one of {}", file, key_path, *choices));
      value = held.front();
    } else if (std::find(allowed.begin(), allowed.end(), value) == allowed.end()) {
      Fail(fmt::format("{} {} holds {}, none of {}", file, key_path, value, *choices));
    }
  }
  Kept(name, value);
}

std::vector<std::string> Driver::Choices(const std::string& choices) {
  std::vector<std::string> allowed;
  for (size_t from = 0;;) {
    size_t bar = choices.find('|', from);
    allowed.push_back(choices.substr(from, bar == std::string::npos ? std::string::npos : bar - from));
    if (bar == std::string::npos) return allowed;
    from = bar + 1;
  }
}

void Driver::KeepShown(const std::string& name, const std::string& path,
                       const std::optional<std::string>& choices) {
  CheckKeptName(name);
  // Whether a draw brought anything at all (an expedition without a special event): which of the two.
  if (choices && *choices == "shown|hidden") {
    Kept(name, IsShown(path) ? "shown" : "hidden");
    return;
  }
  Node& node = Shown(path);
  std::string value;
  if (choices && *choices == "folder") {
    // The folder of the picture that stands for what was drawn (a prize's kind: _Present, _Fruit, _Seed).
    const Image* image = node.Get<Image>();
    if (!image || !image->sprite || !image->sprite->texture) Fail(fmt::format("{} shows no picture", path));
    Kept(name, std::filesystem::path(image->sprite->texture->name()).parent_path().filename().string());
    return;
  }
  if (ShownLabel(node) || node.GetInChildren<TextMesh>()) {
    value = ShownText(node, path);
  } else if (const Image* image = node.Get<Image>(); image && image->sprite && image->sprite->texture) {
    // A picture that stands for what was drawn (a die's face, a part of a wished-for cake): its file's name.
    value = std::filesystem::path(image->sprite->texture->name()).stem().string();
  } else {
    Fail(fmt::format("{} shows no text and no picture", path));
  }
  if (choices) {
    // A choice SHOWN=KEPT keeps KEPT for what shows as SHOWN (a picture's name for its part's number).
    bool chosen = false;
    for (const std::string& choice : Choices(*choices)) {
      const size_t equals = choice.find('=');
      if (choice.substr(0, equals) != value) continue;
      if (equals != std::string::npos) value = choice.substr(equals + 1);
      chosen = true;
      break;
    }
    if (!chosen) Fail(fmt::format("{} shows \"{}\", none of {}", path, Escaped(value), *choices));
  }
  Kept(name, value);
}

void Driver::KeepSum(const std::string& name, const std::string& sum,
                     const std::optional<std::string>& choices) {
  CheckKeptName(name);
  const long long total = *ParseSum(sum);
  if (!choices) {
    Kept(name, std::to_string(total));
    return;
  }
  // Which side of nought the sum falls (the player's dice against the visitor's).
  if (*choices != "negative|zero|positive")
    Fail(fmt::format("a sum keeps its sign as negative|zero|positive, not {}", *choices));
  Kept(name, total < 0 ? "negative" : total == 0 ? "zero" : "positive");
}

void Driver::Kept(const std::string& name, const std::string& value) {
  kept_[name] = value;
  if (options_.echo) fmt::print("  ${} = {}\n", name, value);
}

void Driver::CheckKeptName(const std::string& name) {
  if (name.empty() || !IsNameStart(name[0]) || !std::all_of(name.begin(), name.end(), [](char c) {
        return IsNameStart(c) || std::isdigit(static_cast<unsigned char>(c));
      })) {
    Fail(fmt::format("not a name to keep a value under: \"{}\"", name));
  }
}

std::string Driver::WithKept(const std::string& word) const {
  if (word.find('$') == std::string::npos) return word;
  std::string out;
  for (size_t i = 0; i < word.size();) {
    // ${NAME} where letters follow the name at once.
    const bool braced = i + 1 < word.size() && word[i + 1] == '{';
    const size_t start = i + (braced ? 2 : 1);
    if (word[i] != '$' || start >= word.size() || !IsNameStart(word[start])) {
      out += word[i++];
      continue;
    }
    size_t end = start;
    while (end < word.size() &&
           (IsNameStart(word[end]) || std::isdigit(static_cast<unsigned char>(word[end]))))
      ++end;
    const std::string name = word.substr(start, end - start);
    if (braced && (end >= word.size() || word[end] != '}'))
      Fail(fmt::format("${{{} has no closing }}", name));
    auto found = kept_.find(name);
    if (found == kept_.end()) Fail(fmt::format("nothing is kept as ${}", name));
    out += found->second;
    i = braced ? end + 1 : end;
  }
  return out;
}

// `run SCRIPT` whose name holds a kept value: the script is read now, from the folder of the one naming it,
// and a failure inside it names its own file and line.
void Driver::RunKeptScript(const Command& c) {
  constexpr int kDeepest = 16;
  if (run_depth_ >= kDeepest) Fail("scripts run each other too deeply");
  const std::filesystem::path inner = std::filesystem::path(c.folder) / c.args[0];
  std::vector<Command> commands;
  try {
    commands = ReadScript(inner.string());
  } catch (const std::exception& e) {
    Fail(e.what());
  }
  struct Deeper {
    int& depth;
    explicit Deeper(int& d) : depth(++d) {}
    ~Deeper() { --depth; }
  } deeper(run_depth_);
  for (const Command& command : commands) {
    try {
      Execute(command);
    } catch (const DriveFailure& e) {
      Fail(fmt::format("{}: {}: {}", command.Where(), command.name, e.what()));
    }
  }
}

void Driver::Save(const std::string& file, const std::string& key, const std::string& json) {
  if (game_) Fail("save sets a value before the game starts; put it first, or use restart after it");
  std::string normalised = Normalised(json);
  if (!early_saves_) early_saves_ = std::make_unique<SaveStore>(options_.data);
  early_saves_->Put(file, key, SaveValueFromJson(normalised));
  early_saves_->Commit();
}

void Driver::Tree(const std::string& path) {
  LayoutSystem::Get().Run();
  if (!path.empty()) {
    PrintTree(Shown(path), 0);
    return;
  }
  for (const auto& root : game().scene().roots()) PrintTree(*root, 0);
}

void Driver::Shot(const std::string& file) {
  if (file.size() < 4 || file.substr(file.size() - 4) != ".png") Fail("a screenshot is a .png file");
  if (!game().SaveScreenshot(file)) Fail(fmt::format("cannot write {}", file));
}

void Driver::Batches(int most) {
  LayoutSystem::Get().Run();
  Renderer& renderer = game().renderer();
  renderer.DrawFrame(game().scene());
  const size_t batches = renderer.frame().batches().size();
  std::printf("batches %zu (%zu quads)\n", batches, renderer.frame().vertices().size() / 4);
  if (options_.echo) {
    for (const DrawBatch& batch : renderer.frame().batches()) {
      fmt::print("  {:4} quads  {}{}\n", batch.vertex_count / 4,
                 batch.texture ? batch.texture->name() : std::string("(untextured)"),
                 batch.clipped ? fmt::format("  clip {},{} {}x{}", batch.clip.x, batch.clip.y, batch.clip.w,
                                             batch.clip.h)
                               : std::string());
    }
  }
  if (static_cast<int>(batches) > most)
    Fail(fmt::format("the frame is {} batches, more than {}", batches, most));
}

void Driver::FillHall(double seconds, double more) {
  constexpr int kEveryFrames = 30;  // half a second
  constexpr int kStoryGuestEvery = 4;
  constexpr int kBarSeats = 3;
  auto full = [] {
    int chairs = 0, taken = 0, bar = 0;
    for (GuestSeat* seat : HallSeats()) {
      if (SeatType(*seat) != kChairSeatType) continue;
      ++chairs;
      if (seat->guestNode.TryGet()) ++taken;
    }
    if (const auto& model = DataMgr::Instance().guestModel) {
      for (const auto& [slot, guest] : model->bar_guest_list) bar += guest.TryGet() ? 1 : 0;
    }
    return chairs > 0 && taken == chairs && bar == kBarSeats;
  };
  int round = 0;
  auto bring = [&](int frames, bool until_full) {
    for (int i = 0; i < frames; ++i) {
      if (until_full && full()) return;
      if (i % kEveryFrames == 0) {
        if (round++ % kStoryGuestEvery == 0) {
          GuestMgr::Instance().GenSpecialGuest();
        } else {
          GuestMgr::Instance().GenGuest();
        }
        GuestMgr::Instance().can_enter = true;
      }
      Frames(1);
      CheckErrors();
    }
  };
  bring(std::max(1, static_cast<int>(std::lround(seconds / kStep))), true);
  if (!full()) Fail(fmt::format("the hall is not full after {:g} s", seconds));
  bring(static_cast<int>(std::lround(more / kStep)), false);
}

// Random play: taps, drags, pinches, waits and clock jumps, from the seed, until COUNT actions have run
// without an error. A failure names the action, so that the same seed shows it again.
void Driver::Monkey(int count) {
  auto uniform = [this](float lo, float hi) {
    return std::uniform_real_distribution<float>(lo, hi)(monkey_rng_);
  };
  auto anywhere = [&] { return glm::vec2(uniform(0, Viewport::kWidth), uniform(0, Viewport::kHeight)); };
  for (int i = 1; i <= count; ++i) {
    float roll = uniform(0, 1);
    std::string action;
    try {
      if (roll < 0.6f) {
        glm::vec2 p = anywhere();
        action = fmt::format("tapat {:.0f} {:.0f}", p.x, p.y);
        Tap(p);
      } else if (roll < 0.75f) {
        glm::vec2 from = anywhere(), to = anywhere();
        action = fmt::format("drag {:.0f},{:.0f} {:.0f},{:.0f}", from.x, from.y, to.x, to.y);
        Drag(from, to);
      } else if (roll < 0.8f) {
        float factor = uniform(0.5f, 2);
        action = fmt::format("pinch {:.2f}", factor);
        Pinch(factor);
      } else if (roll < 0.95f) {
        float seconds = uniform(0.1f, 2);
        action = fmt::format("wait {:.1f}", seconds);
        Seconds(seconds);
      } else {
        int minutes = static_cast<int>(uniform(1, 360));
        action = fmt::format("clock +{}m", minutes);
        if (SimulatedClock* clock = game().clock()) clock->Advance(TimeSpan::FromMinutes(minutes));
        Frames(1);
      }
      if (options_.echo) fmt::print("  {}\n", action);
      CheckErrors();
    } catch (const DriveFailure& e) {
      Fail(fmt::format("monkey action {} of {} ({}): {}", i, count, action, e.what()));
    }
  }
}

// ---- Dispatch

void Driver::Execute(const Command& given) {
  if (options_.echo) fmt::print("> {} {}\n", given.name, fmt::join(given.args, " "));
  // $NAME in a word stands for the value that `keep` kept under that name.
  Command c = given;
  for (std::string& word : c.args) word = WithKept(word);
  const auto& a = c.args;
  auto optional_arg = [&](size_t i) {
    return a.size() > i ? std::optional<std::string>(a[i]) : std::nullopt;
  };
  const bool press = c.name == "tap" || c.name == "tapat" || c.name == "drag" || c.name == "hold";
  if (press) {
    NotHeld(a.empty() ? c.name : fmt::format("{} {}", c.name, a[0]));
  } else if (c.name != "held") {
    press_held_ = false;  // `held` speaks of the very next command only
  }
  if (c.name == "tap") {
    Arity(c, 1, 1, "tap PATH");
    Tap(TapPoint(Shown(a[0]), a[0]));
  } else if (c.name == "tapat") {
    Arity(c, 2, 2, "tapat X Y");
    glm::vec2 p(Number(a[0], "X"), Number(a[1], "Y"));
    CheckOnScreen(p);
    Tap(p);
  } else if (c.name == "held") {
    Arity(c, 0, 0, "held");
    if (!EventSystem::Get().held()) Fail("taps are not held: no screen is on its way");
    press_held_ = true;
  } else if (c.name == "drag") {
    Arity(c, 2, 2, "drag FROM TO (each a PATH or X,Y)");
    glm::vec2 from = Target(a[0]);
    glm::vec2 to = Point(a[1]).value_or(glm::vec2(0));
    if (!Point(a[1])) {
      LayoutSystem::Get().Run();
      to = ScreenCenter(Shown(a[1]));
    }
    CheckOnScreen(to);
    Drag(from, to);
  } else if (c.name == "hold") {
    Arity(c, 3, 3, "hold FROM TO SECONDS (FROM and TO each a PATH or X,Y)");
    glm::vec2 from = Target(a[0]);
    glm::vec2 to = Point(a[1]).value_or(glm::vec2(0));
    if (!Point(a[1])) {
      LayoutSystem::Get().Run();
      to = ScreenCenter(Shown(a[1]));
    }
    CheckOnScreen(to);
    auto seconds = ParseSeconds(a[2]);
    if (!seconds) Fail(fmt::format("not a number of seconds: \"{}\"", a[2]));
    Drag(from, to, *seconds);
  } else if (c.name == "pinch") {
    Arity(c, 1, 1, "pinch FACTOR");
    Pinch(Number(a[0], "the factor"));
  } else if (c.name == "wait") {
    Arity(c, 1, 1, "wait SECONDS");
    auto seconds = ParseSeconds(a[0]);
    if (!seconds) Fail(fmt::format("not a number of seconds: \"{}\"", a[0]));
    Seconds(*seconds);
  } else if (c.name == "until") {
    // until PATH [SECONDS], or until PATH over UNDER [SECONDS]
    const bool over = a.size() > 2 && a[1] == "over";
    Arity(c, 1, over ? 4 : 2, over ? "until PATH over UNDER [SECONDS]" : "until PATH [SECONDS]");
    double seconds = kUntilTimeout;
    const size_t at = over ? 3 : 1;
    if (a.size() > at) {
      auto given = ParseSeconds(a[at]);
      if (!given) Fail(fmt::format("not a number of seconds: \"{}\"", a[at]));
      seconds = *given;
    }
    if (over) {
      UntilOver(a[0], a[2], seconds);
    } else {
      Until(a[0], seconds);
    }
  } else if (c.name == "clock") {
    Arity(c, 1, 1, "clock +SPAN (such as +3h, +90m, +1d2h)");
    auto span = ParseSpan(a[0]);
    if (!span) Fail(fmt::format("not a span: \"{}\" (such as +3h, +90m, -1d)", a[0]));
    SimulatedClock* clock = game().clock();
    if (!clock) Fail("the game runs on the device's clock");
    clock->Advance(TimeSpan::FromSeconds(*span));
    Frames(1);
  } else if (c.name == "pause" || c.name == "resume") {
    Arity(c, 0, 0, c.name);
    game().host().SetPaused(game().scene(), c.name == "pause");
    Frames(1);
  } else if (c.name == "restart") {
    Arity(c, 0, 0, "restart");
    Restart();
  } else if (c.name == "expect") {
    Arity(c, 1, 2, "expect PATH [TEXT]");
    Expect(a[0], optional_arg(1));
  } else if (c.name == "absent") {
    Arity(c, 1, 1, "absent PATH");
    Absent(a[0]);
  } else if (c.name == "saved") {
    Arity(c, 2, 3, "saved FILE KEY [JSON]");
    Saved(a[0], a[1], optional_arg(2), false);
  } else if (c.name == "unsaved") {
    Arity(c, 2, 2, "unsaved FILE KEY");
    Saved(a[0], a[1], std::nullopt, true);
  } else if (c.name == "keep" && !a.empty() && a[0].starts_with('@')) {
    Arity(c, 2, 4, "keep @NAME PATH [X1,Y1 X2,Y2 | walking]");
    if (a.size() == 3 && a[2] == "walking") {
      KeepWalker(given.args[0].substr(1), a[1]);
    } else {
      std::optional<std::pair<glm::vec2, glm::vec2>> box;
      if (a.size() > 2) {
        auto low = Point(a[2]);
        auto high = Point(a.size() > 3 ? a[3] : std::string());
        if (!low || !high) Fail("a box on the screen is two corners, X1,Y1 X2,Y2");
        box = std::pair(glm::min(*low, *high), glm::max(*low, *high));
      }
      KeepNode(given.args[0].substr(1), a[1], box);
    }
  } else if (c.name == "keep" && a.size() > 1 && a.size() < 4 && ParseSum(a[1])) {
    // A save file's name is a word, never a sum.
    Arity(c, 2, 3, "keep NAME SUM [negative|zero|positive]");
    KeepSum(given.args[0], a[1], optional_arg(2));
  } else if (c.name == "keep" && a.size() > 1 && a[1].find('/') != std::string::npos) {
    // A save file's name holds no slash; a node's path does.
    Arity(c, 2, 3, "keep NAME PATH [ONE|OTHER|...]");
    KeepShown(given.args[0], a[1], optional_arg(2));
  } else if (c.name == "keep") {
    Arity(c, 3, 4, "keep NAME FILE KEY [ONE|OTHER|...] or keep NAME PATH [ONE|OTHER|...]");
    Keep(given.args[0], a[1], a[2], optional_arg(3));
  } else if (c.name == "run") {
    Arity(c, 1, 1, "run SCRIPT");
    RunKeptScript(c);
  } else if (c.name == "save") {
    Arity(c, 3, 3, "save FILE KEY JSON");
    Save(a[0], a[1], a[2]);
  } else if (c.name == "where") {
    Arity(c, 1, 1, "where PATH");
    glm::vec2 point = TapPoint(Shown(a[0]), a[0]);
    std::printf("%s %g,%g\n", a[0].c_str(), point.x, point.y);
  } else if (c.name == "tree") {
    Arity(c, 0, 1, "tree [PATH]");
    Tree(a.empty() ? std::string() : a[0]);
  } else if (c.name == "shot") {
    Arity(c, 1, 1, "shot FILE.png");
    Shot(a[0]);
  } else if (c.name == "batches") {
    Arity(c, 1, 1, "batches MOST");
    Batches(static_cast<int>(Number(a[0], "the most batches")));
  } else if (c.name == "fillhall") {
    Arity(c, 1, 2, "fillhall SECONDS [MORE]");
    FillHall(Number(a[0], "the seconds"), a.size() > 1 ? Number(a[1], "the seconds after") : 0);
  } else if (c.name == "monkey") {
    Arity(c, 1, 1, "monkey COUNT");
    float count = Number(a[0], "the count");
    if (count < 1 || count != std::floor(count)) Fail("monkey takes a whole count of actions");
    Monkey(static_cast<int>(count));
  } else {
    Fail(fmt::format("no such command: {}", c.name));
  }
  std::fflush(stdout);
  CheckErrors();
}

}  // namespace ss::drive
