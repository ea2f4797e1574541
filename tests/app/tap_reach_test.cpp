// Every control of every screen and cell takes its tap over its whole face. Each UI template of the baked
// bundles is laid out on the game's canvas, alone, as it is made and once more for each part of it that a
// state shows (a node that starts hidden); a tap at the centre of each button, toggle, field, slider and
// list, and at points well inside it, must reach that control or its own children. Something else drawn over
// part of a control (a label or picture beside it, not in it) leaves that part dead. A part shown in some
// state that covers a control wholly is a popup or a swap over its own screen, which is as it should be; so
// is a control wholly under a twin of its size (a claimed look over the claim button, a screen's own close
// button over its frame's). Between a list's cells the screen under the list is no cover.
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/support/entered_game.h"
#include "platform/animation/animator.h"
#include "platform/render/graphic.h"
#include "platform/render/screen.h"
#include "platform/scene/template.h"
#include "platform/text/label.h"
#include "platform/text/text_layout.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_system.h"
#include "platform/ui/pointer_event.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/ui_space.h"
#include "tap_reach.h"

namespace ss {
namespace {

namespace fs = std::filesystem;

// The package path of every UI template (screens, cells, items made at run time).
std::vector<std::string> UiTemplates() {
  std::vector<std::string> paths;
  const fs::path root = fs::path(STARSTREET_SOURCE_DIR) / "content/templates";
  for (const auto& entry : fs::recursive_directory_iterator(root / "UI/UIPrefab")) {
    if (entry.path().extension() != ".xml") continue;
    std::ifstream in(entry.path());
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (text.find("kind=\"ui\"") == std::string::npos) continue;
    fs::path package = fs::relative(entry.path(), root).replace_extension(".prefab");
    paths.push_back(package.generic_string());
  }
  std::sort(paths.begin(), paths.end());
  return paths;
}

using drive::FaceReach;
using drive::HiddenWhole;
using drive::IsControl;
using drive::ScreenBox;
using drive::TryFace;
using drive::UnderATwin;

// A list counts as a control: what is drawn over its viewport takes the taps of the cells beneath.
const Node* ListViewport(const Node& node) { return drive::ListFace(node); }

template <typename Pick>
void CollectIf(Node& node, std::vector<Node*>& out, const Pick& pick) {
  if (pick(node)) out.push_back(&node);
  for (const auto& child : node.children()) CollectIf(*child, out, pick);
}

void Collect(Node& node, std::vector<Node*>& out, bool (*pick)(const Node&)) { CollectIf(node, out, pick); }

std::string Relative(const Node& node, const Node& root) {
  std::string full = node.Path();
  std::string base = root.parent() ? root.parent()->Path() + "/" : "";
  return full.starts_with(base) ? full.substr(base.size()) : full;
}

class TapReachTest : public test::EnteredGameFixture {
 protected:
  // The dead controls of the copy as it now stands; `shown` is the part a state has just shown (none: as
  // made). A control outside that part and wholly covered by it lies under a popup or a swap of that state.
  void Check(const std::string& tmpl, Node& copy, Node* shown, std::vector<std::string>& dead) {
    LayoutSystem::Get().Run();
    std::vector<Node*> controls;
    Collect(copy, controls,
            [](const Node& n) { return n.ActiveInHierarchy() && IsControl(n) && n.HasRect(); });
    std::vector<Node*> lists;
    Collect(copy, lists, [](const Node& n) { return n.ActiveInHierarchy() && ListViewport(n) != nullptr; });
    auto judge = [&](Node& face, Node& owner, std::string_view what) {
      if (face.RectSize().x < 1 || face.RectSize().y < 1) return;
      FaceReach reach = TryFace(game->scene(), face, owner, what == "list");
      if (reach.points == 0 || reach.reached == reach.points || UnderATwin(reach, owner)) return;
      const bool inside_shown = shown && owner.IsChildOf(shown);
      const bool under_shown = reach.first_cover && shown && reach.first_cover->IsChildOf(shown);
      // A popup over it (over a control, one that hides it whole).
      if (shown && !inside_shown && under_shown && reach.reached == 0 &&
          (what == "list" || HiddenWhole(reach, face)))
        return;
      if (shown && !inside_shown && !under_shown) return;  // seen as made
      dead.push_back(fmt::format(
          "{}: {} {}{}: {} of {} points reach it; at {} {}", tmpl, what, Relative(owner, copy),
          shown ? " (with " + Relative(*shown, copy) + " shown)" : "", reach.reached, reach.points,
          reach.first_miss, reach.first_cover ? "lies " + Relative(*reach.first_cover, copy) : ""));
    };
    for (Node* control : controls) judge(*control, *control, "control");
    // Between a list's cells, where its viewport draws nothing, the screen beneath it is no cover.
    for (Node* list : lists) judge(const_cast<Node&>(*ListViewport(*list)), *list, "list");
  }

