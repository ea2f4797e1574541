// Small routines of the scene code: a log line, a template fetch, rounding and planar distance.
#pragma once

#include <glm/vec3.hpp>

#include <functional>
#include <string_view>

namespace ss {

class Node;

class UtilPub {
 public:
  // Receives the template itself (not a copy), or nullptr when the path is not in the asset cache.
  using CallBack = std::function<void(const Node* prefab)>;

  // When set, log writes nothing (the constants call it isOnline).
  static inline bool isOnline = false;

  // A debug line of the scene code.
  static void log(std::string_view text);
  // Calls `callback` at once with the cached template at that exact package path.
  static void getPrefab(std::string_view path, const CallBack& callback);
  // Three decimals, rounded down: 1.23456 gives 1.234, -1.2341 gives -1.235.
  static float decimal2(float num);
  // The distance in the x-y plane; z is ignored.
  static float getDis2D(glm::vec3 a, glm::vec3 b);
};

}  // namespace ss
