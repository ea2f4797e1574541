/*
 * Lends out template copies and takes them back, with the scene tree itself as the store: a path's
 * idle copies are the children of its holder node. Init must run first, since AddNodePool hangs
 * holders under its root and Get parks copies under its temporary one. A path has to be registered
 * before Get or Recycle does anything with it.
 */
#include "framework/pools/node_pool_mgr.h"

#include <algorithm>

#include "platform/core/error.h"
#include "platform/core/log.h"
#include "platform/scene/template.h"

namespace ss {

void NodePoolMgr::Init() {
  nodePoolMaps_.clear();
  Node* root = node().FindChild("NodePoolRoot");
  if (!root) root = &node().scene().CreateNode("NodePoolRoot", &node());
  root->SetActive(false);
  nodePoolRoot_ = root;
  Node* temp = node().FindChild("TempItemRoot");
  if (!temp) temp = &node().scene().CreateNode("TempItemRoot", root);
  temp->SetActive(false);
  tempItemRoot_ = temp;
}

Node* NodePoolMgr::Holder(const std::string& path) const {
  auto it = nodePoolMaps_.find(path);
  return it == nodePoolMaps_.end() ? nullptr : it->second.TryGet();
}

Node& NodePoolMgr::NewCopy(const std::string& path, Node& under) {
  auto prefab = AssetLookup::Get<TemplateAsset>(path);
  if (!prefab) throw MissingError("template", path);
  Node& copy = node().scene().Instantiate(prefab->prototype(), &under);
  copy.SetLocalPosition(glm::vec3(0));
  return copy;
}

void NodePoolMgr::AddNodePool(const std::string& path, int count) {
  if (nodePoolMaps_.contains(path)) return;
  Node& holder = node().scene().CreateNode(path, nodePoolRoot_.Get());
  holder.SetActive(false);
  // The path is registered before its copies are made. With a count of 0 the template is not
  // looked up here, so a missing one first throws in Get.
  nodePoolMaps_.emplace(path, holder.ref());
  for (int i = 0; i < count; ++i) NewCopy(path, holder);
}

Node* NodePoolMgr::Get(const std::string& path) {
  Node* holder = Holder(path);
  if (!holder) return nullptr;
  Node* item = holder->child_count() > 0 ? holder->child(0) : &NewCopy(path, *holder);
  // The temporary root is inactive, so the copy stays hidden without its own active flag being
  // touched; it can appear once the caller moves it under an active parent.
  item->SetParent(tempItemRoot_.Get(), false);
  item->SetLocalPosition(glm::vec3(0));
  return item;
}

void NodePoolMgr::Recycle(const std::string& path, Node* obj) {
  Node* holder = Holder(path);
  if (!holder) {
    // At the end of the run the pools may go before the screens that hand their objects back.
    if (!node().scene().closing()) LogWarning("obj not in {} Pool", path);
    return;
  }
  // A null or already destroyed object is dropped silently, but only after the path was checked.
  if (!obj || !obj->IsAlive()) return;
  obj->SetParent(holder, false);
  obj->SetLocalPosition(glm::vec3(0));
}

void NodePoolMgr::ClearNodePool(const std::string& path, int residueCout) {
  Node* holder = Holder(path);
  if (!holder) return;
  // The clamp comes before the cast: -1 turned straight into size_t would be a huge number, and
  // nothing would be destroyed.
  const size_t keep = static_cast<size_t>(std::max(residueCout, 0));
  while (holder->child_count() > keep) Scene::Destroy(holder->child(0));
}

size_t NodePoolMgr::pooled(const std::string& path) const {
  Node* holder = Holder(path);
  return holder ? holder->child_count() : 0;
}

}  // namespace ss
