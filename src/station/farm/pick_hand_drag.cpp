/*
 * Turns one drag of the harvest hand into a harvest of each ripe field that a drag event finds
 * under the pointer. OnBeginDrag locks the camera and swaps the hand's sprite for a picture on the
 * farm panel, and OnEndDrag undoes both. In between, OnDrag moves the picture and passes ripe
 * fields to Harvest, which clears the field's nodes and plays the figure and the fruit. Harvest
 * leaves the change of the stored farm to HarvestField.
 */
#include "station/farm/pick_hand_drag.h"

#include "framework/assets/res_mgr.h"
#include "framework/events/event_mgr.h"
#include "framework/screens/ui_mgr.h"
#include "framework/tables/game_config_db.h"
#include "platform/animation/puppet_renderer.h"
#include "platform/core/clock.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene.h"
#include "platform/tween/tweens.h"
#include "platform/ui/image.h"
#include "state/data_mgr.h"
#include "state/models/crop_and_fruit_model.h"
#include "state/models/goal_events.h"
#include "state/records/fruit_data.h"
#include "station/farm/farm_fields.h"
#include "station/farm/farm_ui.h"
#include "station/map/main_map.h"
#include "station/map/space_station_map_ctl.h"
#include "station/map/station_hooks.h"

namespace ss {

bool HarvestField(const std::string& map_id, int index) {
  DataMgr& data = DataMgr::Instance();
  EventMgr::Instance().Emit(std::string(EventName(DailyTaskEvent::FARM_HARV)), 1);
  if (!data.FarmInfo.count(map_id)) return false;
  const auto& fields = data.FarmInfo.at(map_id);
  if (index < 0 || index >= static_cast<int>(fields.size())) return false;
  int seed = fields[static_cast<size_t>(index)]->crop_id;
  int slot = fields[static_cast<size_t>(index)]->crop_index;
  // A field names its seed by two keys: crop_id picks the group and crop_index the seed within it.
  // Both are checked before the model is called, so keys that lead nowhere return false and leave
  // the stored farm as it was.
  if (!data.CropsInfo.count(seed) || !data.CropsInfo.at(seed).count(slot)) return false;
  int fruit = data.CropsInfo.at(seed).at(slot)->fruit_id;
  data.cropAndFruitModel->AddFruitDataAndRemoveCropData(fruit, seed, slot, map_id, index);
  return true;
}

void Pick_Hand_Drag::OnCreate() { map_id = CurrentMainMap(DataMgr::Instance()); }

void Pick_Hand_Drag::OnBeginDrag(PointerEvent& event) {
  SetCameraControlEnabled(false);
  // The sprite is made transparent instead of the node inactive, because this node has to go on
  // handling the drag.
  if (auto* sprite = node().Get<SpriteRenderer>()) sprite->color = Color{0, 0, 0, 0};
  FarmUI_UICtl* panel = static_cast<FarmUI_UICtl*>(UIMgr::Instance().Find("FarmUI"));
  if (panel) {
    Node& hand = node().scene().CreateNode("hand", &panel->node());
    hand.MakeRect();
    // With both anchors in the panel's corner, the pointer position can be used as the anchored
    // position without conversion.
    hand.SetAnchors({0, 0}, {0, 0});
    Image* image = hand.Add<Image>();
    // The picture stays under the pointer for the whole drag, so it must not catch the pointer's
    // events itself.
    image->raycast_target = false;
    UIMgr::Instance().SetImage(image, kHandPicture, true, kHandSide);
    hand.SetAnchoredPosition(event.position);
    hand_obj = hand.ref();
  }
  if (SpaceStationMapCtl* station = SpaceStationMapCtl::Instance.TryGet()) {
    player = station->farm_player;
    if (Node* figure = player.TryGet()) {
      StationHooks::Get().dress_player(*figure);
      StationHooks::Get().hand_tool(*figure, "shouchi/diaoyugan", false);
    }
  }
}

void Pick_Hand_Drag::OnDrag(PointerEvent& event) {
  if (Node* hand = hand_obj.TryGet()) hand->SetAnchoredPosition(event.position);
  Node* hit = FieldUnderHand(event.position.x, event.position.y);
  // Several drag events can fall on the same field, so a field that has been harvested must no
  // longer pass this test.
  if (!hit || !IsRipeField(*hit)) return;
  Harvest(*hit);
}

void Pick_Hand_Drag::Harvest(Node& field) {
  DataMgr& data = DataMgr::Instance();
  // The field may be the one whose hand is being dragged. That hand stays active until OnEndDrag,
  // since switching it off here would disable the node in the middle of its own drag.
  if (Node* own_hand = field.FindChild("Pick_Hand"); own_hand && own_hand != &node())
    own_hand->SetActive(false);
  field.At("FarmMask").SetActive(false);
  field.At("Progress").SetActive(false);
  ClearCropFigures(field);
  if (Node* figure = player.TryGet()) {
    if (SpaceStationMapCtl* station = SpaceStationMapCtl::Instance.TryGet())
      if (Node* stand = station->node().Find("mapbg/farm_play_pos/" + field.name())) {
        // The stand has the same name as the field. The old world position is not kept, so the
        // local scale and position set next place the figure exactly on the stand.
        figure->SetParent(stand, false);
        figure->SetLocalScale(glm::vec3(0.5f, 0.5f, 1));
        figure->SetLocalPosition(glm::vec3(0));
      }
    figure->SetActive(true);
    if (auto* p = figure->Get<PuppetRenderer>(); p && p->puppet().HasAnimation("shouhuo")) {
      // The figure can be gone by the time the animation ends, so the callback holds a reference
      // and looks the node up again.
      Ref<Node> ref = figure->ref();
      p->puppet().Play(0, "shouhuo", false, [ref] {
        if (Node* f = ref.TryGet()) f->SetActive(false);
      });
    }
  }
  int index = FieldIndexOf(field.name()).value_or(0);
  const auto& info = *data.FarmInfo.at(map_id).at(static_cast<size_t>(index));
  if (data.CropsInfo.count(info.crop_id) && data.CropsInfo.at(info.crop_id).count(info.crop_index)) {
    const CropData& seed = *data.CropsInfo.at(info.crop_id).at(info.crop_index);
    std::string picture = GameConfigDB::GetConfigData<FruitData>(std::to_string(seed.fruit_id))->img_path;
    // A seed of level 3 throws out 3 x 5 = 15 fruit pictures.
    for (int i = 0; i < seed.level * kFruitPicturesPerLevel; ++i)
      InitFruitObj(picture, field.WorldPosition());
  }
  // This comes last because info and seed above refer to records that the harvest changes.
  HarvestField(map_id, index);
}

void Pick_Hand_Drag::OnEndDrag(PointerEvent&) {
  SetCameraControlEnabled(true);
  if (Node* hand = hand_obj.TryGet()) Scene::Destroy(hand);
  hand_obj = {};
  // The hand always comes back white, so that it shows when its field ripens again in this visit.
  if (auto* sprite = node().Get<SpriteRenderer>()) sprite->color = Color::White();
  // A field with only its fixed children has no crop left, so the hand goes too. If the drag never
  // harvested its own field, the hand stays for another try.
  Node* field = node().parent();
  if (field && field->child_count() == kEmptyFieldChildren) node().SetActive(false);
}

void Pick_Hand_Drag::InitFruitObj(const std::string& picture, glm::vec3 world) {
  SpaceStationMapCtl* station = SpaceStationMapCtl::Instance.TryGet();
  const Node* fruit_template = ResMgr::InstanceObjFromPrefab(kFruitPrefab);
  if (!station || !fruit_template) return;
  Node& fruit = station->node().scene().Instantiate(*fruit_template, &station->node());
  fruit.SetWorldPosition(world);
  fruit.SetLocalScale(glm::vec3(1.3f, 1.3f, 0));
  if (auto* sprite = fruit.GetInChildren<SpriteRenderer>(true)) sprite->sprite = UIMgr::GetSprite(picture);
  // Read after the world position is set, so the local moves below start from the field and not
  // from the prefab's own position.
  glm::vec3 at = fruit.LocalPosition();
  bool right = Random::Range(-1, 1) == -1;
  float side = right ? 1.f : -1.f;
  // Both steps go to the same side: x1 is at most 0.75 from the start and x2 at most 1.5.
  float x1 = at.x + side * Random::Range(0.f, 0.75f);
  float x2 = x1 + side * Random::Range(0.f, 0.75f);
  // The fruit hops up 0.5 in 0.2 seconds, then drops to 1.0 below its start in 0.5 seconds. Join
  // runs the sideways drift together with the drop, so the flight takes 0.7 seconds in all.
  Sequence seq = TweenEngine::CreateSequence(&fruit);
  seq.Append(Tweens::LocalMove(fruit, glm::vec3(x1, at.y + 0.5f, 0), 0.2).SetEase(Ease::kOutQuad));
  seq.Append(Tweens::LocalMoveY(fruit, at.y - 1.0f, 0.5).SetEase(Ease::kOutBounce));
  seq.Join(Tweens::LocalMoveX(fruit, x2, 0.5).SetEase(Ease::kInQuad));
  Ref<Node> ref = fruit.ref();
  seq.OnComplete([ref] {
    if (Node* f = ref.TryGet()) Scene::Destroy(f);
  });
}

}  // namespace ss
