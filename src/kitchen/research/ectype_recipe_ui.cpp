/*
 * Runs the copy-map research screen: tabs for copy maps, a recycled list of the chosen map's
 * recipes, and a popup that confirms switching research. A tab turning on emits the update event
 * with its map; the screen answers by refilling recipeList and showing the cells. Starting,
 * switching or claiming research emits the same event, so the list is redrawn through one path.
 * Cells and popup reach the screen by name through UIMgr, and mapid remembers which map to redraw.
 */
#include "kitchen/research/ectype_recipe_ui.h"

#include "flow/guide/guide.h"
#include "framework/assets/res_mgr.h"
#include "framework/events/event_mgr.h"
#include "framework/screens/recycle_view.h"
#include "framework/screens/ui_mgr.h"
#include "kitchen/common/kitchen_screen.h"
#include "kitchen/research/research_rules.h"
#include "platform/core/clock.h"
#include "platform/scene/scene.h"
#include "platform/tween/tweens.h"
#include "platform/ui/image.h"
#include "platform/ui/toggle.h"
#include "platform/ui/toggle_group.h"
#include "scenes/menu/menu_map_ctl.h"
#include "scenes/menu/menu_map_main_ui.h"
#include "state/data_mgr.h"
#include "state/models/guide_for_beginner_model.h"
#include "state/models/map_data_model.h"
#include "state/models/recipe_model.h"
#include "state/records/map_data.h"
#include "state/records/recipes_data.h"
#include "state/util/texts.h"

