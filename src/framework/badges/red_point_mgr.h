// The small red dots that mark something new on a button or an entry. They come from a pool of copies of one
// template; the caller places a badge (parent, scale 1, position) and shows it, and gives it back when the
// mark goes. Badges show no number.
#pragma once

#include <string_view>

#include "framework/singleton/scene_singleton.h"

namespace ss {

class RedPointMgr final : public SceneSingleton<RedPointMgr> {
 public:
  static constexpr std::string_view kTypeName = "RedPointMgr";
  static constexpr std::string_view kBadgePrefab = "UI/UIPrefab/Common/RedPt.prefab";
  static constexpr int kPooled = 50;

  // Makes the pool (needs the node pool's Init first).
  void Init();
  // A badge waiting under the pool's hidden root for its caller to place it. Throws MissingError before Init.
  Node& CreateRedPoint();
  // Empties the badge's label: the value is not shown.
  void SetRedPointValue(Node& redPoint, int value);
  void DestroyRedPoint(Node& redPoint);
  // Gives back every badge on `root` or on an active object below it; hidden ones stay.
  void DestroyAllRedPoints(Node& root);
};

}  // namespace ss
