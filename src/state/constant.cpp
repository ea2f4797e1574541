/*
 * Holds the lookups behind the shared constants: save names, furniture layers and waypoint lists.
 */
#include "state/constant.h"

#include "platform/save/save_store.h"

namespace ss {

std::string_view Constant::SaveFileName(SaveFileKey key) {
  // Any key but FurnitureSaveFile gives the hall's name.
  return key == SaveFileKey::FurnitureSaveFile ? save_files::kFurniture : save_files::kHallFurniture;
}

std::string Constant::GetSaveFileName(SaveFileKey key) {
  return SaveStore::Current().PathOf(SaveFileName(key));
}

// Type 5, a window, becomes a pendant; 2, a desk, and unknown numbers fall to item.
Constant::GSceneItemType Constant::OldTypeToNew(int type) {
  switch (static_cast<FurnitureBaseType>(type)) {
    case FurnitureBaseType::carpet:
      return GSceneItemType::carpet;
    case FurnitureBaseType::window:
      return GSceneItemType::pendant;
    case FurnitureBaseType::wall:
      return GSceneItemType::wall;
    case FurnitureBaseType::floor:
      return GSceneItemType::floor;
    default:
      return GSceneItemType::item;
  }
}

namespace {
// A parent goes in before its children, in child order: A holding B (with child C) and D gives A,
// B, C, D.
void Collect(Node& node, std::vector<Ref<Node>>& out) {
  out.emplace_back(&node);
  for (const auto& child : node.children()) Collect(*child, out);
}
}  // namespace

std::vector<Ref<Node>> Constant::WaypointsOf(Node* node) {
  std::vector<Ref<Node>> out;
  if (node) Collect(*node, out);
  return out;
}

}  // namespace ss
