/*
 * Changes layers by walking a scene subtree, parent first.
 */
#include "framework/util/game_object_util.h"

namespace ss {

void GameObjectUtil::SetLayer(Node& obj, int layer) {
  obj.SetLayer(layer);
  for (const auto& child : obj.children()) {
    // An inactive child cuts off its whole branch, active descendants included.
    if (child->active_self()) SetLayer(*child, layer);
  }
}

}  // namespace ss
