/*
 * Takes a dig-up from the drag, through a question to the player, to the stored farm. Shovel_Drag
 * moves a copy of its picture with the pointer and, at the first planted field it meets, opens the
 * popup and ends its own drag. The popup keeps the map id, field index and field node it was
 * given, and calls DigUpCrop when the player agrees. The scene is cleared only after DigUpCrop
 * succeeds, so a refused dig leaves the field as it looks.
 */
#include "station/farm/shovel_drag.h"

#include "framework/screens/ui_mgr.h"
#include "framework/sound/sound_mgr.h"
#include "platform/animation/puppet_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene.h"
#include "platform/text/label.h"
#include "platform/ui/image.h"
#include "state/data_mgr.h"
#include "state/models/crop_and_fruit_model.h"
#include "state/records/crop_data.h"
#include "state/records/farm_field_data.h"
#include "station/farm/farm_fields.h"
#include "station/farm/farm_ui.h"
#include "station/map/main_map.h"
#include "station/map/space_station_map_ctl.h"
#include "station/map/station_hooks.h"

namespace ss {

bool DigUpCrop(const std::string& map_id, int index) {
  DataMgr& data = DataMgr::Instance();
  auto fields = data.FarmInfo.find(map_id);
  if (fields == data.FarmInfo.end() || index < 0 || index >= static_cast<int>(fields->second.size()))
    return false;
  FarmFieldData& field = *fields->second[static_cast<size_t>(index)];
  if (field.is_locked || field.crop_id == 0) return false;
  auto seeds = data.CropsInfo.find(field.crop_id);
  if (seeds != data.CropsInfo.end()) {
    auto seed = seeds->second.find(field.crop_index);
    if (seed != seeds->second.end() && seed->second) {
      // The seed record itself stays in CropsInfo. An empty plant_time is what
      // FarmUI_UICtl::InitFarmUI counts as a free seed, so clearing it puts the seed back in the
      // list.
      seed->second->plant_time.clear();
      seed->second->plant_pos.clear();
      seed->second->plant_map.clear();
    }
  }
  // The field is emptied even when no seed record was found, so a crop_id that leads nowhere
  // cannot keep it occupied.
  field.crop_id = 0;
  field.crop_index = -1;
  field.ani_level = 0;
  // Seed and field each hold one side of the planting, so both are saved; with only one saved, the
  // two would disagree after a reload.
  data.cropAndFruitModel->SaveCropData();
  data.cropAndFruitModel->SaveFarmFiledData();
  return true;
}

void Shovel_Drag::OnCreate() {
  orgion_pos = node().LocalPosition();
  map_id = CurrentMainMap(DataMgr::Instance());
}

void Shovel_Drag::OnBeginDrag(PointerEvent& event) {
  dragging_ = true;
  SetCameraControlEnabled(false);
  auto* sprite = node().Get<SpriteRenderer>();
  if (sprite) sprite->color = Color{0, 0, 0, 0};
  auto* panel = static_cast<FarmUI_UICtl*>(UIMgr::Instance().Find("FarmUI"));
  if (!panel || !sprite) return;
  Node& picture = node().scene().CreateNode("shovel", &panel->node());
  picture.MakeRect();
  picture.SetAnchors({0, 0}, {0, 0});
  Image* image = picture.Add<Image>();
  image->raycast_target = false;
  image->sprite = sprite->sprite;
  image->SetNativeSize();
  // The native size gives the picture's proportions, and the longer side is then brought to
  // kPictureSide: 200 x 50 is scaled by 0.5 to 100 x 25. A picture without size is left alone,
  // which avoids a division by zero.
  glm::vec2 size = picture.SizeDelta();
  float longer = std::max(size.x, size.y);
  if (longer > 0) picture.SetSizeDelta(size * (kPictureSide / longer));
  picture.SetLocalScale(glm::vec3(1, -1, 1));
  picture.SetAnchoredPosition(event.position);
  shovel = picture.ref();
}

void Shovel_Drag::OnDrag(PointerEvent& event) {
  // The pointer can still be down after the popup has opened, and the drag events that follow must
  // not dig at another field.
  if (!dragging_) return;
  if (Node* picture = shovel.TryGet()) picture->SetAnchoredPosition(event.position);
  Node* hit = FieldUnderHand(event.position.x, event.position.y);
  // A crop adds children to its field, so a field with no more than the fixed ones has nothing to
  // dig up.
  if (!hit || !IsField(*hit) || hit->child_count() <= kEmptyFieldChildren) return;
  SoundMgr::Instance().PlaySound("Audio/plant3.mp3", false);
  UIMgr& ui = UIMgr::Instance();
  // A popup that is already open keeps the field it was asked about.
  if (!ui.ctls.count("EnsureRemoveCropUI"))
    static_cast<EnsureRemoveCropUI_UICtl&>(ui.ShowUIView(EnsureRemoveCropUI_UICtl::kPath))
        .Updated(map_id, FieldIndexOf(hit->name()).value_or(0), *hit);
  EndDrag();
}

void Shovel_Drag::OnEndDrag(PointerEvent&) {
  // OnDrag has already ended the drag if a planted field was hit; this covers a release anywhere
  // else.
  if (dragging_) EndDrag();
}

void Shovel_Drag::EndDrag() {
  dragging_ = false;
  SetCameraControlEnabled(true);
  if (auto* sprite = node().Get<SpriteRenderer>()) sprite->color = Color::White();
  node().SetLocalPosition(orgion_pos);
  if (Node* picture = shovel.TryGet()) Scene::Destroy(picture);
  shovel = {};
}

void EnsureRemoveCropUI_UICtl::OnCreate() {
  Popup::OnCreate();
  AddButtonListener("bg/btnensure", [this] { OnEnsure(); });
  AddButtonListener("bg/btncancel", [this] { Close(); });
}

void EnsureRemoveCropUI_UICtl::Updated(const std::string& _map_id, int _farm_index, Node& _hit_obj) {
  map_id = _map_id;
  farm_index = _farm_index;
  hit_obj = _hit_obj.ref();
}

void EnsureRemoveCropUI_UICtl::OnEnsure() {
  // A second press while the popup closes must not run the dig again.
  if (closing()) return;
  if (DigUpCrop(map_id, farm_index)) {
    SpaceStationMapCtl* station = SpaceStationMapCtl::Instance.TryGet();
    if (station) {
      if (Node* farmer = station->farm_player.TryGet()) {
        StationHooks::Get().dress_player(*farmer);
        StationHooks::Get().hand_tool(*farmer, "shouchi/chanzi", true);
        if (Node* stand =
                station->node().Find("mapbg/farm_play_pos/FarmField0" + std::to_string(farm_index))) {
          farmer->SetParent(stand, false);
          farmer->SetLocalPosition(glm::vec3(0));
        }
        farmer->SetActive(true);
        if (auto* p = farmer->Get<PuppetRenderer>(); p && p->puppet().HasAnimation("chanchu")) {
          Ref<Node> ref = farmer->ref();
          p->puppet().Play(0, "chanchu", false, [ref] {
            if (Node* f = ref.TryGet()) f->SetActive(false);
          });
        }
      }
    }
    // InitFarmField below passes over fields without a seed, so it would leave the old crop
    // standing. The emptied field is therefore cleared by hand first.
    if (Node* field = hit_obj.TryGet()) {
      field->At("FarmMask").SetActive(false);
      field->At("Progress").SetActive(false);
      // A ripe crop's hand goes with it.
      field->At("Pick_Hand").SetActive(false);
      ClearCropFigures(*field);
    }
    if (station) station->InitFarmField();
  }
  Close();
}

}  // namespace ss
