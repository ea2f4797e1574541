/*
 * Lets the player choose idle elves to release, then shows the countdown while they are away.
 * ElfDataModel::isfree decides which of two views InitUI opens: the list built by InitContent, or
 * a countdown that TimeSpan refreshes once a second. Clicks on the cells put elves into free_dic
 * or take them out, and the labels follow from its size. Sending and calling off each open a popup
 * first; the withdraw event then reaches EventEmit, which frees the elves and opens the list
 * again.
 */
#include "elves/release/free_animals_ui.h"

#include "elves/common/elf_card.h"
#include "elves/common/elf_screen.h"
#include "elves/release/release_popups.h"
#include "elves/release/release_rules.h"
#include "framework/assets/res_mgr.h"
#include "framework/events/event_mgr.h"
#include "framework/screens/recycle_view.h"
#include "framework/screens/ui_mgr.h"
#include "framework/sound/sound_mgr.h"
#include "framework/text/time_text.h"
#include "platform/core/clock.h"
#include "platform/text/label.h"
#include "platform/ui/image.h"
#include "state/data_mgr.h"
#include "state/models/elf_data_model.h"
#include "state/models/elf_rules.h"
#include "state/models/guide_for_beginner_model.h"
#include "state/records/elf_data.h"

namespace ss {
namespace {

constexpr float kPictureSide = 120;
constexpr float kReleaseGuideDelay = 0.4f;
constexpr int kLastStarterKind = 1000;

using elf_screen::Elves;
FreeAnimalsUI_UICtl* ReleaseScreen() {
  return static_cast<FreeAnimalsUI_UICtl*>(UIMgr::Instance().Find("FreeAnimalsUI"));
}

}  // namespace

void FreeAnimalsUI_UICtl::OnCreate() {
  UICtl::OnCreate();
  auto label = [this](std::string_view path) { return Ref<Label>(&ViewGet<Label>(path)); };
  numtxt = label("bg/un_start_group/Image/num_txt");
  totaltimetxt = label("bg/un_start_group/Image/totaltime_txt");
  magtxt = label("bg/un_start_group/Image/mag_txt");
  timetxt = label("bg/start_group/time_txt");
  svlist = View("bg/un_start_group/svlist").ref();
  un_start_g = View("bg/un_start_group").ref();
  start_g = View("bg/start_group").ref();
  auto* list = svlist->Add<Recycle::RecycleView>();
  list->lines = 4;
  list->Spacing = {14, 14};
  itemview = Ref<Recycle::RecycleView>(list);
  AddButtonListener("btnclose", [this] { OnClose(); });
  AddButtonListener("btnrule", [this] { OpenRuleUI(); });
  AddButtonListener("bg/un_start_group/btngo", [this] { OnEnsure(); });
  AddButtonListener("bg/start_group/btnwithdraw", [this] { OnWithdraw(); });
  EventMgr::Instance().AddListener(std::string(kWithdrawEvent), this, &FreeAnimalsUI_UICtl::EventEmit);
}

// The listener was added with this object's pointer, so it must be taken off before the object
// goes. HasInstance covers an event manager that is already gone by then.
void FreeAnimalsUI_UICtl::OnDestroy() {
  if (EventMgr::HasInstance())
    EventMgr::Instance().RemoveListener(std::string(kWithdrawEvent), this, &FreeAnimalsUI_UICtl::EventEmit);
  UICtl::OnDestroy();
}

void FreeAnimalsUI_UICtl::OnStart() {
  InitUI();
  if (!DataMgr::Instance().guideModel->guide_data.freesprite_guide)
    UIMgr::Instance().StartGudieForBegin(kReleaseGuideStage, kReleaseGuideDelay, 0);
}

void FreeAnimalsUI_UICtl::InitUI() {
  const bool away = Elves().isfree;
  un_start_g->SetActive(!away);
  start_g->SetActive(away);
  // Cancelled before the choice, so calling InitUI again does not leave two countdowns running.
  CancelInvoke("TimeSpan");
  if (away) {
    InvokeRepeating("TimeSpan", 0, 1, [this] { TimeSpan(); });
  } else {
    InitContent();
  }
}

// Kept are idle elves above level 0 with an Id over 1000. The key joins the Id with the position
// in the kind's list; free_dic uses the same keys, which is how a cell knows its elf is already
// chosen. sprite_dic has to be filled before ShowList, since ContentCallback reads it by position.
void FreeAnimalsUI_UICtl::InitContent() {
  sprite_dic.clear();
  for (const auto& [kind, elves] : DataMgr::Instance().SpritesInfo) {
    for (size_t i = 0; i < elves.size(); ++i) {
      const auto& elf = elves[i];
      if (elf->workState == static_cast<int>(ElfWork::kIdle) && elf->level > 0 && elf->Id > kLastStarterKind)
        sprite_dic.insert_or_assign(ElfKey(elf->Id, static_cast<int>(i)), elf);
    }
  }
  Recycle::RecycleView& list = *itemview;
  list.Init([this](Node& cell, int index) { ContentCallback(cell, index); });
  list.ShowList(static_cast<int>(sprite_dic.size()));
  View("bg/un_start_group/NoneText").SetActive(sprite_dic.empty());
  // The labels say what the choice means, also after a call-off emptied it.
  InitUIText();
}

// A cell may come back for another index, so the item is added once and then given new data. index
// must be below sprite_dic's size, as begin() + index is not checked here.
void FreeAnimalsUI_UICtl::ContentCallback(Node& cell, int index) {
  auto* item = cell.Get<FreeAnimalItem>();
  if (!item) item = cell.Add<FreeAnimalItem>();
  auto entry = sprite_dic.begin() + index;
  item->SetData(entry->second, entry->first);
}

void FreeAnimalsUI_UICtl::InitUIText() {
  release::Labels labels = release::LabelsFor(static_cast<int>(Elves().free_dic.size()));
  numtxt->SetText(labels.count);
  magtxt->SetText(labels.chance);
  totaltimetxt->SetText(labels.hours);
}

void FreeAnimalsUI_UICtl::TimeSpan() {
  ElfDataModel& elves = Elves();
  // The release clock may end the release before this countdown does: the ended release waits for the
  // building, so the running view must not stay up to call off what is already over.
  if (elves.free_dic.empty()) {
    CancelInvoke("TimeSpan");
    return OnClose();
  }
  const int n = static_cast<int>(elves.free_dic.size());
  // The first elf's time stands for the whole party. While SecondsLeft yields a value it is shown;
  // once it yields none the screen closes.
  const double away = elf_screen::SecondsSince(elves.free_dic.begin()->second->time);
  if (auto left = release::SecondsLeft(n, away)) {
    timetxt->SetText(HmsText(*left));
  } else {
    OnClose();
  }
}

void FreeAnimalsUI_UICtl::EventEmit(const std::string& /*event_name*/, const std::any& /*o*/) {
  ElfDataModel& elves = Elves();
  if (elves.isGetFree) return;  // already over: nothing to call off
  // The elves are reset through free_dic before it is emptied, and isfree is lowered before
  // InitUI, which would otherwise open the countdown again.
  for (const auto& [key, elf] : elves.free_dic) {
    elf->workState = static_cast<int>(ElfWork::kIdle);
    elf->time.clear();
  }
  elves.free_dic.clear();
  elves.isfree = false;
  elves.SaveSpritesData();
  elves.SaveFreeData();
  InitUI();
  CancelInvoke("TimeSpan");
}

// Nothing is sent from here: with at least one elf chosen the confirmation opens, unless it is
// already up.
void FreeAnimalsUI_UICtl::OnEnsure() {
  if (closing_) return;
  if (Elves().free_dic.empty()) {
    SoundMgr::Instance().PlaySound("Audio/click5.mp3", false);
    return ResMgr::Instance().InstantiateWarning(&node(), "还没有派遣精灵");
  }
  SoundMgr::Instance().PlaySound("Audio/click4.mp3", false);
  if (!UIMgr::Instance().Find("FreeAnimalsEnsureUI"))
    UIMgr::Instance().ShowUIView(FreeAnimalsEnsureUI_UICtl::kPath);
}

void FreeAnimalsUI_UICtl::OnWithdraw() {
  if (closing_) return;
  if (!UIMgr::Instance().Find("WithdrawFreeAnimalsUI"))
    UIMgr::Instance().ShowUIView(WithdrawFreeAnimalsUI_UICtl::kPath);
}

void FreeAnimalsUI_UICtl::OpenRuleUI() {
  if (closing_) return;
  if (!UIMgr::Instance().Find("FreeAnimalsRuleUI"))
    UIMgr::Instance().ShowUIView(FreeAnimalsRuleUI_UICtl::kPath);
}

// The close button, a finished countdown and an emptied party can all lead here, so closing_ lets
// just the first through. A choice not yet sent is dropped, while elves already away stay in
// free_dic. The two confirmations are removed as well, so neither outlives the screen it belongs
// to.
void FreeAnimalsUI_UICtl::OnClose() {
  if (closing_) return;
  closing_ = true;
  CancelInvoke("TimeSpan");
  ElfDataModel& elves = Elves();
  if (!elves.isfree) elves.free_dic.clear();
  UIMgr& ui = UIMgr::Instance();
  for (std::string_view popup : {FreeAnimalsEnsureUI_UICtl::kPath, WithdrawFreeAnimalsUI_UICtl::kPath})
    ui.RemoveUIView(popup);
  ui.RemoveUIView(kPath);
  ShowStationHud();
}

void FreeAnimalItem::OnCreate() {
  UICtl::OnCreate();
  AddButtonListener("levelbg", [this] { OnClick(); });
}

// A reused cell may have shown another elf, so the frame and the tag are set for both cases, not
// just switched on.
void FreeAnimalItem::SetData(std::shared_ptr<ElfData> e_data, std::string _key) {
  data = std::move(e_data);
  key = std::move(_key);
  View("levelbg/frame").SetActive(Elves().free_dic.contains(key));
  UIMgr::Instance().SetImage(View("levelbg/img").Get<Image>(), data->img_path, true, kPictureSide);
  elf_card::ShowLevelFrame(*data, View("levelbg").Get<Image>());
  if (data->bonus_desc.empty())
    View("levelbg/lable").SetActive(false);
  else
    elf_card::ShowBonusTag(*data, View("levelbg/lable"), true);
  ViewGet<Label>("name").SetText(data->name);
}

void FreeAnimalItem::OnClick() {
  FreeAnimalsUI_UICtl* screen = ReleaseScreen();
  if (!screen || !data) return;
  ElfDataModel& elves = Elves();
  Node& frame = View("levelbg/frame");
  // The frame tells whether the elf is chosen and changes together with free_dic. Taking one out
  // is possible with a full party; adding needs fewer than kMaxElves. The refusal returns before
  // InitUIText, as the count has not changed.
  if (frame.active_self()) {
    frame.SetActive(false);
    elves.free_dic.erase(key);
  } else if (elves.free_dic.size() < static_cast<size_t>(release::kMaxElves)) {
    frame.SetActive(true);
    elves.free_dic.insert_or_assign(key, data);
  } else {
    return ResMgr::Instance().InstantiateWarning(&screen->node(), "最多派遣四个精灵");
  }
  screen->InitUIText();
}

}  // namespace ss
