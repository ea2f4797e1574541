// The path of one prototype guest: its points and the cell of each, index-aligned. The record keeps the
// lists it is given.
#pragma once

#include <glm/vec3.hpp>

#include <vector>

#include "platform/core/ref.h"

namespace ss {

class Node;

struct GuestFindData {
  GuestFindData(std::vector<glm::vec3> paths_, std::vector<Ref<Node>> pathObj_)
      : paths(std::move(paths_)), pathObj(std::move(pathObj_)) {}
  std::vector<glm::vec3> paths;
  std::vector<Ref<Node>> pathObj;
};

}  // namespace ss
