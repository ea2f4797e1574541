/*
 * Runs the wardrobe as two screens, a frame with the figure and the save and close buttons, and a
 * list of tabs, sub-tabs and cells. Choosing a tab goes through `SetToggle` to
 * `ChangeClothKindToggle`, which rebuilds the cells from the wardrobe rules. A tap on a cell
 * changes the outfit in `DataMgr` first, then the frames on the cells and the figure follow from
 * it. The outfit is written by `SaveClothData` on the save button; closing calls `GetClothData`
 * before drawing the map's figure. The screens and cells look each other up through `UIMgr` at
 * each use, so either may be absent.
 */
#include "collections/wardrobe/wardrobe_ui.h"

#include <fmt/format.h>

#include "collections/common/screen_kit.h"
#include "collections/wardrobe/wardrobe_rules.h"
#include "flow/game_mgr.h"
#include "framework/assets/res_mgr.h"
#include "framework/events/event_mgr.h"
#include "framework/screens/ui_mgr.h"
#include "platform/animation/animator.h"
#include "platform/scene/scene.h"
#include "platform/ui/grid_layout.h"
#include "platform/ui/toggle.h"
#include "scenes/menu/menu_map_ctl.h"
#include "scenes/menu/menu_map_main_ui.h"
#include "state/data_mgr.h"
#include "state/models/clothes_model.h"
#include "state/records/cloth_data.h"
#include "station/map/space_station_map_ctl.h"

