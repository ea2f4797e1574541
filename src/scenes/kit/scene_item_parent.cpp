/*
 * Turns a furniture record or a suit entry into a standing piece and takes it off again. Both init
 * methods run BindRow, then settle the cell, the face, the pictures and the colliders in that
 * order, since later steps read what earlier ones set. The fill methods then mark the footprint in
 * one of the shared occupancy tables of UtilScene, and the piece remembers those keys. Removal
 * frees them, lets the seated guest go and returns the object to the pool under its template's
 * name.
 */
#include "scenes/kit/scene_item_parent.h"

#include <cstdlib>

#include "framework/pools/pool_manager.h"
#include "framework/screens/ui_mgr.h"
#include "framework/tables/game_config_db.h"
#include "platform/core/log.h"
#include "platform/physics/collider_2d.h"
#include "platform/render/sprite_renderer.h"
#include "scenes/kit/scene_guests.h"
#include "scenes/kit/util_scene.h"
#include "state/models/house_model.h"

namespace ss {

// "0.5|1.25" gives (0.5, 1.25). A third part is ignored, because strtof stops at the second bar,
// and a part that is no number gives 0.
glm::vec2 ParsePair(std::string_view text) {
  auto bar = text.find('|');
  if (bar == std::string_view::npos) return {0, 0};
  auto number = [](std::string_view part) { return std::strtof(std::string(part).c_str(), nullptr); };
  return {number(text.substr(0, bar)), number(text.substr(bar + 1))};
}

// Faces are switched by activating one child, so the first active child with a renderer is the
// face shown; without one the piece's own renderer answers.
SpriteRenderer* GISceneItemParent::VisibleSprite() const {
  const auto* self = dynamic_cast<const Component*>(this);
  if (!self) return nullptr;
  for (const auto& child : self->node().children()) {
    if (!child->ActiveInHierarchy()) continue;
    if (auto* sprite = child->GetInChildren<SpriteRenderer>()) return sprite;
  }
  return self->node().Get<SpriteRenderer>();
}

Node* scene_item_parent::icon(int face) const { return node().FindChild("icon" + std::to_string(face)); }

void scene_item_parent::BindRow(const FurnitureRef& record) {
  furnitureData = record;
  isSaved = false;
  row = GameConfigDB::GetConfigData<FurnitureDataEntity>(std::to_string(record->ID));
  id = row->Id;
  faceMax = static_cast<Constant::GFace>(row->faceMax);
  itemSize = {static_cast<float>(row->size_x), static_cast<float>(row->size_y)};
  offset = ParsePair(row->collider);
  offset2 = ParsePair(row->collider_1);
  type = Constant::OldTypeToNew(row->type);
  skin = std::atoi(row->skin.c_str());
  // Forgets the cells without freeing them in the table, so a pooled piece must have given them up
  // beforehand, as both Remove methods do.
  own_cells_.clear();
  own_table_ = nullptr;
}

void scene_item_parent::initByConfigTable(const FurnitureRef& record, bool isInit) {
  BindRow(record);
  if (!isInit && !IsBar()) {
    curGridPoint = record->action_pos;
    isSaved = true;
  } else {
    // A new piece, and a bar counter even when restored, takes its cell from the table row, cut
    // towards zero: "3.7|-1.2" gives (3, -1).
    curGridPoint = ParsePair(row->furniture);
    curGridPoint = {static_cast<float>(static_cast<int>(curGridPoint.x)),
                    static_cast<float>(static_cast<int>(curGridPoint.y))};
  }
  curFace = static_cast<Constant::GCurFace>(record->face);
  // The cell has to be known by now: setFace picks a pendant's face from the sign of its x.
  setFace(curFace);
  setIcon();
  UpdateBoxCollider2D();
}

void scene_item_parent::initOneKey(const FurnitureRef& record, const OneKeyData& entry) {
  BindRow(record);
  isSaved = true;
  glm::vec2 cell = ParsePair(entry.grid_pos);
  curGridPoint = {static_cast<float>(static_cast<int>(cell.x)), static_cast<float>(static_cast<int>(cell.y))};
  record->action_pos = curGridPoint;
  curFace = static_cast<Constant::GCurFace>(entry.face);
  setFace(curFace);
  setIcon();
  UpdateBoxCollider2D();
}

void scene_item_parent::setFace(Constant::GCurFace face) {
  curFace = face;
  if (furnitureData) furnitureData->face = static_cast<int>(face);
  for (int i = 1; i <= 4; ++i) {
    if (Node* child = icon(i)) child->SetActive(false);
  }
  int shown = 0;
  int f = static_cast<int>(face);
  // Starts from the row's size at each call, so turns do not add up: a 2 x 1 piece is 1 x 2 at
  // face 2 and 2 x 1 again at face 3.
  glm::vec2 size = row ? glm::vec2(row->size_x, row->size_y) : itemSize;
  switch (type) {
    case Constant::GSceneItemType::item:
    case Constant::GSceneItemType::carpet:
      if (f >= 1 && f <= 4) {
        shown = f;
        itemSize = (f % 2 == 0) ? glm::vec2(size.y, size.x) : size;
      }
      break;
    case Constant::GSceneItemType::pendant:
      // The wall decides, whatever face was asked for: column -1 shows face 1, column 0 shows face
      // 2.
      shown = curGridPoint.x >= 0 ? 2 : 1;
      curFace = static_cast<Constant::GCurFace>(shown);
      break;
    case Constant::GSceneItemType::wall:
    case Constant::GSceneItemType::floor:
      shown = 1;
      curFace = Constant::GCurFace::face1;
      break;
    default:
      break;
  }
  if (shown == 0) shown = static_cast<int>(curFace);
  if (Node* child = icon(shown)) {
    child->SetActive(true);
    _curIconNode = child->ref();
  }
}

void scene_item_parent::rotateItem() {
  // Wraps after the last face the row allows: with faceMax 2 the faces run 1, 2, 1.
  int next = static_cast<int>(curFace) < static_cast<int>(faceMax) ? static_cast<int>(curFace) + 1 : 1;
  setFace(static_cast<Constant::GCurFace>(next));
  if (!IsBar()) UpdateBoxCollider2D();
}

void scene_item_parent::setPendantFace() {
  setFace(curFace);
  if (!IsBar()) UpdateBoxCollider2D();
}

void scene_item_parent::UpdateColliders() {
  if (!IsBar()) UpdateBoxCollider2D();
}

void scene_item_parent::switchIcon(int skin_number) {
  skin = skin_number;
  setFace(curFace);
  setIcon();
}

void scene_item_parent::setIcon() {
  std::string path = std::string(UtilScene::kFurniturePictures) + row->img_path + (IsBar() ? "_1" : "");
  auto sprite = UIMgr::GetSprite2(path, static_cast<float>(row->ratio > 0 ? row->ratio : 100));
  bool pendant = type == Constant::GSceneItemType::pendant;
  for (int i = 1; i <= 4; ++i) {
    Node* child = icon(i);
    if (!child) continue;
    if (auto* renderer = child->Get<SpriteRenderer>()) renderer->sprite = sprite;
    bool odd = i % 2 == 1;
    // Even faces take the offset mirrored in x, (0.3, 0.5) becoming (-0.3, 0.5), except on a
    // pendant, whose even faces have their own pair.
    glm::vec2 at = odd ? offset : (pendant ? offset2 : glm::vec2(-offset.x, offset.y));
    child->SetLocalPosition(glm::vec3(at, 0));
  }
}

void scene_item_parent::UpdateBoxCollider2D() {
  Node& self = node();
  // The template's polygon is the first collider; the box fitted to the picture is a second one.
  if (!cur_collider) {
    if (auto* polygon = self.Get<Collider2D>()) cur_collider = Ref<Collider2D>(polygon);
  }
  if (!collider) {
    auto* box = self.Add<Collider2D>();
    collider = Ref<Collider2D>(box);
  }
  // Measures the active face, so setFace and setIcon must have run. A picture of 200 x 100 pixels
  // at 100 per unit is 2 x 1 units, and SetBox gets the half, (1, 0.5).
  SpriteRenderer* sprite = VisibleSprite();
  if (sprite && sprite->sprite) {
    glm::vec2 size = sprite->sprite->size() / sprite->sprite->pixels_per_unit;
    collider->SetBox(size / 2.0f);
  }
  int f = static_cast<int>(curFace);
  bool pendant = type == Constant::GSceneItemType::pendant;
  collider->offset = f % 2 == 1 ? offset : (pendant ? offset2 : glm::vec2(-offset.x, offset.y));
  if (Collider2D* polygon = cur_collider.TryGet()) {
    if (!row->collider.empty() && row->collider.find('|') != std::string::npos) polygon->offset = offset;
    std::vector<float> numbers;
    std::string_view zb = row->zb;
    while (!zb.empty()) {
      auto bar = zb.find('|');
      numbers.push_back(std::strtof(std::string(zb.substr(0, bar)).c_str(), nullptr));
      if (bar == std::string_view::npos) break;
      zb.remove_prefix(bar + 1);
    }
    // The numbers are read as x, y pairs over the polygon's first points; points beyond them keep
    // their place and an odd last number is dropped.
    if (numbers.size() >= 2 && polygon->shape() == Collider2D::Shape::kPolygon) {
      std::vector<glm::vec2> points = polygon->points();
      for (size_t i = 0; i < numbers.size() / 2 && i < points.size(); ++i) {
        points[i] = {numbers[2 * i], numbers[2 * i + 1]};
      }
      polygon->SetPolygon(points);
    }
  }
}

void scene_item_parent::MarkOwn(UtilSceneTable& table,
                                std::vector<std::string> (*fill)(glm::vec2 itemSize, glm::vec2 startPoint)) {
  // Frees the old cells first, so a piece moved by one cell does not find its own former footprint
  // taken.
  FreeOwn();
  own_cells_ = fill(itemSize, curGridPoint);
  if (!own_cells_.empty()) own_table_ = &table;
}

void scene_item_parent::FreeOwn() {
  if (own_table_) {
    for (const auto& key : own_cells_) own_table_->erase(key);
  }
  own_cells_.clear();
  own_table_ = nullptr;
}

void scene_item_parent::FillPos() { MarkOwn(UtilScene::grids_fill, &UtilScene::FillPos); }
void scene_item_parent::HoomFillPos() { MarkOwn(UtilScene::room_grids_fill, &UtilScene::HoomFillPos); }
void scene_item_parent::WallFillPos() { MarkOwn(UtilScene::wallGrids_fill, &UtilScene::WallFillPos); }
void scene_item_parent::HoomWallFillPos() {
  MarkOwn(UtilScene::room_wallGrids_fill, &UtilScene::HoomWallFillPos);
}
// Each frees what it marked, in the table it marked.
void scene_item_parent::ClearPos() { FreeOwn(); }
void scene_item_parent::HoomClearPos() { FreeOwn(); }
void scene_item_parent::WallClearPos() { FreeOwn(); }
void scene_item_parent::HoomWallClearPos() { FreeOwn(); }

// Writes the cell to the record shared with the layouts; marking the footprint is a separate call.
void scene_item_parent::SavePos() {
  if (!furnitureData) return;
  isSaved = true;
  furnitureData->action_pos = curGridPoint;
  LogDebug("{} saved at {},{}", row ? row->name : "", curGridPoint.x, curGridPoint.y);
}

void scene_item_parent::ReleaseGuests(bool bar_list) {
  if (Component* guest = guestNode.TryGet()) {
    if (GuestHooks().remove_guest) GuestHooks().remove_guest(*guest);
  }
  guestNode = Ref<Component>();
  if (bar_list) guestBarNodes.clear();
}

void scene_item_parent::RemoveFromScene() {
  ReleaseGuests(true);
  if (OnWall()) {
    WallClearPos();
  } else {
    ClearPos();
  }
  // The name goes back before putNode, since the pool files the object by it.
  if (!pool_name.empty()) node().SetName(pool_name);
  poolManager::Instance().putNode(&node());
}

void scene_item_parent::RemoveFromHoom() {
  ReleaseGuests(false);
  if (OnWall()) {
    HoomWallClearPos();
  } else {
    HoomClearPos();
  }
  if (!pool_name.empty()) node().SetName(pool_name);
  poolManager::Instance().putNode(&node());
}

}  // namespace ss
