// The shovel beside the farm: dragged onto a planted field it asks whether to dig the crop up, which gives
// the seed back to the seed list.
#pragma once

#include <string>

#include "framework/screens/popup.h"
#include "platform/ui/pointer_event.h"

namespace ss {

class Shovel_Drag final : public Component::Copyable<Shovel_Drag>,
                          public BeginDragHandler,
                          public DragHandler,
                          public EndDragHandler {
 public:
  static constexpr std::string_view kTypeName = "Shovel_Drag";
  static constexpr float kPictureSide = 100;

  Ref<Node> shovel;
  glm::vec3 orgion_pos{0};
  std::string map_id;

  void OnCreate() override;
  void OnBeginDrag(PointerEvent& event) override;
  void OnDrag(PointerEvent& event) override;
  void OnEndDrag(PointerEvent& event) override;

 private:
  void EndDrag();
  bool dragging_ = false;
};

class EnsureRemoveCropUI_UICtl final : public Component::Copyable<EnsureRemoveCropUI_UICtl, Popup> {
 public:
  static constexpr std::string_view kTypeName = "EnsureRemoveCropUI_UICtl";
  static constexpr std::string_view kPath = "Farm/EnsureRemoveCropUI";

  int farm_index = 0;
  std::string map_id;
  Ref<Node> hit_obj;

  void OnCreate() override;
  void Updated(const std::string& _map_id, int _farm_index, Node& _hit_obj);
  void OnEnsure();
};

// Digs up the crop on field `index` of `map_id`: the seed is unplanted again, the field empty; saved. False
// (nothing changed) for a locked or empty field.
bool DigUpCrop(const std::string& map_id, int index);

}  // namespace ss
