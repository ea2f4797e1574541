/*
 * Shows the achievement lines of one tab at a time and lets the player claim them. A toggle leads
 * to ChooseTab, which fills that tab's list, counts what can be claimed and hands the row count to
 * the recycle view; the view calls NormalCallback for each cell it shows, and the cell's
 * AchievementItemRender draws the tier. A tap on a row claims through the achievement rules, then
 * slides the row out and back. The screen and its rows share DataMgr's finish_achieve_num, which
 * CountClaimable writes and FlashState only reads, so a count must come before a flash.
 */
#include "collections/achievement/achievement_ui.h"

#include <fmt/format.h>

#include "collections/achievement/achievement_rules.h"
#include "collections/common/screen_kit.h"
#include "framework/badges/red_point_mgr.h"
#include "framework/screens/recycle_view.h"
#include "framework/screens/ui_mgr.h"
#include "platform/core/log.h"
#include "platform/tween/tweens.h"
#include "platform/ui/toggle.h"
#include "scenes/restaurant/main_ui.h"
#include "state/data_mgr.h"

namespace ss {
namespace {

constexpr float kRewardIcon = 60;
// Where a claimable row's badge stands, from the row's middle.
constexpr glm::vec2 kRowBadge{234.8f, 33.8f};
constexpr std::string_view kBadgeName = "RedPt(Clone)";

// Cells are used again for other lines, so a badge left on the row would mark the wrong one. A row
// without a badge is left as it is.
void ReturnRowBadge(Node& row) {
  if (Node* badge = row.FindChild(kBadgeName)) RedPointMgr::Instance().DestroyRedPoint(*badge);
}
constexpr std::string_view kTabs = "bgup/tggroup_cloth/tg";

// The cast is unchecked, so the name must belong to a MainUI_UICtl. The result is null when the
// HUD is not found, which callers must test.
MainUI_UICtl* Hud() { return static_cast<MainUI_UICtl*>(UIMgr::Instance().Find("MainUI")); }

}  // namespace

void AchievementUI_UICtl::OnCreate() {
  Popup::OnCreate();
  AddButtonListener("btnclose", [this] { OnClose(); });
  // The number at the end of each toggle's path is its tab number, 1 to 4, the same number
  // ChooseTab, ListOf and FlashState work with.
  AddToggleListener(fmt::format("{}1", kTabs), [this](bool on) { OnJingying(on); });
  AddToggleListener(fmt::format("{}2", kTabs), [this](bool on) { OnShouji(on); });
  AddToggleListener(fmt::format("{}3", kTabs), [this](bool on) { OnYangCheng(on); });
  AddToggleListener(fmt::format("{}4", kTabs), [this](bool on) { OnJiHua(on); });
  Node& scroll = View("svlist");
  auto* list = scroll.Add<Recycle::RecycleView>();
  list->Spacing = {0, 14};
  recycleView = Ref<Recycle::RecycleView>(list);
  list->Init([this](Node& cell, int index) { NormalCallback(cell, index); });
}

void AchievementUI_UICtl::NormalCallback(Node& cell, int index) {
  // The lists are emptied at the close button, while the list can still be scrolled as the screen shrinks
  // away: a row it brings into view then has nothing to show.
  const auto& list = ListOf(curIndex);
  if (index < 0 || static_cast<size_t>(index) >= list.size()) return;
  // A recycled cell keeps its row component, so one is added only the first time the cell is used.
  auto* row = cell.Get<AchievementItemRender>();
  if (!row) row = cell.Add<AchievementItemRender>();
  row->SetData(list[static_cast<size_t>(index)], index);
}

void AchievementUI_UICtl::OnStart() {
  Popup::OnStart();
  // The toggle is set silently and the handler called by hand, so the first tab is filled once and
  // not a second time through the listener.
  ViewGet<Toggle>(fmt::format("{}1", kTabs)).SetIsOnWithoutNotify(true);
  OnJingying(true);
}

void AchievementUI_UICtl::OnJingying(bool on) {
  LogInfo("OnJingying {}", on);
  ChooseTab(1, on);
}

void AchievementUI_UICtl::OnShouji(bool on) {
  LogInfo("OnShouji {}", on);
  ChooseTab(2, on);
}

void AchievementUI_UICtl::OnYangCheng(bool on) {
  LogInfo("OnYangCheng {}", on);
  ChooseTab(3, on);
}

std::vector<AchieveModel::Tier>& AchievementUI_UICtl::ListOf(int tab) {
  switch (tab) {
    case 2:
      return shoujiList;
    case 3:
      return yangchengList;
    case 4:
      return jihuaList;
    default:
      return jingyingList;
  }
}

void AchievementUI_UICtl::ChooseTab(int tab, bool on) {
  // Toggles report being switched off too; only the one switched on fills the list.
  if (!on) return;
  curIndex = tab;
  DataMgr& data = DataMgr::Instance();
  const AchieveModel& model = *data.achieveModel;
  // The order must follow the tab numbers, since tab 1 reads entry 0 and tab 4 reads entry 3.
  const AchieveModel::Lines* lines[] = {&model.jingyingInfo, &model.shoujiInfo, &model.yangchengInfo,
                                        &model.jihuaInfo};
  auto& list = ListOf(tab);
  list.clear();
  for (const auto& [typeId, tiers] : *lines[tab - 1]) {
    // The first tier merely stands for its line here; SetData moves on from it to the tier the row
    // should show.
    if (!tiers.empty()) list.push_back(tiers.front());
  }
  CountClaimable();
  UpdateData();
  FlashState();
}

void AchievementUI_UICtl::OnJiHua(bool on) {
  LogInfo("OnJiHua {}", on);
  if (!achievement::PlanTabOpen(DataMgr::Instance())) {
    // Switching back to the earlier tab can turn this toggle off and call here again; leaving on
    // that call avoids a second toast.
    if (!on) return;
    kit::Toast(node(), achievement::kPlanLocked);
    // curIndex still names the tab that was open, because ChooseTab has not run for the locked
    // one.
    ViewGet<Toggle>(fmt::format("{}{}", kTabs, curIndex)).SetIsOn(true);
    return;
  }
  ChooseTab(4, on);
}

void AchievementUI_UICtl::UpdateData() {
  if (curIndex < 1 || curIndex > 4) return;
  LogInfo("jingyingList count {}", jingyingList.size());
  LogInfo("shoujiList count {}", shoujiList.size());
  LogInfo("yangchengList count {}", yangchengList.size());
  LogInfo("jihuaList count {}", jihuaList.size());
  recycleView->ShowList(static_cast<int>(ListOf(curIndex).size()));
}

void AchievementUI_UICtl::CountClaimable() {
  DataMgr& data = DataMgr::Instance();
  data.finish_achieve_num = achievement::ClaimableLines(*data.achieveModel, ListOf(curIndex));
}

// The count covers the open tab alone, so the flash of the other three is hidden whatever they
// hold.
void AchievementUI_UICtl::FlashState() {
  const int claimable = DataMgr::Instance().finish_achieve_num;
  for (int tab = 1; tab <= 4; ++tab)
    kit::Show(*this, fmt::format("{}{}/flash", kTabs, tab), claimable > 0 && tab == curIndex);
}

void AchievementUI_UICtl::OnClose() {
  if (closing()) return;
  jingyingList.clear(), shoujiList.clear(), yangchengList.clear(), jihuaList.clear();
  if (MainUI_UICtl* hud = Hud()) hud->UpdateAchievementRedpt();
  Close();
}

// The HUD's top bar comes back once the screen has shrunk away, not while it shrinks.
void AchievementUI_UICtl::OnDestroy() {
  // A screen destroyed without having been closed leaves the top bar alone.
  if (closing()) kit::ReplayRestaurantTopBar();
}

// ---- Rows

void AchievementItemRender::OnCreate() {
  UICtl::OnCreate();
  kit::Show(*this, "bg/canlead", false);
  AddButtonListener("btn", [this] { OnBtnClick(); });
}

// Claimed tiers are passed over by Id: with 3 in finish_dic, tiers 1 to 3 of that line are skipped
// and tier 4 stays. An entry of 0 counts as nothing claimed, and a repeating tier is never
// skipped. The old badge goes back first, before the early returns, so a row that ends up hidden
// or not claimable does not keep it.
void AchievementItemRender::SetData(AchieveModel::Tier tier, int index) {
  DataMgr& data = DataMgr::Instance();
  const AchieveModel& model = *data.achieveModel;
  mindex = index;
  ReturnRowBadge(node());
  // Tiers already claimed give way to the line's next one; a finished line shows no row.
  while (tier && !tier->Repeats() && model.finish_dic.contains(tier->typeId) &&
         model.finish_dic.at(tier->typeId) != 0 && model.finish_dic.at(tier->typeId) >= tier->Id)
    tier = model.GetNextAchieve(*tier);
  // This is the tier a tap will claim, so it must be the one left after skipping; null makes
  // CheckAction ignore the tap.
  mdata = tier;
  if (!tier) {
    node().SetActive(false);
    return;
  }
  node().SetActive(true);
  kit::Show(*this, "bg/got", false);
  const int target = model.Target(*tier), progress = model.Progress(*tier);
  kit::SetText(*this, "bg/txt", achievement::RewardLabel(*tier));
  kit::SetPicture(*this, "bg/img", achievement::RewardIcon(tier->rewardType), kRewardIcon);
  kit::SetText(*this, "txt", achievement::Description(*tier, target));
  kit::SetText(*this, "nametxt", tier->name);
  // The bar below shows the same ratio, so 30 of 40 fills it to 0.75. A target of 0 or less shows
  // a full bar and avoids dividing by zero.
  kit::SetText(*this, "progresstxt", fmt::format("({}/{})", progress, target));
  kit::SetFill(View("progressDown/progressup"),
               target > 0 ? static_cast<float>(progress) / static_cast<float>(target) : 1);
  const bool claimable = progress >= target;
  kit::Show(*this, "bg/canlead", claimable);
  kit::Show(*this, "bg/falsh", claimable);
  if (!claimable) return;
  if (Node* badge = kit::NewBadge(node())) badge->SetAnchoredPosition(kRowBadge);
}

void AchievementItemRender::OnBtnClick() {
  // The claim comes first because it recounts the claimable lines, and the flash is drawn from
  // that count.
  CheckAction();
  if (auto* screen = static_cast<AchievementUI_UICtl*>(UIMgr::Instance().Find("AchievementUI")))
    screen->FlashState();
}

void AchievementItemRender::CheckAction() {
  LogInfo("点击了");
  if (sliding_ || !mdata) return;
  DataMgr& data = DataMgr::Instance();
  achievement::Claim claim = achievement::ClaimTier(data, *mdata);
  if (!claim.claimed) return;
  sliding_ = true;
  ReturnRowBadge(node());
  if (auto* screen = static_cast<AchievementUI_UICtl*>(UIMgr::Instance().Find("AchievementUI")))
    screen->CountClaimable();
  // The claim shows: the row leaves stamped, and comes back with the next tier unstamped.
  kit::Show(*this, "bg/got", true);
  // The row can be destroyed while a tween still runs, so the callbacks hold a Ref and look the
  // row up again instead of using a captured pointer.
  Ref<AchievementItemRender> self(this);
  AchieveModel::Tier next = claim.next;
  // The resting x is taken before the row moves. From 0 the row slides to -520, is refilled, jumps
  // to 520 and slides back to 0.
  const float home = node().AnchoredPosition().x;
  Tweens::AnchorPosX(node(), home - kSlide, kSlideSeconds).OnComplete([self, next, home] {
    AchievementItemRender* row = self.TryGet();
    if (!row) return;
    row->SetData(next, row->mindex);
    if (!row->mdata) {
      row->sliding_ = false;
      return;
    }
    // The y is read afresh, so the jump to the other side changes only x.
    const glm::vec2 at = row->node().AnchoredPosition();
    row->node().SetAnchoredPosition({home + kSlide, at.y});
    Tweens::AnchorPosX(row->node(), home, kSlideSeconds).OnComplete([self] {
      if (AchievementItemRender* back = self.TryGet()) back->sliding_ = false;
    });
  });
}

}  // namespace ss
