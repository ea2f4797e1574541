// Copies of templates kept per package path under hidden holders of the start-up object; the red-dot badges
// come from here. A handed-out copy waits under a hidden root until its caller places it.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "framework/singleton/scene_singleton.h"

namespace ss {

class NodePoolMgr final : public SceneSingleton<NodePoolMgr> {
 public:
  static constexpr std::string_view kTypeName = "NodePoolMgr";

  // Makes the hidden roots; run once by the start-up object after adding the manager.
  void Init();
  // Registers the path with `count` copies of its template made at once; a registered path does nothing.
  // Throws MissingError when copies are asked for and the template is not in the asset cache.
  void AddNodePool(const std::string& path, int count);
  // The oldest pooled copy, or a new one; nullptr for a path that was never registered.
  Node* Get(const std::string& path);
  // Gives a copy back as the newest of its path; an unregistered path is a warning.
  void Recycle(const std::string& path, Node* obj);
  // Destroys the oldest copies of the path until `residueCout` are left (a negative count leaves none).
  void ClearNodePool(const std::string& path, int residueCout);
  size_t pooled(const std::string& path) const;
  Node* temp_root() const { return tempItemRoot_.TryGet(); }

 private:
  Node* Holder(const std::string& path) const;
  Node& NewCopy(const std::string& path, Node& under);

  Ref<Node> nodePoolRoot_;
  Ref<Node> tempItemRoot_;
  std::unordered_map<std::string, Ref<Node>> nodePoolMaps_;
};

}  // namespace ss
