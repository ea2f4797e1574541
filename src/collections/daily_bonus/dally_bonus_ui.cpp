/*
 * Shows the bonus board and the popup that confirms a paid re-draw of its text. The board loads
 * the saved index, fills its three recipe cells and shows the text. Its change button only opens
 * the popup; the popup takes the gold through Redraw, then finds the board by name and has it show
 * the new text. Both share the index and the gold in DataMgr.
 */
#include "collections/daily_bonus/dally_bonus_ui.h"

#include <fmt/format.h>

#include "collections/common/screen_kit.h"
#include "collections/daily_bonus/daily_bonus_rules.h"
#include "framework/screens/ui_mgr.h"
#include "state/data_mgr.h"
#include "state/models/guide_for_beginner_model.h"
#include "state/records/recipes_data.h"

namespace ss {
namespace {

constexpr int kBonusGuideStage = 16;
constexpr float kBonusGuideWait = 0.4f, kRecipePicture = 100;

}  // namespace

void DallyBonusUI_UICtl::OnCreate() {
  UICtl::OnCreate();
  DataMgr& data = DataMgr::Instance();
  // Has to run before InitUI, whose ChangeText shows the text this index picks.
  daily_bonus::LoadIndex(data);
  AddButtonListener("btnclose", [this] { OnClose(); });
  AddButtonListener("bg/btnchange", [this] { OpenEnsureUI(); });
  InitUI();
  if (!data.guideModel->guide_data.dailyadd_guide)
    UIMgr::Instance().StartGudieForBegin(kBonusGuideStage, kBonusGuideWait, 0);
}

void DallyBonusUI_UICtl::OpenEnsureUI() {
  if (DataMgr::Instance().gold_coin < daily_bonus::kRedrawPrice)
    return kit::Toast(node(), daily_bonus::kNoGold);
  // The lookup keeps a second tap from opening a second popup.
  if (!UIMgr::Instance().Find("DailyEnsureUI")) UIMgr::Instance().ShowUIView(DailyEnsureUI_UICtl::kPath);
}

void DallyBonusUI_UICtl::InitUI() {
  const DataMgr& data = DataMgr::Instance();
  const auto recipes = daily_bonus::BonusRecipes(data);
  for (size_t i = 0; i < recipes.size(); ++i) {
    const std::string path = fmt::format("bg/imgrecipe0{}", i + 1);
    const std::string name = fmt::format("bg/recipename0{}", i + 1);
    auto recipe = data.RecipesInfo.find(recipes[i]);
    if (recipe == data.RecipesInfo.end() || !recipe->second) {
      // An id without a record hides both picture and name, and the other cells are still filled.
      kit::Show(*this, path, false);
      kit::Show(*this, name, false);
      continue;
    }
    kit::Show(*this, path, true);
    kit::Show(*this, name, true);
    kit::SetText(*this, name, recipe->second->name);
    kit::SetPicture(*this, path, recipe->second->img_path, kRecipePicture);
    kit::Show(*this, path + "/mask", recipe->second->isLocked);
  }
  ChangeText(false);
}

void DallyBonusUI_UICtl::ChangeText(bool need_fresh) {
  if (need_fresh) daily_bonus::DrawText(DataMgr::Instance());
  kit::SetText(*this, "bg/txt", daily_bonus::BonusText(DataMgr::Instance()));
}

void DallyBonusUI_UICtl::OnClose() {
  kit::ReplayStationHud("SpaceStationMainUI");
  UIMgr::Instance().RemoveUIView(kPath);
}

void DailyEnsureUI_UICtl::OnCreate() {
  Popup::OnCreate();
  AddButtonListener("bg/btnensure", [this] { OnEnsure(); });
  AddButtonListener("bg/btnwithdraw", [this] { Close(); });
}

void DailyEnsureUI_UICtl::OnEnsure() {
  // A tap while the popup is already closing would otherwise pay for another draw.
  if (closing()) return;
  // Redraw would refuse too, but silently; this check gives the player the sound and the toast.
  if (DataMgr::Instance().gold_coin < daily_bonus::kRedrawPrice) {
    kit::Sound(kit::kRefuseSound);
    return kit::Toast(node(), daily_bonus::kNoGold);
  }
  kit::Sound(kit::kConfirmSound);
  // The popup pays and draws; the board shows the drawn text.
  daily_bonus::Redraw(DataMgr::Instance());
  kit::RefreshStationMoney();
  // False because Redraw has already drawn and saved; true would draw a second text. The cast
  // relies on this name belonging to the board.
  if (auto* board = static_cast<DallyBonusUI_UICtl*>(UIMgr::Instance().Find("DallyBonusUI")))
    board->ChangeText(false);
  Close();
}

}  // namespace ss
