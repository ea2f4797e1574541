/*
 * Small helpers shared by the kitchen's screens, holding no state of their own. They look up
 * screens, the HUD and components at each call and mostly do nothing when one is absent, so
 * callers need not check first. Animations are started here and not waited for.
 */
#include "kitchen/common/kitchen_screen.h"

#include "framework/assets/res_mgr.h"
#include "framework/screens/ui_mgr.h"
#include "framework/sound/sound_mgr.h"
#include "kitchen/dishes/cook_entry_ui.h"
#include "kitchen/dishes/cooking_ui.h"
#include "platform/animation/animator.h"
#include "platform/scene/scene.h"
#include "platform/text/label.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "scenes/restaurant/game_map_scene_ctl.h"
#include "scenes/restaurant/main_ui.h"
#include "state/data_mgr.h"
#include "state/records/map_data.h"
#include "state/util/texts.h"

namespace ss::kitchen {
namespace {

// The sign of speed and the start point belong together: -1 starts from 1, the end, and 1 starts
// from 0. A speed of -1 from 0 would have nothing left to play.
void PlayEntry(float speed, float from) {
  UICtl* entry = UIMgr::Instance().Find("CookEntryUI");
  if (!entry) return;
  if (auto* animator = entry->node().Get<Animator>()) {
    animator->SetEnabled(true);
    animator->SetFloat("speed", speed);
    animator->Play("CookingEntryUI", 0, from);
  }
}

}  // namespace

void PlaySound(std::string_view clip) {
  // The game adds the sound manager at start; a screen shown without one (a test) stays silent.
  if (SoundMgr::HasInstance()) SoundMgr::Instance().PlayOneShot(clip, false);
}

void Toast(Node& where, std::string_view text) { ResMgr::Instance().InstantiateWarning(&where, text); }

void Refuse(Node& where, std::string_view text) {
  PlaySound(kClickNo);
  Toast(where, text);
}

CookingUI_UICtl* Kitchen() { return dynamic_cast<CookingUI_UICtl*>(UIMgr::Instance().Find("CookingUI")); }

// The kitchen is checked for a pending open only, the entry frame for a pending open or for
// closing. With neither screen present the answer is false.
bool KitchenBusy() {
  UIMgr& ui = UIMgr::Instance();
  if (UICtl* kitchen = ui.Find("CookingUI"); kitchen && kitchen->open_pending()) return true;
  auto* entry = dynamic_cast<CookEntryUI_UICtl*>(ui.Find("CookEntryUI"));
  return entry && (entry->open_pending() || entry->closing());
}

void EntryFrameAway() { PlayEntry(-1, 1); }
void EntryFrameBack() { PlayEntry(1, 0); }

// The caller names the speed parameter because HUD states may use different ones; it is set before
// Play so the state starts forwards.
void HudForward(std::string_view state, std::string_view parameter) {
  GameMapSceneCtl* map = GameMapSceneCtl::Instance;
  if (!map) return;
  Node* hud = map->main_ui.TryGet();
  if (!hud) return;
  if (auto* animator = hud->Get<Animator>()) {
    animator->SetFloat(parameter, 1);
    animator->Play(state, 0, 0);
  }
}

void RefreshHud() {
  GameMapSceneCtl* map = GameMapSceneCtl::Instance;
  if (!map) return;
  if (Node* hud = map->main_ui.TryGet())
    if (auto* ui = hud->Get<MainUI_UICtl>()) ui->UpdateMoneyAndExperence();
}

// Returns at once, so a caller that removes the screen has to wait for the animation itself, as
// CookOverviewUI_UICtl::OnClose does.
void PlayBackwards(Node& screen, std::string_view state) {
  if (auto* animator = screen.Get<Animator>()) {
    animator->SetEnabled(true);
    animator->SetFloat("speed", -1);
    animator->Play(state, 0, 1);
  }
}

DataMgr& Data() { return DataMgr::Instance(); }

// A curMapId that is not a number is looked up as 0. With no record, or an empty belongMap, the
// current id comes back unchanged.
std::string MainMap(const DataMgr& data) {
  auto it = data.MapInfo.find(ParseIntOr(data.curMapId, 0));
  if (it != data.MapInfo.end() && it->second && !it->second->belongMap.empty()) return it->second->belongMap;
  return data.curMapId;
}

void SetButton(Node& node, bool on) {
  if (auto* button = node.Get<Button>()) button->interactable = on;
}

// The node's own label wins; otherwise a label below it is used, so a button can be passed
// directly.
void SetText(Node& node, std::string_view text) {
  if (auto* label = node.Get<Label>()) {
    label->SetText(std::string(text));
  } else if (auto* inner = node.GetInChildren<Label>(true)) {
    inner->SetText(std::string(text));
  }
}

// `longest` is also the switch for native sizing: 0 leaves it off, while 120 turns it on with that
// limit. SetPictureNative turns it on with no limit.
void SetPicture(Node& node, std::string_view path, float longest) {
  UIMgr::Instance().SetImage(node.Get<Image>(), path, longest != 0, longest);
}

void SetPictureNative(Node& node, std::string_view path) {
  UIMgr::Instance().SetImage(node.Get<Image>(), path, true, 0);
}

// The loop relies on Scene::Destroy lowering child_count at once; with a delayed removal it would
// not end.
void DestroyChildren(Node& node) {
  while (node.child_count() > 0) Scene::Destroy(node.child(node.child_count() - 1));
}

}  // namespace ss::kitchen
