/*
 * Builds the ready-made tweens by handing TweenEngine::Create two callbacks: one reads the start
 * value when the tween begins, the other writes the value for each step's eased progress. Poses
 * and colours go through ValueTween, shakes through Shake, while Path and Number call Create
 * themselves. State that the callbacks share lives behind a shared_ptr, since they are separate
 * function objects. They hold plain pointers to the node or graphic, which is valid only because
 * that same object is the tween's target and the tween ends with it.
 */
#include "platform/tween/tweens.h"

#include <cmath>
#include <memory>
#include <numbers>

#include "platform/core/clock.h"
#include "platform/core/error.h"
#include "platform/render/camera.h"  // graphic.h needs Camera complete
#include "platform/render/graphic.h"
#include "platform/scene/node.h"

namespace ss {
namespace {

// Exact at both ends: a + (b - a) * 1 need not equal b in floating point.
template <typename T>
T Mix(const T& a, const T& b, float t) {
  // Progress from the back curves can fall below 0 or pass 1 and is not clamped here: from 10 to
  // 20, a progress of 1.1 gives 21.
  if (t == 1) return b;
  if (t == 0) return a;
  return a + (b - a) * t;
}

Color Mix(const Color& a, const Color& b, float t) {
  return {Mix(a.r, b.r, t), Mix(a.g, b.g, t), Mix(a.b, b.b, t), Mix(a.a, b.a, t)};
}

// A tween from what `get` reads at the start to `to`, written with `set`.
template <typename T, typename Get, typename Set>
Tween ValueTween(const Object* target, double duration, T to, Get get, Set set) {
  // Holds a default value until begin has run; later steps all blend from that one reading, not
  // from what the last step wrote.
  auto from = std::make_shared<T>();
  return TweenEngine::Create(
      target, duration, [from, get] { *from = get(); }, [from, to, set](float t) { set(Mix(*from, to, t)); });
}

// Throws while the tween is being created, so a node without a rectangle fails at the caller and
// not inside a later step.
Node& NeedRect(Node& node) {
  if (!node.HasRect()) throw MissingError("rectangle", node.Path());
  return node;
}

// Offsets for a shake: zero at both ends, random directions in between, dying away.
std::vector<glm::vec2> ShakePoints(double duration, glm::vec2 strength, int vibrato, float randomness) {
  // A vibrato of 10 over 0.5 seconds gives a count of 5, so 6 points, with the first and last left
  // at zero and the inner ones fading by 0.8, 0.6, 0.4 and 0.2. The floor of 2 keeps one moving
  // point in very short shakes.
  int count = std::max(2, static_cast<int>(std::lround(vibrato * duration)));
  std::vector<glm::vec2> points(count + 1, glm::vec2(0));
  float angle = Random::Range(0.0f, 360.0f);
  for (int i = 1; i < count; ++i) {
    float fade = 1 - static_cast<float>(i) / count;
    float radians = angle * std::numbers::pi_v<float> / 180;
    points[i] = glm::vec2(std::cos(radians), std::sin(radians)) * strength * fade;
    // Half a turn plus a stray angle: with randomness 0 the shake goes back and forth along one
    // line.
    angle += 180 + Random::Range(-randomness, randomness);
  }
  return points;
}

// Spreads the points evenly over the progress and blends between neighbours: with 6 points, 0.5 is
// place 2.5, halfway between points 2 and 3. The early return also keeps points[i + 1] inside the
// list, since at 1 the index would already be the last.
glm::vec2 ShakeAt(const std::vector<glm::vec2>& points, float t) {
  if (t >= 1 || t <= 0) return glm::vec2(0);
  float place = t * static_cast<float>(points.size() - 1);
  size_t i = static_cast<size_t>(place);
  return Mix(points[i], points[i + 1], place - static_cast<float>(i));
}

// A shake of what `get` reads at the start, written back through `set` offset in x and y.
template <typename Get, typename Set>
Tween Shake(const Object* target, double duration, glm::vec2 strength, int vibrato, float randomness, Get get,
            Set set) {
  struct State {
    glm::vec3 origin{0};
    std::vector<glm::vec2> points;
  };
  auto s = std::make_shared<State>();
  return TweenEngine::Create(
             target, duration,
             [s, get, duration, strength, vibrato, randomness] {
               // Offsets are added to this one origin, never to the current value, so steps do not
               // pile up and the zero offset at the end gives the origin back.
               s->origin = get();
               s->points = ShakePoints(duration, strength, vibrato, randomness);
             },
             [s, set](float t) { set(s->origin + glm::vec3(ShakeAt(s->points, t), 0)); })
      .SetEase(Ease::kLinear);
}

}  // namespace

Tween Tweens::LocalMove(Node& node, glm::vec3 to, double duration) {
  Node* n = &node;
  return ValueTween(
      n, duration, to, [n] { return n->LocalPosition(); }, [n](glm::vec3 v) { n->SetLocalPosition(v); });
}

Tween Tweens::LocalMoveX(Node& node, float to, double duration) {
  Node* n = &node;
  return ValueTween(
      n, duration, to, [n] { return n->LocalPosition().x; },
      [n](float x) {
        // Reads the other two coordinates afresh at each step, so a tween moving y or z can run
        // alongside.
        glm::vec3 p = n->LocalPosition();
        n->SetLocalPosition(glm::vec3(x, p.y, p.z));
      });
}

Tween Tweens::LocalMoveY(Node& node, float to, double duration) {
  Node* n = &node;
  return ValueTween(
      n, duration, to, [n] { return n->LocalPosition().y; },
      [n](float y) {
        glm::vec3 p = n->LocalPosition();
        n->SetLocalPosition(glm::vec3(p.x, y, p.z));
      });
}

Tween Tweens::Move(Node& node, glm::vec3 world_to, double duration) {
  Node* n = &node;
  return ValueTween(
      n, duration, world_to, [n] { return n->WorldPosition(); },
      [n](glm::vec3 v) { n->SetWorldPosition(v); });
}

Tween Tweens::MoveX(Node& node, float world_x, double duration) {
  Node* n = &node;
  return ValueTween(
      n, duration, world_x, [n] { return n->WorldPosition().x; },
      [n](float x) {
        glm::vec3 p = n->WorldPosition();
        n->SetWorldPosition(glm::vec3(x, p.y, p.z));
      });
}

Tween Tweens::AnchorPos(Node& node, glm::vec2 to, double duration) {
  Node* n = &NeedRect(node);
  return ValueTween(
      n, duration, to, [n] { return n->AnchoredPosition(); },
      [n](glm::vec2 v) { n->SetAnchoredPosition(v); });
}

Tween Tweens::AnchorPosX(Node& node, float to, double duration) {
  Node* n = &NeedRect(node);
  return ValueTween(
      n, duration, to, [n] { return n->AnchoredPosition().x; },
      [n](float x) { n->SetAnchoredPosition(glm::vec2(x, n->AnchoredPosition().y)); });
}

Tween Tweens::AnchorPosY(Node& node, float to, double duration) {
  Node* n = &NeedRect(node);
  return ValueTween(
      n, duration, to, [n] { return n->AnchoredPosition().y; },
      [n](float y) { n->SetAnchoredPosition(glm::vec2(n->AnchoredPosition().x, y)); });
}

Tween Tweens::Scale(Node& node, glm::vec3 to, double duration) {
  Node* n = &node;
  return ValueTween(
      n, duration, to, [n] { return n->LocalScale(); }, [n](glm::vec3 v) { n->SetLocalScale(v); });
}

Tween Tweens::Pop(Node& node, float to, double duration) {
  Node* n = &node;
  return ValueTween(
      n, duration, glm::vec3(to), [n] { return n->LocalScale(); },
      [n](glm::vec3 v) {
        n->SetLocalScale(v);
        n->SetScaleInMotion(1);
      });
}

// Blends the three angles as plain numbers: from a reading of 350 to 10 it turns back through 340
// degrees rather than on through 20.
Tween Tweens::Rotate(Node& node, glm::vec3 degrees, double duration) {
  Node* n = &node;
  return ValueTween(
      n, duration, degrees, [n] { return n->LocalEuler(); }, [n](glm::vec3 v) { n->SetLocalEuler(v); });
}

Tween Tweens::ShakePosition(Node& node, double duration, glm::vec2 strength, int vibrato, float randomness) {
  Node* n = &node;
  return Shake(
      n, duration, strength, vibrato, randomness, [n] { return n->LocalPosition(); },
      [n](glm::vec3 v) { n->SetLocalPosition(v); });
}

// The offset is added to the scale, not multiplied into it: a strength of 0.1 on a scale of 1
// stays between 0.9 and 1.1.
Tween Tweens::ShakeScale(Node& node, double duration, glm::vec2 strength, int vibrato, float randomness) {
  Node* n = &node;
  return Shake(
      n, duration, strength, vibrato, randomness, [n] { return n->LocalScale(); },
      [n](glm::vec3 v) { n->SetLocalScale(v); });
}

Tween Tweens::Path(Node& node, std::vector<glm::vec3> waypoints, double duration,
                   std::function<void(int)> on_waypoint) {
  Node* n = &node;
  struct State {
    std::vector<glm::vec3> points;  // the start, then the waypoints
    std::vector<float> reach;       // distance along the path at each point
    size_t next = 1;                // the next point whose callback is due
  };
  auto s = std::make_shared<State>();
  s->points.reserve(waypoints.size() + 1);
  // A placeholder for the start, which begin overwrites with the node's position at that moment.
  s->points.push_back(glm::vec3(0));
  s->points.insert(s->points.end(), waypoints.begin(), waypoints.end());
  auto call = std::make_shared<std::function<void(int)>>(std::move(on_waypoint));
  return TweenEngine::Create(
             n, duration,
             [n, s] {
               s->points[0] = n->LocalPosition();
               s->reach.assign(s->points.size(), 0);
               for (size_t i = 1; i < s->points.size(); ++i)
                 s->reach[i] = s->reach[i - 1] + glm::length(s->points[i] - s->points[i - 1]);
             },
             [n, s, call](float t) {
               if (s->points.size() < 2) return;
               float total = s->reach.back();
               float along = t >= 1 ? total : std::clamp(t, 0.0f, 1.0f) * total;
               if (s->next > 1 && along < s->reach[s->next - 1]) s->next = 1;  // a new pass
               // Finds the segment that holds this distance. With reach 0, 3, 4, a progress of
               // 0.875 is 3.5 along: segment 2, half way through it.
               size_t seg = 1;
               while (seg + 1 < s->points.size() && along > s->reach[seg]) ++seg;
               // Two equal points make a segment of no length; it counts as finished, which avoids
               // dividing by zero.
               float length = s->reach[seg] - s->reach[seg - 1];
               float part = length > 0 ? (along - s->reach[seg - 1]) / length : 1;
               n->SetLocalPosition(t >= 1 ? s->points.back() : Mix(s->points[seg - 1], s->points[seg], part));
               // Waypoints passed in this step, in order; a callback may end the tween or destroy the node.
               Ref<Node> alive(n);
               while (s->next < s->points.size() && along >= s->reach[s->next] && alive) {
                 // Point 1 is waypoints[0], hence the minus one. The count moves on before the
                 // call, so an error in the callback does not report the same point again.
                 int index = static_cast<int>(s->next++) - 1;
                 if (*call) Guarded("path waypoint", [&] { (*call)(index); });
               }
             })
      .SetEase(Ease::kLinear);
}

Tween Tweens::GraphicColor(Graphic& graphic, Color to, double duration) {
  Graphic* g = &graphic;
  return ValueTween(
      g, duration, to, [g] { return g->color; }, [g](Color c) { g->color = c; });
}

// Writes only the alpha, so red, green and blue set elsewhere stay; GraphicColor writes all four.
Tween Tweens::GraphicAlpha(Graphic& graphic, float to, double duration) {
  Graphic* g = &graphic;
  return ValueTween(
      g, duration, to, [g] { return g->color.a; }, [g](float a) { g->color.a = a; });
}

Tween Tweens::Number(const Object* target, double from, double to, double duration,
                     std::function<void(double)> on_step) {
  auto step = std::make_shared<std::function<void(double)>>(std::move(on_step));
  // The start is an argument, so begin has nothing to read. The blend runs in double because a
  // float cannot hold every whole number above 16,777,216.
  return TweenEngine::Create(target, duration, nullptr, [from, to, step](float t) {
    double value = t == 1 ? to : from + (to - from) * static_cast<double>(t);
    if (*step) (*step)(value);
  });
}

// Neither function is checked before use, so both must be set: calling an empty std::function
// throws.
Tween Tweens::Float(const Object* target, std::function<float()> get, std::function<void(float)> set,
                    float to, double duration) {
  return ValueTween(target, duration, to, std::move(get), std::move(set));
}

}  // namespace ss
