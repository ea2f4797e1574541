/*
 * Runs the planner page, its sticker chooser and its confirm popup. The page either edits the
 * current day (ui_state 0) or shows a stored page that can't be edited (ui_state 1), and each
 * switch rebuilds it through InitNormalUI or InitHistoryUI. The clothes, stickers and moods on
 * display are kept in cloth_id_list, plane_save_data and ice_id_list. The chooser puts its pick
 * into plane_save_data through PlaceSticker, and nothing is stored until the confirm popup calls
 * the planner's OnEnsure. An outfit is taken off the figure while cloth_id_list still names it,
 * before the next page's list replaces it.
 */
#include "collections/planner/plane_table_ui.h"

#include <fmt/format.h>

#include "collections/common/screen_kit.h"
#include "flow/game_mgr.h"
#include "flow/guide/guide.h"
#include "framework/assets/res_mgr.h"
#include "framework/screens/ui_mgr.h"
#include "platform/animation/animator.h"
#include "platform/core/clock.h"
#include "platform/scene/scene.h"
#include "platform/tween/tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/toggle.h"
#include "scenes/menu/menu_map_ctl.h"
#include "scenes/menu/menu_map_main_ui.h"
#include "state/data_mgr.h"
#include "state/models/guide_for_beginner_model.h"
#include "state/records/cloth_data.h"
#include "state/records/ice_data.h"
#include "state/records/plane_data.h"
#include "state/tables.h"
#include "state/util/texts.h"

