/*
 * Lets the player pick one of the current map's recipes and turn owned materials into a batch, and
 * shows the waiting batches. OnStart fills the list, draws the queue and then selects a first
 * recipe. A tap on a cell goes through CookCuisineRender::OnClick to ClickFunc, which stores the
 * key that OnEnsure later passes to dishes::MakeBatch. After a batch is made or removed, InitUI
 * redraws the queue and the kitchen, if open, refreshes its counter. Until cook_guide is set, the
 * buttons are enabled step by step.
 */
#include "kitchen/dishes/cook_cuisine_ui.h"

#include <fmt/format.h>

#include <algorithm>

#include "flow/guide/guide.h"
#include "framework/screens/recycle_view.h"
#include "framework/screens/ui_mgr.h"
#include "framework/timers/timer_mgr.h"
#include "kitchen/common/kitchen_screen.h"
#include "kitchen/dishes/cooking_ui.h"
#include "kitchen/dishes/dish_rules.h"
#include "platform/tween/tweens.h"
#include "platform/ui/image.h"
#include "state/data_mgr.h"
#include "state/models/guide_for_beginner_model.h"
#include "state/models/recipe_model.h"
#include "state/records/cuisine_data.h"
#include "state/records/fishes_data.h"
#include "state/records/fruit_data.h"
#include "state/records/recipes_data.h"
#include "state/tables.h"
#include "state/util/texts.h"

