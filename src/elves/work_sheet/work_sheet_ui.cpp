/*
 * Shows who works at the five posts and lets the player change it. A tap goes through ClickPost,
 * which asks the guide's rules, to OpenChooseSpritePanel, which makes a cell for each elf on
 * offer. A tap on a cell changes the elf records and work_dic directly, then has the sheet redraw
 * itself from them with InitWorkSheetUI. UpdateSpriteSlider counts the shown stamina down without
 * writing it to the records. OnClose saves the model, and OnDestroy then brings back the kitchen
 * or the main screen.
 */
#include "elves/work_sheet/work_sheet_ui.h"

#include <fmt/format.h>

#include <cmath>
#include <vector>

#include "elves/common/elf_card.h"
#include "elves/common/elf_screen.h"
#include "elves/work_sheet/work_sheet_rules.h"
#include "flow/guide/guide.h"
#include "framework/assets/res_mgr.h"
#include "framework/screens/ui_mgr.h"
#include "framework/timers/timer_mgr.h"
#include "platform/animation/animator.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/scene/scene.h"
#include "platform/text/label.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "scenes/restaurant/game_map_scene_ctl.h"
#include "state/data_mgr.h"
#include "state/models/elf_data_model.h"
#include "state/models/elf_rules.h"
#include "state/models/guide_for_beginner_model.h"
#include "state/models/house_model.h"
#include "state/records/elf_data.h"
#include "state/ui_hooks.h"

