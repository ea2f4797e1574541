/*
 * Fills and drives the recipe book screen, its recipe cells and two popups. The book builds one
 * RecipeRender per recipe of the current map; a cell finds the book again through UIMgr and, after
 * an unlock, has it rebuild the list and header. Rules and changes to the save go through
 * recipe_book, and the screen redraws from the shared data afterwards. Guide flags decide which
 * buttons respond, and leaving_ blocks further actions once closing has begun.
 */
#include "kitchen/recipe_book/recipe_book_ui.h"

#include <algorithm>
#include <cmath>

#include "flow/guide/guide.h"
#include "framework/assets/res_mgr.h"
#include "framework/screens/ui_mgr.h"
#include "framework/timers/timer_mgr.h"
#include "kitchen/common/kitchen_screen.h"
#include "kitchen/recipe_book/level_up_ui.h"
#include "kitchen/recipe_book/recipe_book_rules.h"
#include "platform/scene/scene.h"
#include "platform/text/label.h"
#include "platform/tween/tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "state/data_mgr.h"
#include "state/models/guide_for_beginner_model.h"
#include "state/models/map_data_model.h"
#include "state/records/map_data.h"
#include "state/records/recipes_data.h"
#include "state/util/texts.h"

namespace ss {
namespace {

// Indents the first line of descriptions: three of them in the book's header, four in the recipe
// detail.
constexpr std::string_view kIdeographicSpace = "\u3000";
constexpr float kBookCellDishSide = 80;
// A dish's name plate is as wide as its name and a rim, never narrower than its card: the cells stand closer
// than the longest names are wide, so a plate of one width for all would run into its neighbours.
constexpr float kNamePlateRim = 10, kNamePlateLeast = 110;
constexpr float kDetailSide = 120;

using kitchen::Data;
const GuideForBeginnerData& Flags() { return Data().guideModel->guide_data; }
// Null when the book is not open, so callers check it before use.
ShipuUI_UICtl* Book() { return dynamic_cast<ShipuUI_UICtl*>(UIMgr::Instance().Find("ShipuUI")); }

}  // namespace

// With recipe_guide done, the gate still holds on map 2001 until shanhaijing_guide is done, while
// on another map it is already open. Without recipe_guide it holds everywhere.
bool ShipuUI_UICtl::GuideHolds() {
  return !Flags().recipe_guide || (!Flags().shanhaijing_guide && Data().curMapId == "2001");
}

void ShipuUI_UICtl::OnCreate() {
  Popup::OnCreate();
  case_level_up_obj = View("bg/level_up_group/btncase").ref();
  close_mask_obj = View("btnclose/Image").ref();
  svlist = View("bg/recipe_group/svlist").ref();
  menuimg = View("bg/menuimg").ref();
  ex_progress_img = View("bg/menu_message/ex_bg/Image").ref();
  menuname = View("bg/menu_message/name").ref();
  menutype = View("bg/menu_message/Image/map_type").ref();
  progressText = View("bg/menu_message/ex_bg/progress").ref();
  totalText = View("bg/menu_message/ex_bg/total").ref();
  desc = View("bg/menu_message/desc").ref();
  piecese_num = View("bg/recipe_group/pieces_bg/pieces_num").ref();
  caselevel = View("bg/level_up_group/case").ref();
  outlinelevel = View("bg/level_up_group/outline").ref();
  guestlevel = View("bg/level_up_group/guest").ref();
  havenum = View("bg/recipe_num_text_group/havenum").ref();
  totalnum = View("bg/recipe_num_text_group/totalnum").ref();
  AddButtonListener("btnclose", [this] { OnClose(); });
  AddButtonListener("bg/level_up_group/btncase", [this] { OpenLevelUpUI(0); });
  AddButtonListener("bg/level_up_group/btnoutline", [this] { OpenLevelUpUI(1); });
  AddButtonListener("bg/level_up_group/btnguest", [this] { OpenLevelUpUI(2); });
  AddButtonListener("bg/btnchange", [this] { OpenChangeMenuUI(); });
  guide::Publish("ShipuUI.case_level_up_obj", *case_level_up_obj);
  guide::Publish("ShipuUI.close_mask_obj", *close_mask_obj);
}

void ShipuUI_UICtl::OnStart() {
  node().SetLocalScale(kSmallScale);
  Ref<ShipuUI_UICtl> self(this);
  // The tween may finish after the book is gone or while it is closing. The callback therefore
  // goes through a Ref and checks leaving_ before touching any node.
  Tweens::Pop(node(), 1.0f, kPopSeconds).SetEase(Ease::kOutBack).OnComplete([self] {
    ShipuUI_UICtl* book = self.TryGet();
    if (!book || book->leaving_) return;
    // At this stage of the guide the player is sent to the menu switch, so closing is turned off
    // and the finger points at that button.
    if (Flags().first_period_guide && !Flags().shanhaijing_guide && Data().curMapId == "2001") {
      kitchen::SetButton(book->View("btnclose"), false);
      guide::PointAt(book->View("bg/btnchange"));
    }
  });
  InitMenuMessage();
  InitListContent();
  InitAttribute();
  if (!Flags().first_period_guide) kitchen::SetButton(View("btnclose"), false);
}

// Redraws the header from the current map, and runs again after an unlock because experience and
// the owned count have changed. Experience is measured against 100 on a main map and 50 on a copy
// map: 25 on a copy map fills half the bar.
void ShipuUI_UICtl::InitMenuMessage() {
  const MapData& map = recipe_book::CurrentMap(Data());
  const bool main = recipe_book::IsMainMap(map);
  // Shown when the map has copies or is itself a copy, so a player on a copy map can still get
  // back to its main map.
  View("bg/btnchange").SetActive(!map.have_copy.empty() || !map.belongMap.empty());
  kitchen::SetPicture(*menuimg, "UI/UIRes/ChangeRecipeMenu/Menu_img/" + std::to_string(map.Id));
  kitchen::SetText(*menuname, map.name);
  kitchen::SetText(*menutype, main ? "地图" : "副本");
  kitchen::SetText(*progressText, recipe_book::ExperienceText(map.experience));
  kitchen::SetText(*totalText, main ? "/100" : "/50");
  ex_progress_img->Get<Image>()->SetFillAmount(map.experience / (main ? 100.0f : 50.0f));
  kitchen::SetText(*desc, std::string(kIdeographicSpace) + std::string(kIdeographicSpace) +
                              std::string(kIdeographicSpace) + map.desc);
  kitchen::SetText(*totalnum, std::to_string(map.have_recipe_num));
  kitchen::SetText(*havenum, std::to_string(recipe_book::OwnedRecipes(Data(), map.map_id)));
}

// Destroys and rebuilds all the cells, so pointers to earlier cells are no longer valid after this
// call.
void ShipuUI_UICtl::InitListContent() {
  DataMgr& data = Data();
  auto* counter = piecese_num->Get<Label>();
  // The roll starts from the number now on screen: after an unlock with 30 fragments it runs from
  // 30 down to 20. Text that is not a number starts it at 0.
  double from = ParseIntOr(counter->text(), 0);
  Ref<Label> label(counter);
  Tweens::Number(counter, from, data.pieces, kPopSeconds, [label](double v) {
    if (Label* l = label.TryGet()) l->SetText(std::to_string(static_cast<int>(std::nearbyint(v))));
  });
  Node& content = View("bg/recipe_group/svlist/Viewport/Content");
  kitchen::DestroyChildren(content);
  const bool main = recipe_book::IsMainMap(recipe_book::CurrentMap(data));
  const Node* prefab = ResMgr::InstanceObjFromPrefab(kCellPrefab);
  if (!prefab) throw MissingError("template", kCellPrefab);
  int n = 0;
  bool locked_before = false;
  for (const auto& [id, recipe] : data.RecipesInfo) {
    if (!recipe || recipe->map_id != data.curMapId) continue;
    Node& cell = node().scene().Instantiate(*prefab, &content);
    cell.SetName(std::to_string(id));
    cell.SetAnchoredPosition({recipe_book::CellX(n, main), recipe_book::CellY(n)});
    // On a main map an owned, a locked and another locked recipe get states 0, 1 and 2 in turn.
    // The flag is raised after this call, otherwise the first locked recipe would count as its own
    // predecessor. The result depends on the order in which RecipesInfo yields the recipes.
    int state = recipe_book::CellState(recipe->isLocked, main, locked_before);
    if (recipe->isLocked) locked_before = true;
    // The position is passed counting from 1, as SegmentChild expects.
    cell.Add<RecipeRender>()->Updated(recipe, state, n + 1);
    ++n;
  }
  content.SetSizeDelta({content.SizeDelta().x, recipe_book::ContentHeight(n)});
}

void ShipuUI_UICtl::InitAttribute() {
  const MapDataModel& maps = *Data().mapDataModel;
  kitchen::SetText(*caselevel, "Lv." + std::to_string(maps.max_case_level));
  kitchen::SetText(*outlinelevel, "Lv." + std::to_string(maps.outline_earn_level));
  kitchen::SetText(*guestlevel, "Lv." + std::to_string(maps.guest_num_level));
}

void ShipuUI_UICtl::OpenLevelUpUI(int index) {
  if (leaving_) return;
  bool map_ok = Flags().shanhaijing_guide || Data().curMapId != "2001";
  // Until recipe_guide is done, index 0 is the one upgrade that opens; on map 2001 even that waits
  // for shanhaijing_guide.
  if (!map_ok || (index != 0 && !Flags().recipe_guide)) {
    kitchen::Toast(node(), recipe_book::kGuideFirst);
    return;
  }
  UIMgr& ui = UIMgr::Instance();
  // UIMgr finds an open screen by the last part of its path, so a repeated tap does not open a
  // second one.
  if (ui.Find("LevelUpUI")) return;
  if (!Flags().recipe_guide) kitchen::SetButton(*case_level_up_obj, false);
  auto& screen = dynamic_cast<LevelUpUI_UICtl&>(ui.ShowUIView("ChangeRecipeMenu/LevelUpUI"));
  // The screen learns which upgrade to show from this call, so it must follow ShowUIView.
  screen.Updated(index);
  guide::CloseFinger();
}

void ShipuUI_UICtl::OpenChangeMenuUI() {
  if (leaving_) return;
  UIMgr& ui = UIMgr::Instance();
  if (!ui.Find("ChangeMenuUI")) ui.ShowUIView("ChangeRecipeMenu/ChangeMenuUI");
}

void ShipuUI_UICtl::OnClose() {
  if (leaving_) return;
  leaving_ = true;
  kitchen::SetButton(View("btnclose"), false);
  // Stops an opening animation that is still running. This has to precede the closing tween, which
  // runs on the same node.
  Tweens::Kill(&node());
  Tweens::Pop(node(), kSmallScale, kPopSeconds).SetEase(Ease::kInBack).OnComplete([] {
    // Removal waits for the shrink to finish, so the book stays visible while it closes.
    UIMgr::Instance().RemoveUIView("ShipuUI");
    kitchen::HudForward("MainUITopAni", "top_speed");
  });
  // The timer belongs to TimerMgr and its callback captures nothing, so it does not depend on the
  // book still existing.
  if (!Flags().recipe_guide) TimerMgr::Instance().ScheduleOnce([] { guide::Advance(); }, 0.4f);
}

// ---- a recipe cell

void RecipeRender::OnCreate() {
  UICtl::OnCreate();
  AddButtonListener(node().Get<Button>(), [this] { OnClick(); });
  AddButtonListener("bg/btnunlock", [this] { UnLockRecipe(); });
  rl_group = View("redlinegroup").ref();
  recipeimg = View("bg/recipeimg").ref();
  nametext = View("name_bg/name").ref();
}

// Shows one recipe in the state the book computed for it. The path segments are all hidden first,
// then at most one is turned on, and on a copy map none is.
void RecipeRender::Updated(std::shared_ptr<RecipesData> _data, int _state_key, int obj_index) {
  data = std::move(_data);
  state_key = _state_key;
  Node& group = *rl_group;
  for (size_t i = 0; i < group.child_count(); ++i) group.child(i)->SetActive(false);
  const bool main = recipe_book::IsMainMap(recipe_book::CurrentMap(Data()));
  if (main) {
    int child = recipe_book::SegmentChild(obj_index);
    // The segment count comes from the prefab, so the index is checked against it before use.
    if (child >= 0 && static_cast<size_t>(child) < group.child_count())
      group.child(static_cast<size_t>(child))->SetActive(true);
  }
  View("bg/btnunlock").SetActive(main && state_key == 1);
  View("bg/Image").SetActive(main && state_key == 2);
  kitchen::SetPicture(*recipeimg, data->img_path, kBookCellDishSide);
  kitchen::SetText(*nametext, data->name);
  Node& plate = View("name_bg");
  // Measured after the name is set, since the width depends on the text: a name 130 wide gives
  // 140, one 60 wide gives 110.
  const float width = std::max(kNamePlateLeast, nametext->Get<Label>()->PreferredSize().x + kNamePlateRim);
  plate.SetSizeDelta({width, plate.SizeDelta().y});
  View("bg/recipeimg/mask").SetActive(state_key != 0);
}

void RecipeRender::OnClick() {
  ShipuUI_UICtl* book = Book();
  if (!book || !data) return;
  if (ShipuUI_UICtl::GuideHolds()) {
    kitchen::Toast(book->node(), recipe_book::kGuideFirst);
    return;
  }
  // A tap unlocks at once when the recipe is in state 1 and its map id contains "001", as "2001"
  // does. Other taps open the detail.
  if (state_key == 1 && data->map_id.find("001") != std::string::npos) {
    UnLockRecipe();
    return;
  }
  UIMgr& ui = UIMgr::Instance();
  if (ui.Find("ShowRecipeUI")) return;
  dynamic_cast<ShowRecipeUI_UICtl&>(ui.ShowUIView("ChangeRecipeMenu/ShowRecipeUI")).Updated(*data, state_key);
}

// Reached from the unlock button as well as from OnClick, so it tests the guide gate itself. A
// refusal leaves the book as it was.
void RecipeRender::UnLockRecipe() {
  ShipuUI_UICtl* book = Book();
  if (!book || !data) return;
  if (ShipuUI_UICtl::GuideHolds()) {
    kitchen::Toast(book->node(), recipe_book::kGuideFirst);
    return;
  }
  if (auto refusal = recipe_book::Unlock(Data(), data->Id)) {
    kitchen::Refuse(book->node(), *refusal);
    return;
  }
  kitchen::PlaySound(kitchen::kClickOk);
  kitchen::RefreshHud();
  // The book rebuilds its cells, this one among them: nothing of this cell is touched afterwards.
  book->InitListContent();
  // The book is held in a local pointer, so this call does not read the cell that has just been
  // replaced.
  book->InitMenuMessage();
}

// ---- detail and rules

void ShowRecipeUI_UICtl::OnCreate() {
  Popup::OnCreate();
  AddButtonListener("btnclose", [this] { Close(); });
}

void ShowRecipeUI_UICtl::Updated(const RecipesData& _data, int state_key) {
  View("bg/Image/mask").SetActive(state_key != 0);
  kitchen::SetPicture(View("bg/Image"), _data.img_path, kDetailSide);
  std::string pad;
  for (int i = 0; i < 4; ++i) pad += kIdeographicSpace;
  kitchen::SetText(View("bg/desc"), pad + _data.desc);
  kitchen::SetText(View("bg/name"), _data.name);
  kitchen::SetText(View("bg/havetext"), state_key == 0 ? "已获得" : "未获得");
  auto map = Data().MapInfo.find(ParseIntOr(_data.map_id, 0));
  // A recipe whose map is unknown is described as a main-map one; testing for end() first also
  // keeps the iterator from being dereferenced.
  bool main = map == Data().MapInfo.end() || recipe_book::IsMainMap(*map->second);
  std::string_view how;
  if (main) {
    // State 2 has its own wording here alone, because CellState never gives it to a copy map's
    // recipe.
    how = state_key == 0 ? "配方碎片解锁" : state_key == 2 ? "需要解锁前置配方" : "集齐10个配方碎片即可解锁";
  } else {
    how = state_key == 0 ? "配方研发成功" : "房间内厨房研发";
  }
  kitchen::SetText(View("bg/unlocktext"), how);
}

void ShipuRuleUI_UICtl::OnCreate() {
  Popup::OnCreate();
  AddButtonListener("btnclose", [this] {
    // Turned off before closing starts, so a second tap does not ask to close again.
    kitchen::SetButton(View("btnclose"), false);
    Close();
  });
}

}  // namespace ss