namespace ss {
namespace {

constexpr int kGuideRecipe = 1001001;
constexpr float kDishSide = 100;
constexpr float kMaterialSide = 60;
constexpr float kHeadBatchSide = 110;
constexpr float kQueuedBatchSide = 90;
constexpr float kCellDishSide = 70;
// The second material goes into rawmat3 and only a third one into rawmat2, so ClickFunc hides
// rawmat2 for a recipe of exactly two.
constexpr const char* kMaterialSlots[] = {"bg/rawmat1", "bg/rawmat3", "bg/rawmat2"};

using kitchen::Data;
bool CookGuideDone() { return Data().guideModel->guide_data.cook_guide; }
bool BonusShown() { return Data().guideModel->guide_data.dailyadd_guide; }
bool In(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

}  // namespace

void CookCuisineUI_UICtl::OnCreate() {
  Popup::OnCreate();
  svlist = View("bg/svcuisine").ref();
  btncook = View("bg/resultcuisine/btncook").ref();
  btnclose = View("btnclose").ref();
  AddButtonListener("btnclose", [this] { OnClose(); });
  AddButtonListener("bg/resultcuisine/btncook", [this] { OnEnsure(); });
  // Node names count from 1 but RemoveCuisine counts from 0: the button in Emp_recipe_01 passes 0.
  // The index is captured by value because the loop variable is gone when the tap comes.
  for (int i = 0; i < 3; ++i)
    AddButtonListener(fmt::format("bg/Emp_recipe_0{}/lable", i + 1), [this, i] { RemoveCuisine(i); });
  guide::Publish("CookCuisineUI.svlist", *svlist);
  guide::Publish("CookCuisineUI.btnclose", *btnclose);
  if (!CookGuideDone()) {
    // The lesson keeps the screen open until its dish is made. Opened again after that (the cook button
    // answers while the finger points at the way out), nothing would enable the close button: it stays on.
    if (Data().CuisineInfo.empty()) kitchen::SetButton(*btnclose, false);
    // Cooking stays off until the lesson's recipe is tapped in CookCuisineRender::OnClick.
    kitchen::SetButton(*btncook, false);
    for (int i = 1; i <= 3; ++i) kitchen::SetButton(View(fmt::format("bg/Emp_recipe_0{}/lable", i)), false);
  }
  auto& list = *svlist->Add<RecycleView>();
  list.lines = 3;
  list.Spacing = {12, 12};
}

void CookCuisineUI_UICtl::OnStart() {
  Popup::OnStart();
  InitItemObj();
  InitUI();
  ClickFunc(dishes::FirstChoice(Data()));
}

// Also runs after each batch made, so that the cells work out their full-material marks again from
// what is left. recipe_list has to be filled before ShowList, because ContentCallback indexes it.
void CookCuisineUI_UICtl::InitItemObj() {
  recipe_list.clear();
  for (const auto& [id, recipe] : Data().RecipesInfo)
    if (recipe && recipe->map_id == Data().curMapId) recipe_list.push_back(recipe);
  auto& list = *svlist->Get<RecycleView>();
  list.Init([this](Node& cell, int index) { ContentCallback(cell, index); });
  list.ShowList(static_cast<int>(recipe_list.size()));
}

void CookCuisineUI_UICtl::ContentCallback(Node& cell, int index) {
  // A cell can come back for another index with its render still attached, so one is added only
  // the first time.
  auto* render = cell.Get<CookCuisineRender>();
  if (!render) render = cell.Add<CookCuisineRender>();
  render->Updated(recipe_list.at(static_cast<size_t>(index)));
}

// The first match wins, in the order coin, guest, case: a recipe in both the coin and the guest
// list gets bonus_strs[2]. An empty result means no bonus, and callers hide the text box on it.
std::string_view CookCuisineUI_UICtl::BonusText(int recipe_id) const {
  const RecipeModel& model = *Data().recipeModel;
  if (In(model.coin_bonus_recipes, recipe_id)) return model.bonus_strs[2];
  if (In(model.guest_bonus_recipes, recipe_id)) return model.bonus_strs[1];
  if (In(model.case_bonus_recipes, recipe_id)) return model.bonus_strs[0];
  return {};
}

void CookCuisineUI_UICtl::ClickFunc(int key) {
  DataMgr& data = Data();
  // The key is stored before the lookup, so an unknown key becomes the choice while the picture
  // and texts stay as they were.
  choose_recipe_key = key;
  auto it = data.RecipesInfo.find(key);
  if (it == data.RecipesInfo.end()) return;
  const RecipesData& recipe = *it->second;
  auto materials = dishes::Materials(recipe);
  can_make = dishes::HasMaterials(data, recipe);
  kitchen::SetPicture(View("bg/resultcuisine/imgcuisine"), recipe.img_path, kDishSide);
  kitchen::SetText(View("bg/resultcuisine/name"), recipe.name);
  auto price = ParseKindAmount(recipe.price);
  kitchen::SetText(View("bg/resultcuisine/price/txt"), fmt::format("单价 {}", price ? price->amount : 0));
  View("bg/rawmat2").SetActive(materials.size() != 2);
  for (size_t i = 0; i < materials.size() && i < 3; ++i) {
    const dishes::Material& m = materials[i];
    std::string slot = kMaterialSlots[i];
    std::string picture =
        m.fish ? ConfigRow<FishesData>(m.id)->img_path : ConfigRow<FruitData>(m.id)->img_path;
    kitchen::SetPicture(View(slot + "/imgmat"), picture, kMaterialSide);
    kitchen::SetText(View(slot + "/imgbg/txtnum"), dishes::OwnedText(data, m));
  }
  Node& box = View("bg/Txtbg");
  std::string_view bonus = BonusShown() ? BonusText(key) : std::string_view{};
  box.SetActive(!bonus.empty());
  if (!bonus.empty()) kitchen::SetText(View("bg/Txtbg/txt"), bonus);
}

void CookCuisineUI_UICtl::InitUI() {
  DataMgr& data = Data();
  // The copy ties each button to a batch instead of a position. With A, B and C drawn, the second
  // slot still means B after A is eaten up, when index 1 of the live queue would be C.
  shown_batches_ = data.CuisineInfo;
  for (size_t n = 0; n < dishes::kMostBatches; ++n) {
    Node& slot = View(fmt::format("bg/Emp_recipe_0{}", n + 1));
    bool shown = n < data.CuisineInfo.size() && data.CuisineInfo[n];
    slot.SetActive(shown);
    if (!shown) continue;
    const CuisineData& batch = *data.CuisineInfo[n];
    auto recipe = data.RecipesInfo.find(batch.recipe_key);
    if (recipe == data.RecipesInfo.end()) continue;
    std::string_view bonus = BonusShown() ? BonusText(batch.recipe_key) : std::string_view{};
    Node& tag = slot.At("txt_bg");
    tag.SetActive(!bonus.empty());
    if (!bonus.empty()) kitchen::SetText(tag.At("txt"), bonus);
    kitchen::SetPicture(slot.At("img_recipe"), recipe->second->img_path,
                        n == 0 ? kHeadBatchSide : kQueuedBatchSide);
    // Only the head batch shows its portions: 7 left of a recipe with sell_num 10 reads "7/10".
    if (n == 0)
      kitchen::SetText(slot.At("num_bg/txt"),
                       fmt::format("{}/{}", batch.cuisine_num, recipe->second->sell_num));
  }
}

void CookCuisineUI_UICtl::OnEnsure() {
  if (closing_) return;
  DataMgr& data = Data();
  if (auto refusal = dishes::MakeBatch(data, choose_recipe_key)) {
    kitchen::Refuse(node(), *refusal);
    return;
  }
  kitchen::PlaySound(kitchen::kClickOk);
  InitUI();
  if (CookingUI_UICtl* kitchen_ui = kitchen::Kitchen()) kitchen_ui->InitCuisineNum();
  InitItemObj();
  // Choosing the same recipe again refreshes the owned amounts and can_make after the batch.
  ClickFunc(choose_recipe_key);
  kitchen::Toast(node(), dishes::kMade);
  if (!CookGuideDone()) {
    kitchen::SetButton(*btncook, false);
    guide::Advance();
    // The next step points at the close button's first child; the button itself opens here.
    kitchen::SetButton(*btnclose, true);
  }
}

void CookCuisineUI_UICtl::RemoveCuisine(int index) {
  if (closing_ || index < 0 || static_cast<size_t>(index) >= shown_batches_.size()) return;
  // Guests may have eaten the batch this slot showed: only that batch is ever taken, then the queue redraws.
  dishes::RemoveBatch(Data(), shown_batches_[static_cast<size_t>(index)]);
  InitUI();
  if (CookingUI_UICtl* kitchen_ui = kitchen::Kitchen()) kitchen_ui->InitCuisineNum();
}

void CookCuisineUI_UICtl::OnClose() {
  if (closing_) return;
  closing_ = true;
  kitchen::SetButton(*btnclose, false);
  guide::CloseFinger();
  // Running tweens on this node are stopped before the shrink starts; killing them afterwards
  // would end the shrink too, and its OnComplete is what removes the screen.
  Tweens::Kill(&node());
  Tweens::Pop(node(), kSmallScale, kPopSeconds).SetEase(Ease::kInBack).OnComplete([] {
    UIMgr::Instance().RemoveUIView("CookCuisineUI");
    kitchen::EntryFrameBack();
  });
  // During the lesson the entry frame turns its own close button off, so it is turned on again
  // here before the guide advances. The timer captures nothing and so doesn't depend on this
  // screen still existing.
  if (!CookGuideDone()) {
    if (UICtl* entry = UIMgr::Instance().Find("CookEntryUI"))
      kitchen::SetButton(entry->node().At("btnclose"), true);
    TimerMgr::Instance().ScheduleOnce([] { guide::Advance(); }, 0.6f);
  }
}

void CookCuisineRender::OnCreate() {
  UICtl::OnCreate();
  AddButtonListener("bg", [this] { OnClick(); });
}

void CookCuisineRender::Updated(std::shared_ptr<RecipesData> r_data) {
  data = std::move(r_data);
  const RecipesData& recipe = *data;
  glm::vec3 pos = node().LocalPosition();
  node().SetLocalPosition(glm::vec3(pos.x, pos.y, 0));
  kitchen::SetText(View("txtname"), recipe.name);
  // The mask is also the locked flag that OnClick reads, so it must be set on every update of a
  // reused cell.
  View("imgcuisine/mask").SetActive(recipe.isLocked);
  kitchen::SetPicture(View("imgcuisine"), recipe.img_path, kCellDishSide);
  View("img_fullmaterial").SetActive(!recipe.isLocked && ChargeImageActive(recipe));
  const RecipeModel& model = *Data().recipeModel;
  bool bonus = In(model.case_bonus_recipes, recipe.Id) || In(model.guest_bonus_recipes, recipe.Id) ||
               In(model.coin_bonus_recipes, recipe.Id);
  View("img_bouns").SetActive(BonusShown() && bonus);
}

bool CookCuisineRender::ChargeImageActive(const RecipesData& recipe) const {
  return dishes::HasMaterials(Data(), recipe);
}

void CookCuisineRender::OnClick() {
  if (!data) return;
  Node* maker_node = nullptr;
  auto* maker = dynamic_cast<CookCuisineUI_UICtl*>(UIMgr::Instance().Find("CookCuisineUI"));
  if (maker) maker_node = &maker->node();
  if (!maker_node) return;
  // This comes before the lock check, so during the lesson a locked recipe other than kGuideRecipe
  // gets the guide message, not the locked one.
  if (!CookGuideDone() && data->Id != kGuideRecipe) {
    kitchen::Toast(*maker_node, kitchen::kGuideFirst);
    return;
  }
  if (View("imgcuisine/mask").active_self()) {
    kitchen::Toast(*maker_node, dishes::kRecipeLocked);
    return;
  }
  maker->ClickFunc(data->Id);
  // Only at step (3, 4) does the tap open the cook button; at other steps it just changes the
  // choice, so it can't undo OnEnsure switching the button off.
  if (!CookGuideDone() && guide::At(3, 4)) {
    kitchen::SetButton(*maker->btncook, true);
    guide::PointAt(*maker->btncook);
  }
}

}  // namespace ss
