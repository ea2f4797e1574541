/*
 * Rebuilds the list of plantable seeds whenever the panel is shown, and moves the panel with a
 * single animation state, played forwards to slide in and backwards to slide out. SlideIn goes
 * through Updated, which stores the map id and refills the list before the animation starts. The
 * cells are thrown away and made again from the stored crop records, so they hold no state that
 * has to be kept in step.
 */
#include "station/farm/farm_ui.h"

#include "framework/assets/res_mgr.h"
#include "platform/animation/animator.h"
#include "platform/scene/scene.h"
#include "platform/ui/scroll_rect.h"
#include "state/data_mgr.h"
#include "station/farm/farm_seed_render.h"

namespace ss {

void FarmUI_UICtl::OnCreate() {
  UICtl::OnCreate();
  svlist = View("bg/svlist").ref();
  btnclose = View("btnclose").ref();
  seed = View("seed").ref();
  AddButtonListener("btnclose", [this] { OnClose(); });
}

void FarmUI_UICtl::RestOffScreen() {
  if (auto* animator = node().Get<Animator>()) animator->SetEnabled(false);
  btnclose->SetActive(false);
  seed->SetActive(false);
}

void FarmUI_UICtl::SlideIn(const std::string& map) {
  Updated(map);
  btnclose->SetActive(true);
  shown_ = true;
  if (auto* animator = node().Get<Animator>()) {
    // RestOffScreen switches the animator off, so it must be on again before the state is played
    // from its start.
    animator->SetEnabled(true);
    animator->SetFloat("speed", 1);
    animator->Play(kState, -1, 0);
  }
}

void FarmUI_UICtl::OnClose() {
  btnclose->SetActive(false);
  shown_ = false;
  if (auto* animator = node().Get<Animator>()) {
    animator->SetFloat("speed", -1);
    // Starts from the end (normalized time 1) and runs at speed -1, so the panel leaves the way it
    // came in.
    animator->Play(kState, -1, 1);
  }
}

void FarmUI_UICtl::Updated(const std::string& map) {
  map_id = map;
  InitFarmUI();
}

Node* FarmUI_UICtl::FirstCell() const {
  Node& content = *svlist->Get<ScrollRect>()->content;
  return content.child_count() ? content.child(0) : nullptr;
}

void FarmUI_UICtl::InitFarmUI() {
  Node& content = *svlist->Get<ScrollRect>()->content;
  while (content.child_count()) Scene::Destroy(content.child(0));
  DataMgr& data = DataMgr::Instance();
  const Node* cell_template = ResMgr::InstanceObjFromPrefab(kCellPrefab);
  if (!cell_template) return;
  // Maps belong to the same planet when the first three characters of their ids match; a seed
  // whose MapId is "0" is listed on every planet.
  std::string planet = data.curMapId.substr(0, 3);
  for (const auto& [id, seeds] : data.CropsInfo) {
    if (seeds.empty()) continue;
    // Seeds without a plant_time are still in hand: with three seeds of a kind and one planted,
    // the cell shows 2.
    int free = 0;
    for (const auto& [slot, one] : seeds)
      if (one && one->plant_time.empty()) ++free;
    if (free == 0) continue;
    const CropData& first = *seeds.begin()->second;
    if (first.MapId != "0" && first.MapId.substr(0, 3) != planet) continue;
    Node& cell = node().scene().Instantiate(*cell_template, &content);
    cell.Add<FarmSeedRender>()->Updated(first.Id, free, map_id);
  }
  View("bg/empty").SetActive(content.child_count() == 0);
}

}  // namespace ss
