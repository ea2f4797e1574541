// The farm's part of the station map: drawing the fields from the stored farm, the once-a-second growth
// clock, and taps on fields.
#include "framework/assets/res_mgr.h"
#include "framework/screens/ui_mgr.h"
#include "framework/sound/sound_mgr.h"
#include "framework/timers/timer_mgr.h"
#include "platform/core/clock.h"
#include "platform/render/graphic.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene.h"
#include "platform/text/label.h"
#include "state/data_mgr.h"
#include "state/models/farm_rules.h"
#include "state/models/guide_for_beginner_model.h"
#include "station/farm/buy_farm_field_ui.h"
#include "station/farm/farm_fields.h"
#include "station/farm/farm_ui.h"
#include "station/farm/pick_hand_drag.h"
#include "station/map/space_station_map_ctl.h"
#include "station/map/station_hooks.h"
#include "station/map/station_rules.h"

namespace ss {

namespace {

// How long the progress bar stays up after a tap on a growing field.
constexpr float kProgressSeconds = 3;
constexpr int kEffectSibling = 3;
constexpr int kEffectOrder = 21;

// Gives null for an empty field and for keys that lead to no seed record, and callers skip both.
// The pointer is borrowed from CropsInfo, so it must not be kept beyond the life of that record.
const CropData* PlantedSeed(const DataMgr& data, const FarmFieldData& field) {
  if (field.crop_id == 0 || field.crop_index < 0 || !data.CropsInfo.count(field.crop_id)) return nullptr;
  const auto& seeds = data.CropsInfo.at(field.crop_id);
  if (!seeds.count(field.crop_index)) return nullptr;
  return seeds.at(field.crop_index).get();
}

CropGrowth GrowthOf(const CropData& seed) {
  // A plant_time that cannot be parsed is replaced by the current time, so such a seed counts as
  // just planted at each call.
  auto planted = DateTime::Parse(seed.plant_time);
  return GrowthAt(seed.level, planted ? *planted : WallClock::GetNow(), WallClock::GetNow());
}

void ShowProgress(Node& field, const CropGrowth& growth) {
  Node& slider = field.At("Progress/Slider");
  float f = growth.ripe ? 1.f : static_cast<float>(std::min(growth.fraction, 1.0));
  if (auto* fill = slider.Get<SpriteRenderer>()) fill->fill = f;
  if (auto* text = field.At("Progress/Slider/time_txt").Get<TextMesh>()) text->SetText(growth.time_left);
}

// need_mask has one flag per growth stage, divided by '|', and stages count from 1. For "1|0|1"
// and stage 2, the first '|' raises part to 1, which equals 2 - 1, so the '0' after it is read and
// the result is false. A stage beyond the last part also gives false.
bool MaskFlag(const std::string& need_mask, int stage) {
  auto parts = std::string(need_mask);
  int part = 0;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (parts[i] == '|') {
      ++part;
      continue;
    }
    if (part == stage - 1) return parts[i] == '1';
  }
  return false;
}

}  // namespace

// The index is the child's place in farm_group, with no range check here; the loops below test it
// against kFields before they call this.
Node& SpaceStationMapCtl::Field(int index) const { return *farm_group->child(static_cast<size_t>(index)); }

// Draws the planted fields from the stored records and can be run again over fields already drawn.
// Only the lock is handled for a field without a seed, so whoever empties a field has to remove
// its crop nodes.
void SpaceStationMapCtl::InitFarmField() {
  DataMgr& data = DataMgr::Instance();
  if (!data.FarmInfo.count(map_id)) return;
  for (const auto& info : data.FarmInfo.at(map_id)) {
    if (!info || info->index < 0 || info->index >= kFields) continue;
    Node& field = Field(info->index);
    if (!info->is_locked) field.At("locked").SetActive(false);
    const CropData* seed = PlantedSeed(data, *info);
    if (!seed) continue;
    if (Node* old = field.FindChild("Fruit")) Scene::Destroy(old);
    CropGrowth growth = GrowthOf(*seed);
    std::string figure;
    if (growth.ripe) {
      figure = seed->crop_puppet_c;
      field.At("Pick_Hand").SetActive(true);
      field.At("Progress").SetActive(false);
      // A redraw can meet a field that was ripe before, and this test keeps it from getting a
      // second effect.
      if (!field.FindChild("Effect")) {
        if (const Node* effect = ResMgr::InstanceObjFromPrefab(seed->flash_puppet)) {
          Node& made = field.scene().Instantiate(*effect, &field, "Effect");
          made.SetSiblingIndex(kEffectSibling);
          made.SetLocalPosition(glm::vec3(0));
          made.SetLocalScale(1.f);
          for (auto* p : made.GetAllInChildren<SceneRenderer>(true)) p->sorting_order = kEffectOrder;
        }
      }
    } else {
      // An unripe crop has two figures: one for stage 1 and one for the later stages up to
      // ripeness.
      figure = growth.stage == 1 ? seed->crop_puppet_a : seed->crop_puppet_b;
    }
    // CropTimeSpan compares against this stored stage, so without the update it would ask for a
    // redraw at every tick.
    info->ani_level = growth.stage;
    PutCropFigure(field, figure);
    field.At("FarmMask").SetActive(MaskFlag(seed->need_mask, growth.stage));
    ShowProgress(field, growth);
  }
}

