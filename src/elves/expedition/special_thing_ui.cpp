/*
 * Shows one special event of the running expedition, and the confirmation for calling the party
 * home. Updated looks up the event's record by its time in ex_es_thing and fills the first view;
 * OnEnsure then reveals the outcome, marks the record as looked at and saves it, and OnClose(true)
 * calls ClickEspecial on the running screen. The withdraw dialog brings the log up to date first,
 * then either opens the settlement screen or frees the party at once.
 */
#include "elves/expedition/special_thing_ui.h"

#include <fmt/format.h>

#include "elves/common/elf_screen.h"
#include "elves/expedition/expedition_log.h"
#include "elves/expedition/special_explorer_thing_ui.h"
#include "framework/screens/ui_mgr.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/text/label.h"
#include "platform/tween/tweens.h"
#include "platform/ui/image.h"
#include "state/data_mgr.h"
#include "state/models/elf_data_model.h"
#include "state/records/special_explore_thing_data.h"

namespace ss {
namespace {

constexpr float kThingPopSeconds = 0.4f, kThingSmall = 0.4f;

using elf_screen::Elves;
void PopIn(Node& node) {
  node.SetLocalScale(kThingSmall);
  Tweens::Pop(node, 1.0f, kThingPopSeconds).SetEase(Ease::kOutBack);
}
// A record is made of fields parted by bars, and the second is the event's id: "a|12|0" gives
// "12". With one bar the rest of the text is taken, since substr clips the overlong count. No bar
// at all, or an id whose lookup throws, gives null, which both callers check.
std::shared_ptr<const SpecialExploreThingData> EventOf(const std::string& record) {
  size_t first = record.find('|');
  if (first == std::string::npos) return nullptr;
  size_t second = record.find('|', first + 1);
  try {
    return GameConfigDB::GetConfigData<SpecialExploreThingData>(record.substr(first + 1, second - first - 1));
  } catch (const std::exception&) {
    LogWarning("an event the tables lack: {}", record);
    return nullptr;
  }
}

}  // namespace

void SpecialThingUI_UICtl::OnCreate() {
  UICtl::OnCreate();
  AddButtonListener("btnclose", [this] { OnClose(true); });
  AddButtonListener("bg/beforelook/btnensure", [this] { OnEnsure(); });
  AddButtonListener("bg/beforelook/btnback", [this] { OnClose(false); });
}

void SpecialThingUI_UICtl::OnStart() {
  View("btnclose").SetActive(false);
  View("bg/beforelook").SetActive(true);
  PopIn(node());
}

// OnEnsure finds the record again by the time kept here, so an unknown time leaves the text blank
// and the confirm button without effect.
void SpecialThingUI_UICtl::Updated(DateTime _ex_time) {
  ex_time = _ex_time;
  View("bg/afterlook").SetActive(false);
  auto it = Elves().ex_es_thing.find(ex_time);
  auto event = it == Elves().ex_es_thing.end() ? nullptr : EventOf(it->second);
  View("bg/beforelook/warning_txt").SetActive(event && event->have_warning == 1);
  ViewGet<Label>("bg/beforelook/contenttxt").SetText(event ? event->thing : std::string());
}

void SpecialThingUI_UICtl::OnEnsure() {
  if (looked_ || closing_) return;
  ElfDataModel& elves = Elves();
  auto it = elves.ex_es_thing.find(ex_time);
  if (it == elves.ex_es_thing.end()) return;
  auto event = EventOf(it->second);
  if (!event) return;
  // Set after the lookups, so a press that finds no event changes nothing and can be repeated.
  looked_ = true;
  View("btnclose").SetActive(true);
  View("bg/beforelook").SetActive(false);
  View("bg/afterlook").SetActive(true);
  ViewGet<Label>("bg/afterlook/result_bg/txt").SetText(event->result_desc);
  ViewGet<Label>("bg/afterlook/resulttxt").SetText(event->content);
  UIMgr::Instance().SetImage(View("bg/afterlook/img").Get<Image>(),
                             fmt::format("UI/UIRes/SpritesExploring/exthing/resaultImg/{}", event->Id), true);
  std::string record = it->second;
  // What follows the last bar becomes 1, the mark of an event looked at: "a|12|0" turns into
  // "a|12|1".
  it.value() = record.substr(0, record.rfind('|')) + "|1";
  elves.SaveExploreData();
}

void SpecialThingUI_UICtl::OnClose(bool need_init) {
  if (closing_) return;
  closing_ = true;
  UIMgr& ui = UIMgr::Instance();
  ui.RemoveUIView(kPath);
  if (need_init) {
    if (auto* running = static_cast<SpecialExplorerThingUI_UICtl*>(ui.Find("SpecialExplorerThingUI")))
      running->ClickEspecial();
  }
}

void WithdrawExUI_UICtl::OnCreate() {
  UICtl::OnCreate();
  btnensure = View("bg/btnensure").ref();
  btncancel = View("bg/btncancel").ref();
  AddButtonListener("bg/btnensure", [this] { OnEnsure(); });
  AddButtonListener("bg/btncancel", [this] { OnCancel(); });
}

void WithdrawExUI_UICtl::OnStart() { PopIn(node()); }

void WithdrawExUI_UICtl::OnCancel() {
  if (done_) return;
  done_ = true;
  UIMgr::Instance().RemoveUIView(kPath);
}

void WithdrawExUI_UICtl::OnEnsure() {
  if (done_) return;
  done_ = true;
  UIMgr& ui = UIMgr::Instance();
  ElfDataModel& elves = Elves();
  // The quarter hours that ended while the log stood open decide whether there is anything to settle.
  if (auto* running = static_cast<SpecialExplorerThingUI_UICtl*>(ui.Find("SpecialExplorerThingUI")))
    running->InitThingData();
  else
    expedition::RefreshLog(elves, WallClock::GetNow(), expedition::GameDraws(DataMgr::Instance()));
  // Anything in the refreshed log goes to settlement, with isEx and ex_dic left as they are; an
  // empty log ends the expedition here.
  if (!elves.ex_normal_thing.empty()) {
    if (!ui.Find("FinishExplorUI")) ui.ShowUIView("SpritesExploring/FinishExplorUI");
  } else {
    elves.isEx = false;
    // ex_dic is the list of who went, so the elves are reset through it before it is cleared, and
    // both saves follow.
    for (const auto& [key, elf] : elves.ex_dic) {
      elf->workState = 0;
      elf->time.clear();
    }
    elves.ex_dic.clear();
    elves.SaveSpritesData();
    elves.SaveExploreData();
    ui.RemoveUIView(SpecialExplorerThingUI_UICtl::kPath);
    if (!ui.Find("SpritesExplorerUI")) ui.ShowUIView("SpritesExploring/SpritesExplorerUI");
  }
  ui.RemoveUIView(kPath);
}

}  // namespace ss
