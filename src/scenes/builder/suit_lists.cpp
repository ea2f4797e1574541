/*
 * Lists the furniture suits a player owns pieces of, opens a page for a chosen suit, and furnishes
 * the hall or the home with a whole suit in one tap. The functions in `suits` work on the edit
 * backpack and the furniture table, and both screens draw their entries and counters from them.
 * Control runs from the suit list through a tapped cell to the suit page, and the exit buttons
 * lead back page to list to overview. An `EditPlace` picks the screen paths, the refresh event and
 * the room calls, so hall and home share the same logic. While the guide's furnishing lesson is
 * unfinished, the hall's screens refuse most ways out and point at the next step; the home's are
 * not held back.
 */
#include "scenes/builder/suit_lists.h"

#include "framework/assets/res_mgr.h"
#include "framework/events/event_mgr.h"
#include "framework/screens/recycle_view.h"
#include "framework/screens/ui_mgr.h"
#include "framework/tables/game_config_db.h"
#include "platform/core/log.h"
#include "platform/text/label.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "scenes/builder/builder_top_bar.h"
#include "scenes/builder/editable_map.h"
#include "scenes/kit/flow_calls.h"
#include "scenes/kit/open_screen.h"
#include "scenes/kit/util_scene.h"
#include "state/data_mgr.h"
#include "state/models/guide_for_beginner_model.h"
#include "state/models/hall_furniture_model.h"
#include "state/models/one_key_model.h"
#include "state/records/furniture_data_entity.h"

