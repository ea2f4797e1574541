// The furniture of the prototype shop map and its indoor room: a placed piece with its depth per floor, the
// shape of its collider per facing and its selection marker; the overlap detector on its collider; a
// see-through placement preview; a box fitted to a picture; and a furniture-type toggle.
//
// A piece's parts are children of its object, found by name when it is made: "tips" (the marker),
// "collider" (a 2D trigger with the overlap detector) and "picture" (its sprite). Its second child is the
// body that rises a little while the piece is selected.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <memory>

#include "platform/physics/contact_handler_2d.h"
#include "platform/render/color.h"
#include "platform/scene/node.h"
#include "state/records/furniture_data_entity.h"

namespace ss {

class BuilderToolsGroup;
class GameMapCtl;
class Indoor;
class SpriteRenderer;
class Toggle;

class FurnitureItem final : public Component::Copyable<FurnitureItem> {
 public:
  static constexpr std::string_view kTypeName = "FurnitureItem";
  static constexpr int kFirstFloorLayer = 16, kSecondFloorLayer = 17;
  static constexpr int kCarpetType = 4, kPendantType = 5;
  static constexpr float kLift = 0.1f;
  static constexpr int kCarpetOrder = 100;

  Ref<Node> tips;
  Ref<Node> _collider;
  Ref<SpriteRenderer> spriteRenderer;
  glm::vec3 oldPos{0};
  bool isSet = true;
  bool isNullObstacle = true;
  std::shared_ptr<const FurnitureDataEntity> itemData;
  int layerMask = kFirstFloorLayer;
  int _x = 0, _y = 0;
  int Id = 0;

  void OnCreate() override;

  void SetFisrtLayer(int x, int y);
  void SetSecondLayer(int x, int y);
  void SetIndoorLayer(int x, int y);
  void SetCarpetLayer(int x, int y);
  void InitPosition(std::shared_ptr<const FurnitureDataEntity> data);
  // 0: the plain facing; anything else the mirrored one.
  void ChangePosition(int type);
  void IsSelect();
  void ResetState(bool isResetPos);
  // The map's deselection: the marker goes and the body comes down.
  void Deselect();
  bool IsPendant() const { return itemData && itemData->type == kPendantType; }
  Node* Body() const;

 private:
  void SetOrder(int order);
  void ApplyOffsets(const std::string& collider, const std::string& picture);
};

class ColliderFurniture final : public Component::Copyable<ColliderFurniture>, public ContactHandler2D {
 public:
  static constexpr std::string_view kTypeName = "ColliderFurniture";
  static constexpr Color kOverlap{1, 0, 0, 1};
  static constexpr Color kClear{1, 1, 1, 1};

  Ref<BuilderToolsGroup> toolsGroup;
  Ref<Node> parent;
  Ref<FurnitureItem> furnitureItem;
  bool isRotate = false;
  int collisionCount = 0;

  void OnCreate() override;
  void OnTriggerEnter2D(Collider2D& other) override;
  void OnTriggerExit2D(Collider2D& other) override;

 private:
  void Turn(FurnitureItem& piece);
  void Tint(Color color);
};

// A see-through copy of a template and a cell indicator under it, tinted by whether the place is valid.
class PreSystem final : public Component::Copyable<PreSystem> {
 public:
  static constexpr std::string_view kTypeName = "PreSystem";
  static constexpr Color kValid{1, 1, 1, 0.5f};
  static constexpr Color kInvalid{1, 0, 0, 0.5f};

  float previewYOffset = 0.06f;
  Ref<Node> cellIndicator;
  Ref<Node> previewObject;

  void OnStart() override;
  void StartShowingPlacementPreview(const Node& templ, glm::ivec2 size);
  void StopShowingPreview();
  void UpdatePosition(glm::vec3 position, bool validity);
  void StartShowingRemovePreview();

 private:
  void SizeIndicator(glm::ivec2 size);
  void TintIndicator(Color color);
};

// Sizes the 3D box on its object to the picture's bounds.
class FurnitureView final : public Component::Copyable<FurnitureView> {
 public:
  static constexpr std::string_view kTypeName = "FurnitureView";
  void OnStart() override;
};

// A furniture-type toggle of the older single-piece list.
class FunitureTopItem final : public Component::Copyable<FunitureTopItem> {
 public:
  static constexpr std::string_view kTypeName = "FunitureTopItem";
  int type = 0;
  void OnStart() override;
};

}  // namespace ss