 public:
  // Every node of the copy that starts hidden under shown parents: the parts that states show.
  static void Hidden(Node& node, std::vector<Node*>& out) {
    for (const auto& child : node.children()) {
      if (!child->active_self()) {
        out.push_back(child.get());
      } else {
        Hidden(*child, out);
      }
    }
  }
};

// The game's own screens and HUD step aside, so that each template is judged on its own; the ones stepped
// aside, to come back.
std::vector<Node*> StepAside(Node& canvas) {
  std::vector<Node*> aside;
  for (const auto& child : canvas.children()) {
    if (child->active_self()) aside.push_back(child.get());
  }
  for (Node* n : aside) n->SetActive(false);
  return aside;
}

// Each UI template of the bundles, and each screen of the start scene, laid out alone on the canvas, as made
// and then with each part that a state shows (a part inside a part is shown with the parts around it);
// `check` sees the copy as it then stands, with the part just shown (none: as made).
template <typename Check>
void ForEachState(Scene& scene, Check check) {
  Node& canvas = *scene.Find("Canvas");
  std::vector<Node*> aside = StepAside(canvas);

  std::vector<std::string> templates = UiTemplates();
  ASSERT_GT(templates.size(), 100u);
  // Each template's screen, and the screens that the start scene carries on its canvas (the login and the
  // loading screen are no templates of their own).
  std::vector<std::pair<std::string, const Node*>> screens;
  std::vector<std::shared_ptr<TemplateAsset>> held;
  for (const std::string& tmpl : templates) {
    auto prefab = AssetLookup::Get<TemplateAsset>(tmpl);
    ASSERT_TRUE(prefab) << tmpl << " is not in the bundles";
    screens.emplace_back(tmpl, &prefab->prototype());
    held.push_back(std::move(prefab));
  }
  constexpr std::string_view kStartScene = "Scene/StartScene.prefab";
  auto start = AssetLookup::Get<TemplateAsset>(kStartScene);
  ASSERT_TRUE(start) << kStartScene << " is not in the bundles";
  const Node& start_root = start->prototype();
  const Node* start_canvas = start_root.name() == "Canvas" ? &start_root : start_root.Find("Canvas");
  ASSERT_TRUE(start_canvas && start_canvas->child_count() > 0) << kStartScene << " holds no screens";
  for (const auto& screen : start_canvas->children())
    screens.emplace_back(fmt::format("{}: {}", kStartScene, screen->name()), screen.get());
  for (const auto& [tmpl, prototype_node] : screens) {
    const Node& prototype = *prototype_node;
    Node& copy = scene.Instantiate(prototype, &canvas, prototype.name());
    if (copy.HasRect()) {
      check(tmpl, copy, nullptr);
      std::vector<Node*> hidden;
      TapReachTest::Hidden(copy, hidden);
      for (size_t i = 0; i < hidden.size(); ++i) {
        Node* part = hidden[i];
        std::vector<Node*> opened;
        for (Node* n = part; n != &copy; n = n->parent()) {
          if (!n->active_self()) opened.push_back(n);
        }
        for (Node* n : opened) n->SetActive(true);
        check(tmpl, copy, part);
        TapReachTest::Hidden(*part, hidden);
        for (Node* n : opened) n->SetActive(false);
      }
    }
    Scene::Destroy(&copy);
    scene.EndFrame();
  }
  for (Node* n : aside) n->SetActive(true);
}

TEST_F(TapReachTest, EveryControlOfEveryTemplateTakesItsTapOverItsWholeFace) {
  std::vector<std::string> dead;
  ForEachState(game->scene(),
               [&](const std::string& tmpl, Node& copy, Node* shown) { Check(tmpl, copy, shown, dead); });
  EXPECT_TRUE(dead.empty()) << dead.size() << " dead:\n" << fmt::format("{}", fmt::join(dead, "\n"));
}

// A part a state shows over a control outside it hides the control when it lies over all of it or reaches
// past it (a panel, a swap); one over its middle alone (a claimed stamp, a count) leaves the control's rim in
// sight round a dead face.
TEST_F(TapReachTest, APartAStateShowsHidesAControlOnlyOverItsWholeFace) {
  Node& canvas = *game->scene().Find("Canvas");
  std::vector<Node*> aside = StepAside(canvas);
  auto rect = [&](Node& parent, std::string name, glm::vec2 at, glm::vec2 size) -> Node& {
    Node& n = game->scene().CreateNode(std::move(name), &parent);
    n.MakeRect();
    n.SetAnchors({0, 0}, {0, 0});
    n.SetPivot({0, 0});
    n.SetSizeDelta(size);
    n.SetAnchoredPosition(at);
    n.Add<Image>();
    return n;
  };
  struct Case {
    const char* what;
    glm::vec2 at, size;
    bool dead;
  } const cases[] = {
      {"a stamp over its middle", {320, 315}, {80, 50}, true},
      {"a panel over all of it", {250, 250}, {300, 200}, false},
      {"a swap laid over it and past it", {280, 320}, {400, 40}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Node& screen = rect(canvas, "Scratch", {0, 0}, {750, 1334});
    rect(screen, "btnclaim", {300, 300}, {120, 80}).Add<Button>();
    Node& part = rect(screen, "claimed", c.at, c.size);
    std::vector<std::string> dead;
    Check("scratch", screen, &part, dead);
    EXPECT_EQ(!dead.empty(), c.dead) << (dead.empty() ? "" : dead.front());
    Scene::Destroy(&screen);
    game->scene().EndFrame();
  }
  for (Node* n : aside) n->SetActive(true);
}

// A control's face as drawn: its rectangle and every picture it holds (a plate with its name, an icon),
// short of the controls and lists inside it, which are judged on their own.
void GrowByPictures(const Node& node, glm::vec4& box) {
  for (const auto& child : node.children()) {
    if (!child->ActiveInHierarchy() || !child->HasRect() || IsControl(*child) || ListViewport(*child))
      continue;
    const auto* image = child->Get<Image>();
    const glm::vec2 size = child->RectSize();
    if (image && image->enabled() && size.x >= 1 && size.y >= 1) {
      const glm::vec4 b = ScreenBox(*child);
      box = {std::min(box.x, b.x), std::min(box.y, b.y), std::max(box.z, b.z), std::max(box.w, b.w)};
    }
    GrowByPictures(*child, box);
  }
}

glm::vec4 FaceBox(const Node& node) {
  glm::vec4 box = ScreenBox(node);
  GrowByPictures(node, box);
  return box;
}

// How far a box reaches out of a frame on each side it may not leave, in whole points, or nothing.
std::string Overhang(const glm::vec4& box, const glm::vec4& frame, bool free_x, bool free_y) {
  constexpr float kSlack = 0.5f;  // rounding of the layout
  std::vector<std::string> sides;
  auto side = [&](float out, std::string_view name) {
    if (out > kSlack) sides.push_back(fmt::format("{} {:.0f} px", name, out));
  };
  if (!free_x) {
    side(frame.x - box.x, "left");
    side(box.z - frame.z, "right");
  }
  if (!free_y) {
    side(frame.y - box.y, "bottom");
    side(box.w - frame.w, "top");
  }
  return fmt::format("{}", fmt::join(sides, ", "));
}

// Controls that wait off the screen at rest by design, with the reason.
constexpr std::string_view kParked[][3] = {
    {"UI/UIPrefab/SpritesRest/SpriteRestUI.prefab", "SpriteRestUI/RestPanelUI/bg/svsprites",
     "the elf list waits below the screen under the rest queue; its open button slides the panel up by the "
     "list's "
     "height, showing it whole"},
};

bool Parked(std::string_view tmpl, std::string_view path) {
  for (const auto& p : kParked) {
    if (p[0] == tmpl && p[1] == path) return true;
  }
  return false;
}

// Each animation of the copy as it leaves its part: a screen's opening played to its end, a drawer's slide
// to where it stops (an animator the game switches on when its part opens is played all the same).
void PoseAtRest(Node& node) {
  if (!node.ActiveInHierarchy()) return;
  if (auto* animator = node.Get<Animator>();
      animator && animator->states() && !animator->states()->states.empty()) {
    const std::string state =
        animator->default_state.empty() ? animator->states()->states.front().name : animator->default_state;
    const bool was_enabled = animator->enabled();
    animator->SetEnabled(true);
    animator->Play(state, -1, 1);
    animator->SetEnabled(was_enabled);
  }
  for (const auto& child : node.children()) PoseAtRest(*child);
}

// Every control a player can tap, as a screen stands at rest, lies whole on the screen and inside every
// clipping rectangle above it: nothing the finger is meant for is cut by the screen's edge or a panel's clip.
// Inside a list's moving content, a control is held to that only across the list; along it, it scrolls into
// view, and the list's own face is held to it whole.
TEST_F(TapReachTest, EveryControlOfEveryTemplateLiesWholeOnScreenAtRest) {
  const glm::vec4 screen{0, 0, Viewport::kWidth, Viewport::kHeight};
  std::vector<std::string> cut;
  ForEachState(game->scene(), [&](const std::string& tmpl, Node& copy, Node* shown) {
    // A template that is no whole screen (a list's cell, a piece made at run time) stands where what makes
    // it puts it: here, in the middle of the canvas.
    if (copy.rect().anchor_min == copy.rect().anchor_max) {
      copy.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
      copy.SetAnchoredPosition({0, 0});
    }
    PoseAtRest(copy);
    LayoutSystem::Get().Run();
    std::vector<Node*> controls;
    Collect(copy, controls, [](const Node& n) {
      return n.ActiveInHierarchy() && n.HasRect() && (IsControl(n) || ListViewport(n) != nullptr);
    });
    for (Node* control : controls) {
      if (shown && !control->IsChildOf(shown)) continue;  // judged as made
      const Node& face = ListViewport(*control) ? *ListViewport(*control) : *control;
      if (face.RectSize().x < 1 || face.RectSize().y < 1) continue;
      const glm::vec4 box = ListViewport(*control) ? ScreenBox(face) : FaceBox(face);
      // The axes along which a list above moves it. The list's own face is held on screen whole.
      bool free_x = false, free_y = false;
      const Node* moving_list = nullptr;
      for (const Node* n = face.parent(); n && !moving_list; n = n->parent()) {
        const auto* scroll = n->Get<ScrollRect>();
        if (!scroll || !scroll->enabled() || n == control) continue;
        const Node* content = scroll->content.TryGet();
        if (content && (face.IsChildOf(content) || &face == content)) {
          free_x = scroll->horizontal;
          free_y = scroll->vertical;
          moving_list = n;
        }
      }
      std::vector<std::string> faults;
      if (std::string out = Overhang(box, screen, free_x, free_y); !out.empty())
        faults.push_back("off the screen " + out);
      for (const Node* n = face.parent(); n; n = n->parent()) {
        if (!n->Get<RectClip>()) continue;
        const std::string out = Overhang(box, ScreenBox(*n), free_x, free_y);
        if (!out.empty()) faults.push_back(fmt::format("cut by {} {}", Relative(*n, copy), out));
      }
      if (faults.empty() || Parked(tmpl, Relative(*control, copy))) continue;
      cut.push_back(fmt::format("{}: {}{}: {}", tmpl, Relative(*control, copy),
                                shown ? " (with " + Relative(*shown, copy) + " shown)" : "",
                                fmt::join(faults, "; ")));
    }
  });
  EXPECT_TRUE(cut.empty()) << cut.size() << " cut:\n" << fmt::format("{}", fmt::join(cut, "\n"));
}

// A popup's frame: the node that draws the common popup frame's picture.
bool IsPopupFrame(const Node& node) {
  const auto* image = node.Get<Image>();
  return node.ActiveInHierarchy() && node.HasRect() && image && image->enabled() && image->sprite &&
         image->sprite->texture &&
         image->sprite->texture->name().find("Common/popup_frame") != std::string::npos;
}

// A button standing on a popup's cream face lies whole on that face, clear of the wooden rim round it: none
// straddles the frame's edge. A button centred on the rim or beyond it (a close button on the corner) is
// meant to sit there; lists' cells are judged by their lists.
TEST_F(TapReachTest, EveryButtonOnAPopupsFaceStandsClearOfItsRim) {
  constexpr float kRim = 24;  // the frame's wooden rim, in canvas points
  std::vector<std::string> straddling;
  ForEachState(game->scene(), [&](const std::string& tmpl, Node& copy, Node* shown) {
    if (copy.rect().anchor_min == copy.rect().anchor_max) return;  // a cell, placed by what makes it
    PoseAtRest(copy);
    LayoutSystem::Get().Run();
    std::vector<Node*> frames;
    Collect(copy, frames, IsPopupFrame);
    for (Node* frame : frames) {
      const glm::vec4 outer = ScreenBox(*frame);
      const glm::vec4 face{outer.x + kRim, outer.y + kRim, outer.z - kRim, outer.w - kRim};
      std::vector<Node*> buttons;
      Collect(*frame, buttons,
              [](const Node& n) { return n.ActiveInHierarchy() && n.HasRect() && IsControl(n); });
      for (Node* button : buttons) {
        if (shown && !button->IsChildOf(shown)) continue;  // judged as made
        bool in_list = false;
        for (const Node* n = button->parent(); n && n != frame && !in_list; n = n->parent())
          in_list = n->Get<ScrollRect>() != nullptr;
        const glm::vec4 box = ScreenBox(*button);
        const glm::vec2 centre{(box.x + box.z) / 2, (box.y + box.w) / 2};
        const bool on_face = centre.x > face.x && centre.x < face.z && centre.y > face.y && centre.y < face.w;
        if (in_list || !on_face) continue;
        if (std::string out = Overhang(box, face, false, false); !out.empty())
          straddling.push_back(fmt::format("{}: {}{}: over the rim of {} {}", tmpl, Relative(*button, copy),
                                           shown ? " (with " + Relative(*shown, copy) + " shown)" : "",
                                           Relative(*frame, copy), out));
      }
    }
  });
  EXPECT_TRUE(straddling.empty()) << straddling.size() << " straddling:\n"
                                  << fmt::format("{}", fmt::join(straddling, "\n"));
}

// A node draws one picture of its own. A second one (a part's styled picture and another given with the use)
// lies over the first, so a screen that sets the node's picture changes what nobody sees.
TEST_F(TapReachTest, NoNodeOfAnyTemplateDrawsTwoPictures) {
  std::vector<std::string> doubled;
  ForEachState(game->scene(), [&](const std::string& tmpl, Node& copy, Node* shown) {
    if (shown) return;  // every node is there as made
    std::vector<Node*> nodes;
    Collect(copy, nodes, [](const Node& n) {
      int pictures = 0;
      for (const auto& component : n.components())
        pictures += dynamic_cast<const Image*>(component.get()) != nullptr;
      return pictures > 1;
    });
    for (Node* node : nodes) doubled.push_back(fmt::format("{}: {}", tmpl, Relative(*node, copy)));
  });
  EXPECT_TRUE(doubled.empty()) << doubled.size() << " with two pictures:\n"
                               << fmt::format("{}", fmt::join(doubled, "\n"));
}

// A rules button set on a popup's cream face stands inside the face's rounded outline with a little cream
// round it: it neither rides the wooden band nor is crammed into the round of a corner. The face is the frame
// picture's cream panel, inset 27 px at the sides, 25 at the top and 33 at the bottom, its corners rounded
// by 48; the button is taken as the disc or pill it draws (a pill is inside when both its end discs are).
TEST_F(TapReachTest, EveryRulesButtonOnAPopupStandsInsideItsRoundedFace) {
  constexpr float kSide = 27, kTop = 25, kBottom = 33, kRound = 48, kClear = 4;
  std::vector<std::string> poking;
  ForEachState(game->scene(), [&](const std::string& tmpl, Node& copy, Node* shown) {
    if (copy.rect().anchor_min == copy.rect().anchor_max || shown) return;
    PoseAtRest(copy);
    LayoutSystem::Get().Run();
    std::vector<Node*> frames, rules;
    Collect(copy, frames, IsPopupFrame);
    Collect(copy, rules, [](const Node& n) {
      return n.ActiveInHierarchy() && n.HasRect() && IsControl(n) && n.name().starts_with("btnrule");
    });
    for (Node* rule : rules) {
      const glm::vec4 box = ScreenBox(*rule);
      const glm::vec2 centre{(box.x + box.z) / 2, (box.y + box.w) / 2};
      const glm::vec2 half{(box.z - box.x) / 2, (box.w - box.y) / 2};
      const float radius = std::min(half.x, half.y);
      const glm::vec2 spine = half.x > half.y ? glm::vec2{half.x - radius, 0} : glm::vec2{0, half.y - radius};
      for (Node* frame : frames) {
        const glm::vec4 outer = ScreenBox(*frame);
        if (centre.x < outer.x || centre.x > outer.z || centre.y < outer.y || centre.y > outer.w) continue;
        // The face is the inner box (its corner rounds' centres) grown by kRound: a point's distance to the
        // face's outline is kRound less its distance to the inner box, or more its depth inside that box.
        const glm::vec4 inner{outer.x + kSide + kRound, outer.y + kBottom + kRound, outer.z - kSide - kRound,
                              outer.w - kTop - kRound};
        float clear = std::numeric_limits<float>::max();
        for (const glm::vec2 end : {centre - spine, centre + spine}) {
          const glm::vec2 nearest{std::clamp(end.x, inner.x, inner.z), std::clamp(end.y, inner.y, inner.w)};
          const float depth = std::min({end.x - inner.x, inner.z - end.x, end.y - inner.y, inner.w - end.y});
          const float to_edge = nearest == end ? kRound + depth : kRound - glm::length(end - nearest);
          clear = std::min(clear, to_edge - radius);
        }
        if (clear < kClear)
          poking.push_back(fmt::format("{}: {} stands {:.0f} px inside the face of {}", tmpl,
                                       Relative(*rule, copy), clear, Relative(*frame, copy)));
      }
    }
  });
  EXPECT_TRUE(poking.empty()) << poking.size() << " poking:\n" << fmt::format("{}", fmt::join(poking, "\n"));
}

// A template's own words, wrapped in their box, never leave one or two characters alone on a paragraph's
// last line (a lone "吗？" under a long question): the box or the words are set so that the lines read
// evenly.
TEST_F(TapReachTest, NoTemplatesWordsEndOnALoneCharacterOrTwo) {
  constexpr int kFewest = 3;
  std::vector<std::string> lone;
  ForEachState(game->scene(), [&](const std::string& tmpl, Node& copy, Node* shown) {
    if (shown) return;
    PoseAtRest(copy);
    LayoutSystem::Get().Run();
    for (Label* label : copy.GetAllInChildren<Label>(false)) {
      if (label->text().empty() || !label->node().ActiveInHierarchy()) continue;
      const TextLayout& layout = label->Layout();
      if (layout.line_count < 2 || layout.glyphs.empty()) continue;
      // A wrapped line is full, so a short line is a paragraph's tail.
      std::map<int, std::u32string> lines;
      for (const PlacedGlyph& g : layout.glyphs) lines[static_cast<int>(std::lround(g.pen.y))] += g.code;
      for (const auto& [y, line] : lines) {
        if (line.size() >= kFewest) continue;
        std::string tail;
        for (char32_t c : line) tail += fmt::format("U+{:04X} ", static_cast<uint32_t>(c));
        lone.push_back(fmt::format("{}: {} leaves {}alone on a line: {}", tmpl, Relative(label->node(), copy),
                                   tail, label->text()));
      }
    }
  });
  EXPECT_TRUE(lone.empty()) << lone.size() << " lone:\n" << fmt::format("{}", fmt::join(lone, "\n"));
}

// Whatever is not yet owned or unlocked (a dish, a scoop, a copy map's tab) shows through the one pale cream
// veil, the same on every screen: no screen darkens a locked picture under a grey or brown shade.
TEST_F(TapReachTest, EveryLockedPictureShowsThroughTheOnePaleVeil) {
  std::map<std::string, std::vector<std::string>> looks;  // each veil's colour, and where it is drawn
  ForEachState(game->scene(), [&](const std::string& tmpl, Node& copy, Node* shown) {
    if (shown) return;  // every veil is there as made, shown or not
    std::vector<Node*> veils;
    Collect(copy, veils, [](const Node& n) {
      const auto* image = n.Get<Image>();
      return n.name() == "mask" && image && image->sprite && image->sprite->texture &&
             image->sprite->texture->name().find("Common/card_top") != std::string::npos;
    });
    for (Node* veil : veils) {
      const Color c = veil->Get<Image>()->color;
      looks[fmt::format("{:.2f},{:.2f},{:.2f},{:.2f}", c.r, c.g, c.b, c.a)].push_back(
          fmt::format("{}: {}", tmpl, Relative(*veil, copy)));
      EXPECT_TRUE(c.r > 0.85f && c.g > 0.85f && c.b > 0.85f)
          << tmpl << ": " << Relative(*veil, copy) << " darkens its picture";
    }
  });
  ASSERT_FALSE(looks.empty());
  std::string seen;
  for (const auto& [look, where] : looks) seen += fmt::format("\n{}: {}", look, fmt::join(where, ", "));
  EXPECT_EQ(looks.size(), 1u) << "veils of several looks:" << seen;
}

// A rules or results page opened over another popup hides that popup's ribbon and close buttons: none peeks
// out round the page's own frame, ribbon and close, where it would read as the page's own. Each row is a
// popup and the page that its buttons open over it: another template, or a part of its own that it shows.
// Over a full-screen store, whose panel is no popup of its size, the page hides that panel's frame too.
TEST_F(TapReachTest, APageOverAPopupHidesThePopupsRibbonAndCloseButton) {
  constexpr float kFrameRim = 24;  // a frame's picture reaches this far in from its rectangle's edges
  struct Row {
    std::string_view below, above, part;  // `above` empty: `part` of `below` is the page
    bool frames = false;                  // the lower screen's frames are hidden as well
  };
  const Row rows[] = {
      {"FreeAnimals/FreeAnimalsUI", "FreeAnimals/FreeAnimalsRuleUI", ""},
      {"SpritesExploring/SpecialExplorerThingUI", "SpritesExploring/FinishExplorUI", ""},
      {"SpritesExploring/SpecialThingUI", "SpritesExploring/FinishExplorUI", ""},
      {"FirstOrderInterface/SpecialFruit/GrowFruitUI", "FirstOrderInterface/SpecialFruit/SpecialFruitRuleUI",
       ""},
      {"FirstOrderInterface/SpecialFruit/CanLeadFruitUI",
       "FirstOrderInterface/SpecialFruit/SpecialFruitRuleUI", ""},
      {"ChangeRecipeMenu/ChangeMenuUI", "ChangeRecipeMenu/ShipuRuleUI", ""},
      {"Shop/IconExchange/ChangeIconUI", "Shop/IconExchange/IconRuleUI", ""},
      {"DaySeven/DaySevenUI", "", "rulebg"},
      {"Shop/ShopUI", "Shop/IconExchange/ChangeIconUI", "", true},
      {"Shop/ShopUI", "Shop/IconExchange/IconRuleUI", "", true},
  };
  auto draws = [](const Node& n, std::string_view picture) {
    const auto* image = n.Get<Image>();
    return n.ActiveInHierarchy() && n.HasRect() && image && image->enabled() && image->sprite &&
           image->sprite->texture && image->sprite->texture->name().find(picture) != std::string::npos;
  };
  auto ribbon_or_close = [&](const Node& n) {
    return draws(n, "Common/title_ribbon") || (draws(n, "Common/btn_close") && !draws(n, "btn_close_x"));
  };
  Scene& scene = game->scene();
  Node& canvas = *scene.Find("Canvas");
  std::vector<Node*> aside = StepAside(canvas);
  auto make = [&](std::string_view tmpl) -> Node* {
    auto prefab = AssetLookup::Get<TemplateAsset>(fmt::format("UI/UIPrefab/{}.prefab", tmpl));
    if (!prefab) return nullptr;
    return &scene.Instantiate(prefab->prototype(), &canvas, prefab->prototype().name());
  };
  std::vector<std::string> peeking;
  for (const Row& row : rows) {
    Node* lower = make(row.below);
    Node* upper = row.above.empty() ? lower : make(row.above);
    ASSERT_TRUE(lower && upper) << row.below << " / " << row.above;
    Node* page = row.part.empty() ? upper : upper->Find(std::string(row.part));
    ASSERT_TRUE(page) << row.below << ": " << row.part;
    page->SetActive(true);
    PoseAtRest(*lower);
    if (upper != lower) PoseAtRest(*upper);
    LayoutSystem::Get().Run();
    std::vector<Node*> shown, cover;
    CollectIf(*lower, shown, [&](const Node& n) {
      return !n.IsChildOf(page) && (ribbon_or_close(n) || (row.frames && draws(n, "Common/popup_frame")));
    });
    CollectIf(*page, cover,
              [&](const Node& n) { return ribbon_or_close(n) || draws(n, "Common/popup_frame"); });
    ASSERT_FALSE(shown.empty()) << row.below << " has neither ribbon nor close button";
    auto covered = [&](glm::vec2 p) {
      return std::any_of(cover.begin(), cover.end(), [&](Node* c) {
        const glm::vec4 b = ScreenBox(*c);
        return p.x >= b.x && p.x <= b.z && p.y >= b.y && p.y <= b.w;
      });
    };
    std::vector<Node*> order;  // the lower popup's nodes in the order they are drawn
    CollectIf(*lower, order, [](const Node&) { return true; });
    auto drawn_at = [&](const Node* n) { return std::find(order.begin(), order.end(), n) - order.begin(); };
    for (Node* part : shown) {
      if (upper == lower && drawn_at(part) > drawn_at(page)) {
        peeking.push_back(
            fmt::format("{} over {}: {} is drawn over it", row.part, row.below, Relative(*part, *lower)));
        continue;
      }
      // Points over the part's middle (its picture's rounded ends and corners are clear); over a frame, out
      // to its rim, which a page that hides it covers too.
      glm::vec4 box = ScreenBox(*part);
      float from = 0.15f, step = 0.1f;
      if (draws(*part, "Common/popup_frame")) {
        box += glm::vec4(kFrameRim, kFrameRim, -kFrameRim, -kFrameRim);
        from = 0, step = 1.0f / 7;
      }
      std::optional<glm::vec2> out;
      for (int i = 0; i <= 7 && !out; ++i) {
        for (int j = 0; j <= 7 && !out; ++j) {
          const glm::vec2 p{glm::mix(box.x, box.z, from + step * i), glm::mix(box.y, box.w, from + step * j)};
          if (!covered(p)) out = p;
        }
      }
      if (out)
        peeking.push_back(fmt::format("{} over {}: {} peeks out at {:.0f},{:.0f}",
                                      row.above.empty() ? row.part : row.above, row.below,
                                      Relative(*part, *lower), out->x, out->y));
    }
    if (upper != lower) Scene::Destroy(upper);
    Scene::Destroy(lower);
    scene.EndFrame();
  }
  for (Node* n : aside) n->SetActive(true);
  EXPECT_TRUE(peeking.empty()) << peeking.size() << " peeking:\n"
                               << fmt::format("{}", fmt::join(peeking, "\n"));
}

// A page that a screen swaps in for its own content (the plan's overview in place of its list) stands frame
// on frame where the content stood, so the screen's own close and rules buttons, which stay, sit on its rim
// as they sit on the content's, not out over the map or the HUD beside a smaller frame.
TEST_F(TapReachTest, APageSwappedInHoldsTheScreensOwnButtonsOnItsFrame) {
  struct Row {
    std::string_view tmpl, content, page;
    std::vector<std::string_view> kept;  // the screen's own buttons that stay while the page is shown
  };
  const Row rows[] = {
      {"DaySeven/DaySevenUI", "unlockbg", "showbg", {"btnclose", "btnrule"}},
  };
  Scene& scene = game->scene();
  Node& canvas = *scene.Find("Canvas");
  std::vector<Node*> aside = StepAside(canvas);
  std::vector<std::string> off;
  for (const Row& row : rows) {
    auto prefab = AssetLookup::Get<TemplateAsset>(fmt::format("UI/UIPrefab/{}.prefab", row.tmpl));
    ASSERT_TRUE(prefab) << row.tmpl;
    Node& copy = scene.Instantiate(prefab->prototype(), &canvas, prefab->prototype().name());
    Node& content = copy.At(std::string(row.content));
    Node& page = copy.At(std::string(row.page));
    LayoutSystem::Get().Run();
    const glm::vec4 content_box = ScreenBox(content), page_box = ScreenBox(page);
    for (std::string_view name : row.kept) {
      const glm::vec4 b = ScreenBox(copy.At(std::string(name)));
      const glm::vec2 middle{(b.x + b.z) / 2, (b.y + b.w) / 2};
      auto inside = [&](const glm::vec4& f) {
        return middle.x >= f.x && middle.x <= f.z && middle.y >= f.y && middle.y <= f.w;
      };
      if (inside(content_box) && !inside(page_box))
        off.push_back(fmt::format("{}: {} stands on {} but off {} (its middle at {:.0f},{:.0f})", row.tmpl,
                                  name, row.content, row.page, middle.x, middle.y));
    }
    Scene::Destroy(&copy);
    scene.EndFrame();
  }
  for (Node* n : aside) n->SetActive(true);
  EXPECT_TRUE(off.empty()) << fmt::format("{}", fmt::join(off, "\n"));
}

}  // namespace
}  // namespace ss
