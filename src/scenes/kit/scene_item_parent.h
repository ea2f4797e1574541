// One placed piece of furniture in the hall or a home room: its table row and its saved record, its facing
// and the footprint that follows from it, the cell it stands on, the tap colliders fitted to its picture and
// the guest seated on it.
//
// The scene kit takes a piece's object from the pool, initialises the piece from the record (or a one-key
// suit entry), then moves the object onto the cell. The piece's own children "icon1".."icon4" carry the
// four faces; faces 2 and 4 are drawn mirrored by the template.
#pragma once

#include <glm/vec2.hpp>

#include <tsl/ordered_map.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/node.h"
#include "state/constant.h"
#include "state/records/furniture_data.h"
#include "state/records/furniture_data_entity.h"

namespace ss {

class Collider2D;
class SpriteRenderer;
struct OneKeyData;
using UtilSceneTable = tsl::ordered_map<std::string, int>;

// The piece as the placement panels, the map controllers and the guests see it.
class GISceneItemParent {
 public:
  FurnitureRef furnitureData;  // shared with the layouts and the backpack: never copied
  std::shared_ptr<const FurnitureDataEntity> row;
  std::string pool_name;  // its template's name, under which the pool keeps it when it leaves the room
  int id = 0;
  int skin = 0;
  Constant::GSceneItemType type = Constant::GSceneItemType::item;
  Constant::GFace faceMax = Constant::GFace::face1;
  Constant::GCurFace curFace = Constant::GCurFace::face1;
  glm::vec2 itemSize{1, 1};      // the footprint in cells for the face shown
  glm::vec2 curGridPoint{0, 0};  // floor cell, or wall cell for a pendant (x < 0: the left wall)
  bool isSaved = false;          // stands on a cell from a layout, a suit or a confirmation
  Ref<Component> guestNode;      // the guest sitting on this chair
  std::vector<Ref<Component>> guestBarNodes;

  virtual void initByConfigTable(const FurnitureRef& record, bool isInit) = 0;
  virtual void initOneKey(const FurnitureRef& record, const OneKeyData& entry) = 0;
  virtual Node* getCurIconNode() const = 0;
  virtual void rotateItem() = 0;
  virtual void setPendantFace() = 0;
  virtual void setFace(Constant::GCurFace face) = 0;
  virtual void UpdateColliders() = 0;
  virtual void switchIcon(int skin) = 0;
  virtual void FillPos() = 0;
  virtual void HoomFillPos() = 0;
  virtual void ClearPos() = 0;
  virtual void HoomClearPos() = 0;
  virtual void WallFillPos() = 0;
  virtual void HoomWallFillPos() = 0;
  virtual void WallClearPos() = 0;
  virtual void HoomWallClearPos() = 0;
  virtual void SavePos() = 0;
  virtual void RemoveFromScene() = 0;
  virtual void RemoveFromHoom() = 0;

  // The renderer of the face shown (its sorting order is the piece's depth).
  SpriteRenderer* VisibleSprite() const;
  bool IsBar() const { return row && row->type == static_cast<int>(FurnitureBaseType::bar); }
  bool OnWall() const { return type == Constant::GSceneItemType::pendant; }

 protected:
  ~GISceneItemParent() = default;
};

class scene_item_parent final : public Component::Copyable<scene_item_parent>, public GISceneItemParent {
 public:
  static constexpr std::string_view kTypeName = "scene_item_parent";

  void initByConfigTable(const FurnitureRef& record, bool isInit) override;
  void initOneKey(const FurnitureRef& record, const OneKeyData& entry) override;
  Node* getCurIconNode() const override { return _curIconNode.TryGet(); }
  void rotateItem() override;
  void setPendantFace() override;
  void setFace(Constant::GCurFace face) override;
  void UpdateColliders() override;
  void switchIcon(int skin) override;
  void FillPos() override;
  void HoomFillPos() override;
  void ClearPos() override;
  void HoomClearPos() override;
  void WallFillPos() override;
  void HoomWallFillPos() override;
  void WallClearPos() override;
  void HoomWallClearPos() override;
  void SavePos() override;
  void RemoveFromScene() override;
  void RemoveFromHoom() override;

  Node* icon(int face) const;
  glm::vec2 offset{0, 0};   // the row's collider text
  glm::vec2 offset2{0, 0};  // the row's collider_1 text, for a pendant's faces 2 and 4

 private:
  void BindRow(const FurnitureRef& record);
  void setIcon();
  void UpdateBoxCollider2D();
  void ReleaseGuests(bool bar_list);
  // Remembers the cells a kit fill marked for this piece (after freeing those it held), and frees only
  // those: a piece taken off never frees cells of another piece or the never-placeable ones.
  void MarkOwn(UtilSceneTable& table,
               std::vector<std::string> (*fill)(glm::vec2 itemSize, glm::vec2 startPoint));
  void FreeOwn();

  std::vector<std::string> own_cells_;
  UtilSceneTable* own_table_ = nullptr;

  Ref<Node> _curIconNode;
  Ref<Collider2D> collider;      // the box fitted to the picture, added when missing
  Ref<Collider2D> cur_collider;  // the template's polygon
};

// Two numbers joined by "|", or (0, 0) when the text has fewer than two parts.
glm::vec2 ParsePair(std::string_view text);

}  // namespace ss
