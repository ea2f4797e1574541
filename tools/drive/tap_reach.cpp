#include "tap_reach.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>

#include "platform/render/graphic.h"
#include "platform/render/screen.h"
#include "platform/scene/scene.h"
#include "platform/ui/event_system.h"
#include "platform/ui/layout_system.h"
#include "platform/ui/pointer_event.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/ui_space.h"

namespace ss::drive {

bool IsControl(const Node& node) {
  for (const auto& c : node.components()) {
    if (!c->enabled()) continue;
    if (dynamic_cast<const PointerClickHandler*>(c.get()) || dynamic_cast<const PointerDownHandler*>(c.get()))
      return true;
    // A piece that is dragged (a seed onto a field) takes its press as a button does; a list is judged apart.
    if (dynamic_cast<const DragHandler*>(c.get()) && !dynamic_cast<const ScrollRect*>(c.get())) return true;
  }
  return false;
}

const Node* ListFace(const Node& node) {
  const auto* scroll = node.Get<ScrollRect>();
  if (!scroll || !scroll->enabled()) return nullptr;
  const Node* viewport = scroll->viewport.TryGet();
  return viewport ? viewport : &node;
}

bool Unclipped(const Node& node, glm::vec2 screen) {
  for (const Node* n = node.parent(); n; n = n->parent()) {
    if (!n->Get<RectClip>()) continue;
    const glm::vec2 local = ScreenToLocal(*n, screen);
    const glm::vec4 r = n->LocalRect();
    if (local.x < r.x || local.y < r.y || local.x > r.x + r.z || local.y > r.y + r.w) return false;
  }
  return true;
}

namespace {

// The control a tap on `hit` goes to: the nearest node at or above it that takes presses or clicks.
Node* ControlOf(Node* hit) {
  for (Node* n = hit; n; n = n->parent()) {
    if (IsControl(*n)) return n;
  }
  return nullptr;
}

void Collect(Node& node, std::vector<Node*>& out) {
  if (!node.ActiveInHierarchy()) return;
  if (node.HasRect() && (IsControl(node) || ListFace(node))) out.push_back(&node);
  for (const auto& child : node.children()) Collect(*child, out);
}

// A node's path below the screen's parent: "Screen/bg/btn".
std::string Below(const Node& node, const Node& screen) {
  const std::string full = node.Path();
  const std::string base = screen.parent() ? screen.parent()->Path() + "/" : "";
  return full.starts_with(base) ? full.substr(base.size()) : full;
}

}  // namespace

FaceReach TryFace(Scene& scene, Node& face, Node& owner, bool gaps_pass,
                  const std::function<bool(const Node& hit)>& elsewhere) {
  FaceReach reach;
  const glm::vec4 r = face.LocalRect();
  auto at = [&](const float(&f)[2]) { return LocalToScreen(face, {r.x + r.z * f[0], r.y + r.w * f[1]}); };
  // Where a tap lands: nothing when it is off the screen, clipped or not the face's to judge; else whether it
  // reaches the owner, and what it hit.
  auto tap = [&](glm::vec2 screen, Node*& hit) -> std::optional<bool> {
    if (!Viewport::Get().Contains(screen) || !Unclipped(face, screen)) return std::nullopt;
    hit = EventSystem::Get().WhatTapHits(scene, screen).hit.TryGet();
    if (hit && elsewhere && elsewhere(*hit)) return std::nullopt;
    return (hit && hit->IsChildOf(&owner)) || (gaps_pass && hit && owner.IsChildOf(hit));
  };
  for (const auto& f : kNearRim) {
    Node* hit = nullptr;
    if (tap(at(f), hit).value_or(false)) ++reach.rim_reached;
  }
  for (const auto& f : kInsideControl) {
    const glm::vec2 screen = at(f);
    Node* hit = nullptr;
    const std::optional<bool> reached = tap(screen, hit);
    if (!reached) continue;
    ++reach.points;
    if (*reached) {
      ++reach.reached;
      continue;
    }
    reach.cover_controls.push_back(ControlOf(hit));
    reach.covers.push_back(hit);
    if (reach.first_miss.empty()) {
      reach.first_miss = fmt::format("({:.0f}, {:.0f})", screen.x, screen.y);
      reach.first_cover = hit;
      if (!hit) reach.first_miss += " takes no taps";
    }
  }
  return reach;
}

glm::vec4 ScreenBox(const Node& node) {
  const glm::vec4 r = node.LocalRect();
  glm::vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
  for (glm::vec2 corner : {glm::vec2{r.x, r.y}, glm::vec2{r.x + r.z, r.y}, glm::vec2{r.x, r.y + r.w},
                           glm::vec2{r.x + r.z, r.y + r.w}}) {
    const glm::vec2 s = LocalToScreen(node, corner);
    lo = glm::min(lo, s);
    hi = glm::max(hi, s);
  }
  return {lo.x, lo.y, hi.x, hi.y};
}

bool CentreOver(const Node& node, const Node& under) {
  const glm::vec2 c = ScreenCenter(node);
  const glm::vec4 box = ScreenBox(under);
  return c.x >= box.x && c.x <= box.z && c.y >= box.y && c.y <= box.w;
}

bool HiddenWhole(const FaceReach& reach, const Node& face) {
  if (reach.rim_reached == 0) return true;
  if (!reach.first_cover) return false;
  constexpr float kSlack = 0.5f;  // rounding of the layout
  const glm::vec4 cover = ScreenBox(*reach.first_cover), own = ScreenBox(face);
  return cover.x < own.x - kSlack || cover.y < own.y - kSlack || cover.z > own.z + kSlack ||
         cover.w > own.w + kSlack;
}

bool UnderATwin(const FaceReach& reach, const Node& owner) {
  if (reach.reached != 0 || reach.cover_controls.empty()) return false;
  Node* twin = reach.cover_controls.front();
  if (!twin || twin->IsChildOf(&owner) || owner.IsChildOf(twin)) return false;
  for (Node* c : reach.cover_controls) {
    if (c != twin) return false;
  }
  const glm::vec2 a = owner.RectSize(), b = twin->RectSize();
  return b.x <= a.x * 1.5f && b.y <= a.y * 1.5f && a.x <= b.x * 1.5f && a.y <= b.y * 1.5f;
}

namespace {

// Whether a node that took a tap is seen there: it, or what holds it up to the layer, draws a picture or a
// text that is not clear, in groups that are not faded out.
bool Seen(const Node& hit, const Node& layer) {
  for (const Node* n = &hit; n; n = n->parent()) {
    if (const auto* group = n->Get<CanvasGroup>(); group && group->enabled() && group->alpha <= 0)
      return false;
  }
  for (const Node* n = &hit; n; n = n->parent()) {
    const auto* graphic = n->Get<Graphic>();
    if (graphic && graphic->enabled() && graphic->color.a > 0) return true;
    if (n == &layer) break;
  }
  return false;
}

}  // namespace

bool IsBackdrop(const Node& face) {
  const glm::vec4 r = face.LocalRect();
  const glm::vec2 lo = LocalToScreen(face, {r.x, r.y}), hi = LocalToScreen(face, {r.x + r.z, r.y + r.w});
  return std::min(lo.x, hi.x) <= 0 && std::min(lo.y, hi.y) <= 0 && std::max(lo.x, hi.x) >= Viewport::kWidth &&
         std::max(lo.y, hi.y) >= Viewport::kHeight;
}

bool UnderALayer(const FaceReach& reach, const Node& owner, const Node& screen) {
  if (reach.reached != 0 || reach.covers.empty() || !reach.covers.front()) return false;
  // The layer: what holds the first hit, up to just below what it shares with the control.
  const Node* layer = reach.covers.front();
  while (layer->parent() && !owner.IsChildOf(layer->parent())) layer = layer->parent();
  if (owner.IsChildOf(layer) || !layer->IsChildOf(&screen)) return false;
  // A catcher over the whole screen (a tap beside an open chooser closes it) need not be seen.
  const bool catcher = IsControl(*layer) && IsBackdrop(*layer);
  for (const Node* hit : reach.covers) {
    if (!hit || !hit->IsChildOf(layer) || !(catcher || Seen(*hit, *layer))) return false;
  }
  return true;
}

std::vector<std::string> DeadTaps(Scene& scene, Node& screen,
                                  const std::function<bool(const Node& hit)>& drawn_over) {
  LayoutSystem::Get().Run();
  std::vector<Node*> controls;
  Collect(screen, controls);
  std::vector<std::string> dead;
  for (Node* control : controls) {
    const bool list = !IsControl(*control);
    Node& face = list ? const_cast<Node&>(*ListFace(*control)) : *control;
    if (face.RectSize().x < 1 || face.RectSize().y < 1) continue;
    // A control over the whole screen is a backdrop (a dimmed ground that closes its popup, a catcher
    // beside an open chooser): the screen's content stands on it, and only what it leaves bare is its own.
    if (!list && IsBackdrop(face)) continue;
    // Points under a popup or a guide opened over the screen belong to that, which is judged on its own.
    FaceReach reach = TryFace(scene, face, *control, list,
                              [&](const Node& hit) { return !hit.IsChildOf(&screen) && drawn_over(hit); });
    // Over a list's middle a panel is a popup; over a control's, it must hide the control whole.
    if (reach.reached == reach.points || UnderATwin(reach, *control) ||
        (UnderALayer(reach, *control, screen) && (list || HiddenWhole(reach, face))))
      continue;
    dead.push_back(fmt::format("{} {}: {} of {} points reach it; at {} {}", list ? "list" : "control",
                               Below(*control, screen), reach.reached, reach.points, reach.first_miss,
                               reach.first_cover ? "lies " + reach.first_cover->Path() : ""));
  }
  return dead;
}

}  // namespace ss::drive
