// One seed kind in the farm panel: its picture and how many are unplanted. Dragging it over empty fields
// plants one seed on each while seeds last; the list still scrolls with the finger.
#pragma once

#include <string>

#include "framework/screens/ui_ctl.h"
#include "platform/ui/pointer_event.h"

namespace ss {

class FarmSeedRender final : public Component::Copyable<FarmSeedRender, UICtl>,
                             public BeginDragHandler,
                             public DragHandler,
                             public EndDragHandler {
 public:
  static constexpr std::string_view kTypeName = "FarmSeedRender";
  static constexpr float kCellPictureSide = 80;
  static constexpr float kDragPictureSide = 65;
  static constexpr float kPlantSoundSeconds = 0.15f;
  static constexpr int kPlantedGuideStage = 9;

  int key = 0;
  int crop_num = 0;
  std::string map_id;
  bool guide_seed_is_plant = false;

  void Updated(int key, int crop_num, const std::string& map_id);

  void OnBeginDrag(PointerEvent& event) override;
  void OnDrag(PointerEvent& event) override;
  void OnEndDrag(PointerEvent& event) override;

 private:
  void GuideHook();
  void Plant(Node& field);
  bool dragging_ = false;
};

}  // namespace ss
