/*
 * Hands out and takes back badges through one node pool, keyed by the badge template's path. Init
 * must make the pool first. Each badge handed out carries a RedPointFlag, by which
 * DestroyAllRedPoints finds it.
 */
#include "framework/badges/red_point_mgr.h"

#include "framework/badges/red_point_flag.h"
#include "framework/pools/node_pool_mgr.h"
#include "platform/assets/asset.h"
#include "platform/core/error.h"
#include "platform/scene/template.h"
#include "platform/text/label.h"

namespace ss {

void RedPointMgr::Init() { NodePoolMgr::Instance().AddNodePool(std::string(kBadgePrefab), kPooled); }

Node& RedPointMgr::CreateRedPoint() {
  Node* badge = NodePoolMgr::Instance().Get(std::string(kBadgePrefab));
  if (!badge) throw MissingError("badge pool", kBadgePrefab);
  // A badge that was handed out before may still carry its flag, so it is added only when absent.
  if (!badge->Get<RedPointFlag>()) badge->Add<RedPointFlag>();
  // A place may have sized the badge for itself: handed out again, it is the template's size.
  if (auto prefab = AssetLookup::Get<TemplateAsset>(std::string(kBadgePrefab)); prefab && badge->HasRect())
    badge->SetSizeDelta(prefab->prototype().SizeDelta());
  return *badge;
}

void RedPointMgr::SetRedPointValue(Node& redPoint, int /*value*/) {
  if (Label* label = redPoint.GetInChildren<Label>(true)) label->SetText("");
}

void RedPointMgr::DestroyRedPoint(Node& redPoint) {
  NodePoolMgr::Instance().Recycle(std::string(kBadgePrefab), &redPoint);
}

void RedPointMgr::DestroyAllRedPoints(Node& root) {
  // Collected before any is given back, because recycling can change the tree being searched; a
  // badge gone by its turn is skipped.
  std::vector<Ref<Node>> badges;
  for (RedPointFlag* flag : root.GetAllInChildren<RedPointFlag>()) badges.push_back(flag->node_ref());
  for (auto& badge : badges) {
    if (Node* node = badge.TryGet()) DestroyRedPoint(*node);
  }
}

}  // namespace ss