namespace ss {
namespace {

constexpr std::string_view kSingleTemplate = "UI/UIPrefab/ChangeOfOutfit/ClothSingleItemRender";
constexpr std::string_view kSuitTemplate = "UI/UIPrefab/ChangeOfOutfit/ClothSuitItemRender";
constexpr std::string_view kLabelTemplate = "UI/UIPrefab/ChangeOfOutfit/TxtclothItem";
constexpr float kLabelTurn = 10;
constexpr std::string_view kSubTabs = "btmcon/tgclothinggroup/tg";
constexpr std::string_view kIcons = "UI/UIRes/ChangeOfOutfit/HztubiaoUI/";
constexpr std::string_view kBack = "btmcon/svthemelist/rail";  // the rail and hat boxes under the cards
constexpr float kWardrobePiecePicture = 110, kWardrobeSuitPicture = 120;  // longest sides of the pictures

// The cast relies on the view of that name being this class. The answer can be null, and callers
// check it.
ClothesUI_UICtl* Frame() { return static_cast<ClothesUI_UICtl*>(UIMgr::Instance().Find("ClothesUI")); }
ClothOverViewUI_UICtl* Overview() {
  return static_cast<ClothOverViewUI_UICtl*>(UIMgr::Instance().Find("ClothOverViewUI"));
}

}  // namespace

// ---- The frame screen

void ClothesUI_UICtl::OnCreate() {
  UICtl::OnCreate();
  player = View("charatcerpos/player").ref();
  AddButtonListener("btnclose", [this] { OnClose(); });
  AddButtonListener("btnsave", [this] { OnSave(); });
}

void ClothesUI_UICtl::OnEnable() {
  // Stays in force until `OnClose` turns it off again.
  UIMgr::Instance().SetCanvasBeforeCamera(true);
  Redraw();
  ClothesModel& clothes = *DataMgr::Instance().clothesModel;
  if (clothes.have_new_cloth) clothes.have_new_cloth = false;
}

void ClothesUI_UICtl::Redraw() {
  if (Node* figure = player.TryGet()) GameMgr::Instance().InitCharacterCloth(*figure);
}

void ClothesUI_UICtl::OnSave() {
  // The screen lives on for `kCloseSeconds` after closing begins; a save in that time would come
  // after `GetClothData` has run.
  if (closing_) return;
  DataMgr::Instance().clothesModel->SaveClothData();
  if (ClothOverViewUI_UICtl* list = Overview()) kit::Toast(list->node(), wardrobe::kSaved);
}

void ClothesUI_UICtl::OnClose() {
  if (closing_) return;
  // Keeps a second press from scheduling the removal twice.
  closing_ = true;
  player->SetActive(false);
  if (auto* animator = node().Get<Animator>()) {
    // Starts the state at its end with speed -1, so the opening animation runs backwards.
    animator->SetFloat("speed", -1);
    animator->Play("ClothesUI", 0, 1);
  }
  // Opened from the planner, the planner keeps the canvas before the camera until it closes itself.
  if (!UIMgr::Instance().Find("PlaneTableUI")) UIMgr::Instance().SetCanvasBeforeCamera(false);
  DataMgr& data = DataMgr::Instance();
  GameMgr& game = GameMgr::Instance();
  if (game.MenuMap) {
    if (ClothOverViewUI_UICtl* list = Overview()) {
      if (auto* animator = list->node().Get<Animator>()) {
        animator->SetFloat("speed", -1);
        animator->Play("ClothOverViewUI", 0, 1);
      }
    }
    // Comes before the redraw and the event, so that both work from the outfit it leaves in the
    // model.
    data.clothesModel->GetClothData();
    Redraw();
    EventMgr::Instance().Emit("update_character_cloth");
  } else if (game.spacestationMap) {
    data.clothesModel->GetClothData();
    EventMgr::Instance().Emit("update_camera_item");
    if (SpaceStationMapCtl* station = SpaceStationMapCtl::Instance.TryGet()) {
      // On the station the figure to dress is the map's own player, not the one in this screen.
      if (Node* figure = station->player.TryGet()) {
        game.InitCharacterCloth(*figure);
        // Added after `InitCharacterCloth`, which sets up the outfit the extra skin goes on top
        // of.
        game.UpdatePuppetSkin(*figure, 0, "shouchi/diaoyugan", true);
      }
    }
  }
  // The delay lets the reversed animations play before the views are removed.
  Invoke("PlayMainUIAni", kCloseSeconds, [this] { PlayMainUIAni(); });
}

void ClothesUI_UICtl::PlayMainUIAni() {
  if (GameMgr::Instance().MenuMap) {
    if (MenuMapCtl* map = MenuMapCtl::Instance) {
      map->ChangeClothAniState(2);
      if (MenuMapMainUI_UICtl* hud = map->main_ui.TryGet()) {
        if (auto* animator = hud->node().Get<Animator>()) {
          animator->SetFloat("speed", 1);
          animator->Play("MenuMapMainUI", 0, 0);
        }
      }
    }
    // Sent while both wardrobe views still exist, and only when the menu map is there.
    EventMgr::Instance().Emit("planner_outfit_back");
  }
  // The views go last, since the first removal is of this screen's own view; what follows uses
  // only a static path.
  UIMgr::Instance().RemoveUIView(kPath);
  UIMgr::Instance().RemoveUIView(ClothOverViewUI_UICtl::kPath);
}

// ---- The list screen

void ClothOverViewUI_UICtl::OnCreate() {
  UICtl::OnCreate();
  for (int tab = 1; tab <= 4; ++tab) {
    AddToggleListener(fmt::format("tggroup/tg{}", tab), [this, tab](bool on) {
      // A toggle also reports being switched off; ignoring that gives one rebuild per change of
      // tab.
      if (!on) return;
      const wardrobe::Tab& shown = wardrobe::TabAt(tab);
      SetToggle(shown.subtabs, tab, shown.letter);
    });
  }
}

void ClothOverViewUI_UICtl::OnEnable() {
  const Node* made = ResMgr::InstanceObjFromPrefab(kLabelTemplate);
  if (!made) throw MissingError("template", kLabelTemplate);
  for (int tab = 1; tab <= 4; ++tab) {
    Node& button = View(fmt::format("tggroup/tg{}", tab));
    // With a single child the button has no label yet, so one is made. On later openings the label
    // is already the second child and is reused, which avoids stacking copies.
    Node& label = button.child_count() == 1 ? button.scene().Instantiate(*made, &button) : *button.child(1);
    label.SetName("TxtclothItem");
    kit::SetText(label, std::string(wardrobe::TabAt(tab).label));
  }
  // The same values as the first entry of the tab table: one sub-tab, and letter 0 for suits.
  SetToggle(1, 1, 0);
}

void ClothOverViewUI_UICtl::PlaceLabels(int chosen) {
  for (int tab = 1; tab <= 4; ++tab) {
    Node& button = View(fmt::format("tggroup/tg{}", tab));
    if (button.child_count() < 2) continue;
    Node& label = *button.child(1);
    // The chosen tab's label stands higher and upright; the others sit lower, tilted by
    // `kLabelTurn`.
    const bool up = tab == chosen;
    label.SetAnchoredPosition(up ? glm::vec2{-7.7f, 45} : glm::vec2{-4.3f, 25});
    label.SetLocalEuler({0, 0, up ? 0.0f : kLabelTurn});
  }
}

Node& ClothOverViewUI_UICtl::Content() const { return View("btmcon/svthemelist/Viewport/Content"); }

void ClothOverViewUI_UICtl::SetToggle(int n, int tab, char letter) {
  tab_ = tab;
  // Without notifying, because the tab's listener calls this method again.
  ViewGet<Toggle>(fmt::format("tggroup/tg{}", tab)).SetIsOnWithoutNotify(true);
  // The index points at a cell about to be destroyed. It must be reset before the rebuild, where a
  // worn suit's cell sets it anew.
  use_Suit_Index = -1;
  PlaceLabels(tab);
  Node& group = View("btmcon/tgclothinggroup");
  for (size_t k = 1; k <= group.child_count(); ++k) group.child(k - 1)->SetActive(static_cast<int>(k) <= n);
  if (auto* grid = Content().Get<GridLayout>())
    grid->cell_size = tab == 1 ? glm::vec2{150, 180} : glm::vec2{150, 150};
  for (int k = 1; k <= n; ++k) {
    const std::string path = fmt::format("{}{}", kSubTabs, k);
    // The sub-tab toggles are shared by the tabs, and the old listeners hold the previous tab's
    // letter. Left in place, one press would also build that tab's list.
    RemoveAllToggleListener(path);
    if (k >= 2) {
      // Icons count from the second sub-tab: sub-tab 2 of letter 'F' uses "F1", and "F1_0" for its
      // checkmark. Sub-tab 1 keeps the template's picture.
      const std::string icon = fmt::format("{}{}{}", kIcons, letter, k - 1);
      kit::SetPicture(*this, path + "/Background", icon, 50);
      kit::SetPicture(*this, path + "/Background/Checkmark", icon + "_0", 60);
    }
    if (letter != 0)
      AddToggleListener(path, [this, k, letter](bool on) {
        if (on) ChangeClothKindToggle(k, letter);
      });
  }
  // Its listener may already be attached, so it is set silently and the list is built once by the
  // call below.
  ViewGet<Toggle>(fmt::format("{}1", kSubTabs)).SetIsOnWithoutNotify(true);
  ChangeClothKindToggle(1, letter);
}

void ClothOverViewUI_UICtl::ChangeClothKindToggle(int k, char letter) {
  // The loop below takes the first child until none is left, so it relies on `Scene::Destroy`
  // detaching a child at once.
  Node& content = Content();
  while (content.child_count() > 0) Scene::Destroy(content.child(0));
  const DataMgr& data = DataMgr::Instance();
  const bool suits = letter == 0;
  const Node* made = ResMgr::InstanceObjFromPrefab(suits ? kSuitTemplate : kSingleTemplate);
  if (!made) throw MissingError("template", suits ? kSuitTemplate : kSingleTemplate);
  for (int id : suits ? wardrobe::ListSuits(data) : wardrobe::ListPieces(data, letter, k)) {
    Node& cell = content.scene().Instantiate(*made, &content);
    if (suits) {
      cell.SetName(data.ClothesInfo.at(id)->suit_name);
      // The cell is already under the content here, which `Updated` needs to read its sibling
      // index for a worn suit.
      cell.Add<ClothSuitItemRender>()->Updated(id);
    } else {
      cell.SetName(std::to_string(id));
      cell.Add<ClothSingleItemRender>()->Updated(id);
    }
  }
  // Measures the grid, so it has to follow the making of the cells.
  ShowBack();
}

void ClothOverViewUI_UICtl::ShowBack() {
  // The back of the wardrobe shows only under a list short enough to end above it, never between cards.
  const auto* grid = Content().Get<GridLayout>();
  Node& back = View(kBack);
  // Takes the position as the middle of the back, measured up from the list's foot. With y 100 and
  // height 60 the top is at 130; a list 500 high then leaves 370, so cards needing 350 show the
  // back and cards needing 400 hide it.
  const float back_top = back.AnchoredPosition().y + back.SizeDelta().y / 2;  // above the list's foot
  const float room = View("btmcon/svthemelist").RectSize().y - back_top;
  back.SetActive(!grid || grid->MeasureLayout().preferred.y <= room);
}

void ClothOverViewUI_UICtl::RefreshFrames() {
  const DataMgr& data = DataMgr::Instance();
  Node& content = Content();
  for (size_t i = 0; i < content.child_count(); ++i) {
    Node& cell = *content.child(i);
    // Frames are read afresh from the outfit, so a tap that pushes out several pieces needs no
    // special handling. Suit cells have no such component and are passed over.
    if (auto* piece = cell.Get<ClothSingleItemRender>())
      piece->View("bg/frame").SetActive(wardrobe::IsWorn(data, piece->key));
  }
}

// ---- Cells

void ClothSingleItemRender::OnCreate() {
  UICtl::OnCreate();
  AddButtonListener("bg", [this] { OnClick(); });
}

void ClothSingleItemRender::Updated(int id) {
  key = id;
  DataMgr& data = DataMgr::Instance();
  const ClothData& piece = *data.ClothesInfo.at(id);
  kit::SetPicture(*this, "bg", kit::LevelFrame(piece.level));
  kit::SetPicture(*this, "bg/ClothItem", piece.img_path, kWardrobePiecePicture);
  kit::SetText(*this, "bg/txtname", piece.name);
  const bool worn = piece.iswear == 1;
  kit::Show(*this, "bg/frame", worn);
  // Showing a worn piece also writes its slot, so building the list can change `wear_cloth`, which
  // `TapPiece` reads.
  if (worn) data.clothesModel->wear_cloth[piece.type] = id;
}

void ClothSingleItemRender::OnClick() {
  ClothOverViewUI_UICtl* list = Overview();
  // The outfit changes here, before the frames are refreshed, and it stays changed even if there
  // is no figure to draw on.
  const wardrobe::Tap tap = wardrobe::TapPiece(DataMgr::Instance(), key);
  if (tap.refused) {
    if (list) kit::Toast(list->node(), wardrobe::kCannotTakeOff);
    return;
  }
  if (list) list->RefreshFrames();
  Node* figure = Frame() ? Frame()->player.TryGet() : nullptr;
  if (!figure) return;
  // The order matters: defaults are cleared or drawn before the new piece.
  for (const wardrobe::SkinChange& change : tap.figure)
    GameMgr::Instance().UpdatePuppetSkin(*figure, change.id, change.skin, change.wear);
}

void ClothSuitItemRender::OnCreate() {
  UICtl::OnCreate();
  AddButtonListener("bg", [this] { OnClick(); });
}

void ClothSuitItemRender::Updated(int id) {
  key = id;
  const DataMgr& data = DataMgr::Instance();
  const std::vector<int> keys = wardrobe::SuitKeys(data, id);
  // The suit's first owned piece supplies the level, picture and name; it need not be the piece
  // the cell was listed by.
  const ClothData& first = *data.ClothesInfo.at(keys.front());
  kit::SetPicture(*this, "bg", kit::LevelFrame(first.level));
  kit::SetPicture(*this, "bg/ClothItem", first.suit_img_path, kWardrobeSuitPicture);
  kit::SetText(*this, "bg/txtname", first.suit_name);
  const bool worn = wardrobe::SuitWorn(data, id);
  kit::Show(*this, "bg/frame", worn);
  if (worn) {
    if (ClothOverViewUI_UICtl* list = Overview()) list->use_Suit_Index = node().SiblingIndex();
  }
}

void ClothSuitItemRender::OnClick() {
  // The visible frame doubles as the mark that the suit is worn, so a second tap does nothing.
  if (View("bg/frame").active_self()) return;
  ClothOverViewUI_UICtl* list = Overview();
  if (list && list->use_Suit_Index >= 0 && node().parent()) {
    Node* parent = node().parent();
    // An index past the last cell is ignored, and -1 means no suit is marked.
    if (static_cast<size_t>(list->use_Suit_Index) < parent->child_count()) {
      if (auto* old = parent->child(static_cast<size_t>(list->use_Suit_Index))->Get<ClothSuitItemRender>())
        old->View("bg/frame").SetActive(false);
    }
  }
  kit::Show(*this, "bg/frame", true);
  if (list) list->use_Suit_Index = node().SiblingIndex();
  DataMgr& data = DataMgr::Instance();
  // The old skins are cleared before `WearSuit`, which overwrites the ids needed to find them. The
  // kept slot is skipped here just as it is there.
  for (const auto& [slot, id] : data.clothesModel->wear_cloth) {
    if (slot != wardrobe::kKeptSlot && id != ClothesModel::kNoCloth) {
      if (Node* figure = Frame() ? Frame()->player.TryGet() : nullptr)
        GameMgr::Instance().UpdatePuppetSkin(*figure, id, "", false);
    }
  }
  wardrobe::WearSuit(data, key);
  // `WearSuit` reports no skin changes, so the figure is drawn again from the whole outfit.
  if (ClothesUI_UICtl* frame = Frame()) frame->Redraw();
}

}  // namespace ss
