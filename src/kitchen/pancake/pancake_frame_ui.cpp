/*
 * Runs the screens around the pancake board: the frame with its exit and rules buttons, the paged
 * rules book, and the popup for a score or for stamina. They share state through the game data:
 * the rules button sets the pause that closing the book lifts, and the frame refuses to close
 * while a game is marked as started. Leaving takes two steps, reverse animations first and removal
 * of both views after a delay. After creation the popup needs SetPhysical or SetScroe to pick
 * which half shows.
 */
#include "kitchen/pancake/pancake_frame_ui.h"

#include <fmt/format.h>

#include "flow/guide/guide.h"
#include "framework/assets/res_mgr.h"
#include "framework/screens/ui_mgr.h"
#include "framework/timers/timer_mgr.h"
#include "kitchen/common/kitchen_screen.h"
#include "kitchen/ice_cream/ice_stand_rules.h"
#include "kitchen/pancake/pancake_board_ui.h"
#include "kitchen/pancake/pancake_rules.h"
#include "kitchen/research/ectype_recipe_ui.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/scene/scene.h"
#include "platform/tween/tweens.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/toggle.h"
#include "scenes/menu/menu_map_main_ui.h"
#include "state/data_mgr.h"
#include "state/models/guide_for_beginner_model.h"
#include "state/util/texts.h"

