// The harvest hand over a ripe field: dragged across the farm, it picks every ripe field it passes, once
// each.
#pragma once

#include <string>

#include "platform/scene/node.h"
#include "platform/ui/pointer_event.h"

namespace ss {

class Pick_Hand_Drag final : public Component::Copyable<Pick_Hand_Drag>,
                             public BeginDragHandler,
                             public DragHandler,
                             public EndDragHandler {
 public:
  static constexpr std::string_view kTypeName = "Pick_Hand_Drag";
  static constexpr std::string_view kHandPicture = "UI/UIRes/FarmFence/zhaiqushou";
  static constexpr std::string_view kFruitPrefab = "UI/UIPrefab/Map/Game/fruit";
  static constexpr float kHandSide = 65;
  static constexpr int kFruitPicturesPerLevel = 5;

  Ref<Node> hand_obj;
  std::string map_id;
  Ref<Node> player;

  void OnCreate() override;
  void OnBeginDrag(PointerEvent& event) override;
  void OnDrag(PointerEvent& event) override;
  void OnEndDrag(PointerEvent& event) override;

  // One flying fruit from the field's position, destroyed when it lands.
  void InitFruitObj(const std::string& picture, glm::vec3 world);

 private:
  void Harvest(Node& field);
};

// Harvests the crop on field `index` of `map_id`: the daily task, the fruit, the emptied field; false when
// the field holds no seed the player owns (its figures are cleared all the same by the caller).
bool HarvestField(const std::string& map_id, int index);

}  // namespace ss