namespace ss {
namespace {

constexpr std::string_view kChooseState = "WorkSheet_ChooseSprite";
constexpr std::string_view kPanel = "choose_sprite_bg";
// The chooser's closed pose, below the screen's foot; its slide-in animation starts here.
constexpr glm::vec2 kPanelClosed{0, -460};
constexpr std::string_view kLowBar = "UI/UIRes/WorkSheet/lowphysical";
constexpr std::string_view kHighBar = "UI/UIRes/WorkSheet/highphysical";
// Figures on the posts: the hall elf and the chef stand larger than the kitchen hands. Each post's and
// cell's figure holder carries the scale that fits these to our art.
constexpr float kLeadScale = 0.6f;
constexpr float kHandScale = 0.4f;
constexpr glm::vec2 kLeadPos{0, -38};
constexpr glm::vec2 kHandPos{0, -25};
constexpr float kCellFigureScale = 0.6f;
constexpr glm::vec2 kCellFigurePos{0, -35.7f};

using elf_screen::Elves;
using elf_screen::ExploreGuideDone;
using elf_screen::MinutesSince;
using elf_screen::SetButton;
// The post of a work key "kind+index+post", or -1.
int PostOfKey(std::string_view key) {
  // The post stands after the last plus, so "12+0+5" gives 5 however the front part is built. Text
  // that is no number gives 0, which matches no post.
  size_t last = key.rfind('+');
  if (last == std::string_view::npos) return -1;
  return std::atoi(std::string(key.substr(last + 1)).c_str());
}

}  // namespace

Label& WorkSheetBtnView::SpriteName() const { return ViewGet<Label>("name"); }
Label& WorkSheetBtnView::BonusTxt() const { return ViewGet<Label>("bonustxt"); }
Label& WorkSheetBtnView::PhysicalTxt() const { return ViewGet<Label>("sliderbg/physicaltxt"); }
Image& WorkSheetBtnView::SliderImg() const { return ViewGet<Image>("sliderbg/slider"); }

void WorkSheetUI_UICtl::OnCreate() {
  Popup::OnCreate();
  // The order has to follow the post numbers, since the loop finds the field for a post at post -
  // kHallPost: post 5 is entry 2, btnadd05.
  Ref<Node>* posts[] = {&btnadd03, &btnadd04, &btnadd05, &btnadd06, &btnadd07};
  for (int post = work_sheet::kHallPost; post <= work_sheet::kLastPost; ++post) {
    *posts[post - work_sheet::kHallPost] = View(fmt::format("bg/btn_add0{}", post)).ref();
    AddButtonListener(fmt::format("bg/btn_add0{}", post), [this, post] { ClickPost(post); });
  }
  btnclose = View("btnclose").ref();
  btn_c_choose = View("btn_c_choose").ref();
  svlist = View("choose_sprite_bg/svlist").ref();
  AddButtonListener("btnclose", [this] { OnClose(); });
  AddButtonListener("btn_c_choose", [this] { CloseChooseSpritePanel(true); });
  guide::Publish("WorkSheetUI.btnadd04", *btnadd04);
  guide::Publish("WorkSheetUI.btnadd05", *btnadd05);
  guide::Publish("WorkSheetUI.btnclose", *btnclose);
  // During the guide the sheet can't be left half staffed: WorkSpriteItem::OnClick switches this
  // button on again once posts 6 and 7 are both filled.
  if (!ExploreGuideDone()) SetButton(*btnclose, false);
}

void WorkSheetUI_UICtl::OnStart() {
  Popup::OnStart();
  InvokeRepeating("UpdateSpriteSlider", 0, kSliderEverySeconds, [this] { UpdateSpriteSlider(); });
  View(kPanel).SetActive(false);
  btn_c_choose->SetActive(false);
  // The chooser stays inactive until the sheet has finished popping up, and ClickPost takes its
  // active state as the sign that taps may be handled.
  Invoke("ShowPanel", kPopSeconds, [this] {
    Node& panel = View(kPanel);
    panel.SetActive(true);
    panel.SetAnchoredPosition(kPanelClosed);
  });
  InitWorkSheetUI();
  if (!ExploreGuideDone() && guide::Stage() == 2) {
    // A restart after the guide's expedition comes back at its results step with no talk open; the sheet
    // carries on from the talk that sends the player here, so the chef's post opens.
    if (guide::Index() <= 4 || !guide::Talking()) guide::Start(2, 0, 5);
    // The sheet may be gone when the timer fires, so the callback holds a Ref and looks the sheet
    // up again instead of keeping this.
    Ref<WorkSheetUI_UICtl> self(this);
    TimerMgr::Instance().ScheduleOnce(
        [self] {
          WorkSheetUI_UICtl* sheet = self.TryGet();
          if (!sheet || sheet->closed_) return;
          // A player who comes back with the chef already placed is sent on to the first kitchen
          // hand.
          Node& target = sheet->PostFilled(work_sheet::kChefPost) ? *sheet->btnadd05 : *sheet->btnadd04;
          guide::PointAt(target);
        },
        kGuideFingerDelay);
  }
}

Node& WorkSheetUI_UICtl::Post(int post) const { return View(fmt::format("bg/btn_add0{}", post)); }

Node& WorkSheetUI_UICtl::Content() const { return View("choose_sprite_bg/svlist/viewport/content"); }

bool WorkSheetUI_UICtl::PostFilled(int post) const {
  Node& button = Post(post);
  // Reads the figure holder as the button's first child, so that child has to stay first in the
  // prefab. A figure counts as soon as it hangs there, which is why a redraw must come before this
  // is asked about a new elf.
  return button.child_count() > 0 && button.child(0)->child_count() > 0;
}

void WorkSheetUI_UICtl::ClickPost(int post) {
  // The chooser panel stands only once the sheet has popped up: cells made in it before then would not
  // have started.
  if (closed_ || !View(kPanel).active_self()) return;
  if (!ExploreGuideDone()) {
    // The guide's rules know nothing of nodes, so the posts are read off the screen here. Slot i
    // of hand_filled stands for post 5 + i.
    work_sheet::GuidePosts filled;
    filled.chef_filled = PostFilled(work_sheet::kChefPost);
    for (int i = 0; i < 3; ++i) filled.hand_filled[i] = PostFilled(work_sheet::kFirstHandPost + i);
    if (auto refusal = work_sheet::GuideRefusal(post, guide::Stage(), guide::Index(), filled)) {
      ResMgr::Instance().InstantiateWarning(&node(), *refusal);
      return;
    }
  }
  // The finger for the chooser comes kGuideFingerDelay later, so closing the present one before or
  // after the opening doesn't take the new one away.
  if (post >= work_sheet::kChefPost && post <= 6) guide::CloseFinger();
  OpenChooseSpritePanel(post);
  if (post == work_sheet::kHallPost) guide::CloseFinger();
}

// Draws the posts that have an elf and leaves the others as they are. That is enough after a
// choice, because an elf leaves its post here only when another takes it, so no post turns empty.
// It may be called again at any time, as a view already on the button is used again.
void WorkSheetUI_UICtl::InitWorkSheetUI() {
  for (const auto& [key, elf] : Elves().work_dic) {
    if (!AtWorkPost(elf->workState)) continue;
    Node& button = Post(elf->workState);
    WorkSheetBtnView* post = button.Get<WorkSheetBtnView>();
    if (!post) post = button.Add<WorkSheetBtnView>();
    bool lead = elf->workState <= work_sheet::kChefPost;
    elf_card::PutFigure(*elf, post->SpritTrans(), lead ? kLeadScale : kHandScale, lead ? kLeadPos : kHandPos);
    post->BonusTxt().SetText(work_sheet::PostBonusText(*elf));
    post->SpriteName().SetText(elf->name);
    // This is the stored stamina, before the time at work is taken off. It has to be written
    // first, because UpdateSpriteSlider, called at the end, reads this text back for a post whose
    // stamina isn't running down.
    int stamina = static_cast<int>(std::floor(elf->physical));
    post->PhysicalTxt().SetText(std::to_string(stamina));
    post->SliderImg().SetFillAmount(elf->physical / kElfStaminaFull);
    post->Slider().SetActive(true);
    post->AddImg().SetActive(false);
  }
  DataMgr& data = DataMgr::Instance();
  const HouseModel& houses = *data.houseModel;
  std::string name, bonus = "无";
  if (houses.houseInfo.contains(houses.default_house_id)) {
    const HouseData& house = *houses.houseInfo.at(houses.default_house_id);
    name = house.name;
    // A house bonus of type 2 is shown on whichever map the player is. Another type needs a
    // description and a house id that contains the first three characters of the current map id;
    // otherwise "无" stays.
    bool hall_bonus = work_sheet::BonusType(house.bonus_num) == 2;
    bool this_map =
        std::to_string(houses.default_house_id).find(data.curMapId.substr(0, 3)) != std::string::npos;
    if (hall_bonus || (this_map && !house.bonus_desc.empty())) bonus = house.bonus_desc;
  }
  ViewGet<Label>("bg/housename").SetText(name);
  ViewGet<Label>("bg/housebonus").SetText(bonus);
  UpdateSpriteSlider();
}

void WorkSheetUI_UICtl::UpdateSpriteSlider() {
  std::vector<int> states;
  for (const auto& [key, elf] : Elves().work_dic) states.push_back(elf->workState);
  bool crew = CrewComplete(states);
  for (const auto& [key, elf] : Elves().work_dic) {
    if (!AtWorkPost(elf->workState)) continue;
    auto* post = Post(elf->workState).Get<WorkSheetBtnView>();
    if (!post) continue;
    // A kitchen post keeps the number it shows while CrewComplete says no; the hall elf's number
    // runs down whatever the kitchen does.
    int shown = std::atoi(post->PhysicalTxt().text().c_str());
    if (elf->workState == work_sheet::kHallPost || crew) {
      shown = work_sheet::ShownStamina(elf->physical, MinutesSince(elf->time));
      post->PhysicalTxt().SetText(std::to_string(shown));
      post->SliderImg().SetFillAmount(shown / kElfStaminaFull);
    }
    // The picture is chosen by the whole number shown, so 30 gives the low bar and 31 the high
    // one. bar_picture starts empty, so the first pass sets a picture.
    std::string_view bar = shown <= work_sheet::kLowStamina ? kLowBar : kHighBar;
    if (post->bar_picture != bar) {
      post->bar_picture = bar;
      UIMgr::Instance().SetImage(&post->SliderImg(), bar);
    }
  }
}

void WorkSheetUI_UICtl::OpenChooseSpritePanel(int index) {
  Node& panel = View(kPanel);
  if (auto* animator = panel.Get<Animator>()) {
    // Starts the slide at its beginning and runs it forward; CloseChooseSpritePanel plays the same
    // state from its end at speed -1.
    animator->SetEnabled(true);
    animator->SetFloat("speed", 1);
    animator->Play(kChooseState, 0, 0);
  }
  btn_c_choose->SetActive(true);
  const Node* cell_template = ResMgr::InstanceObjFromPrefab(kCellPrefab);
  if (!cell_template) {
    LogWarning("no chooser cell {}", kCellPrefab);
    return;
  }
  DataMgr& data = DataMgr::Instance();
  Node& content = Content();
  for (const auto& [kind, elves] : data.SpritesInfo) {
    // The empty test has to come first, since front() on an empty list is undefined.
    if (elves.empty() || !work_sheet::KindOffered(*elves.front(), index, data.curMapId)) continue;
    for (size_t i = 0; i < elves.size(); ++i) {
      if (!work_sheet::ElfOffered(*elves[i])) continue;
      Node& cell = content.scene().Instantiate(*cell_template, &content, ElfKey(kind, static_cast<int>(i)));
      // The cell keeps the kind and the place in the full list, not among the elves offered,
      // because it finds its elf again by these two. If the list's first elf is busy, the first
      // cell has index 1.
      cell.Add<WorkSpriteItem>()->Updated(kind, static_cast<int>(i), index);
    }
  }
  if (!ExploreGuideDone()) {
    Ref<WorkSheetUI_UICtl> self(this);
    TimerMgr::Instance().ScheduleOnce(
        [self] {
          WorkSheetUI_UICtl* sheet = self.TryGet();
          if (!sheet) return;
          Node& list = sheet->Content();
          // The guide's finger goes to the second cell; with fewer than two elves on offer it
          // isn't moved.
          if (list.child_count() > 1) guide::PointAt(*list.child(1));
        },
        kGuideFingerDelay);
  }
}

void WorkSheetUI_UICtl::CloseChooseSpritePanel(bool is_click_panel) {
  // A tap beside the chooser is ignored until the first guide period is done. The cells pass
  // false, so a choice made during the guide still closes the panel.
  if (is_click_panel && !DataMgr::Instance().guideModel->guide_data.first_period_guide) return;
  // The index is a position among the cells destroyed below; kept, it would mark a wrong cell in
  // the next chooser.
  choose_sprite_index = -1;
  if (auto* animator = View(kPanel).Get<Animator>()) {
    animator->SetFloat("speed", -1);
    animator->Play(kChooseState, 0, 1);
  }
  btn_c_choose->SetActive(false);
  // The loop counts on Scene::Destroy taking the child out of the parent at once, or it wouldn't
  // end.
  Node& content = Content();
  while (content.child_count() > 0) Scene::Destroy(content.child(0));
}

void WorkSheetUI_UICtl::OnClose() {
  if (closed_ || closing()) return;
  // Stops a second tap from saving again and tells OnDestroy that the player closed the sheet.
  closed_ = true;
  SetButton(*btnclose, false);
  guide::CloseFinger();
  ElfDataModel& elves = Elves();
  // The choices have changed just the model in memory until now, so they are saved before
  // GetSpritesData runs.
  elves.SaveSpritesData();
  elves.GetSpritesData();
  Node& panel = View(kPanel);
  panel.SetActive(false);
  if (auto* animator = panel.Get<Animator>()) animator->SetEnabled(false);
  CancelInvoke("UpdateSpriteSlider");
  // The timer's callback holds nothing of the sheet, so the guide moves on even if the sheet is
  // gone by then.
  if (!ExploreGuideDone()) TimerMgr::Instance().ScheduleOnce([] { guide::Advance(); }, kPopSeconds);
  Close();
}

void WorkSheetUI_UICtl::OnDestroy() {
  // A sheet destroyed without OnClose, or after the screen manager is gone, must not open other
  // screens.
  if (!closed_ || !UIMgr::HasInstance()) return;
  UIMgr& ui = UIMgr::Instance();
  if (ui.Find("CookingUI")) {
    if (UICtl* entry = ui.Find("CookEntryUI")) {
      if (auto* animator = entry->node().Get<Animator>()) {
        animator->SetFloat("speed", 1);
        animator->Play("CookingEntryUI", 0, 0);
      }
    }
    // The kitchen shows the new staff, and whether cooking goes on with it.
    StateUiHooks::Get().RefreshCookingStaff();
  } else {
    ui.ShowMainUI();
  }
}

void WorkSpriteItem::OnCreate() {
  UICtl::OnCreate();
  View("lable").SetActive(false);
  frame = View("frame").ref();
  frame->SetActive(false);
  AddButtonListener(node().Get<Button>(), [this] { OnClick(); });
}

void WorkSpriteItem::Updated(int _key, int _index, int _add_index) {
  key = _key;
  index = _index;
  add_index = _add_index;
  const ElfData& elf = *DataMgr::Instance().SpritesInfo.at(key).at(index);
  elf_card::ShowLevelFrame(elf, node().Get<Image>());
  elf_card::PutFigure(elf, View("sprite_trans"), kCellFigureScale, kCellFigurePos);
  elf_card::ShowBonusTag(elf, View("lable"), false);
  ViewGet<Label>("name").SetText(elf.name);
  ViewGet<Label>("physical").SetText(fmt::format("体力 {}", static_cast<int>(std::floor(elf.physical))));
}

void WorkSpriteItem::OnClick() {
  auto elf = DataMgr::Instance().SpritesInfo.at(key).at(index);
  // During the guide this elf can be listed but not chosen.
  if (!ExploreGuideDone() && elf->name == work_sheet::kGuideElfName) return;
  if (elf->workState != static_cast<int>(ElfWork::kIdle)) return;  // a second tap on the same cell
  frame->SetActive(true);
  ElfDataModel& elves = Elves();
  for (auto it = elves.work_dic.begin(); it != elves.work_dic.end(); ++it) {
    if (PostOfKey(it->first) != add_index) continue;
    ElfData& old = *it->second;
    old.workState = static_cast<int>(ElfWork::kIdle);
    // The time at work is taken off before the start time is cleared, as it is worked out from
    // that time.
    old.physical = work_sheet::StaminaAfterWork(old.physical, MinutesSince(old.time));
    old.time.clear();
    // Erasing ends the use of both the iterator and the entry, so the loop has to stop here.
    elves.work_dic.erase(it);
    break;
  }
  elf->workState = add_index;
  elf->time = WallClock::GetNow().ToString();
  // The same elf record goes into work_dic, not a copy, so later changes show in both places. The
  // post at the end of the key is what PostOfKey looks for when the next elf comes.
  elves.work_dic[fmt::format("{}+{}", ElfKey(key, index), add_index)] = elf;
  if (add_index == work_sheet::kHallPost && GameMapSceneCtl::Instance) {
    GameMapSceneCtl::Instance->work_sprite_name = elf->name;
  }
  auto* sheet = static_cast<WorkSheetUI_UICtl*>(UIMgr::Instance().Find("WorkSheetUI"));
  // Without the sheet the choice still stands in the model; just the drawing and the guide are
  // skipped.
  if (!sheet) return;
  int position = node().SiblingIndex();
  int chosen = sheet->ChooseSpriteIndex();
  Node& content = *node().parent();
  // Takes the frame off the cell chosen before. -1 means none yet, and the upper bound guards
  // against a position past the present cells.
  if (chosen != -1 && chosen != position && chosen < static_cast<int>(content.child_count())) {
    if (auto* other = content.child(chosen)->Get<WorkSpriteItem>()) other->frame->SetActive(false);
  }
  sheet->SetChooseSpriteIndex(position);
  sheet->InitWorkSheetUI();
  if (ExploreGuideDone()) return;
  // Step 5 places the chef and moves the guide on. Step 6 covers the hands: the finger goes to
  // post 6, then 7, then the close button. PostFilled sees the new elf because InitWorkSheetUI has
  // just drawn it. Closing the chooser destroys this cell too, so the lines after it work through
  // sheet alone.
  if (guide::Index() == 5) {
    guide::Advance();
    sheet->CloseChooseSpritePanel(false);
  } else if (guide::Index() == 6) {
    sheet->CloseChooseSpritePanel(false);
    if (!sheet->PostFilled(6)) {
      guide::PointAt(*sheet->btnadd06);
    } else if (!sheet->PostFilled(7)) {
      guide::PointAt(*sheet->btnadd07);
    } else {
      SetButton(*sheet->btnclose, true);
      guide::PointAt(sheet->btnclose->child_count() > 0 ? *sheet->btnclose->child(0) : *sheet->btnclose);
    }
  }
}

}  // namespace ss