// The bars and times are refreshed on each tick, while the costlier redraw waits until some field
// has reached another stage.
void SpaceStationMapCtl::CropTimeSpan() {
  DataMgr& data = DataMgr::Instance();
  if (data.FarmInfo.count(map_id)) {
    bool redraw = false;
    for (const auto& info : data.FarmInfo.at(map_id)) {
      if (!info || info->index < 0 || info->index >= kFields) continue;
      const CropData* seed = PlantedSeed(data, *info);
      if (!seed) continue;
      Node& field = Field(info->index);
      CropGrowth growth = GrowthOf(*seed);
      ShowProgress(field, growth);
      // A field with fewer children than a growing one does not have its full set of crop nodes,
      // so its stage is not compared.
      if (field.child_count() < kGrowingFieldChildren) continue;
      if (growth.ripe) field.At("Pick_Hand").SetActive(true);
      if (growth.stage != info->ani_level) redraw = true;
    }
    // Done after the loop, so one redraw serves however many fields changed in the same tick.
    if (redraw) InitFarmField();
  }
  TickFreeAnimals();
}

void SpaceStationMapCtl::ClosePrograss(Ref<Node> prograss) {
  // The bar may be destroyed during the wait, so it is looked up again from its reference when the
  // time is up.
  Invoke("close_progress", kProgressSeconds, [prograss] {
    if (Node* bar = prograss.TryGet()) bar->SetActive(false);
  });
}

void SpaceStationMapCtl::TapField(Node& field) {
  DataMgr& data = DataMgr::Instance();
  const auto& guide = data.guideModel->guide_data;
  // Until the farm guide is done, only FarmField00 answers taps, and that only once
  // goodsshop_guide is set.
  bool allowed =
      guide.farm_guide || (guide.goodsshop_guide && field.name().find("FarmField00") != std::string::npos);
  if (!allowed) {
    Refuse(kGuideFirst);
    return;
  }
  SoundMgr::Instance().PlaySound("Audio/click4.mp3", false);
  StationHooks::Get().close_finger();
  int index = FieldIndexOf(field.name()).value_or(0);
  if (field.child_count() == kEmptyFieldChildren) {
    // A locked field has the same child count as an empty one, so the stored lock decides between
    // the purchase dialog and the seed list.
    const auto& fields = data.FarmInfo.at(map_id);
    if (index < static_cast<int>(fields.size()) && fields[static_cast<size_t>(index)]->is_locked) {
      if (UIMgr::Instance().ctls.count("BuyFarmFieldUI")) return;
      auto& dialog =
          static_cast<BuyFarmFieldUI_UICtl&>(UIMgr::Instance().ShowUIView(BuyFarmFieldUI_UICtl::kPath));
      dialog.Updated(map_id, index);
      return;
    }
    if (FarmUI_UICtl* farm = farm_ui.TryGet()) farm->SlideIn(map_id);
    // SlideIn has just filled the list, so its first seed is there to be pointed at.
    if (!guide.farm_guide) PointAtFirstSeed(false);
    return;
  }
  if (field.child_count() == kGrowingFieldChildren) {
    Node& hand = field.At("Pick_Hand");
    Node& bar = field.At("Progress");
    // An active hand means the crop is ripe and needs no bar. A bar already up is left alone, so
    // repeated taps do not start its timer again.
    if (!hand.active_self() && !bar.active_self()) {
      bar.SetActive(true);
      ClosePrograss(bar.ref());
    }
  }
}

}  // namespace ss