namespace ss {
namespace {

constexpr std::string_view kMoodItem = "UI/UIPrefab/FirstOrderInterface/Schedule/MoodItem";
constexpr std::string_view kSchedule = "UI/UIRes/FirstOrderInterface/Schedule/";
constexpr std::string_view kOutfitBack = "planner_outfit_back";
constexpr int kPlannerGuideStage = 27;
constexpr float kPlannerGuideWait = 0.4f, kSticker = 76, kFlipSeconds = 0.35f;
constexpr glm::vec3 kTodayCalendar{146.9f, 279, 0}, kHistoryCalendar{146.9f, 336, 0};
constexpr Color kClear{0, 0, 0, 0};
constexpr Color kWhite{1, 1, 1, 1};

// Gives null when the planner is not open, which callers must check. The cast is unchecked, so the
// view found under this name has to be this type.
PlaneTableUI_UICtl* Planner() {
  return static_cast<PlaneTableUI_UICtl*>(UIMgr::Instance().Find("PlaneTableUI"));
}

void RefreshMenuMap() {
  MenuMapCtl* map = MenuMapCtl::Instance;
  if (!map) return;
  if (MenuMapMainUI_UICtl* hud = map->main_ui.TryGet()) hud->InvokeMethod();
  map->ChangePlaneTableAniState(3);
}

}  // namespace

void PlaneTableUI_UICtl::OnCreate() {
  UICtl::OnCreate();
  kit::Show(*this, "bg/btnensure/ani", false);
  player = View("bg/clothbg/player").ref();
  // Kept because InitUI overwrites the image's colour: history pages get these RGB values back at
  // full alpha, and the editable page makes the image clear.
  if (auto* image = View("bg/clothbg/btnchangecloth").Get<Image>()) color = image->color;
  AddButtonListener("bg/btnnext", [this] { NextPage(); });
  AddButtonListener("bg/btnlast", [this] { LastPage(); });
  AddButtonListener("bg/btnclose", [this] { OnClose(); });
  AddButtonListener("bg/btnensure", [this] { ShowEnsureUI(); });
  AddButtonListener("bg/btnhistory", [this] { OpenHistory(); });
  guide::Publish("PlaneTableUI.btnhistory", View("bg/btnhistory"));
  AddButtonListener("bg/clothbg/btnchangecloth", [this] { ChangeCloth(); });
  for (int r = 1; r <= planner::kRows; ++r) {
    for (int c = 1; c <= planner::kColumns; ++c) {
      // A slot number packs row and column, so row 2, column 3 is 23 and its node is "2/23".
      // Slot() gets the row back with slot / 10, which holds as long as columns stay below 10.
      const int slot = r * 10 + c;
      AddButtonListener(fmt::format("bg/StatecontentGroup/{}/{}", r, slot), [this, slot] { OnClick(slot); });
    }
  }
  EventMgr::Instance().AddListener(std::string(kOutfitBack), this, &PlaneTableUI_UICtl::OnOutfitBack);
}

void PlaneTableUI_UICtl::OnStart() {
  UIMgr::Instance().SetCanvasBeforeCamera(true);
  kit::Show(*this, "page", false);
  node().SetLocalScale(0.0f);
  Tweens::Scale(node(), 1.0f, 0.4).SetEase(Ease::kOutBack);
  InitNormalUI();
  if (!DataMgr::Instance().guideModel->guide_data.planetable_guide)
    UIMgr::Instance().StartGudieForBegin(kPlannerGuideStage, kPlannerGuideWait, 0);
}

void PlaneTableUI_UICtl::OnDestroy() {
  // Undoes the registration from OnCreate, so that no event reaches a destroyed planner. The check
  // avoids asking for the event manager after it has gone.
  if (EventMgr::HasInstance())
    EventMgr::Instance().RemoveListener(std::string(kOutfitBack), this, &PlaneTableUI_UICtl::OnOutfitBack);
}

void PlaneTableUI_UICtl::OnOutfitBack(const std::string&, const EventMgr::Payload&) {
  ice_id_list.clear();
  InitNormalUI();
}

Node& PlaneTableUI_UICtl::Slot(int slot) const {
  return View(fmt::format("bg/StatecontentGroup/{}/{}", slot / 10, slot));
}

// Rebuilds the editable page from saved state, so stickers that have not gone through SavePage are
// dropped here.
void PlaneTableUI_UICtl::InitNormalUI() {
  // Has to come first: the old outfit can be removed only while its ids are still in the list.
  if (!cloth_id_list.empty()) InitPlayerCloth(cloth_id_list, false);
  // Set before the calls below, because InitUI and InitPlaneContent read it to choose between the
  // editable and the history look.
  ui_state = 0;
  cloth_id_list.clear(), plane_save_data.clear(), ice_id_list.clear();
  // One reading of the clock serves the date, the moods and the page key, so they can't disagree
  // if midnight passes in between.
  const DateTime now = WallClock::GetNow();
  InitUI(now);
  cloth_id_list = planner::SavedOutfit();
  InitPlayerCloth(cloth_id_list, true);
  bool today = false;
  ice_id_list = planner::TodayMoods(DataMgr::Instance(), now, &today);
  InitIceContent(today);
  InitPlaneContent(planner::PageDay(now));
}

void PlaneTableUI_UICtl::InitUI(DateTime time) {
  kit::SetText(*this, "bg/Calendargroup/yeartxt", std::to_string(time.Year()));
  kit::SetText(*this, "bg/Calendargroup/monthtxt", std::to_string(time.Month()));
  kit::SetText(*this, "bg/Calendargroup/daytxt", std::to_string(time.Day()));
  const bool history = ui_state == 1;
  kit::Show(*this, "bg/btnnext", history);
  kit::Show(*this, "bg/btnlast", history);
  kit::Show(*this, "bg/MoodImg", history);
  kit::Show(*this, "bg/btnensure", !history);
  kit::Show(*this, "bg/btnhistory", !history);
  Node& change = View("bg/clothbg/btnchangecloth");
  change.Get<Button>()->interactable = !history;
  if (auto* image = change.Get<Image>())
    image->color = history ? Color{color.r, color.g, color.b, 1} : Color::Clear();
  kit::SetPicture(*this, "bg", fmt::format("{}{}", kSchedule, history ? "ditu" : "ditu5"));
  View("bg/Calendargroup").SetLocalPosition(history ? kHistoryCalendar : kTodayCalendar);
  // OnClick and ChangeCloth hide the figure while their screens are open, so each rebuild shows it
  // again.
  if (Node* figure = player.TryGet()) figure->SetActive(true);
}

// Puts the listed clothes on the figure, or takes them off when wear is false. Ids with no config
// row or no entry in ClothesInfo are skipped and don't count as a top or bottom.
void PlaneTableUI_UICtl::InitPlayerCloth(const std::vector<int>& ids, bool wear) {
  Node* figure = player.TryGet();
  if (!figure) return;
  GameMgr& game = GameMgr::Instance();
  bool top = false, bottom = false;
  for (int id : ids) {
    auto row = FindConfigRow<ClothData>(id);
    if (!row || !DataMgr::Instance().ClothesInfo.contains(id)) continue;
    // Takes what follows the first '|': "a|b" gives "b". Without a '|', find returns npos, adding
    // 1 wraps it to 0, and the whole path is used.
    const std::string skin = row->pre_path.substr(row->pre_path.find('|') + 1);
    game.UpdatePuppetSkin(*figure, id, skin, wear);
    // Type 12 sets both flags, so neither default is added. Type 7 fills just the top and type 10
    // just the bottom.
    top |= row->type == 7 || row->type == 12;
    bottom |= row->type == 10 || row->type == 12;
  }
  // A page saved without a top or a bottom shows the default ones, as every other figure does.
  if (wear && !top) game.UpdatePuppetSkin(*figure, 0, "shangyi/0", true);
  if (wear && !bottom) game.UpdatePuppetSkin(*figure, 0, "xiayi/0", true);
}

void PlaneTableUI_UICtl::InitIceContent(bool have_data) {
  Node& content = View("bg/MoodContent");
  while (content.child_count() > 0) Scene::Destroy(content.child(0));
  const Node* made = ResMgr::InstanceObjFromPrefab(kMoodItem);
  if (!made) throw MissingError("template", kMoodItem);
  const DataMgr& data = DataMgr::Instance();
  for (const planner::MoodItem& mood : planner::MoodItems(ice_id_list, have_data)) {
    Node& item = content.scene().Instantiate(*made, &content);
    Node& label = *item.child(0);
    Node& picture = *label.child(0);
    if (!mood.label.empty()) kit::SetPicture(label, mood.label);
    if (auto* image = label.Get<Image>()) image->SetNativeSize();
    // Flavour 0 leaves the entry with its label and no picture, as does a flavour without a record
    // below.
    if (mood.flavour == 0) {
      picture.SetActive(false);
      continue;
    }
    auto ice = data.iceInfo.find(mood.flavour);
    if (ice == data.iceInfo.end() || !ice->second) {
      picture.SetActive(false);
      continue;
    }
    kit::SetPicture(picture, ice->second->mood_img_path);
    if (auto* image = picture.Get<Image>()) image->SetNativeSize();
  }
}

// Clears every slot first and places the stored stickers afterwards, because PlaceSticker undoes
// part of that reset for its own slot. Time must equal a key of PlanesInfo to find a page; callers
// pass PageDay's result or a stored key.
void PlaneTableUI_UICtl::InitPlaneContent(DateTime time) {
  DataMgr& data = DataMgr::Instance();
  auto page = data.PlanesInfo.find(time);
  const bool stored = page != data.PlanesInfo.end() && page->second;
  const bool history = ui_state == 1;
  for (int r = 1; r <= planner::kRows; ++r) {
    for (int c = 1; c <= planner::kColumns; ++c) {
      Node& slot = Slot(r * 10 + c);
      slot.Get<Button>()->interactable = !history;
      kit::Tint(slot, history ? kClear : kWhite);
      slot.child(0)->SetActive(false);
    }
  }
  Node& ani = View("bg/btnensure/ani");
  // Once the day has a stored page, the animation takes the place of the confirm button's own
  // picture, which is tinted clear. The button itself stays active and can be pressed to save
  // again.
  ani.SetActive(stored && !history);
  kit::Tint(View("bg/btnensure"), stored && !history ? kClear : kWhite);
  if (stored && !history) {
    if (auto* animator = ani.Get<Animator>()) animator->Play("daiji", 0, 0);
  }
  if (!stored) return;
  for (const std::string& text : page->second->plane_data) {
    // An entry reads "slot+path": "23+x" puts picture x in row 2, column 3. Just the first '+'
    // splits it, so the path may contain more.
    const size_t plus = text.find('+');
    if (plus == std::string::npos) continue;
    const int slot = ParseIntOr(text.substr(0, plus), 0);
    // Rejects numbers that match no slot node before Slot() looks one up. For example, 20 fails
    // because its column is 0, and the fallback 0 fails on its row.
    if (slot / 10 < 1 || slot / 10 > planner::kRows || slot % 10 < 1 || slot % 10 > planner::kColumns)
      continue;
    PlaceSticker(slot, text.substr(plus + 1));
  }
}

void PlaneTableUI_UICtl::PlaceSticker(int slot, const std::string& path) {
  // Stickers loaded from a stored page are recorded here too, so saving again keeps them next to
  // the new ones. A second sticker in the same slot replaces the first.
  plane_save_data[slot] = path;
  Node& button = Slot(slot);
  kit::Tint(button, kClear);
  Node& sticker = *button.child(0);
  sticker.SetActive(true);
  kit::SetPicture(sticker, path, kSticker);
}

void PlaneTableUI_UICtl::OnEnsure() {
  // A page without stickers is refused, even if an outfit or moods are present.
  if (plane_save_data.empty()) return kit::Toast(node(), planner::kNothingPlanned);
  RefreshMenuMap();
  DataMgr& data = DataMgr::Instance();
  planner::SavePage(data, plane_save_data, cloth_id_list, ice_id_list, WallClock::GetNow());
  if (MenuMapCtl* map = MenuMapCtl::Instance) {
    // Comes after SavePage, so the HUD updates its planner state with the new page already handed
    // over.
    if (MenuMapMainUI_UICtl* hud = map->main_ui.TryGet()) hud->InitPlaneTableState();
  }
  Node& ani = View("bg/btnensure/ani");
  ani.SetActive(true);
  kit::Tint(View("bg/btnensure"), kClear);
  if (auto* animator = ani.Get<Animator>()) animator->Play("dianji", 0, 0);
  // The planner may be destroyed during the 0.6 s wait, so the callback holds a Ref and checks it
  // before touching any node.
  Ref<PlaneTableUI_UICtl> self(this);
  Invoke("saved", 0.6, [self] {
    PlaneTableUI_UICtl* planner = self.TryGet();
    if (!planner) return;
    if (auto* animator = planner->View("bg/btnensure/ani").Get<Animator>()) animator->Play("daiji", 0, 0);
    planner->InitNormalUI();
  });
}

void PlaneTableUI_UICtl::OpenHistory() {
  DataMgr& data = DataMgr::Instance();
  if (data.PlanesInfo.empty()) {
    kit::Sound(kit::kRefuseSound);
    return kit::Toast(node(), planner::kNoHistory);
  }
  // InitHistoryUI clears the list without undressing the figure, so this has to happen before it
  // is called. Turn does the same.
  if (!cloth_id_list.empty()) InitPlayerCloth(cloth_id_list, false);
  kit::Sound(kit::kFlipSound);
  // Opens on the last stored page: with five pages the index starts at 4.
  history_index = static_cast<int>(data.PlanesInfo.size()) - 1;
  InitHistoryUI();
  PlayAniForward();
}

// Needs history_index between 0 and the page count minus 1, as it is added to begin() unchecked.
// OpenHistory and Turn keep it in that range.
void PlaneTableUI_UICtl::InitHistoryUI() {
  ui_state = 1;
  cloth_id_list.clear(), plane_save_data.clear(), ice_id_list.clear();
  DataMgr& data = DataMgr::Instance();
  auto page = data.PlanesInfo.begin() + history_index;
  InitUI(page->first);
  cloth_id_list = page->second->cloth_data;
  InitPlayerCloth(cloth_id_list, true);
  for (const auto& [flavour, count] : page->second->ice_data) ice_id_list[flavour] = count;
  InitIceContent(!ice_id_list.empty());
  InitPlaneContent(page->first);
  // InitUI has just shown both arrows for history, so this must follow it. With a single page
  // there is nowhere to turn and both are hidden.
  const bool several = data.PlanesInfo.size() >= 2;
  kit::Show(*this, "bg/btnnext", several);
  kit::Show(*this, "bg/btnlast", several);
}

// Step is -1 or 1. The limits are tested before anything changes, so a refused turn leaves outfit
// and page as they were: with three pages, a step forward from index 2 just shows the toast.
void PlaneTableUI_UICtl::Turn(int step) {
  const int last = static_cast<int>(DataMgr::Instance().PlanesInfo.size()) - 1;
  if (step < 0 && history_index <= 0) return kit::Toast(node(), planner::kFirstPage);
  if (step > 0 && history_index >= last) return kit::Toast(node(), planner::kLastPage);
  if (!cloth_id_list.empty()) InitPlayerCloth(cloth_id_list, false);
  kit::Sound(kit::kFlipSound);
  if (step < 0) {
    PlayAniForward();
  } else {
    PlayAniBackward();
  }
  history_index += step;
  InitHistoryUI();
}

void PlaneTableUI_UICtl::ShowEnsureUI() {
  if (!UIMgr::Instance().Find("EnsurePlaneTableUI"))
    UIMgr::Instance().ShowUIView(EnsurePlaneTableUI_UICtl::kPath);
}

void PlaneTableUI_UICtl::LastPage() { Turn(-1); }
void PlaneTableUI_UICtl::NextPage() { Turn(1); }
void PlaneTableUI_UICtl::PlayAniForward() { Flip(true); }
void PlaneTableUI_UICtl::PlayAniBackward() { Flip(false); }

void PlaneTableUI_UICtl::Flip(bool forward) {
  Node& page = View("page");
  page.SetActive(true);
  // A negative x scale mirrors the page, so one "Page" clip serves both directions.
  page.SetLocalScale(glm::vec3(forward ? 1.0f : -1.0f, 1, 1));
  if (auto* animator = page.Get<Animator>()) animator->Play("Page", 0, 0);
  Ref<Node> shown = page.ref();
  Invoke("AniStop", kFlipSeconds, [shown] {
    if (Node* flipping = shown.TryGet()) flipping->SetActive(false);
  });
}

void PlaneTableUI_UICtl::OnClick(int slot) {
  UIMgr& ui = UIMgr::Instance();
  // History pages can't be edited, and a second tap must not open another chooser.
  if (ui_state != 0 || ui.Find("ChooseStateUI")) return;
  // Hidden while the chooser is open; the chooser's OnDestroy shows it again.
  if (Node* figure = player.TryGet()) figure->SetActive(false);
  static_cast<ChooseStateUI_UICtl&>(ui.ShowUIView(ChooseStateUI_UICtl::kPath)).Updated(slot);
}

void PlaneTableUI_UICtl::ChangeCloth() {
  UIMgr& ui = UIMgr::Instance();
  if (ui_state != 0 || ui.Find("ClothesUI")) return;
  // Hidden while the outfit screens are open. The rebuild in OnOutfitBack shows it again through
  // InitUI.
  if (Node* figure = player.TryGet()) figure->SetActive(false);
  ui.ShowUIView("ChangeOfOutfit/ClothesUI");
  ui.ShowUIView("ChangeOfOutfit/ClothOverViewUI");
}

void PlaneTableUI_UICtl::OnClose() {
  // The planner stays alive for the 0.4 s shrink, so further taps on the button have to be
  // ignored.
  if (closing_) return;
  // On a history page the close button goes back to the editable page instead of leaving. The list
  // is emptied after undressing, so InitNormalUI doesn't take the same clothes off twice.
  if (ui_state == 1) {
    if (!cloth_id_list.empty()) InitPlayerCloth(cloth_id_list, false);
    cloth_id_list.clear(), plane_save_data = {}, ice_id_list.clear();
    ui_state = 0;
    InitNormalUI();
    return;
  }
  closing_ = true;
  cloth_id_list.clear(), plane_save_data.clear(), ice_id_list.clear();
  UIMgr::Instance().SetCanvasBeforeCamera(false);
  // The opening scale tween may still be running and would work against the shrink.
  Tweens::Kill(&node());
  Ref<PlaneTableUI_UICtl> self(this);
  // The view is removed when the shrink ends, not before, or the animation would have nothing to
  // show.
  Tweens::Scale(node(), 0.3f, 0.4).SetEase(Ease::kInBack).OnComplete([self] {
    if (self.TryGet()) UIMgr::Instance().RemoveUIView(kPath);
  });
}

// ---- The sticker chooser

void ChooseStateUI_UICtl::OnCreate() {
  Popup::OnCreate();
  AddButtonListener("bg/btnclose", [this] { OnClose(); });
  AddButtonListener("bg/btnensure", [this] { OnEnsure(); });
  Node& group = View("bg/tggroup");
  // Toggles are taken by position, so the order of the children decides the category: child 0
  // opens category 1 and child 4 opens category 5.
  auto toggle = [&group](size_t i) { return group.child(i)->Get<Toggle>(); };
  AddToggleListener(toggle(0), [this](bool on) { ClickToggle01(on); });
  AddToggleListener(toggle(1), [this](bool on) { ClickToggle02(on); });
  AddToggleListener(toggle(2), [this](bool on) { ClickToggle03(on); });
  AddToggleListener(toggle(3), [this](bool on) { ClickToggle04(on); });
  AddToggleListener(toggle(4), [this](bool on) { ClickToggle05(on); });
}

void ChooseStateUI_UICtl::ClickToggle01(bool value) {
  // Switching tabs also reports the toggle that goes off. Ignoring that report keeps the old
  // category from being built over the new one.
  if (value) ToggleEvent(1);
}
void ChooseStateUI_UICtl::ClickToggle02(bool value) {
  if (value) ToggleEvent(2);
}
void ChooseStateUI_UICtl::ClickToggle03(bool value) {
  if (value) ToggleEvent(3);
}
void ChooseStateUI_UICtl::ClickToggle04(bool value) {
  if (value) ToggleEvent(4);
}
void ChooseStateUI_UICtl::ClickToggle05(bool value) {
  if (value) ToggleEvent(5);
}

void ChooseStateUI_UICtl::OnStart() {
  Popup::OnStart();
  // Set without notifying, so the first category is built once, by the explicit call below.
  View("bg/tggroup").child(0)->Get<Toggle>()->SetIsOnWithoutNotify(true);
  ToggleEvent(1);
}

void ChooseStateUI_UICtl::OnDestroy() {
  // The planner can be gone before the chooser is, so both it and its figure are checked.
  if (PlaneTableUI_UICtl* planner = Planner()) {
    if (Node* figure = planner->player.TryGet()) figure->SetActive(true);
  }
}

void ChooseStateUI_UICtl::ToggleEvent(int category) {
  // The chosen cell is about to be destroyed with the list, so the choice goes with it and the
  // player has to pick again in the new category.
  choose_item = {};
  img_path.clear();
  Node& content = View("bg/svlist/Viewport/Content");
  while (content.child_count() > 0) Scene::Destroy(content.child(0));
  if (category < 1 || category > planner::kCategories) return;
  const Node* made = ResMgr::InstanceObjFromPrefab(kCell);
  if (!made) throw MissingError("template", kCell);
  // Categories and stickers count from 1 while the size table counts from 0, hence the minus 1.
  // Sticker 3 of category 2 gets a cell named "23".
  for (int i = 1; i <= planner::kCategorySizes[static_cast<size_t>(category - 1)]; ++i) {
    Node& cell = content.scene().Instantiate(*made, &content);
    cell.SetName(fmt::format("{}{}", category, i));
    cell.Add<PlaneTableItem>()->Updated(planner::StickerPath(category, i));
  }
}

void ChooseStateUI_UICtl::OnEnsure() {
  // Stops a second tap from placing the sticker again while the popup is closing.
  if (closing()) return;
  if (!choose_item.TryGet() || img_path.empty()) return kit::Toast(node(), planner::kNoSticker);
  if (PlaneTableUI_UICtl* planner = Planner()) planner->PlaceSticker(index, img_path);
  OnClose();
}

void ChooseStateUI_UICtl::OnClose() { Close(); }

void PlaneTableItem::OnCreate() {
  UICtl::OnCreate();
  AddButtonListener("bg", [this] { OnClick(); });
}

void PlaneTableItem::Updated(std::string path) {
  img_path = std::move(path);
  kit::Show(*this, "frame", false);
  kit::SetPicture(*this, "img", img_path);
  kit::SetText(*this, "name", planner::StickerName(planner::StickerNumber(img_path)));
}

void PlaneTableItem::OnClick() {
  auto* chooser = static_cast<ChooseStateUI_UICtl*>(UIMgr::Instance().Find("ChooseStateUI"));
  if (!chooser) return;
  // The old frame goes off before the new one comes on, so tapping the chosen cell again leaves it
  // framed.
  if (Node* before = chooser->choose_item.TryGet()) {
    if (Node* frame = before->Find("frame")) frame->SetActive(false);
  }
  kit::Show(*this, "frame", true);
  chooser->choose_item = node().ref();
  chooser->img_path = img_path;
}

// ---- The confirm popup

void EnsurePlaneTableUI_UICtl::OnCreate() {
  Popup::OnCreate();
  AddButtonListener("bg/btnensure", [this] { OnEnsure(); });
  AddButtonListener("bg/btncancel", [this] { OnClose(); });
}

void EnsurePlaneTableUI_UICtl::OnEnsure() {
  if (closing()) return;
  // The planner may refuse an empty page with a toast; this popup closes either way.
  if (PlaneTableUI_UICtl* planner = Planner()) planner->OnEnsure();
  OnClose();
}

// Both buttons stop answering as the popup shrinks away.
void EnsurePlaneTableUI_UICtl::OnClose() { Close(); }

}  // namespace ss
