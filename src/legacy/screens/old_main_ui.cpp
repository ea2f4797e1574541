/*
 * Connects the older HUD's buttons in OnStart and carries out their presses. OnStart also notes
 * the current map, which the builder button later uses to switch on the colliders of its pieces.
 * The shop buttons share one handler that turns and lowers the wheel, and the work-sheet button
 * plays the HUD's clip backwards. The shop-group button is separate and gets its handler only when
 * Init is called.
 */
#include "legacy/screens/old_main_ui.h"

#include "framework/assets/res_mgr.h"
#include "legacy/prototype/game_map_ctl.h"
#include "platform/animation/animator.h"
#include "platform/physics/box_collider_3d.h"
#include "platform/scene/routine.h"
#include "platform/text/label.h"
#include "platform/tween/tweens.h"
#include "platform/ui/button.h"
#include "scenes/restaurant/main_ui.h"

namespace ss {

void MainUI::OnStart() {
  AddButtonListener("btnbuild", [this] { ClickBuilderBtn(); });
  for (std::string_view shop : {"blcon/rotcon/btnshop1", "blcon/rotcon/btnshop2", "blcon/rotcon/btnshop3"})
    AddButtonListener(shop, [this] { CloseShopRotate(); });
  AddButtonListener("btncloseshop", [this] { CloseShopRotate(); });
  AddButtonListener("btnsign", [this] { ClickWorkSheet(); });
  gameMap = GameMapCtl::Instance;
  UpdateMoneyAndExperence();
}

// The live HUD's counters; this HUD's labels carry a ":" before the amount.
void MainUI::UpdateMoneyAndExperence() { RefreshHudCounters(*this, ":"); }

void MainUI::CloseShopRotate() {
  View("btncloseshop").SetActive(false);
  Node& wheel = View("blcon/rotcon");
  Node& group = View("blcon");
  glm::vec3 at = group.LocalPosition();
  Ref<Node> self = node().ref();
  tween = Tweens::NewSequence(&node());
  // Join runs the move beside the rotation, so both end after one second and only then is the
  // animator enabled. The move starts from the present position: a group at (200, 80) goes to
  // (150, 30).
  tween.Append(Tweens::Rotate(wheel, glm::vec3(0, 0, 180), kWheelSeconds))
      .Join(Tweens::LocalMove(group, at - glm::vec3(kWheelDrop, 0), kWheelSeconds))
      .AppendCallback([self] {
        Node* hud = self.TryGet();
        if (auto* animator = hud ? hud->Get<Animator>() : nullptr) animator->SetEnabled(true);
      });
  shopAniState = 0;
}

void MainUI::ClickWorkSheet() {
  if (auto* animator = node().Get<Animator>()) {
    animator->SetFloat("speed", -1);
    animator->Play("MainUIAni", 0, 1);
  }
  StartRoutine(
      ResMgr::Instance().InstantiatePrefab(static_cast<float>(kExitSeconds), "WorkSheet/WorkSheetUI"));
}

void MainUI::ClickBuilderBtn() {
  // gameMap stays null when no map stood at OnStart; asking Instance again finds one that came
  // later.
  GameMapCtl* map = gameMap ? gameMap : GameMapCtl::Instance;
  if (!map) return;
  for (const Ref<Node>* root :
       {&map->firstFloorGrid, &map->secondFloorGrid, &map->secondFloorLeft, &map->secondFloorRight}) {
    Node* parent = root->TryGet();
    if (!parent) continue;
    for (const auto& piece : parent->children()) {
      // The collider is taken from the second child, so a piece with fewer than two children is
      // passed over before child(1) is asked for.
      if (piece->child_count() < 2) continue;
      if (auto* box = piece->child(1)->Get<BoxCollider3D>()) box->SetEnabled(true);
    }
  }
}

void mainuiBlcon::Init() {
  Node* button = Btnshopgroup.TryGet();
  auto* press = button ? button->Get<Button>() : nullptr;
  if (!press) return;
  // Cleared first, so that a second Init leaves one handler and not two; handlers added elsewhere
  // go as well.
  press->on_click.Clear();
  Ref<Node> wheel = RotconRoot;
  press->AddListener(this, [wheel] {
    Node* live = wheel.TryGet();
    if (live && live->LocalScale() == glm::vec3(1)) Tweens::Scale(*live, 1.0f, 1).SetTarget(live);
  });
}

}  // namespace ss
