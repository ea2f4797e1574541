// Where a screen point falls in a node's own coordinates, and back. An overlay canvas's world space is the
// screen itself (screen points, y up); a camera canvas, and anything outside a canvas, lives in the world
// that the camera shows (the canvas's camera, else the main camera).
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace ss {

class Node;

// The world point under a screen point, on the plane of the node.
glm::vec3 ScreenToWorld(const Node& node, glm::vec2 screen);
glm::vec2 WorldToScreen(const Node& node, glm::vec3 world);
glm::vec2 ScreenToLocal(const Node& node, glm::vec2 screen);
glm::vec2 LocalToScreen(const Node& node, glm::vec2 local);
// A screen point on the canvas that draws the node, in that outermost canvas's own units from its middle
// (the 750 x 1334 reference canvas, wherever the node stands on it); outside a canvas, in the node's own
// coordinates.
glm::vec2 CanvasPoint(const Node& node, glm::vec2 screen);
// The centre of a node's rectangle (its origin when it has none) in screen points.
glm::vec2 ScreenCenter(const Node& node);
// The box around a node's rectangle in the local coordinates of `space`: min x, min y, max x, max y.
glm::vec4 RectIn(const Node& node, const Node& space);

}  // namespace ss