namespace ss {
namespace {

constexpr std::string_view kSuitGuideFirst = "请先完成新手教程";
constexpr std::string_view kConfirmMove = "请先确认当前移动家具";
// Only this suit opens while the guide's furnishing lesson runs.
constexpr std::string_view kGuideSuit = "1001001";

HallFurnitureModel& SuitFurnitureModel() { return *DataMgr::Instance().hallFurnitureModel; }
bool SuitBuildGuideDone() { return DataMgr::Instance().guideModel->guide_data.build_guide; }

// The guide's refusals stand under its talk screen when it is open.
void GuideToast(Node& fallback) {
  // Looked up on each refusal, because the talk screen may or may not be open; without it the
  // toast goes under the caller's own node.
  UICtl* talk = UIMgr::Instance().Find("GuideTalkUI");
  ResMgr::Instance().InstantiateWarning(talk ? &talk->node() : &fallback, kSuitGuideFirst);
}

// Does nothing when no pointing call has been installed, so callers need no check of their own.
void PointAt(Node& target, glm::vec2 offset, bool flipx, bool flipy) {
  if (FlowCalls().point_at) FlowCalls().point_at(target, offset, flipx, flipy);
}

std::string_view ListPath(const EditPlace& place) {
  return place.home ? "Hoom/HoomSuitFirstLevelUI" : "Builder/SuitFirstLevelUI";
}
std::string_view PagePath(const EditPlace& place) {
  return place.home ? "Hoom/HoomSuitSecondLevelUI" : "Builder/SuitSecondLevelUI";
}
std::string_view OverviewPath(const EditPlace& place) {
  return place.home ? "Hoom/HoomBuilderOverViewUI" : "Builder/BuilderOverViewUI";
}

// Both screens use one horizontal row with short lists centred; the suit list switches the
// centring off afterwards.
Recycle::RecycleView* MakeList(Node& scroll) {
  auto* recycle = scroll.Add<Recycle::RecycleView>();
  recycle->dir = Recycle::E_Direction::Horizontal;
  recycle->lines = 1;
  recycle->Spacing = {16, 0};
  recycle->centerShort = true;
  return recycle;
}

// A recycled node may already carry its cell component, so it is added only when absent. Bind then
// has to overwrite whatever the previous entry left.
template <typename Cell>
Cell& CellOn(Node& cell) {
  Cell* item = cell.Get<Cell>();
  if (!item) item = cell.Add<Cell>();
  // A cell taken from the list's stack lays its parts out again against its size in the list.
  cell.SetSizeDelta(cell.SizeDelta());
  return *item;
}

}  // namespace

// ---- The rules

namespace suits {

// One entry per suit, taken from the first piece of the first kind met. Kinds with no pieces,
// without a suit or of the other place (`outorin` 1 is the home, 0 the hall) are passed over. If
// the kinds' first pieces belong to suits A, A and B, the result holds two entries: the first A
// and the B.
std::vector<FurnitureRef> Representatives(const Dict<int, std::vector<FurnitureRef>>& pack, int outorin) {
  Dict<std::string, FurnitureRef> seen;
  for (const auto& [kind, pieces] : pack) {
    if (pieces.empty()) continue;
    const FurnitureRef& first = pieces.front();
    if (first->suit_id.empty() || first->outorin != outorin || seen.contains(first->suit_id)) continue;
    seen.emplace(first->suit_id, first);
  }
  std::vector<FurnitureRef> out;
  for (const auto& [suit, entry] : seen) out.push_back(entry);
  return out;
}

// Counts kinds, not pieces: four chairs of one kind and one table of the same suit give 2. A kind
// whose list is empty is not owned.
int OwnedKinds(const Dict<int, std::vector<FurnitureRef>>& pack, const std::string& suit_id) {
  int owned = 0;
  for (const auto& [kind, pieces] : pack) {
    if (!pieces.empty() && pieces.front()->suit_id == suit_id) ++owned;
  }
  return owned;
}

// Walks the whole furniture table on every call, and the suit list calls it once for each cell it
// binds.
int TableKinds(const std::string& suit_id) {
  int rows = 0;
  for (const auto& row : GameConfigDB::GetConfigDatas<FurnitureDataEntity>()) {
    if (row->suit_id == suit_id) ++rows;
  }
  return rows;
}

// Owned kinds over the suit's kinds in the table, such as "2/6".
std::string Counter(const Dict<int, std::vector<FurnitureRef>>& pack, const std::string& suit_id) {
  return std::to_string(OwnedKinds(pack, suit_id)) + "/" + std::to_string(TableKinds(suit_id));
}

// Clears the place, then sets out the suit's stored layout. False means a piece was still being
// moved and nothing was touched. A suit without a layout only logs a warning and still gives true,
// so the caller refreshes after the clearing.
bool FurnishOneKey(const EditPlace& place, const std::string& suit_id) {
  EditableMap* map = EditableMap::Of(place);
  if (map && map->editMode == EditMode::Edit_Move) {
    UIMgr::Instance().InstantiateWarning(nullptr, kConfirmMove);
    return false;
  }
  if (map) {
    // A new piece still waiting for its confirmation goes back with the rest.
    map->curFurnitureObj = Ref<Node>();
    map->selItemNode = Ref<Node>();
  }
  if (place.home) {
    UtilScene::ClearHoomAllItems2();
  } else {
    UtilScene::ClearAllItems2();
  }
  const auto& layouts = DataMgr::Instance().onekeyModel->onkeyDic;
  auto it = layouts.find(suit_id);
  if (it == layouts.end()) {
    LogWarning("套装{}没有一键摆放", suit_id);
  } else {
    for (const auto& entry : it->second) {
      if (place.home) {
        UtilScene::OneKeyHoomFurnitureByData(*entry);
      } else {
        UtilScene::OneKeyFurnitureByData(*entry);
      }
    }
  }
  // Sorted once after the last piece is placed, since the drawing order depends on everything now
  // standing in the room.
  place.SortDepth();
  return true;
}

}  // namespace suits

// ---- The suit list

void SuitCell::OnCreate() {
  UICtl::OnCreate();
  if (Node* dot = node().Find("imgredpot")) dot->SetActive(false);
  AddButtonListener("btn", [this] { ShowNext(); });
}

// Any piece of the suit will do here, as only its suit fields are read. The picture's name is
// `suit_img` with "_1" added.
void SuitCell::Bind(const FurnitureRef& representative) {
  itemData = representative;
  ViewGet<Label>("Text").SetText(itemData->suit_name);
  LogDebug("suit_img:{}", itemData->suit_img);
  UIMgr::Instance().SetImage(&ViewGet<Image>("img"),
                             std::string(UtilScene::kFurniturePictures) + itemData->suit_img + "_1", true);
  ViewGet<Label>("numbg/txt")
      .SetText(suits::Counter(SuitFurnitureModel().cachedFurnituresInfo, itemData->suit_id));
}

void SuitCell::ShowNext() {
  if (!itemData) return;
  const EditPlace& where = place();
  // In the hall, until the lesson is done, only the guide's suit gets past this line; other suits
  // show the refusal and the list stays open.
  if (!where.home && !SuitBuildGuideDone() && itemData->suit_id != kGuideSuit) return GuideToast(node());
  // Held in a local because the next call removes the list this cell belongs to, and the cell's
  // own `itemData` may go with it.
  FurnitureRef suit = itemData;
  UIMgr::Instance().RemoveUIView(ListPath(where));
  // The page opens without a suit; UpdateData is what fills it.
  if (auto* page = dynamic_cast<SuitPageScreen*>(OpenScreen(PagePath(where)))) page->UpdateData(suit);
}

void SuitListScreen::OnCreate() {
  UICtl::OnCreate();
  rect = View("btmcon/svlist").ref();
  recycle_ = Ref<Recycle::RecycleView>(MakeList(*rect));
  // The suits stand from the left, on the empty places laid for the suits still to collect.
  recycle_->centerShort = false;
  AddButtonListener("btmcon/btnexit", [this] { ShowExit(); });
  Rebuild();
  if (!place().home && !SuitBuildGuideDone()) {
    // The first cell is looked up when the delay has run out, not now, so an empty or rebuilt list
    // is handled by the check inside.
    Invoke("PointAtFirstSuit", kGuideDelay, [this] {
      Node* content = node().Find("btmcon/svlist/Content");
      if (content && content->child_count() > 0) PointAt(*content->child(0), {85, -85}, false, true);
    });
  }
}

// `suitList` has to be filled before ShowList, because FillCell reads it by index. `dic` holds the
// same entries by suit id.
void SuitListScreen::Rebuild() {
  dic.clear();
  suitList = suits::Representatives(SuitFurnitureModel().cachedFurnituresInfo, place().home ? 1 : 0);
  for (const auto& entry : suitList) dic.emplace(entry->suit_id, entry);
  Recycle::RecycleView* recycle = recycle_.TryGet();
  if (!recycle) return;
  recycle->Init([this](Node& cell, int index) { FillCell(cell, index); });
  recycle->ShowList(static_cast<int>(suitList.size()));
}

void SuitListScreen::ShowExit() {
  const EditPlace& where = place();
  if (!where.home && !SuitBuildGuideDone()) {
    return ResMgr::Instance().InstantiateWarning(&node(), kSuitGuideFirst);
  }
  std::string overview(OverviewPath(where));
  UIMgr::Instance().RemoveUIView(ListPath(where));
  OpenScreen(overview);
}

void SuitFirstLevelUI_UICtl::FillCell(Node& cell, int index) {
  if (index < 0 || index >= static_cast<int>(suitList.size())) return;
  CellOn<SuitFirstLevelItem>(cell).Bind(suitList[index]);
}
void HoomSuitFirstLevelUI_UICtl::FillCell(Node& cell, int index) {
  if (index < 0 || index >= static_cast<int>(suitList.size())) return;
  CellOn<HoomSuitFirstLevelItem>(cell).Bind(suitList[index]);
}

// ---- The suit page

void SuitPageScreen::OnCreate() {
  UICtl::OnCreate();
  recycle_ = Ref<Recycle::RecycleView>(MakeList(View("btmcon/svlist")));
  // The filler is set once here; cells appear only when UpdateData calls ShowList with a count.
  recycle_->Init([this](Node& cell, int index) { FillCell(cell, index); });
  AddButtonListener("btmcon/btnexit", [this] { OnExit(); });
  AddButtonListener("btmcon/btnSet", [this] { OnekeyFun(); });
  EventMgr::Instance().AddListener(std::string(place().update_ficon), this, &SuitPageScreen::OnRefresh);
  if (!place().home && !SuitBuildGuideDone()) {
    Invoke("PointAtOneKey", kGuideDelay, [this] { PointAt(View("btmcon/btnSet"), {0, 0}, false, false); });
  }
}

// Pairs with the listener added in OnCreate, for a page that goes away by a route other than its
// exit button. The event manager may already be gone at shutdown, hence the check.
void SuitPageScreen::OnDestroy() {
  if (EventMgr::HasInstance()) {
    EventMgr::Instance().RemoveListener(std::string(place().update_ficon), this, &SuitPageScreen::OnRefresh);
  }
}

// Rebuilds the whole page from the backpack, so it can be run again after any change. A null suit
// leaves the page as it was. `list` takes the first piece of every kind owned, `suitList` only
// those of this suit, and `cur_num` ends equal to the size of `suitList`.
void SuitPageScreen::UpdateData(const FurnitureRef& suit) {
  if (!suit) return;
  mdata = suit;
  cur_num = 0;
  list.clear();
  suitList.clear();
  ViewGet<Label>("btmcon/txtzl2").SetText(suit->suit_name);
  for (const auto& [kind, pieces] : SuitFurnitureModel().cachedFurnituresInfo) {
    if (pieces.empty()) continue;
    list.push_back(pieces.front());
    if (pieces.front()->suit_id == suit->suit_id) {
      ++cur_num;
      suitList.push_back(pieces.front());
    }
  }
  all_num = suits::TableKinds(suit->suit_id);
  ViewGet<Label>("btmcon/Image/numtxt").SetText(std::to_string(cur_num) + "/" + std::to_string(all_num));
  if (Recycle::RecycleView* recycle = recycle_.TryGet()) {
    recycle->ShowList(static_cast<int>(suitList.size()));
    // The row hangs from the top of the strip; the list only scrolls sideways.
    Node& content = View("btmcon/svlist/Content");
    content.SetAnchoredPosition({content.AnchoredPosition().x, 0});
  }
}

// The argument is `mdata` itself, so UpdateData must not clear `mdata` before it has finished
// reading `suit`.
void SuitPageScreen::OnRefresh(const std::string&, const std::any&) { UpdateData(mdata); }

void SuitPageScreen::OnExit() {
  const EditPlace& where = place();
  if (!where.home && !SuitBuildGuideDone()) {
    return ResMgr::Instance().InstantiateWarning(&node(), kSuitGuideFirst);
  }
  // The page stops listening before its lists are emptied, so a refresh raised while the screens
  // change does not fill them again.
  if (EventMgr::HasInstance()) {
    EventMgr::Instance().RemoveListener(std::string(where.update_ficon), this, &SuitPageScreen::OnRefresh);
  }
  list.clear();
  suitList.clear();
  std::string page(PagePath(where));
  // The list opens before the page is removed, the reverse of the order used when going from the
  // list to a page.
  OpenScreen(ListPath(where));
  UIMgr::Instance().RemoveUIView(page);
}

void SuitPageScreen::OnekeyFun() {
  if (!mdata) return;
  const EditPlace& where = place();
  // A refused furnishing leaves the page, its counter and the guide's pointer unchanged.
  if (!suits::FurnishOneKey(where, mdata->suit_id)) return;
  // The page rebuilds itself; the refresh event is for a piece taken, bagged or undone elsewhere.
  UpdateData(mdata);
  // During the hall's lesson the next step is saving: the top bar's save button is made pressable
  // and the pointer moves to it. Each lookup may fail, and then the step is skipped.
  if (!where.home && !SuitBuildGuideDone()) {
    if (auto* bar = dynamic_cast<BuilderTopBar*>(UIMgr::Instance().Find("BuilderTopBtnUI"))) {
      if (Node* save = bar->saveBtn.TryGet()) {
        if (auto* button = save->Get<Button>()) button->interactable = true;
        PointAt(*save, {0, 0}, true, false);
      }
    }
  }
}

// True stops the tap. The message goes through GuideToast, so it stands under the guide's talk
// screen when that is open.
bool SuitItem::GuideRefuses() {
  if (SuitBuildGuideDone()) return false;
  GuideToast(node());
  return true;
}

// An index outside `suitList` leaves the cell untouched, which also covers a fill asked for after
// OnExit has emptied the list.
void SuitSecondLevelUI_UICtl::FillCell(Node& cell, int index) {
  if (index < 0 || index >= static_cast<int>(suitList.size())) return;
  CellOn<SuitItem>(cell).Bind(suitList[index]);
}
void HoomSuitSecondLevelUI_UICtl::FillCell(Node& cell, int index) {
  if (index < 0 || index >= static_cast<int>(suitList.size())) return;
  CellOn<HoomSuitItem>(cell).Bind(suitList[index]);
}

}  // namespace ss