namespace ss {
namespace {

constexpr std::string_view kPagePrefab = "UI/UIPrefab/Copy_congbaohui/IntroduceRender";
constexpr std::string_view kCirclePrefab = "UI/UIPrefab/Copy_congbaohui/Circle";
// One caption per rules page, indexed by page number, so the count has to match kPages.
constexpr const char* kCaptions[] = {
    "消耗1体力可开启1轮游戏，\n游戏分数可缩短研发时长。",
    "将材料按顺序放在案板上。",
    "点击两下包好，放置案板上备用,\n最多可以放4个哦~",
    "将包好的葱包烩放在铁锅上.",
    "按住压烤3S\n烤完别忘了点击翻面",
    "点击翻面后再压烤3S吧",
    "烤完啦！拖动到此处松开\n刷上酱就可以收取啦！",
};

using kitchen::Data;
// True only in the stretch of the guide where the first period is finished and the copy recipe
// part is not.
bool FrameInCopyGuide() {
  const auto& flags = Data().guideModel->guide_data;
  return flags.first_period_guide && !flags.copyrecipe_guide;
}

}  // namespace

// ---- the frame

void CongbaohuiEntryUI_UICtl::OnCreate() {
  UICtl::OnCreate();
  btnrule = View("btngamerules").ref();
  btnclose = View("btnclose").ref();
  AddButtonListener("btnclose", [this] { OnClose(); });
  AddButtonListener("btngamerules", [this] { OnClickGameRules(); });
  guide::Publish("CongbaohuiEntryUI.btnrule", *btnrule);
  if (FrameInCopyGuide()) {
    // The callback fires later, when the frame may be gone, so it holds a Ref and checks it
    // instead of using this.
    Ref<CongbaohuiEntryUI_UICtl> self(this);
    TimerMgr::Instance().ScheduleOnce(
        [self] {
          CongbaohuiEntryUI_UICtl* frame = self.TryGet();
          if (!frame) return;
          kitchen::SetButton(*frame->btnclose, false);
          guide::Advance();
        },
        1);
  }
}

void CongbaohuiEntryUI_UICtl::OnClose() {
  // A running game holds the stall open; so does a close already under way.
  if (closing_ || Data().game_is_start) return;
  // Never cleared again: from here a second tap on close or on the rules does nothing until the
  // frame is removed.
  closing_ = true;
  UIMgr& ui = UIMgr::Instance();
  if (auto* research = dynamic_cast<EctypeRecipeUI_UICtl*>(ui.Find("EctypeRecipeUI")))
    EmitUpdateToggle(ParseIntOr(research->mapid, 0));
  if (auto* hud = dynamic_cast<MenuMapMainUI_UICtl*>(ui.Find("MenuMapMainUI"))) hud->InvokeMethod();
  if (UICtl* board = ui.Find("CongbaohuiUI")) kitchen::PlayBackwards(board->node(), "CongbaohuiUI");
  kitchen::PlayBackwards(node(), "CongbaohuiEntryUI");
  // The removal waits 0.917 seconds so that the reverse animations started above can be seen;
  // removing the views at once would cut them off.
  Invoke("DelayInvoke", kCloseSeconds, [this] { DelayInvoke(); });
}

void CongbaohuiEntryUI_UICtl::DelayInvoke() {
  UIMgr& ui = UIMgr::Instance();
  ui.RemoveUIView("CongbaohuiUI");
  ui.RemoveUIView("CongbaohuiEntryUI");
}

void CongbaohuiEntryUI_UICtl::OnClickGameRules() {
  if (closing_) return;
  UIMgr& ui = UIMgr::Instance();
  if (ui.Find("GamerulesUI")) return;
  Data().game_pause = true;
  if (!Data().guideModel->guide_data.copyrecipe_guide) guide::CloseFinger();
  ui.ShowUIView("Copy_congbaohui/GamerulesUI");
}

void CongbaohuiEntryUI_UICtl::CloseBtnObj() {
  // Stops a running scale first, so that CloseBtnObj and OpenBtnObj in quick succession do not
  // pull the button towards 0 and 1 at the same time.
  Tweens::Kill(btnclose.TryGet());
  Tweens::Scale(*btnclose, 0.0f, 0.5);
}

void CongbaohuiEntryUI_UICtl::OpenBtnObj() {
  Tweens::Kill(btnclose.TryGet());
  Tweens::Scale(*btnclose, 1.0f, 0.5);
}

void CongbaohuiEntryUI_UICtl::MakeCircle() {
  // An earlier countdown goes first, so the frame holds at most one circle.
  DestroyCircle();
  const Node* prefab = ResMgr::InstanceObjFromPrefab(kCirclePrefab);
  if (!prefab) throw MissingError("template", kCirclePrefab);
  Node& made = node().scene().Instantiate(*prefab, &node());
  made.SetLocalPosition(prefab->LocalPosition());
  made.SetLocalScale(1);
  made.Add<Circleitem>();
  circle_ = made.ref();
}

void CongbaohuiEntryUI_UICtl::DestroyCircle() {
  // The node may already be gone, and then there is nothing to destroy; clearing the reference
  // makes HasCircle answer false either way.
  if (Node* circle = circle_.TryGet()) Scene::Destroy(circle);
  circle_ = Ref<Node>();
}

// ---- the rules book

void GamerulesUI_UICtl::OnCreate() {
  UICtl::OnCreate();
  AddButtonListener("btnclose", [this] { OnClose(); });
  AddButtonListener("bg/btnlastone", [this] { OnLast(); });
  AddButtonListener("bg/btnnextone", [this] { OnNext(); });
  const Node* prefab = ResMgr::InstanceObjFromPrefab(kPagePrefab);
  if (!prefab) throw MissingError("template", kPagePrefab);
  Node& content = View("bg/svintroducelist/Viewport/Content");
  for (int i = 0; i < kPages; ++i) {
    Node& page = node().scene().Instantiate(*prefab, &content);
    page.SetLocalScale(1);
    page.Add<IntroduceRender>()->Show(i);
  }
  MarkPage();
}

void GamerulesUI_UICtl::MarkPage() {
  // The toggles are numbered from 1 and the pages from 0: page 0 marks tg1, page 6 marks tg7.
  if (auto* mark = View(fmt::format("bg/countcontent/tg{}", introduceIndex + 1)).Get<Toggle>())
    mark->SetIsOn(true);
}

void GamerulesUI_UICtl::OnLast() {
  if (introduceIndex == 0) {
    LogInfo("已经是第一页了");
    return;
  }
  kitchen::PlaySound("Audio/filp2.mp3");
  --introduceIndex;
  MarkPage();
}

void GamerulesUI_UICtl::OnNext() {
  if (introduceIndex + 1 == kPages) {
    LogInfo("已经是最后一页了");
    return;
  }
  kitchen::PlaySound("Audio/filp2.mp3");
  ++introduceIndex;
  MarkPage();
}

// OnLast and OnNext change only the index; the scrolling happens here, a tenth of the remaining
// way each frame. Index 3 has the target 3 / 6 = 0.5, so from 0 the list goes to 0.05, then to
// 0.095.
void GamerulesUI_UICtl::LateUpdate() {
  auto* scroll = View("bg/svintroducelist").Get<ScrollRect>();
  if (!scroll) return;
  float p = scroll->normalized_position().x;
  float target = static_cast<float>(introduceIndex) / (kPages - 1);
  scroll->SetHorizontalNormalizedPosition(p + (target - p) * 0.1f);
}

void GamerulesUI_UICtl::OnClose() {
  Data().game_pause = false;
  // The callback captures nothing of the book, which is removed before it fires.
  if (FrameInCopyGuide()) TimerMgr::Instance().ScheduleOnce([] { guide::Advance(); }, 0.4f);
  UIMgr::Instance().RemoveUIView("GamerulesUI");
}

// The page has to be 0 to 6, as it indexes the captions unchecked. Page 0 has its own picture; the
// others take the one with their number.
void IntroduceRender::Show(int page) {
  kitchen::SetText(View("txt"), kCaptions[page]);
  View("Image").SetActive(page == 0);
  std::string picture = page == 0 ? std::string("UI/UIRes/Copy_congbaohui/youxiguize/scroerule")
                                  : fmt::format("UI/UIRes/Copy_congbaohui/youxiguize/buzhoutu/{}", page);
  kitchen::SetPicture(View("pic"), picture);
}

// ---- score and stamina

void ScoreandphysicalUI_UICtl::OnCreate() {
  Popup::OnCreate();
  AddButtonListener("bg/btnensure", [this] { OnEnsure(); });
}

void ScoreandphysicalUI_UICtl::SetPhysical() {
  View("bg/scroegroup").SetActive(false);
  View("bg/physicalgroup").SetActive(true);
  if (Data().copy_Game_Physical >= pancake::kFullStamina || Data().copy_game_time.empty()) {
    ShowFull();
    return;
  }
  View("bg/physicalgroup/text").SetActive(false);
  InvokeRepeating("TimeDelete", 0, 1, [this] { TimeDelete(); });
}

void ScoreandphysicalUI_UICtl::ShowFull() {
  View("bg/physicalgroup/txt").SetActive(false);
  View("bg/physicalgroup/flash").SetActive(false);
  View("bg/physicalgroup/text").SetActive(true);
}

void ScoreandphysicalUI_UICtl::TimeDelete() {
  // Reads the saved stamina anew each second instead of counting down by itself, so a point gained
  // meanwhile shows up as a countdown from the new clock.
  pancake::Stamina stamina = pancake::ReadStamina(Data(), WallClock::GetNow());
  // The board's tick empties the clock when the last point comes: the popup turns to the full view.
  if (!stamina.clock || stamina.points >= pancake::kFullStamina) {
    CancelInvoke("TimeDelete");
    ShowFull();
    return;
  }
  // The cast drops the fraction: 3599.6 seconds are shown as 3599.
  auto left = static_cast<int64_t>(pancake::SecondsToNextPoint(stamina, WallClock::GetNow()));
  kitchen::SetText(View("bg/physicalgroup/txt"),
                   fmt::format("<b>{} </b>后增加    1点体力", ice_stand::Hms(left)));
}

void ScoreandphysicalUI_UICtl::SetScroe(int score, int recipe_id) {
  View("bg/physicalgroup").SetActive(false);
  View("bg/scroegroup").SetActive(true);
  kitchen::SetText(View("bg/scroegroup/txtscroe"), std::to_string(score));
  // This moves the research start as well as giving the grade, so SetScroe belongs once to a game;
  // a second call would move the start again.
  int grade = pancake::ApplyScore(Data(), score, recipe_id);
  kitchen::SetText(View("bg/scroegroup/txtnum"), std::to_string(grade));
}

void ScoreandphysicalUI_UICtl::OnEnsure() {
  if (closing()) return;
  CancelInvoke("TimeDelete");
  Close();
}

}  // namespace ss
