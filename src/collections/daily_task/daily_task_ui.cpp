/*
 * Runs the daily-task screen: its chests, week button and task rows, plus a small info popup. On
 * creation it wires the buttons, marks the reached chests, sets up the week track and fills the
 * list. A chest tap passes through OnDay to CheckDayReward, which claims through the rules first
 * and animates afterwards. A week claim goes through SetWeekTaskData, which redraws the track for
 * the next threshold. All of it reads the one DailyTaskModel in DataMgr, and the badges are
 * borrowed from a pool and must be given back.
 */
#include "collections/daily_task/daily_task_ui.h"

#include <fmt/format.h>

#include <algorithm>

#include "collections/books/book_rules.h"
#include "collections/common/screen_kit.h"
#include "collections/daily_task/daily_task_rules.h"
#include "framework/badges/red_point_mgr.h"
#include "framework/screens/recycle_view.h"
#include "framework/screens/ui_mgr.h"
#include "platform/animation/animator.h"
#include "platform/core/log.h"
#include "platform/text/label.h"
#include "platform/text/text_layout.h"
#include "platform/tween/tweens.h"
#include "platform/ui/image.h"
#include "scenes/restaurant/main_ui.h"
#include "state/data_mgr.h"
#include "state/models/daily_task_model.h"
#include "state/models/goal_rules.h"
#include "state/records/daily_task_data.h"

