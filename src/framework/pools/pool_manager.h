// Stacks of inactive scene objects, keyed by name, for the map scenes and the edit grids.
//
// getNode takes from the stack of the template's name; putNode pushes onto the stack of the object's name
// as it is when put back. A copy is named like its template + "(Clone)", so an object is reused only when
// its user renamed it to the template's name. Nothing here destroys an object or limits a stack.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "framework/singleton/scene_singleton.h"

namespace ss {

class poolManager final : public SceneSingleton<poolManager> {
 public:
  static constexpr std::string_view kTypeName = "poolManager";

  // A pooled object or a new copy of `prefab`, under `parent` (world pose kept) and (in)active as asked.
  // Errors are logged and give nullptr.
  Node* getNode(const Node& prefab, Node* parent, bool isActive);
  // Detaches the object to the scene root, hides it and keeps it under its current name. nullptr: nothing.
  void putNode(Node* node);
  void putNodeArr(const std::vector<Node*>& nodes);
  // Forgets the stack of that name; its objects are left as they are.
  void clearPool(std::string_view name);
  size_t pooled(std::string_view name) const;

 private:
  std::unordered_map<std::string, std::vector<Ref<Node>>> dictPool_;
};

}  // namespace ss
