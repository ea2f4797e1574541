/*
 * Small helpers the collection screens share for texts, pictures, badges, sounds and HUD
 * animations. The UICtl overloads resolve a path with View and then act on the node. Badges live
 * as the first child of a holder node: PlaceBadge creates or reuses that child, HideBadge switches
 * it off, and ReturnBadges hands the badges under a root back to RedPointMgr. The replay helpers
 * do nothing when their HUD is absent.
 */
#include "collections/common/screen_kit.h"

#include <fmt/format.h>

#include "framework/assets/res_mgr.h"
#include "framework/badges/red_point_mgr.h"
#include "framework/screens/ui_ctl.h"
#include "framework/screens/ui_mgr.h"
#include "framework/sound/sound_mgr.h"
#include "platform/animation/animator.h"
#include "platform/core/error.h"
#include "platform/core/log.h"
#include "platform/text/label.h"
#include "platform/ui/image.h"
#include "scenes/restaurant/main_ui.h"
#include "station/map/space_station_main_ui.h"
#include "station/map/space_station_map_ctl.h"

namespace ss::kit {

// Writes to one label found at or below the node; a node without a label is left alone.
void SetText(Node& node, std::string text) {
  if (auto* label = node.GetInChildren<Label>()) label->SetText(std::move(text));
}

void SetText(const UICtl& ctl, std::string_view path, std::string text) {
  SetText(ctl.View(path), std::move(text));
}

void Show(const UICtl& ctl, std::string_view path, bool shown) { ctl.View(path).SetActive(shown); }

void SetPicture(Node& node, std::string_view picture, float box) {
  // A box of 0 or less turns the fitting flag off.
  UIMgr::Instance().SetImage(node.Get<Image>(), picture, box > 0, box);
}

void SetPicture(const UICtl& ctl, std::string_view path, std::string_view picture, float box) {
  SetPicture(ctl.View(path), picture, box);
}

void Tint(Node& node, Color color) {
  if (auto* image = node.Get<Image>()) image->color = color;
}

void SetElfPicture(Node& node, std::string_view picture, bool met, float box) {
  SetPicture(node, picture, box);
  Node& mask = node.At("mask");
  // The shadow picture, named by the picture's path plus kShadow, is loaded only for an elf not
  // yet met; otherwise the mask is just hidden.
  if (!met) SetPicture(mask, fmt::format("{}{}", picture, kShadow));
  mask.SetActive(!met);
}

void SetFill(Node& node, float amount) {
  if (auto* image = node.Get<Image>()) image->SetFillAmount(amount);
}

// The frame number runs against the quality: quality 1 gives frame 3, quality 3 gives frame 1.
std::string QualityFrame(int quality) { return fmt::format("{}{}", kLevelFrame, 4 - quality); }
// Levels count from 1 and frames from 0, so level 1 gives frame 0.
std::string LevelFrame(int level) { return fmt::format("{}{}", kPieceFrame, level - 1); }

void Toast(Node& on, std::string_view text) { ResMgr::Instance().InstantiateWarning(&on, text); }

void Sound(std::string_view clip) { SoundMgr::Instance().PlaySound(clip, false); }

Node* NewBadge(Node& parent) {
  Node* badge = nullptr;
  // A missing badge is not worth losing the cell over: it is shown without one.
  try {
    // Only MissingError is absorbed here; any other exception still reaches the caller. Callers
    // must expect null.
    badge = &RedPointMgr::Instance().CreateRedPoint();
  } catch (const MissingError&) {
    LogError("红点设置错误");
    return nullptr;
  }
  badge->SetParent(&parent, false);
  badge->SetActive(true);
  badge->SetLocalScale(1.0f);
  RedPointMgr::Instance().SetRedPointValue(*badge, 1);
  return badge;
}

Node* PlaceBadge(Node& holder, glm::vec2 pos) {
  holder.SetActive(true);
  // The holder must hold nothing but its badge, since whatever stands first is taken for one.
  // Reuse keeps repeated refreshes from stacking badges.
  Node* badge = holder.child_count() > 0 ? holder.child(0) : NewBadge(holder);
  if (!badge) return nullptr;
  badge->SetActive(true);
  badge->SetLocalScale(1.0f);
  badge->SetAnchoredPosition(pos);
  RedPointMgr::Instance().SetRedPointValue(*badge, 1);
  return badge;
}

void HideBadge(Node& holder) {
  // The badge stays in the holder, switched off, so the next PlaceBadge finds it again.
  if (holder.child_count() > 0) holder.child(0)->SetActive(false);
}

void ReturnBadges(Node& root) {
  if (RedPointMgr::HasInstance()) RedPointMgr::Instance().DestroyAllRedPoints(root);
}

namespace {

// Null when there is no station or the station has no main UI at the moment, so callers have to
// test the result.
SpaceStationMainUI_UICtl* StationHud() {
  SpaceStationMapCtl* station = SpaceStationMapCtl::Instance.TryGet();
  return station ? station->main_ui.TryGet() : nullptr;
}

}  // namespace

void ReplayStationHud(std::string_view state) {
  SpaceStationMainUI_UICtl* hud = StationHud();
  auto* animator = hud ? hud->node().Get<Animator>() : nullptr;
  if (!animator) return;
  animator->SetFloat("speed", 1);
  // Playing layer 0 from time 0 restarts the state even if it has already run; the speed is set
  // first so that it plays forward.
  animator->Play(std::string(state), 0, 0);
}

void RefreshStationMoney() {
  if (SpaceStationMainUI_UICtl* hud = StationHud()) hud->UpdateMoneyAndExperence();
}

void ReplayRestaurantTopBar() {
  if (!UIMgr::HasInstance()) return;
  // The cast is unchecked and relies on "MainUI" being a MainUI_UICtl. A null from Find stays null
  // through it and is caught below.
  auto* hud = static_cast<MainUI_UICtl*>(UIMgr::Instance().Find("MainUI"));
  auto* animator = hud ? hud->node().Get<Animator>() : nullptr;
  if (!animator) return;
  animator->SetFloat("top_speed", 1);
  animator->Play("MainUITopAni", 0, 0);
}

}  // namespace ss::kit
