/*
 * Wires the buttons of the room's HUD, letter and dialogue box and carries out their presses.
 * Closing the HUD turns the indoor layers off, hands the blocked cells to the grid, brings back
 * the map and its screens, stops the guests and removes the HUD's own view last. The dialogue box
 * starts with Init, which shows the first line; each press then moves on, with dialogueIndex
 * naming the next line to show.
 */
#include "legacy/screens/indoor_screens.h"

#include "framework/screens/ui_mgr.h"
#include "legacy/path/grid_path.h"
#include "legacy/prototype/game_map_ctl.h"
#include "legacy/prototype/indoor.h"
#include "platform/animation/animator.h"
#include "platform/assets/asset.h"
#include "platform/core/error.h"
#include "platform/render/camera.h"
#include "platform/scene/scene.h"
#include "platform/scene/template.h"
#include "platform/text/label.h"
#include "platform/tween/tweens.h"
#include "scenes/kit/open_screen.h"
#include "state/records/guest_data_entity.h"
#include "state/util/texts.h"

namespace ss {

void IndoorUI::OnCreate() {
  UICtl::OnCreate();
  AddButtonListener("btnclose", [this] { OnClose(); });
  AddButtonListener("btnchange", [this] { OpenBuildingUI(); });
}

void IndoorUI::PlayBackwards() {
  if (auto* animator = node().Get<Animator>()) {
    // Started at its end, position 1, with speed -1, the clip runs back to its beginning.
    animator->SetFloat("speed", -1);
    animator->Play("CookingEntryUI", 0, 1);
  }
}

void IndoorUI::OpenBuildingUI() {
  PlayBackwards();
  // The builder screens wait half a second, which leaves the backwards animation time to be seen
  // before this view goes.
  Invoke("PlayMainUIAni", kExitSeconds, [] {
    OpenScreen("Builder/BuilderOverViewUI");
    OpenScreen("Builder/BuilderTopBtnUI");
    UIMgr::Instance().RemoveUIView(kPath);
  });
}

void IndoorUI::OnClose() {
  if (!indoor) throw MissingError("indoor room of", kPath);
  if (Camera* camera = Camera::Main()) {
    for (int layer :
         {kFirstGridLayer, kSecondGridLayer, kSecondWallLeftLayer, kSecondWallRightLayer, kColliderLayer})
      camera->culling_mask &= ~(1u << layer);
  }
  PlayBackwards();
  if (InGridManager* grid = InGridManager::Instance) {
    // Has to run before the list is cleared below, as the cells are read from it; cells that no
    // longer exist are skipped.
    for (const Ref<Node>& cell : indoor->bottomObstacleList) {
      if (Node* live = cell.TryGet()) grid->AddOccupyGridList(*live);
    }
  }
  indoor->bottomObstacleList.clear();
  GameMapCtl* map = GameMapCtl::Instance;
  if (map) map->node().SetActive(true);
  OpenScreen("Main/MainUI");
  OpenScreen("Farm/FarmUI");
  if (map) {
    map->inOrout = 0;
    map->isCreateGuest = false;
    map->node().SetActive(true);
  }
  if (Node* guests = indoor->guestPos.TryGet()) {
    for (const auto& child : guests->children()) {
      // The tweens are killed by the node they target. The guests are only hidden, so their nodes
      // stay under guestPos.
      Tweens::Kill(child.get());
      child->SetActive(false);
    }
  }
  UIMgr::Instance().RemoveUIView(kPath);
}

void LetterUI_UICtl::OnCreate() {
  UICtl::OnCreate();
  AddButtonListener("emptyBtn", [] { UIMgr::Instance().RemoveUIView(kPath); });
}

void DialogueUI_UICtl::OnCreate() {
  UICtl::OnCreate();
  AddButtonListener("nextBtn", [this] { NextDialogueFun(); });
}

void DialogueUI_UICtl::Init(const std::string& str, std::shared_ptr<const GuestDataEntity> data) {
  contentArray = SplitKeepEmpty(str, '|');
  guestDataEntity = std::move(data);
  if (guestDataEntity) {
    auto figure = AssetLookup::Get<TemplateAsset>(guestDataEntity->pre_path + ".prefab");
    // A row whose figure cannot be loaded stops the dialogue here, before a line is shown.
    if (!figure) throw MissingError("guest figure", guestDataEntity->pre_path);
    npc = node().scene().Instantiate(figure->prototype(), &View("npcPos")).ref();
  }
  if (dialogueIndex < static_cast<int>(contentArray.size())) ProcessDialogueFun(contentArray[dialogueIndex]);
}

void DialogueUI_UICtl::ProcessDialogueFun(const std::string& line) {
  auto colon = line.find(':');
  // In "2:Hello:7" the 2 is only checked to be a number and "Hello" is shown; a line without a
  // colon, or with a word before it, throws.
  if (colon == std::string::npos || !ParseInt(line.substr(0, colon))) {
    throw MissingError("speaker number in dialogue line", line);
  }
  // The line's own field: what follows the speaker's number, up to a further colon.
  const auto end = line.find(':', colon + 1);
  ViewGet<Label>("contentTxt")
      .SetText(line.substr(colon + 1, end == std::string::npos ? std::string::npos : end - colon - 1));
  ++dialogueIndex;
}

const std::string& DialogueUI_UICtl::ShownText() const { return ViewGet<Label>("contentTxt").text(); }

void DialogueUI_UICtl::NextDialogueFun() {
  int lines = static_cast<int>(contentArray.size());
  if (isClose || dialogueIndex >= lines) {
    // The box closes on this press and shows nothing more.
    UIMgr::Instance().RemoveUIView(kPath);
    return;
  }
  // With three lines, the first press shows the second; the next finds 3 == 2 + 1, swaps the
  // images and shows the third; the one after closes the box. A single line never gets here, since
  // the first press already finds 1 >= 1.
  if (lines == dialogueIndex + 1) {
    View("endImage").SetActive(true);
    View("nextImage").SetActive(false);
    isClose = true;
  }
  ProcessDialogueFun(contentArray[dialogueIndex]);
}

}  // namespace ss