namespace ss {
namespace {

constexpr std::string_view kIdleButton = "UI/UIRes/FirstOrderInterface/SpecialFruit/anniudi";
constexpr std::string_view kBusyButton = "UI/UIRes/FirstOrderInterface/EctypeRecipe/yanfa";
constexpr std::string_view kGuideFirst = "请先完成新手教程！";
constexpr float kEctypeDishSide = 65;

using kitchen::Data;
const GuideForBeginnerData& EctypeFlags() { return Data().guideModel->guide_data; }
// The copy-recipe lesson counts as running once the first guide period is done and until its own
// flag is set.
bool EctypeInCopyGuide() { return EctypeFlags().first_period_guide && !EctypeFlags().copyrecipe_guide; }
EctypeRecipeUI_UICtl* EctypeScreen() {
  return dynamic_cast<EctypeRecipeUI_UICtl*>(UIMgr::Instance().Find("EctypeRecipeUI"));
}

// Passes the building's new state to the menu map: 3 when research starts or switches, 2 when a
// recipe is claimed. The HUD and the map are each skipped when absent.
void MenuMapFollows(int building_state) {
  if (auto* hud = dynamic_cast<MenuMapMainUI_UICtl*>(UIMgr::Instance().Find("MenuMapMainUI")))
    hud->InvokeMethod();
  if (MenuMapCtl* map = MenuMapCtl::Instance) map->ChangeCopyMenuAniState(building_state);
}

}  // namespace

void EmitUpdateToggle(int map_id) {
  auto it = Data().MapInfo.find(map_id);
  if (it == Data().MapInfo.end() || !it->second) return;
  // The payload must stay a shared_ptr<MapData>: the listener casts to exactly that type and
  // silently ignores anything else.
  EventMgr::Instance().Emit(std::string(kUpdateToggleEvent), it->second);
}

void EctypeRecipeUI_UICtl::OnCreate() {
  Popup::OnCreate();
  svlist = View("svRecipelist").ref();
  maplist = View("svMaplist").ref();
  btnclose = View("btnclose").ref();
  AddButtonListener("btnclose", [this] { OnClose(); });
  AddButtonListener("btnUnLock", [this] { OnChangeUnlock(); });
  AddButtonListener("btnLocked", [this] { OnChangeLocked(); });
  // Registered before the first tabs are built, because turning on the first tab emits this event
  // to fill the list.
  EventMgr::Instance().AddListener(std::string(kUpdateToggleEvent), this,
                                   &EctypeRecipeUI_UICtl::OnUpdateEctypeRecipeUI);
  guide::Publish("EctypeRecipeUI.svlist", *svlist);
  // UpdateContent fetches this component from the node without a null check, so it must be added
  // before any map is shown.
  auto& list = *svlist->Add<RecycleView>();
  list.lines = 1;
  list.Spacing = {0, 12};
  // Comes after the listener and the list view because it ends in UpdateContent when a tab exists.
  // The lesson check below then reads the recipeList that this call has filled.
  OnChangeUnlock();
  // The lesson points at the first recipe of an unlocked copy map: with none yet it would hold the screen
  // shut with nothing to point at, so it waits for the first copy map.
  if (EctypeInCopyGuide() && !recipeList.empty()) {
    kitchen::SetButton(*btnclose, false);
    guide::Start(26, 0.4f, 0);
  }
}

void EctypeRecipeUI_UICtl::OnDestroy() {
  // Torn down with the whole scene, the events may have gone first.
  if (!EventMgr::HasInstance()) return;
  // Covers a screen destroyed without going through OnClose, which removes the same listener;
  // otherwise the event manager would keep a handler for a dead object.
  EventMgr::Instance().RemoveListener(std::string(kUpdateToggleEvent), this,
                                      &EctypeRecipeUI_UICtl::OnUpdateEctypeRecipeUI);
}

void EctypeRecipeUI_UICtl::OnChangeUnlock() {
  // Set before InitToggle, which uses it to pick the maps, and later passed on to the recipe
  // cells.
  isLocked = false;
  kitchen::SetPicture(*maplist, "UI/UIRes/FirstOrderInterface/EctypeRecipe/yijiesuo");
  InitToggle();
}

void EctypeRecipeUI_UICtl::OnChangeLocked() {
  isLocked = true;
  kitchen::SetPicture(*maplist, "UI/UIRes/FirstOrderInterface/EctypeRecipe/weijiesuo");
  InitToggle();
}

// Rebuilds the tabs for the set isLocked selects, then selects the first or shows the empty state.
// It destroys the existing tabs, so a tab that calls it must not use itself afterwards.
void EctypeRecipeUI_UICtl::InitToggle() {
  Node& tabs = View("svMaplist/Viewport/Content");
  kitchen::DestroyChildren(tabs);
  const Node* prefab = ResMgr::InstanceObjFromPrefab(kTabPrefab);
  if (!prefab) throw MissingError("template", kTabPrefab);
  Node* first = nullptr;
  for (const auto& [id, map] : Data().MapInfo) {
    // Main maps have an empty belongMap and are left out, as are copy maps from the other set.
    if (!map || map->belongMap.empty() || map->isLocked != isLocked) continue;
    Node& tab = node().scene().Instantiate(*prefab, &tabs);
    tab.SetName(std::to_string(id));
    // One tab is on at a time: the tabs join the list's group.
    if (auto* toggle = tab.Get<Toggle>()) toggle->SetGroup(tabs.Get<ToggleGroup>());
    // Added before the first tab is switched on below, so that its toggle listener is in place to
    // emit the map.
    tab.Add<MenuItemRender>()->Updated(*map, isLocked);
    if (!first) first = &tab;
  }
  Node& content = View("svRecipelist/Content");
  if (first) {
    // The empty state hides this first child instead of destroying it, so it has to be shown again
    // here.
    if (content.child_count() > 0) content.child(0)->SetActive(true);
    kitchen::SetPicture(View("bg/listbg"), "UI/UIRes/FirstOrderInterface/EctypeRecipe/normal");
    if (auto* toggle = first->Get<Toggle>()) {
      // Put off silently first, so that turning it on is a real change and notifies even if the
      // prefab starts switched on.
      toggle->SetIsOnWithoutNotify(false);
      toggle->SetIsOn(true);
    }
  } else {
    // Runs from the last child down to index 1, so removals do not shift those still to be
    // visited: with three children it takes 2, then 1, and keeps 0.
    for (size_t i = content.child_count(); i-- > 1;) Scene::Destroy(content.child(i));
    if (content.child_count() > 0) content.child(0)->SetActive(false);
    kitchen::SetPicture(View("bg/listbg"), "UI/UIRes/FirstOrderInterface/EctypeRecipe/es");
    // Without this the recipes of the previously shown map would remain, and the lesson check in
    // OnCreate relies on an empty list meaning no map.
    recipeList.clear();
  }
  // An empty set would leave a blank ground: it says why, in the words of the set shown.
  Node& empty = View("bg/listbg/empty");
  empty.SetActive(first == nullptr);
  View("svMaplist/ghost").SetActive(first == nullptr);
  empty.At("none_open").SetActive(!isLocked);
  empty.At("all_open").SetActive(isLocked);
}

void EctypeRecipeUI_UICtl::OnUpdateEctypeRecipeUI(const std::string& /*event*/, const std::any& payload) {
  if (leaving_) return;
  // The pointer form of any_cast yields null for a payload of another type instead of throwing.
  const auto* map = std::any_cast<std::shared_ptr<MapData>>(&payload);
  if (!map || !*map) return;
  UpdateContent((*map)->map_id);
}

// Makes map_id the shown map and refills the list. recipeList must be complete before ShowList,
// because the cell callback indexes into it. An id without recipes gives an empty list.
void EctypeRecipeUI_UICtl::UpdateContent(const std::string& map_id) {
  mapid = map_id;
  recipeList.clear();
  for (const auto& [id, recipe] : Data().RecipesInfo)
    if (recipe && recipe->map_id == map_id) recipeList.push_back(recipe);
  auto& list = *svlist->Get<RecycleView>();
  list.Init([this](Node& cell, int index) { ContentCallBack(cell, index); });
  list.ShowList(static_cast<int>(recipeList.size()));
  // The guide points at the first cell's buttons.
  Node& content = View("svRecipelist/Content");
  for (size_t i = 0; i < content.child_count(); ++i) {
    auto* item = content.child(i)->Get<EctypeRecipeItem>();
    // Cells are recycled, so their place among the children does not tell which recipe they show.
    // The stored index does, and hidden cells are passed over because they may keep an old one.
    if (item && item->index == 0 && content.child(i)->active_self()) {
      guide::Publish("EctypeRecipeUI.first.btnRD", *item->btnRD);
      guide::Publish("EctypeRecipeUI.first.btnfasten", *item->btnfasten);
    }
  }
}

void EctypeRecipeUI_UICtl::ContentCallBack(Node& cell, int index) {
  auto* item = cell.Get<EctypeRecipeItem>();
  // The component is added on a cell's first use and reused when the list hands the same cell
  // back.
  if (!item) item = cell.Add<EctypeRecipeItem>();
  item->SetData(recipeList.at(static_cast<size_t>(index)), index, isLocked);
}

void EctypeRecipeUI_UICtl::OnClose() {
  if (leaving_) return;
  leaving_ = true;
  // Removed as closing begins, not at destruction, so updates sent in the meantime no longer reach
  // this screen.
  EventMgr::Instance().RemoveListener(std::string(kUpdateToggleEvent), this,
                                      &EctypeRecipeUI_UICtl::OnUpdateEctypeRecipeUI);
  Close();
}

// ---- a copy map's tab

void MenuItemRender::OnCreate() {
  UICtl::OnCreate();
  AddButtonListener("canLockGroup/btnunLock", [this] { UnLockMenuMap(); });
  if (auto* toggle = node().Get<Toggle>())
    toggle->on_value_changed.Add(this, [this](bool on) { OnClickToggle(on); });
}

// Fills a tab for either set. An unlocked one shows claimed recipes out of the total; a locked one
// is masked and shows either the unlock button or the condition still to be met.
void MenuItemRender::Updated(const MapData& data, bool locked) {
  map_id = data.Id;
  kitchen::SetPicture(View("menuimg"), data.img_path);
  kitchen::SetText(View("mapname"), data.name);
  if (locked) {
    View("txtgroup").SetActive(false);
    View("menuimg/mask").SetActive(true);
    bool can = research::CanUnlock(Data(), data);
    View("canLockGroup").SetActive(can);
    View("LockGroup").SetActive(!can);
    if (!can) {
      auto rule = ParseKindAmount(data.unlock_method);
      // The rule's kind is read as the id of another map, whose name is shown with the required
      // amount. If the rule does not parse or the map is unknown, the name stays empty.
      auto from = rule ? Data().MapInfo.find(ParseIntOr(rule->kind, 0)) : Data().MapInfo.end();
      std::string name = from != Data().MapInfo.end() && from->second ? from->second->name : "";
      kitchen::SetText(View("LockGroup/menutxt"), "《" + name + "》");
      kitchen::SetText(View("LockGroup/numtxt"), rule ? std::to_string(rule->amount) : "");
    }
    return;
  }
  View("canLockGroup").SetActive(false);
  View("LockGroup").SetActive(false);
  View("txtgroup").SetActive(true);
  View("menuimg/mask").SetActive(false);
  kitchen::SetText(View("txtgroup/txt"), std::to_string(research::Claimed(Data(), data.map_id)));
  kitchen::SetText(View("txtgroup/totalnum"), " / " + std::to_string(data.have_recipe_num));
}

void MenuItemRender::UnLockMenuMap() {
  // The condition is tested again at the tap, since the button reflects the data from when the tab
  // was drawn.
  auto it = Data().MapInfo.find(map_id);
  if (it == Data().MapInfo.end() || !it->second->isLocked || !research::CanUnlock(Data(), *it->second))
    return;
  it->second->isLocked = false;
  Data().mapDataModel->SaveMapData();
  // The rebuild destroys this tab, as its map has left the locked set, so nothing of the tab may
  // be used after this line.
  if (EctypeRecipeUI_UICtl* screen = EctypeScreen()) screen->InitToggle();
}

void MenuItemRender::OnClickToggle(bool on) {
  // The tab being switched off also notifies, with false; ignoring that leaves one update per
  // change of tab.
  if (on) EmitUpdateToggle(map_id);
}

// ---- a recipe cell

void EctypeRecipeItem::OnCreate() {
  UICtl::OnCreate();
  btnRD = View("btnR&D").ref();
  btnfasten = View("InR&DGroup/btnfasten").ref();
  AddButtonListener("btnR&D", [this] { OnResearch(); });
  AddButtonListener("btnLead", [this] { OnLead(); });
  AddButtonListener("InR&DGroup/btnfasten", [this] { PlayCopyGame(); });
}

// Resets a possibly recycled cell before showing its recipe: the timer is stopped, the mask put on
// and the state parts hidden, and then the research state turns on what belongs to it.
void EctypeRecipeItem::SetData(std::shared_ptr<RecipesData> _data, int _index, bool locked_set) {
  data = std::move(_data);
  index = _index;
  // A countdown left from the recipe shown before would otherwise keep writing into this cell.
  CancelInvoke("TimeSpan");
  kitchen::SetPicture(View("Image"), data->img_path, kEctypeDishSide);
  kitchen::SetText(View("nametxt"), data->name);
  View("Image/mask").SetActive(true);
  for (std::string_view part : {"finishimg", "btnLead", "InR&DGroup", "btnR&D"}) View(part).SetActive(false);
  // The button is nine-sliced: the picture it takes keeps the insets of the one it had.
  Image* button = btnRD->Get<Image>();
  // Copied before SetPicture replaces the sprite, since the border could no longer be read
  // afterwards.
  const glm::vec4 insets = button && button->sprite ? button->sprite->border : glm::vec4(0);
  // An id of -1 means no research is running; otherwise the button takes the busy picture, and a
  // tap on it leads to the switch popup.
  kitchen::SetPicture(*btnRD, Data().recipeModel->research_recipe_id == -1 ? kIdleButton : kBusyButton);
  if (button && button->sprite) button->sprite->border = insets;
  // Recipes of a locked map stay masked and offer no button.
  if (locked_set) return;
  switch (research::StateOf(*data, WallClock::GetNow())) {
    case research::State::kOwned:
      View("finishimg").SetActive(true);
      View("Image/mask").SetActive(false);
      break;
    case research::State::kIdle:
      btnRD->SetActive(true);
      break;
    case research::State::kReady:
      View("btnLead").SetActive(true);
      break;
    case research::State::kResearching:
      View("InR&DGroup").SetActive(true);
      // The first call comes without delay, so the remaining time does not wait a second to
      // appear.
      InvokeRepeating("TimeSpan", 0, 1, [this] { TimeSpan(); });
      break;
  }
}

// With research already running, asks whether to switch and starts nothing itself. Otherwise it
// starts this recipe, though during the lesson just the first cell, index 0, is accepted.
void EctypeRecipeItem::OnResearch() {
  EctypeRecipeUI_UICtl* screen = EctypeScreen();
  if (!screen || !data) return;
  UIMgr& ui = UIMgr::Instance();
  if (Data().recipeModel->research_recipe_id != -1) {
    if (ui.Find("EctypeRecipeEarningUI")) return;
    auto& ask = dynamic_cast<EctypeRecipeEarningUI_UICtl&>(
        ui.ShowUIView("FirstOrderInterface/EctypeRecipe/EctypeRecipeEarningUI"));
    ask.Updated(*data);
    return;
  }
  if (EctypeInCopyGuide() && index != 0) {
    kitchen::Toast(screen->node(), kGuideFirst);
    return;
  }
  research::Start(Data(), data->Id);
  MenuMapFollows(3);
  btnRD->SetActive(false);
  View("InR&DGroup").SetActive(true);
  InvokeRepeating("TimeSpan", 0, 1, [this] { TimeSpan(); });
  // The lesson flag is read again after the start, and the guide moves on if the lesson is still
  // running.
  if (EctypeInCopyGuide()) guide::Advance();
  // Redraws the whole list, because the button picture of the other cells depends on whether
  // research is running.
  EmitUpdateToggle(ParseIntOr(screen->mapid, 0));
}

// Recomputes the time left from the clock on each tick instead of counting down, so a late tick
// causes no drift. At zero it stops its own timer and swaps the countdown for the claim button;
// the recipe itself is not changed here.
void EctypeRecipeItem::TimeSpan() {
  if (!data) return;
  double left = research::SecondsLeft(*data, WallClock::GetNow());
  if (left > 0) {
    kitchen::SetText(View("InR&DGroup/time_text"), research::TimeLeftText(left));
    return;
  }
  CancelInvoke("TimeSpan");
  View("InR&DGroup").SetActive(false);
  View("btnLead").SetActive(true);
}

void EctypeRecipeItem::OnLead() {
  // A failed claim leaves the cell as it is; the parts below change after a successful one.
  if (!data || !research::Claim(Data(), data->Id)) return;
  View("Image/mask").SetActive(false);
  View("finishimg").SetActive(true);
  for (std::string_view part : {"btnLead", "InR&DGroup", "btnR&D"}) View(part).SetActive(false);
  MenuMapFollows(2);
  if (EctypeRecipeUI_UICtl* screen = EctypeScreen()) EmitUpdateToggle(ParseIntOr(screen->mapid, 0));
}

void EctypeRecipeItem::PlayCopyGame() {
  UIMgr& ui = UIMgr::Instance();
  // Either screen being open blocks a second start, since the two are opened together, the entry
  // after the game.
  if (ui.Find("CongbaohuiUI") || ui.Find("CongbaohuiEntryUI")) return;
  if (!EctypeFlags().copyrecipe_guide) guide::CloseFinger();
  ui.ShowUIView("Copy_congbaohui/CongbaohuiUI");
  ui.ShowUIView("Copy_congbaohui/CongbaohuiEntryUI");
}

// ---- switching the research

void EctypeRecipeEarningUI_UICtl::OnCreate() {
  Popup::OnCreate();
  AddButtonListener("bg/btnensure", [this] { OnEnsure(); });
  AddButtonListener("bg/btnclose", [this] { OnClose(); });
}

void EctypeRecipeEarningUI_UICtl::Updated(const RecipesData& chosen) {
  // Keeps the id alone, so confirming later does not depend on the record passed in.
  data = chosen.Id;
  auto running = Data().RecipesInfo.find(Data().recipeModel->research_recipe_id);
  // If no record matches the running id, the first name is left blank.
  kitchen::SetText(View("bg/txt/txtname1"), running != Data().RecipesInfo.end() ? running->second->name : "");
  kitchen::SetText(View("bg/txt/txtname2"), chosen.name);
}

void EctypeRecipeEarningUI_UICtl::OnEnsure() {
  // A second tap while the popup is closing would otherwise start the research again.
  if (closing()) return;
  research::Start(Data(), data);
  // Sent after Start, so the redrawn cells read the new research state.
  if (EctypeRecipeUI_UICtl* screen = EctypeScreen()) EmitUpdateToggle(ParseIntOr(screen->mapid, 0));
  MenuMapFollows(3);
  Close();
}

}  // namespace ss
