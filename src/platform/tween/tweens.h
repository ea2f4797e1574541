// Ready-made tweens for what the game moves: node poses, colours and fades, numbers, paths and shakes.
//
// Each starts from the value its target holds when the tween begins (after any delay), so tweens appended to
// a sequence pick up where the one before left off. Each is bound to its target and dies with it. The last
// step lands exactly on the end value.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <functional>
#include <vector>

#include "platform/render/color.h"
#include "platform/tween/tween.h"

namespace ss {

class Node;
class Graphic;

class Tweens {
 public:
  // ---- Node pose. Positions are local unless the name says world; anchored ones need a rectangle node.
  static Tween LocalMove(Node& node, glm::vec3 to, double duration);
  static Tween LocalMoveX(Node& node, float to, double duration);
  static Tween LocalMoveY(Node& node, float to, double duration);
  static Tween Move(Node& node, glm::vec3 world_to, double duration);
  static Tween MoveX(Node& node, float world_x, double duration);
  static Tween AnchorPos(Node& node, glm::vec2 to, double duration);
  static Tween AnchorPosX(Node& node, float to, double duration);
  static Tween AnchorPosY(Node& node, float to, double duration);
  static Tween Scale(Node& node, glm::vec3 to, double duration);
  static Tween Scale(Node& node, float to, double duration) { return Scale(node, glm::vec3(to), duration); }
  // A screen popping in (to 1) or out: Scale, the node told on each step that it rests at 1
  // (Node::SetScaleInMotion), so that its text is drawn from the glyphs of that size rather than rendered
  // anew at every step's.
  static Tween Pop(Node& node, float to, double duration);
  // Local Euler angles in degrees, turned through in a straight line (360 is a whole turn).
  static Tween Rotate(Node& node, glm::vec3 degrees, double duration);

  // Shakes about the pose the node has when it begins, less and less, and ends exactly there. `vibrato` is
  // shakes a second; `randomness` (0..180 degrees) how far each shake's direction strays from the opposite of
  // the one before. Shakes are in x and y. Randomness comes from the game's random source.
  static Tween ShakePosition(Node& node, double duration, glm::vec2 strength, int vibrato = 10,
                             float randomness = 90);
  static Tween ShakeScale(Node& node, double duration, glm::vec2 strength, int vibrato = 10,
                          float randomness = 90);

  // Through `waypoints` (local positions) in straight lines at an even speed (linear unless eased otherwise).
  // `on_waypoint(i)` runs as the node reaches waypoints[i], each once a pass.
  static Tween Path(Node& node, std::vector<glm::vec3> waypoints, double duration,
                    std::function<void(int)> on_waypoint = {});

  // ---- Colours
  static Tween GraphicColor(Graphic& graphic, Color to, double duration);
  static Tween GraphicAlpha(Graphic& graphic, float to, double duration);

  // ---- Numbers
  // Calls `on_step` with the value after every step, exactly `to` last (labels that count up).
  static Tween Number(const Object* target, double from, double to, double duration,
                      std::function<void(double)> on_step);
  // Any float: `get` reads the start value when the tween begins, `set` writes each step.
  static Tween Float(const Object* target, std::function<float()> get, std::function<void(float)> set,
                     float to, double duration);

  // ---- Managing
  static Sequence NewSequence(const Object* target = nullptr) { return TweenEngine::CreateSequence(target); }
  static int Kill(const Object* target, bool complete = false) { return TweenEngine::Kill(target, complete); }
  static void Pause(const Object* target) { TweenEngine::Pause(target); }
  static void Resume(const Object* target) { TweenEngine::Resume(target); }
};

}  // namespace ss
