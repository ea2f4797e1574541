/*
 * Lets a seed cell be dragged onto the map and plants on the empty fields it passes over. The drag
 * handlers first pass their event to the list so it can scroll. OnBeginDrag stops the camera,
 * hides the close button and shows the seed picture; OnEndDrag undoes this, or OnDrag does when
 * the last seed is planted, and dragging_ keeps it from being done twice.
 */
#include "station/farm/farm_seed_render.h"

#include "flow/guide/guide.h"
#include "framework/screens/ui_mgr.h"
#include "framework/sound/sound_mgr.h"
#include "framework/tables/game_config_db.h"
#include "framework/timers/timer_mgr.h"
#include "platform/text/label.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_rect.h"
#include "state/data_mgr.h"
#include "state/models/crop_and_fruit_model.h"
#include "state/models/guide_for_beginner_model.h"
#include "state/records/crop_data.h"
#include "station/farm/farm_fields.h"
#include "station/farm/farm_ui.h"
#include "station/map/station_hooks.h"

namespace ss {

namespace {
FarmUI_UICtl* Panel() { return static_cast<FarmUI_UICtl*>(UIMgr::Instance().Find("FarmUI")); }
ScrollRect* List() {
  FarmUI_UICtl* panel = Panel();
  return panel ? panel->svlist->Get<ScrollRect>() : nullptr;
}
}  // namespace

void FarmSeedRender::Updated(int _key, int _crop_num, const std::string& _map_id) {
  key = _key;
  crop_num = _crop_num;
  map_id = _map_id;
  auto row = GameConfigDB::GetConfigData<CropData>(std::to_string(key));
  UIMgr::Instance().SetImage(&ViewGet<Image>("imgseed"), row->seed_pic, true, kCellPictureSide);
  ViewGet<Label>("name").SetText(row->seed_name);
  ViewGet<Label>("txtnum").SetText(std::to_string(crop_num));
}

void FarmSeedRender::OnBeginDrag(PointerEvent& event) {
  if (ScrollRect* list = List()) list->OnBeginDrag(event);
  FarmUI_UICtl* panel = Panel();
  // Without the panel dragging_ stays false, so the later handlers only scroll.
  if (!panel) return;
  dragging_ = true;
  SetCameraControlEnabled(false);
  panel->btnclose->SetActive(false);
  Node& picture = *panel->seed;
  picture.SetActive(true);
  auto row = GameConfigDB::GetConfigData<CropData>(std::to_string(key));
  UIMgr::Instance().SetImage(picture.Get<Image>(), row->seed_pic, true, kDragPictureSide);
  picture.SetAnchoredPosition(event.position);
}

void FarmSeedRender::OnDrag(PointerEvent& event) {
  if (ScrollRect* list = List()) list->OnDrag(event);
  FarmUI_UICtl* panel = Panel();
  if (!dragging_ || !panel) return;
  panel->seed->SetAnchoredPosition(event.position);
  Node* hit = MapObjectAt(event.position.x, event.position.y);
  if (!hit || !IsEmptyUnlockedField(*hit) || crop_num <= 0) return;
  // The figure Plant adds takes the field from 4 children to 5, so further drag events over it
  // fail the empty test and don't plant again.
  Plant(*hit);
  if (crop_num > 0) return;
  // The last seed of the kind: the cell goes with the rebuilt list, and the drag ends here.
  dragging_ = false;
  panel->btnclose->SetActive(true);
  SetCameraControlEnabled(true);
  panel->seed->SetActive(false);
  GuideHook();
  // dragging_ is already false, so an OnEndDrag that follows only reaches the list and doesn't run
  // GuideHook again.
  EventSystem::Get().EndDrag(event.pointer_id);
  panel->InitFarmUI();
}

void FarmSeedRender::Plant(Node& field) {
  DataMgr& data = DataMgr::Instance();
  guide_seed_is_plant = true;
  SoundMgr::Instance().PlaySound("Audio/plant2.mp3", false);
  // StopAllSounds cuts whatever is playing, not just this sound. The callback captures nothing, so
  // it can outlive the cell.
  TimerMgr::Instance().ScheduleOnce([] { SoundMgr::Instance().StopAllSounds(); }, kPlantSoundSeconds);
  auto row = GameConfigDB::GetConfigData<CropData>(std::to_string(key));
  PutCropFigure(field, row->crop_puppet_a);
  crop_num -= 1;
  ViewGet<Label>("txtnum").SetText(std::to_string(crop_num));
  // Finds the first seed of this kind not yet planted, known by its empty plant_pos.
  int slot = -1;
  if (data.CropsInfo.count(key)) {
    for (const auto& [s, one] : data.CropsInfo.at(key)) {
      if (one && one->plant_pos.empty()) {
        slot = s;
        break;
      }
    }
  }
  int index = FieldIndexOf(field.name()).value_or(0);
  if (slot < 0) return;
  const CropData& planted = *data.CropsInfo.at(key).at(slot);
  // Copied before PlantCrop, so the test below doesn't depend on what that call does to the
  // record.
  std::string mask = planted.need_mask;
  data.cropAndFruitModel->PlantCrop(map_id, key, index, slot);
  // Only the first character counts: '1' shows the front mask, while anything else or an empty
  // string leaves it as it was.
  if (!mask.empty() && mask[0] == '1')
    if (Node* front = field.FindChild("FarmMask")) front->SetActive(true);
}

void FarmSeedRender::OnEndDrag(PointerEvent& event) {
  if (ScrollRect* list = List()) list->OnEndDrag(event);
  // True only if the drag never started or OnDrag already ended it; either way nothing is left to
  // undo.
  if (!dragging_) return;
  dragging_ = false;
  SetCameraControlEnabled(true);
  if (FarmUI_UICtl* panel = Panel()) {
    panel->btnclose->SetActive(true);
    panel->seed->SetActive(false);
  }
  GuideHook();
}

void FarmSeedRender::GuideHook() {
  DataMgr& data = DataMgr::Instance();
  // Goes on only while the farm lesson is unfinished and this cell has planted a seed; a drag that
  // planted nothing doesn't advance it.
  if (data.guideModel->guide_data.farm_guide || !guide_seed_is_plant) return;
  guide::DropPendingAction();
  UIMgr::Instance().StartGudieForBegin(kPlantedGuideStage, 0, 0);
  // The lesson's next step is the way back, which the seed tray covers: the tray slides away.
  if (auto* panel = static_cast<FarmUI_UICtl*>(UIMgr::Instance().Find("FarmUI"))) panel->OnClose();
}

}  // namespace ss
