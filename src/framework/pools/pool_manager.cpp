/*
 * Reuses scene objects through stacks in dictPool_, last in, first out: putNode pushes a hidden
 * object, getNode pops one or instantiates the template.
 */
#include "framework/pools/pool_manager.h"

#include "platform/core/log.h"

namespace ss {

Node* poolManager::getNode(const Node& prefab, Node* parent, bool isActive) {
  try {
    auto& stack = dictPool_[prefab.name()];
    Node* node = nullptr;
    if (!stack.empty()) {
      // Only the top entry is tried. If its object has been destroyed meanwhile, the entry is
      // dropped and a new copy is made, even when others lie below.
      node = stack.back().TryGet();
      stack.pop_back();
    }
    if (!node) node = &Scene::Current().Instantiate(prefab);
    node->SetParent(parent, true);
    node->SetActive(isActive);
    return node;
  } catch (const std::exception& e) {
    LogInfo("===================getNode\n{}", e.what());
    return nullptr;
  }
}

void poolManager::putNode(Node* node) {
  if (!node || !node->IsAlive()) return;
  auto& stack = dictPool_[node->name()];
  node->SetParent(nullptr, true);
  node->SetActive(false);
  stack.emplace_back(node);
}

void poolManager::putNodeArr(const std::vector<Node*>& nodes) {
  for (Node* node : nodes) putNode(node);
}

void poolManager::clearPool(std::string_view name) {
  if (auto it = dictPool_.find(std::string(name)); it != dictPool_.end()) it->second.clear();
}

size_t poolManager::pooled(std::string_view name) const {
  auto it = dictPool_.find(std::string(name));
  // Counts entries, including those whose object was destroyed while it lay in the stack.
  return it == dictPool_.end() ? 0 : it->second.size();
}

}  // namespace ss
