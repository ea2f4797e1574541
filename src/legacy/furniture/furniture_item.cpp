/*
 * Keeps a prototype furniture piece's picture, collider and depth, watches what it overlaps, and
 * draws the preview used while placing. InitPosition must give FurnitureItem its data row first,
 * since ChangePosition takes its offsets and Turn its footprint from it. ColliderFurniture writes
 * its findings back to the piece as a tint and the flags isSet and isNullObstacle, and turns the
 * piece on an overlap when isRotate is set. PreSystem works apart from these: a start call shows
 * the indicator, UpdatePosition moves and tints it, and StopShowingPreview ends it.
 */
#include "legacy/furniture/furniture_item.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>

#include "legacy/furniture/builder_tools.h"
#include "legacy/prototype/game_map_ctl.h"
#include "platform/physics/box_collider_3d.h"
#include "platform/physics/collider_2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene.h"
#include "platform/tween/tweens.h"
#include "platform/ui/toggle.h"
#include "scenes/kit/scene_item_parent.h"

namespace ss {
namespace {

constexpr std::string_view kFurnitureTag = "Furniture";
constexpr std::string_view kObstacleTag = "Obstacle";
constexpr glm::vec3 kPlainColliderTurn{35.3f, 48.85f, -56.5f};
constexpr glm::vec3 kMirroredColliderTurn{35.2f, -49.1f, -123.6f};
constexpr float kShakeSeconds = 0.5f, kShakeStrength = 0.2f, kShakeRandomness = 0.5f;
constexpr int kShakeVibrato = 10;

// The change is added to the present height, so every raise needs one matching drop.
void Lift(Node* body, float dy) {
  if (!body) return;
  glm::vec3 at = body->LocalPosition();
  body->SetLocalPosition(glm::vec3(at.x, at.y + dy, at.z));
}

}  // namespace

// ---- FurnitureItem

void FurnitureItem::OnCreate() {
  if (!tips) {
    if (Node* marker = node().FindChild("tips")) tips = marker->ref();
  }
  if (!_collider) {
    if (Node* box = node().FindChild("collider")) _collider = box->ref();
  }
  if (!spriteRenderer) {
    Node* picture = node().FindChild("picture");
    if (auto* sprite = picture ? picture->Get<SpriteRenderer>() : nullptr)
      spriteRenderer = Ref<SpriteRenderer>(sprite);
  }
}

// The body is the second child by position, not by name, so the order of children in the template
// matters.
Node* FurnitureItem::Body() const { return node().child_count() > 1 ? node().child(1) : nullptr; }

void FurnitureItem::SetOrder(int order) {
  if (SpriteRenderer* sprite = spriteRenderer.TryGet()) sprite->sorting_order = order;
}

// A smaller x draws in front, and y decides within a row. Cell (12, 0) gets 200 and (11, 5) gets
// 200 + 28 + 5 = 233. Rows stay apart while y is below 28.
void FurnitureItem::SetFisrtLayer(int x, int y) {
  _x = x;
  _y = y;
  SetOrder(200 + (12 - x) * 28 + y);
}

void FurnitureItem::SetSecondLayer(int x, int y) {
  _x = x;
  _y = y;
  // Here a row is 13 wide: (21, 12) gets 212 and (20, 0) gets 213, so rows do not mix while y
  // stays below 13.
  SetOrder(200 + (21 - x) * 13 + y);
}

void FurnitureItem::SetIndoorLayer(int x, int y) {
  _x = x;
  _y = y;
  // The same rule with rows of 17: (17, 16) gets 216 and the next row begins at 217 with (16, 0).
  SetOrder(200 + (17 - x) * 17 + y);
}

void FurnitureItem::SetCarpetLayer(int x, int y) {
  _x = x;
  _y = y;
  // Carpets share one depth whatever their cell; the cell is still stored, as Turn and others read
  // it from the piece.
  SetOrder(kCarpetOrder);
}

// An empty text leaves that part where it is. A given pair sets x and y and puts z at 0.
void FurnitureItem::ApplyOffsets(const std::string& collider, const std::string& picture) {
  if (Node* box = _collider.TryGet(); box && !collider.empty())
    box->SetLocalPosition(glm::vec3(ParsePair(collider), 0));
  SpriteRenderer* sprite = spriteRenderer.TryGet();
  if (sprite && !picture.empty()) sprite->node().SetLocalPosition(glm::vec3(ParsePair(picture), 0));
}

void FurnitureItem::InitPosition(std::shared_ptr<const FurnitureDataEntity> data) {
  itemData = std::move(data);
  if (!itemData) return;
  Node* box = _collider.TryGet();
  // A one-cell piece keeps its template's collider scale. Otherwise each side is half its cell
  // count, with 0.5 as the least: 3 by 1 gives 1.5 by 0.5.
  if (box && (itemData->size_x > 1 || itemData->size_y > 1)) {
    box->SetLocalScale(glm::vec3(itemData->size_x >= 2 ? itemData->size_x / 2.0f : 0.5f,
                                 itemData->size_y >= 2 ? itemData->size_y / 2.0f : 0.5f, 0.5f));
  }
  ApplyOffsets(itemData->collider, itemData->furniture);
}

void FurnitureItem::ChangePosition(int type) {
  Node* box = _collider.TryGet();
  SpriteRenderer* sprite = spriteRenderer.TryGet();
  if (box) box->SetLocalEuler(type == 0 ? kPlainColliderTurn : kMirroredColliderTurn);
  // The mirrored form is the picture turned half round its y axis. It needs its own offsets, taken
  // from the second pair in the row; without a row only the angles change.
  if (sprite) sprite->node().SetLocalEuler(type == 0 ? glm::vec3(0) : glm::vec3(0, 180, 0));
  if (!itemData) return;
  if (type == 0) {
    ApplyOffsets(itemData->collider, itemData->furniture);
  } else {
    ApplyOffsets(itemData->collider_1, itemData->furniture_1);
  }
}

void FurnitureItem::IsSelect() {
  Node* marker = tips.TryGet();
  if (!marker) return;
  // The marker's visibility is the record of selection. Flipping it together with the lift keeps
  // the two in step, and pendants show the marker without being lifted.
  bool shown = marker->active_self();
  marker->SetActive(!shown);
  if (!IsPendant()) Lift(Body(), shown ? -kLift : kLift);
}

void FurnitureItem::Deselect() {
  Node* marker = tips.TryGet();
  // Returning when the marker is already hidden keeps a repeated call from lowering the body
  // twice.
  if (!marker || !marker->active_self()) return;
  marker->SetActive(false);
  if (!IsPendant()) Lift(Body(), -kLift);
}

void FurnitureItem::ResetState(bool isResetPos) {
  // Passing true keeps the piece where it now stands; false sends it back to oldPos.
  if (!isResetPos) node().SetLocalPosition(oldPos);
  if (SpriteRenderer* sprite = spriteRenderer.TryGet()) sprite->color = ColliderFurniture::kClear;
  if (Node* box = _collider.TryGet()) {
    if (auto* shape = box->Get<Collider2D>()) shape->SetEnabled(true);
    // The detector goes off while the shape stays on, so other pieces can still meet this one.
    if (auto* detector = box->Get<ColliderFurniture>()) detector->SetEnabled(false);
  }
  // A reset piece rests unselected: the marker goes, and the body with it (whether it was up or not).
  Deselect();
}

// ---- ColliderFurniture

void ColliderFurniture::OnCreate() {
  if (!furnitureItem) {
    if (auto* piece = node().GetInParent<FurnitureItem>()) {
      furnitureItem = Ref<FurnitureItem>(piece);
      parent = piece->node().ref();
    }
  }
  if (!toolsGroup && parent) {
    if (auto* tools = parent->GetInChildren<BuilderToolsGroup>(true))
      toolsGroup = Ref<BuilderToolsGroup>(tools);
  }
}

void ColliderFurniture::Tint(Color color) {
  FurnitureItem* piece = furnitureItem.TryGet();
  if (SpriteRenderer* sprite = piece ? piece->spriteRenderer.TryGet() : nullptr) sprite->color = color;
}

void ColliderFurniture::OnTriggerEnter2D(Collider2D& other) {
  const std::string& tag = other.node().tag();
  if (tag != kFurnitureTag && tag != kObstacleTag) return;
  FurnitureItem* piece = furnitureItem.TryGet();
  if (!piece) return;
  Tint(kOverlap);
  if (tag == kFurnitureTag) {
    // Furniture is counted because several pieces can overlap at once, while an obstacle only sets
    // a flag. Touching two pieces gives 2; leaving one gives 1, and isSet stays false until the
    // count is back to 0.
    ++collisionCount;
    piece->isSet = false;
  } else {
    piece->isNullObstacle = false;
  }
  if (!isRotate) return;
  Turn(*piece);
}

void ColliderFurniture::Turn(FurnitureItem& piece) {
  GameMapCtl* map = GameMapCtl::Instance;
  const FurnitureDataEntity* row = piece.itemData.get();
  if (map && row && row->type != FurnitureItem::kCarpetType) {
    if (piece.layerMask == FurnitureItem::kFirstFloorLayer) {
      // The old footprint is cleared before the turned one is marked. A 2 by 1 piece gives up its
      // 2 by 1 cells and takes 1 by 2 from the same anchor; in the other order the clearing would
      // also wipe the cells both share. Carpets skip this.
      map->SetOneFloorObstacle(piece._x, piece._y, row->size_x, row->size_y, false);
      map->SetOneFloorObstacle(piece._x, piece._y, row->size_y, row->size_x, true);
    } else if (piece.layerMask == FurnitureItem::kSecondFloorLayer) {
      map->SetTwoFloorObstacle(piece._x, piece._y, row->size_x, row->size_y, false);
      map->SetTwoFloorObstacle(piece._x, piece._y, row->size_y, row->size_x, true);
    }
  }
  // The turn adds the rotation's quaternion y to the half turn, as the piece always has.
  auto half_turn = [](Node& target) {
    glm::quat now = target.LocalRotation();
    // For a unit rotation now.y lies between -1 and 1 and is added as degrees, so the turn is
    // between 179 and 181 degrees, and exactly 180 for an unrotated piece.
    target.SetLocalRotation(now * glm::angleAxis(glm::radians(180.0f + now.y), glm::vec3(0, 1, 0)));
  };
  half_turn(piece.node());
  if (BuilderToolsGroup* tools = toolsGroup.TryGet()) half_turn(tools->node());
  Tweens::ShakeScale(piece.node(), kShakeSeconds, glm::vec2(kShakeStrength), kShakeVibrato, kShakeRandomness)
      .SetTarget(&piece.node());
  // With the detector off and the request cleared, one request gives one turn.
  SetEnabled(false);
  isRotate = false;
}

void ColliderFurniture::OnTriggerExit2D(Collider2D& other) {
  const std::string& tag = other.node().tag();
  if (tag != kFurnitureTag && tag != kObstacleTag) return;
  FurnitureItem* piece = furnitureItem.TryGet();
  if (!piece) return;
  Tint(kClear);
  if (tag == kFurnitureTag) {
    // The test is for exactly zero, so each counted entry must be matched by one exit.
    if (--collisionCount == 0) piece->isSet = true;
  } else {
    piece->isNullObstacle = true;
  }
}

// ---- PreSystem

void PreSystem::OnStart() {
  if (!cellIndicator) {
    if (Node* indicator = node().FindChild("cellIndicator")) cellIndicator = indicator->ref();
  }
  if (Node* indicator = cellIndicator.TryGet()) indicator->SetActive(false);
}

void PreSystem::SizeIndicator(glm::ivec2 size) {
  Node* indicator = cellIndicator.TryGet();
  // A size with both sides at zero or less leaves the indicator as it was. A size of 2 by 3 scales
  // it to (2, 1, 3) and tiles the picture 2 by 3.
  if (!indicator || (size.x <= 0 && size.y <= 0)) return;
  indicator->SetLocalScale(glm::vec3(static_cast<float>(size.x), 1, static_cast<float>(size.y)));
  // One cell's picture a cell, however many cells the piece covers.
  if (auto* sprite = indicator->GetInChildren<SpriteRenderer>(true))
    sprite->tiling = glm::vec2(static_cast<float>(size.x), static_cast<float>(size.y));
}

void PreSystem::TintIndicator(Color color) {
  Node* indicator = cellIndicator.TryGet();
  if (auto* sprite = indicator ? indicator->GetInChildren<SpriteRenderer>(true) : nullptr)
    sprite->color = color;
}

void PreSystem::StartShowingPlacementPreview(const Node& templ, glm::ivec2 size) {
  // The copy becomes a child of this node. End a running preview before starting another, because
  // previewObject remembers only the newest copy.
  Node& preview = node().scene().Instantiate(templ, &node());
  previewObject = preview.ref();
  for (SpriteRenderer* sprite : preview.GetAllInChildren<SpriteRenderer>(true)) sprite->color = kValid;
  SizeIndicator(size);
  if (Node* indicator = cellIndicator.TryGet()) indicator->SetActive(true);
}

void PreSystem::UpdatePosition(glm::vec3 position, bool validity) {
  Color color = validity ? kValid : kInvalid;
  if (Node* preview = previewObject.TryGet()) {
    // Only the copy is raised by previewYOffset; the indicator stays at the given position.
    preview->SetWorldPosition(position + glm::vec3(0, previewYOffset, 0));
    for (SpriteRenderer* sprite : preview->GetAllInChildren<SpriteRenderer>(true)) sprite->color = color;
  }
  // The indicator follows with or without a preview: the remove preview is the indicator alone.
  if (Node* indicator = cellIndicator.TryGet()) indicator->SetWorldPosition(position);
  TintIndicator(color);
}

// Also ends a remove preview, where there is no copy to destroy and only the indicator is hidden.
void PreSystem::StopShowingPreview() {
  if (Node* indicator = cellIndicator.TryGet()) indicator->SetActive(false);
  if (Node* preview = previewObject.TryGet()) Scene::Destroy(preview);
  previewObject = Ref<Node>();
}

void PreSystem::StartShowingRemovePreview() {
  Node* indicator = cellIndicator.TryGet();
  if (!indicator) return;
  indicator->SetActive(true);
  // Resizing to one cell drops the size left by an earlier placement preview.
  SizeIndicator({1, 1});
  TintIndicator(kInvalid);
}

// ---- FurnitureView, FunitureTopItem

void FurnitureView::OnStart() {
  auto* sprite = node().Get<SpriteRenderer>();
  auto* box = node().Get<BoxCollider3D>();
  if (!sprite || !box) return;
  glm::vec4 bounds = sprite->LocalBounds();
  // A picture without extent leaves the box at its own size. Otherwise the box takes the picture's
  // width and height, made positive, and a thin depth of 0.1.
  if (bounds.z == 0 && bounds.w == 0) return;
  box->size = glm::vec3(std::abs(bounds.z), std::abs(bounds.w), 0.1f);
}

void FunitureTopItem::OnStart() {
  // The older list changed nothing on a type switch; the toggle is only heard.
  if (auto* toggle = node().Get<Toggle>()) toggle->on_value_changed.Add(this, [](bool) {});
}

}  // namespace ss
