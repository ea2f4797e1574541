/*
 * Reads a farm field's state from its scene node, and puts crop figures on it or takes them off.
 * The state tests count children, so adding any other child to a field would change their answers.
 */
#include "station/farm/farm_fields.h"

#include "framework/assets/res_mgr.h"
#include "platform/animation/puppet_renderer.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/physics_2d.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene.h"
#include "station/map/space_station_map_ctl.h"
#include "station/map/station_rules.h"

namespace ss {

std::optional<int> FieldIndexOf(std::string_view name) {
  if (name.find(kFieldName) == std::string_view::npos || name.empty()) return std::nullopt;
  // Only the last character is read, so an index is one digit, 0 to 9.
  char last = name.back();
  if (last < '0' || last > '9') return std::nullopt;
  return last - '0';
}

// Matches the name anywhere, so a node can pass here and still give no index if it doesn't end in
// a digit.
bool IsField(const Node& node) { return node.name().find(kFieldName) != std::string::npos; }

bool IsEmptyUnlockedField(const Node& node) {
  if (!IsField(node) || node.child_count() != kEmptyFieldChildren) return false;
  Node* lock = node.FindChild("locked");
  return lock && !lock->active_self();
}

bool IsRipeField(const Node& node) { return IsField(node) && node.child_count() > kGrowingFieldChildren; }

Node* PutCropFigure(Node& field, const std::string& template_path) {
  const Node* figure = ResMgr::InstanceObjFromPrefab(template_path);
  if (!figure) return nullptr;
  Node& fruit = field.scene().Instantiate(*figure, &field, "Fruit");
  fruit.SetAsFirstSibling();
  fruit.SetLocalPosition(glm::vec3(0, -0.5f, 0));
  fruit.SetLocalScale(1.f);
  int order = 0;
  // A mask at order 10 puts every part of the figure at 9; without a mask sprite they get 0.
  if (Node* mask = field.FindChild("FarmMask"))
    if (auto* sprite = mask->Get<SpriteRenderer>()) order = sprite->sorting_order - 1;
  for (auto* p : fruit.GetAllInChildren<PuppetRenderer>(true)) p->sorting_order = order;
  for (auto* s : fruit.GetAllInChildren<SpriteRenderer>(true)) s->sorting_order = order;
  return &fruit;
}

void ClearCropFigures(Node& field) {
  for (const char* name : {"Fruit", "Effect"})
    if (Node* child = field.FindChild(name)) Scene::Destroy(child);
}

Node* MapObjectAt(float x, float y) { return SpaceStationMapCtl::HitAt({x, y}); }

Node* FieldUnderHand(float x, float y) {
  Camera* camera = Camera::Main();
  if (!camera) return nullptr;
  glm::vec3 world = camera->ScreenToWorld({x, y});
  // Returns the first hit that isn't a hand, whatever it is, so the caller must still test that it
  // is a field.
  for (Collider2D* hit : Physics2D::OverlapCircleAll({world.x, world.y}, kTapRadius)) {
    Node& node = hit->node();
    if (node.name() == "Pick_Hand") continue;
    return &node;
  }
  return nullptr;
}

}  // namespace ss