namespace ss {
namespace {

// A claimed chest is gone after 0.33 + 0.66 = 0.99 seconds: first the wait while it opens, then
// the drop.
constexpr double kChestWait = 0.33, kChestDrop = 0.66, kBarSeconds = 0.5;
constexpr float kClaimBump = 1.3f;
constexpr double kClaimSeconds = 0.35;
constexpr float kStrikeOverhang = 12;  // the strike reaches a little past both ends of its words
constexpr float kChestFall = 30, kWeekIcon = 50;
// Where a badge stands on a waiting chest and on the week button, from its middle.
constexpr glm::vec2 kChestBadge{50, 25}, kWeekBadge{35, 35};
constexpr std::string_view kWeek = "WeekTaskUI/unfinished/";

// How wide a text is drawn in a label's style.
float WidthOf(const Label& like, std::string text) {
  // Measuring in a separate block leaves the label's own text and layout untouched.
  TextBlock block;
  block.SetStyle(like.style());
  block.SetText(std::move(text));
  return block.PreferredSize().x;
}

// The chest objects, lowest threshold first.
std::string ChestPath(int threshold) {
  const auto& all = kDayThresholds;
  // The objects are numbered the other way round from the thresholds: with six chests, 5 is bg6
  // and 100 is bg1. A value not in the list would give bg0.
  const int k = static_cast<int>(std::find(all.begin(), all.end(), threshold) - all.begin());
  return fmt::format("bg/dayreward/bg{}", static_cast<int>(all.size()) - k);
}

std::string_view WeekIcon(std::string_view kind) {
  if (kind == "coin") return "UI/UIRes/Common/jbd";
  if (kind == "es_coin") return "UI/UIRes/Common/Xq";
  if (kind == "raffle") return "UI/UIRes/Common/ND";
  if (kind == "pieces") return "UI/UIRes/ChangeRecipeMenu/pieces";
  // An unknown kind gives an empty path, and the caller then leaves the picture as it is.
  return {};
}

DailyTaskModel& Tasks() { return *DataMgr::Instance().dailyModel; }

}  // namespace

void DailyTaskUI_UICtl::OnCreate() {
  Popup::OnCreate();
  kit::SetText(*this, "bg/txtvitality", std::to_string(Tasks().day_score));
  AddButtonListener("btnclose", [this] { OnClose(); });
  AddButtonListener(ChestPath(5), [this] { OnDay5(); });
  AddButtonListener(ChestPath(20), [this] { OnDay20(); });
  AddButtonListener(ChestPath(40), [this] { OnDay40(); });
  AddButtonListener(ChestPath(60), [this] { OnDay60(); });
  AddButtonListener(ChestPath(80), [this] { OnDay80(); });
  AddButtonListener(ChestPath(100), [this] { OnDay100(); });
  AddButtonListener("WeekTaskUI/btnexpansion", [this] { ShowWeekPriceUI(); });
  AddButtonListener(fmt::format("{}WeekAwardBtn", kWeek), [this] { ClickWeekPrice(); });
  auto* list = View("bg/svlist").Add<Recycle::RecycleView>();
  list->Spacing = {0, 10};
  recycleView = Ref<Recycle::RecycleView>(list);
  // The list needs its cell callback before ShowList below asks it for rows.
  list->Init([](Node& cell, int index) { NormalCallback(cell, index); });
  CheckScore();
  UpdateWeekTaskUI();
  list->ShowList(static_cast<int>(Tasks().task_list.size()));
  kit::Show(*this, "bg/DailyTaskFinished", false);
}

// The six chests, each by its threshold.
void DailyTaskUI_UICtl::OnDay5() { OnDay(5); }
void DailyTaskUI_UICtl::OnDay20() { OnDay(20); }
void DailyTaskUI_UICtl::OnDay40() { OnDay(40); }
void DailyTaskUI_UICtl::OnDay60() { OnDay(60); }
void DailyTaskUI_UICtl::OnDay80() { OnDay(80); }
void DailyTaskUI_UICtl::OnDay100() { OnDay(100); }

void DailyTaskUI_UICtl::ShowWeekPriceUI() {
  if (!UIMgr::Instance().Find("ShowWeekTaskUI")) UIMgr::Instance().ShowUIView(ShowWeekTaskUI_UICtl::kPath);
}

void DailyTaskUI_UICtl::ClickWeekPrice() { SetWeekTaskData(); }

void DailyTaskUI_UICtl::CheckScore() {
  const DailyTaskModel& model = Tasks();
  LogInfo("day_score分数 {}", model.day_score);
  for (int threshold : kDayThresholds) {
    if (model.day_score >= threshold) SetRewardState(threshold, View(ChestPath(threshold)));
  }
  ShowFinishIamge();
}

// Cells are reused while scrolling, so the row component is added only the first time.
void DailyTaskUI_UICtl::NormalCallback(Node& cell, int index) {
  auto* row = cell.Get<DailyTaskItemRender>();
  if (!row) row = cell.Add<DailyTaskItemRender>();
  row->SetData(index);
}

// Each call on a waiting chest takes another badge from the pool, so a repeated call would stack
// badges unless the old ones are returned first.
void DailyTaskUI_UICtl::SetRewardState(int score, Node& pobj) {
  const DailyTaskModel& model = Tasks();
  if (model.day_score < score || !model.day_reward.rewards_dic.contains(score)) return;
  auto got = model.day_reward.rewards_got_dic.find(score);
  if (got != model.day_reward.rewards_got_dic.end() && got->second) {
    // ShowFinishIamge reads this active flag, so hiding the chest also records it as done for the
    // screen.
    pobj.SetActive(false);
  } else if (Node* badge = kit::NewBadge(pobj)) {
    badge->SetAnchoredPosition(kChestBadge);
  }
}

void DailyTaskUI_UICtl::ShowFinishIamge() {
  // The highest chest can stand for the whole row, because tapping it also opens every lower chest
  // still waiting.
  kit::Show(*this, "bg/DailyTaskFinished", !View(ChestPath(kDayThresholds.back())).active_self());
}

void DailyTaskUI_UICtl::OnDay(int threshold) {
  // The list is complete before the first claim changes the model. With a score of 60 and only
  // chest 5 claimed, a tap on 40 opens 20 and then 40, while 60 stays.
  for (int chest : daily_task::ChestsToOpen(Tasks(), threshold))
    CheckDayReward(chest, View(ChestPath(chest)));
}

// Claims one reached chest: it pays, loses its badge, opens and drops out of the row.
void DailyTaskUI_UICtl::CheckDayReward(int score, Node& pobj) {
  const int chest = score;
  // The reward is paid and recorded before any animation starts, so closing the screen during the
  // drop loses nothing.
  if (!daily_task::OpenDayChest(DataMgr::Instance(), chest)) return;
  Node& box = pobj;
  // The badge has to leave before the chest is hidden, or it would stay out of the pool until the
  // screen is destroyed.
  kit::ReturnBadges(box);
  if (auto* animator = box.Get<Animator>()) {
    animator->SetEnabled(true);
    animator->SetFloat("speed", 1);
    animator->Play("DailyTask", 0, 0);
  }
  // The restaurant HUD may not be open, in which case there is no red dot to refresh here.
  if (MainUI_UICtl* hud = static_cast<MainUI_UICtl*>(UIMgr::Instance().Find("MainUI"))) hud->UpdateRedpt();
  // The timer and the tween can outlast the chest or the screen, so they hold references and look
  // each one up again when they fire.
  Ref<Node> chest_ref = box.ref();
  Ref<DailyTaskUI_UICtl> self(this);
  // The threshold is part of the name, so several chests opened by one tap get timers of their
  // own.
  Invoke(fmt::format("chest{}", chest), kChestWait, [chest_ref, self] {
    Node* falling = chest_ref.TryGet();
    if (!falling) return;
    Tweens::AnchorPosY(*falling, falling->AnchoredPosition().y - kChestFall, kChestDrop)
        .OnComplete([chest_ref, self] {
          if (Node* gone = chest_ref.TryGet()) gone->SetActive(false);
          if (DailyTaskUI_UICtl* screen = self.TryGet()) screen->ShowFinishIamge();
        });
  });
}

// Runs on creation and again after each week claim, so it first undoes what the previous run left:
// the badge and the claim effect.
void DailyTaskUI_UICtl::UpdateWeekTaskUI() {
  const DailyTaskModel& model = Tasks();
  // The badge goes back to the pool and is taken anew when the button still waits to be claimed.
  if (Node* badge = week_redpt.TryGet()) RedPointMgr::Instance().DestroyRedPoint(*badge);
  week_redpt = {};
  kit::Show(*this, fmt::format("{}WeekAwardBtn/ani", kWeek), false);
  const daily_task::WeekButton state = daily_task::WeekButtonState(model);
  if (state.all_claimed) {
    kit::Show(*this, "WeekTaskUI/finish", true);
    kit::Show(*this, "WeekTaskUI/finish/finishtxt", true);
    kit::Show(*this, "WeekTaskUI/finish/finishtxt2", true);
    kit::Show(*this, "WeekTaskUI/unfinished", false);
    // Leaves week_price_index at -1, so a further tap on the week button does nothing.
    return;
  }
  kit::Show(*this, "WeekTaskUI/finish/finishtxt", false);
  kit::Show(*this, "WeekTaskUI/finish/finishtxt2", model.week_score >= daily_task::kWeekBarFull);
  kit::Show(*this, "WeekTaskUI/unfinished", true);
  kit::SetText(*this, fmt::format("{}txtnum", kWeek), std::to_string(model.week_score));
  auto* bar = View("WeekTaskUI/newrecipeimg/frameup").Get<Image>();
  // A score of 275 fills half the bar; from 550 up to the last threshold at 700 it stays full.
  const float to = std::min(static_cast<float>(model.week_score) / daily_task::kWeekBarFull, 1.0f);
  // The getter supplies the starting value, so the bar moves on from its present fill instead of
  // from zero.
  Tweens::Float(
      &node(), [bar] { return bar->fill_amount(); }, [bar](float v) { bar->SetFillAmount(v); }, to,
      kBarSeconds);
  // Set even when nothing can be claimed yet; ClaimWeekReward then refuses the tap.
  week_price_index = state.index;
  const int threshold = daily_task::WeekThreshold(state.index);
  kit::SetText(*this, fmt::format("{}txttarget", kWeek), std::to_string(threshold));
  // A threshold that the track does not hold is parsed as empty text, so end() is never
  // dereferenced.
  const auto text = model.week_reward.rewards_dic.find(threshold);
  const books::RewardText reward =
      books::ParseReward(text == model.week_reward.rewards_dic.end() ? std::string() : text->second);
  kit::SetText(*this, fmt::format("{}WeekAwardBtn/txtnum", kWeek), reward.amount);
  if (std::string_view icon = WeekIcon(reward.kind); !icon.empty())
    kit::SetPicture(*this, fmt::format("{}WeekAwardBtn/price", kWeek), icon, kWeekIcon);
  kit::Show(*this, fmt::format("{}WeekAwardBtn/ani", kWeek), state.claimable);
  if (!state.claimable) return;
  if (Node* badge = kit::NewBadge(View(fmt::format("{}WeekAwardBtn", kWeek)))) {
    badge->SetAnchoredPosition(kWeekBadge);
    week_redpt = badge->ref();
  }
}

void DailyTaskUI_UICtl::SetWeekTaskData() {
  if (week_price_index < 0) return;
  if (!daily_task::ClaimWeekReward(DataMgr::Instance(), week_price_index)) return;
  if (MainUI_UICtl* hud = static_cast<MainUI_UICtl*>(UIMgr::Instance().Find("MainUI"))) hud->UpdateRedpt();
  // Cleared before the refresh because the all-claimed branch returns without setting a new index.
  week_price_index = -1;
  UpdateWeekTaskUI();
  // The claim shows: the button springs back from a bump, standing for the next threshold.
  Node& button = View(fmt::format("{}WeekAwardBtn", kWeek));
  // A bump still running from an earlier claim would otherwise fight the new one over the scale.
  Tweens::Kill(&button);
  button.SetLocalScale(glm::vec3(kClaimBump));
  Tweens::Scale(button, 1.0f, kClaimSeconds).SetEase(Ease::kOutBack);
}

// The chests' and the week button's badges go back to the pool with the screen.
void DailyTaskUI_UICtl::OnDestroy() { kit::ReturnBadges(node()); }

void DailyTaskUI_UICtl::OnClose() {
  // A second tap during closing would replay the top bar's animation again.
  if (closing()) return;
  kit::ReplayRestaurantTopBar();
  Close();
}

void DailyTaskItemRender::OnCreate() {
  UICtl::OnCreate();
  kit::Show(*this, "line", false);
}

// A reused cell still shows its former task, so every part is written on each call, including the
// strike, which is switched off again for an unfinished task.
void DailyTaskItemRender::SetData(int index) {
  mIndex = index;
  const DailyTaskModel& model = Tasks();
  // An index outside the task list throws here instead of reading past the end.
  const DailyTaskData& task = model.task_list.at(static_cast<size_t>(index));
  const daily_task::TaskRow row = daily_task::RowOf(model, task);
  kit::SetText(*this, "txt", row.desc);
  // The lead-in is drawn fully transparent, only to push the visible number along to the gap in
  // the description beneath it.
  kit::SetText(*this, "txttasknum",
               fmt::format("<alpha=#00><size=18></size>{}<alpha=#FF>{}", row.lead_in, task.num));
  // The number stands in the middle of the gap left for it, so a single digit has no wide blank after it.
  if (auto* desc = View("txt").Get<Label>()) {
    if (auto* num = View("txttasknum").Get<Label>()) {
      // With a gap 36 wide and a number 12 wide, 24 is spare and the label moves right by 12. A
      // number wider than the gap is not moved.
      const float spare =
          WidthOf(*desc, std::string(daily_task::kTargetGap)) - WidthOf(*num, std::to_string(task.num));
      num->node().SetAnchoredPosition(desc->node().AnchoredPosition() +
                                      glm::vec2{std::max(spare / 2, 0.0f), 0});
    }
  }
  kit::SetText(*this, "txtActive", std::to_string(task.score));
  kit::SetText(*this, "progress/txtprogress", fmt::format("{}/{}", row.done, task.num));
  kit::SetFill(View("progress/progressup"), row.fill);
  // The strike runs over the description's own width, however long it is.
  if (auto* desc = View("txt").Get<Label>()) {
    Node& line = View("line");
    // Only the width changes; the strike keeps the thickness it was laid out with.
    line.SetSizeDelta({desc->PreferredSize().x + kStrikeOverhang, line.SizeDelta().y});
  }
  kit::Show(*this, "line", row.finished);
}

void ShowWeekTaskUI_UICtl::OnCreate() {
  Popup::OnCreate();
  AddButtonListener("btnclose", [this] { Close(); });
}

}  // namespace ss
