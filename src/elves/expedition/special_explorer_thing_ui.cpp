/*
 * Runs the screen shown while the elves are away: a moving landscape, walking figures, a countdown
 * and two lists of what the ended quarter hours brought. Opening it and changing tabs both refresh
 * the log through InitThingData, and the list is then rebuilt from it. Cells find their record by
 * the slot's end time, so start_time must be right before they are made. TimeSpan ticks each
 * second and at the end swaps the withdraw button for the finish button. Until the explore guide
 * is done there is no tick; LoadBundle plays a knock and opens the results instead.
 */
#include "elves/expedition/special_explorer_thing_ui.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "elves/common/elf_card.h"
#include "elves/common/elf_screen.h"
#include "elves/expedition/expedition_log.h"
#include "elves/expedition/special_thing_ui.h"
#include "flow/guide/guide.h"
#include "framework/assets/res_mgr.h"
#include "framework/screens/ui_mgr.h"
#include "framework/text/time_text.h"
#include "framework/timers/timer_mgr.h"
#include "platform/animation/puppet_data.h"
#include "platform/animation/puppet_graphic.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/scene/routine.h"
#include "platform/scene/scene.h"
#include "platform/text/label.h"
#include "platform/tween/tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "state/data_mgr.h"
#include "state/models/elf_data_model.h"
#include "state/models/guide_for_beginner_model.h"
#include "state/records/crop_data.h"
#include "state/records/elf_data.h"
#include "state/records/elf_egg_data.h"
#include "state/records/fav_items_data.h"
#include "state/records/special_explore_thing_data.h"
#include "state/util/texts.h"

namespace ss {
namespace {

constexpr float kExplorerThingPopSeconds = 0.4f;
constexpr float kExplorerThingCloseScale = 0.4f;
constexpr float kWalkerScale = 0.65f;
constexpr float kCellStagger = 0.02f, kCellPop = 0.1f;
constexpr float kFindSide = 40;
constexpr std::string_view kKnockBundle = "guideani/knockani.assetbundle";
constexpr std::string_view kKnockPrefab = "GuideAni/Knockani/prefabs/knock_ani";
// Events whose result brings nothing home carry no mark once looked at.
constexpr int kNoMarkEvents[] = {2, 4, 6};

using elf_screen::Elves;
using elf_screen::ExploreGuideDone;
using elf_screen::SetButton;
// Minutes and seconds at the slot's end: index 0 gives "15:00" and index 11 gives "180:00", as the
// width of two is only a minimum.
std::string SlotText(int index) { return fmt::format("{:02}:00", expedition::kSlotMinutes * (index + 1)); }
// The picture of a find: kind "0" a seed, "1" an egg, "2" a favour item.
std::string FindPicture(const std::string& find) {
  // "1+1001001" splits into kind and id. A find without a plus has no picture, and the path stays
  // empty.
  auto parts = SplitKeepEmpty(find, '+');
  if (parts.size() < 2) return {};
  try {
    if (parts[0] == "0") return GameConfigDB::GetConfigData<CropData>(parts[1])->seed_pic;
    if (parts[0] == "1") return GameConfigDB::GetConfigData<ElfEggData>(parts[1])->img_path;
    if (parts[0] == "2") return GameConfigDB::GetConfigData<FavItemsData>(parts[1])->img_path;
  } catch (const std::exception& e) {
    // A failed lookup ends in an empty path, so one bad find does not stop the rest of the cell.
    LogWarning("a find the tables lack: {} ({})", find, e.what());
  }
  return {};
}
// Cells grow one after another: index 11 starts after 11 * 0.02 = 0.22 seconds. The Ref is needed
// because changing tabs can destroy the cell during the wait.
Routine PopIn(Ref<Node> cell, int index) {
  co_await WaitSeconds{index * kCellStagger};
  if (Node* c = cell.TryGet()) Tweens::Scale(*c, 1.0f, kCellPop).SetEase(Ease::kLinear);
}

}  // namespace

// ---- The landscape

void SpriteExplorAniMove::OnCreate() {
  // With fewer than two strips both refs stay empty, and InitAni leaves the landscape standing.
  if (node().child_count() >= 2) {
    ani_01 = node().child(0)->ref();
    ani_02 = node().child(1)->ref();
  }
  InitAni();
}

void SpriteExplorAniMove::InitAni() {
  // Old legs are killed before the strips are set back; otherwise two tweens would pull at the
  // same strip.
  tween_01.Kill();
  tween_02.Kill();
  Node* first = ani_01.TryGet();
  Node* second = ani_02.TryGet();
  if (!first || !second) return;
  first->SetLocalPosition(ani_01_orgional_pos);
  second->SetLocalPosition(ani_02_orgional_pos);
  Ani_01(*first);
  Ani_02(*second);
}

void SpriteExplorAniMove::PauseAni() {
  tween_01.Pause();
  tween_02.Pause();
}

// Takes a strip to the left end, puts it back at the second strip's starting place and hands it to
// Ani_02. The strips keep changing roles this way, one on each leg, which makes the landscape
// endless.
void SpriteExplorAniMove::Ani_01(Node& ani_obj) {
  Ref<SpriteExplorAniMove> self(this);
  Ref<Node> strip = ani_obj.ref();
  // The two tween fields belong to the legs, not to the strips. Each new leg replaces the finished
  // one of its kind, so PauseAni reaches whatever is moving.
  tween_01 =
      Tweens::LocalMoveX(ani_obj, kLeftEnd, kLegSeconds).SetEase(Ease::kLinear).OnComplete([self, strip] {
        SpriteExplorAniMove* mover = self.TryGet();
        Node* obj = strip.TryGet();
        if (!mover || !obj) return;
        obj->SetLocalPosition(mover->ani_02_orgional_pos);
        mover->Ani_02(*obj);
      });
}

void SpriteExplorAniMove::Ani_02(Node& ani_obj) {
  Ref<SpriteExplorAniMove> self(this);
  Ref<Node> strip = ani_obj.ref();
  // This leg ends where Ani_01 takes over, so the strip is not moved in between. Both legs last
  // kLegSeconds, so strips started together change roles together.
  tween_02 =
      Tweens::LocalMoveX(ani_obj, kMiddle, kLegSeconds).SetEase(Ease::kLinear).OnComplete([self, strip] {
        SpriteExplorAniMove* mover = self.TryGet();
        Node* obj = strip.TryGet();
        if (mover && obj) mover->Ani_01(*obj);
      });
}

// ---- The running screen

void SpecialExplorerThingUI_UICtl::OnCreate() {
  UICtl::OnCreate();
  timetxt = Ref<Label>(&ViewGet<Label>("bg/timetxt"));
  physicaltxt = Ref<Label>(&ViewGet<Label>("bg/physicaltxt"));
  spritesgroup = View("bg/spritesgroup").ref();
  svlist = View("bg/svlist").ref();
  Node& group = View("moveanigroup");
  auto* mover = group.Get<SpriteExplorAniMove>();
  // The mover is added when the prefab does not carry one, so the ref is set either way.
  sprite_move_ani = Ref<SpriteExplorAniMove>(mover ? mover : group.Add<SpriteExplorAniMove>());
  AddButtonListener("btnclose", [this] { OnClose(); });
  AddButtonListener("bg/btnfinish", [this] { OnFinish(); });
  AddButtonListener("bg/btnwithdraw", [this] { OnWithdraw(); });
  AddButtonListener("bg/btnnormal", [this] { ClickNormal(); });
  AddButtonListener("bg/btnespecial", [this] { ClickEspecial(); });
}

void SpecialExplorerThingUI_UICtl::OnStart() {
  node().SetLocalScale(0.0f);
  Ref<SpecialExplorerThingUI_UICtl> self(this);
  // The lesson waits for the pop to end before it loads the knock; the Ref covers a screen removed
  // meanwhile.
  Tweens::Pop(node(), 1.0f, kExplorerThingPopSeconds).SetEase(Ease::kOutBack).OnComplete([self] {
    if (auto* screen = self.TryGet(); screen && !ExploreGuideDone()) screen->LoadBundle();
  });
  View("bg/btnfinish").SetActive(false);
  View("bg/btnwithdraw").SetActive(true);
  if (ExploreGuideDone()) InvokeRepeating("TimeSpan", 0, 1, [this] { TimeSpan(); });
  InitThingData();
  InitUI();
}

// Brings the log up to the present and copies what the screen needs from it. Called at opening, on
// each tab change and before the results, so that quarter hours ended meanwhile are included.
void SpecialExplorerThingUI_UICtl::InitThingData() {
  expedition::Refresh refresh =
      expedition::RefreshLog(Elves(), WallClock::GetNow(), expedition::GameDraws(DataMgr::Instance()));
  slots_ = refresh.slots;
  // A refresh without a start keeps the earlier start_time.
  if (refresh.start) start_time = *refresh.start;
  // Or-ed in, so a later refresh with no new event does not drop the mark of an earlier one.
  add_new_es_thing |= refresh.new_event;
}

void SpecialExplorerThingUI_UICtl::InitUI() {
  View("bg/btnespecial/warning").SetActive(add_new_es_thing);
  Node& group = *spritesgroup;
  for (const auto& slot : group.children())
    if (slot->child_count() > 0) Scene::Destroy(slot->child(0));
  View("bg/finishtxt").SetActive(false);
  // Maps that share their first three characters share a landscape: map id "1023" gives "1021".
  std::string planet = DataMgr::Instance().curMapId.substr(0, 3) + "1";
  std::string strip_path = fmt::format("Puppet/PuppetRes/SpriteExMoveBg/{0}/{0}_PuppetData.puppet", planet);
  if (auto strip = ResMgr::GetAssetCache<PuppetData>(strip_path)) {
    for (const auto& child : View("moveanigroup").children())
      if (auto* graphic = child->Get<PuppetGraphic>()) graphic->SetData(strip);
  } else {
    LogError("no landscape for the expedition: {}", strip_path);
  }
  size_t i = 0;
  for (const auto& [key, elf] : Elves().ex_dic) {
    // Elves beyond the places in the group are not drawn; they still count for the expedition.
    if (i >= group.child_count()) break;
    // The place is used up even when no figure comes back, so the next elf goes to the next place.
    Node* figure = elf_card::PutFigure(*elf, *group.child(i++), 1.0f, {0, 0});
    if (!figure) continue;
    // The negative x scale mirrors the figure.
    figure->SetLocalScale(glm::vec3(-kWalkerScale, kWalkerScale, 0));
    if (auto* graphic = figure->GetInChildren<PuppetGraphic>()) graphic->puppet().Play(0, "zoulu", true);
  }
  // Opens on the normal list; Tab refreshes the log once more and fills the cells.
  ClickNormal();
}

void SpecialExplorerThingUI_UICtl::Tab(bool normal) {
  UIMgr& ui = UIMgr::Instance();
  ui.SetImage(View("bg/btnnormal").Get<Image>(),
              normal ? "UI/UIRes/SpritesExploring/click" : "UI/UIRes/SpritesExploring/none_click");
  ui.SetImage(View("bg/btnespecial").Get<Image>(),
              normal ? "UI/UIRes/SpritesExploring/none_click" : "UI/UIRes/SpritesExploring/click");
  // Must come before InitThingItem, which makes one cell for each of slots_.
  InitThingData();
  if (!normal) View("bg/btnespecial/warning").SetActive(false);
  InitThingItem(normal);
}

void SpecialExplorerThingUI_UICtl::ClickNormal() { Tab(true); }
void SpecialExplorerThingUI_UICtl::ClickEspecial() { Tab(false); }

void SpecialExplorerThingUI_UICtl::InitThingItem(bool isnormal) {
  Node& content = View("bg/svlist/viewport/content");
  while (content.child_count() > 0) Scene::Destroy(content.child(0));
  // The normal list has something as soon as one slot has ended; the special list needs a record
  // starting with 1. front() relies on records not being empty, which holds for both forms
  // DrawSpecialRecord writes.
  const bool any = isnormal ? slots_ > 0
                            : std::any_of(Elves().ex_es_thing.begin(), Elves().ex_es_thing.end(),
                                          [](const auto& slot) { return slot.second.front() == '1'; });
  View("bg/emptytxt").SetActive(!any);
  ViewGet<Label>("bg/emptytxt")
      .SetText(isnormal ? "精灵们刚刚出发，每过一刻钟，这里就会记下它们的见闻。"
                        : "一路上还没有遇到什么特别的事。");
  const Node* cell_template = ResMgr::InstanceObjFromPrefab(isnormal ? kNormalCell : kSpecialCell);
  if (!cell_template) return;
  // The special tab also makes a cell for every ended slot; those without an event switch
  // themselves off in Updated.
  for (int i = 0; i < slots_; ++i) {
    Node& cell = content.scene().Instantiate(*cell_template, &content, fmt::format("slot{}", i + 1));
    if (isnormal)
      cell.Add<NormalExplorerThingItem>()->Updated(i, start_time);
    else
      cell.Add<SpecialExplorerThingItem>()->Updated(i, start_time);
    // Hidden by its scale until PopIn has waited out the cell's turn.
    cell.SetLocalScale(0.0f);
    StartRoutine(PopIn(cell.ref(), i));
  }
}

void SpecialExplorerThingUI_UICtl::TimeSpan() {
  ElfDataModel& elves = Elves();
  if (!elves.ex_dic.empty()) {
    // Worked out from the clock on each tick and not counted down, so late or missed ticks do not
    // make the display drift.
    const double away = (WallClock::GetNow() - start_time).TotalSeconds();
    const int left = expedition::SecondsLeft(away);
    ex_time = left;
    if (left > 0) {
      // The label runs one second ahead: with 1 second left it already shows zero, and a later
      // tick switches the screen to its finished state.
      ex_time = left - 1;
      timetxt->SetText(HmsText(left - 1));
      physicaltxt->SetText(std::to_string(expedition::SpentSoFar(away, elves.physical_bonus)));
      return;
    }
    // The walking animation loops, so it has to be stopped here. Places without a figure are
    // passed over.
    for (const auto& slot : spritesgroup->children()) {
      if (slot->child_count() == 0) continue;
      if (auto* graphic = slot->child(0)->GetInChildren<PuppetGraphic>()) graphic->puppet().PlayEmpty(0);
    }
    View("bg/btnfinish").SetActive(true);
    View("bg/finishtxt").SetActive(true);
    View("bg/btnwithdraw").SetActive(false);
    timetxt->SetText("00:00:00");
    physicaltxt->SetText(std::to_string(expedition::kFullCost));
    if (SpriteExplorAniMove* mover = sprite_move_ani.TryGet()) mover->PauseAni();
  }
  // Reached at the end of the expedition and when no elf is away; while time is left the method
  // has returned above.
  CancelInvoke("TimeSpan");
}

void SpecialExplorerThingUI_UICtl::OnFinish() {
  if (closing_) return;
  // Quarter hours that ended while the screen stayed open count too.
  InitThingData();
  // The results screen reads the log from the data model, so the refresh has to be done before it
  // opens. Find keeps a second press from opening it twice.
  if (!UIMgr::Instance().Find("FinishExplorUI"))
    UIMgr::Instance().ShowUIView("SpritesExploring/FinishExplorUI");
}

void SpecialExplorerThingUI_UICtl::OnWithdraw() {
  if (closing_) return;
  if (!UIMgr::Instance().Find("WithdrawExUI")) UIMgr::Instance().ShowUIView("SpritesExploring/WithdrawExUI");
}

void SpecialExplorerThingUI_UICtl::OnClose() {
  if (closing_) return;
  // Turns the other buttons' handlers for finishing and withdrawing into no-ops while the screen
  // shrinks.
  closing_ = true;
  SetButton(View("btnclose"), false);
  CancelInvoke("TimeSpan");
  Tweens::Pop(node(), kExplorerThingCloseScale, kExplorerThingPopSeconds)
      .SetEase(Ease::kInBack)
      .OnComplete([] {
        UIMgr::Instance().ShowMainUI();
        UIMgr::Instance().RemoveUIView(kPath);
      });
}

// The lesson's way to the results: load the knock, show it for kKnockSeconds, then open the finds
// without waiting for the expedition's three hours.
void SpecialExplorerThingUI_UICtl::LoadBundle() {
  Ref<SpecialExplorerThingUI_UICtl> self(this);
  ResMgr::Instance().LoadAssetBundleAsync(std::string(kKnockBundle), [self] {
    LogInfo("加载完毕");
    // Captures nothing, so the timer can run it even when this screen is gone. Find avoids a
    // second results screen.
    auto finish = [] {
      if (!UIMgr::Instance().Find("FinishExplorUI"))
        UIMgr::Instance().ShowUIView("SpritesExploring/FinishExplorUI");
    };
    SpecialExplorerThingUI_UICtl* screen = self.TryGet();
    // If the screen was closed during the load, neither the knock nor the results appear.
    if (!screen) return;
    // No knock from a bundle that did not load whole: the player is told, and the finds come at once.
    if (ResMgr::Instance().TellIfUnusable(kKnockBundle)) {
      finish();
      return;
    }
    const Node* knock = ResMgr::InstanceObjFromPrefab(kKnockPrefab);
    if (!knock) return;
    Ref<Node> copy = screen->node().scene().Instantiate(*knock, &screen->node()).ref();
    // The results open even if the knock's node has already been destroyed; the Ref only guards
    // the removal.
    TimerMgr::Instance().ScheduleOnce(
        [copy, finish] {
          if (Node* k = copy.TryGet()) Scene::Destroy(k);
          finish();
        },
        static_cast<float>(kKnockSeconds));
  });
}

// ---- The cells

void NormalExplorerThingItem::OnCreate() {
  UICtl::OnCreate();
  // Pictures and their frame start hidden, so the early returns in Updated leave a cell of plain
  // text.
  for (int j = 1; j <= 4; ++j) View(fmt::format("img/img_getthing0{}", j)).SetActive(false);
  View("img").SetActive(false);
}

void NormalExplorerThingItem::Updated(int index, DateTime start_time) {
  const ElfDataModel& elves = Elves();
  // The log is keyed by slot end and find needs an exact match, so this must use the same start as
  // the log. Index 0 looks up the end of the first quarter hour.
  DateTime key = expedition::SlotEnd(start_time, index + 1);
  ViewGet<Label>("timetxt").SetText(SlotText(index));
  auto it = elves.ex_normal_thing.find(key);
  if (it == elves.ex_normal_thing.end()) return;
  auto fields = SplitKeepEmpty(it->second, '|');
  const auto& texts = elves.normal_thing_list;
  if (fields[0] != "2" || fields.size() < 5 || texts.size() < 3) {
    // "0" and "1" choose the first two texts. A record starting with 2 but lacking finds is
    // clamped to 1 and reads as nothing found.
    size_t which = static_cast<size_t>(std::clamp(ParseIntOr(fields[0], 0), 0, 1));
    if (which < texts.size()) ViewGet<Label>("contenttxt").SetText(texts[which]);
    return;
  }
  // The third text holds openers and verbs as "a&b+c&d". A record starting "2|1|0" picks b and c,
  // put after the elf's name.
  auto halves = SplitKeepEmpty(texts[2], '+');
  auto openers = SplitKeepEmpty(halves[0], '&');
  auto verbs = SplitKeepEmpty(halves.size() > 1 ? halves[1] : std::string(), '&');
  std::string name;
  // The name is that of the first elf listed under the record's kind; an unknown kind leaves it
  // out and the sentence begins with the opener.
  auto kind = DataMgr::Instance().SpritesInfo.find(ParseIntOr(fields[3], 0));
  if (kind != DataMgr::Instance().SpritesInfo.end() && !kind->second.empty())
    name = kind->second.front()->name;
  // A negative number turns into a huge size_t, so the bounds checks below catch it as well and
  // leave that part empty.
  size_t opener = static_cast<size_t>(ParseIntOr(fields[1], 0)),
         verb = static_cast<size_t>(ParseIntOr(fields[2], 0));
  ViewGet<Label>("contenttxt")
      .SetText(name + (opener < openers.size() ? openers[opener] : "") +
               (verb < verbs.size() ? verbs[verb] : ""));
  View("img").SetActive(true);
  for (size_t j = 0; j < 4; ++j) {
    Node& picture = View(fmt::format("img/img_getthing0{}", j + 1));
    // Six fields mean two finds, so pictures 1 and 2 show. Finds past the fourth get no picture
    // here, yet the settlement still counts them.
    bool has = fields.size() > j + 4;
    picture.SetActive(has);
    if (has) UIMgr::Instance().SetImage(picture.Get<Image>(), FindPicture(fields[j + 4]), true, kFindSide);
  }
}

void SpecialExplorerThingItem::OnCreate() {
  UICtl::OnCreate();
  AddButtonListener("btnOpen", [this] { OpenUI(); });
  View("Image").SetActive(false);
}

void SpecialExplorerThingItem::Updated(int index, DateTime start_time) {
  ex_time = expedition::SlotEnd(start_time, index + 1);
  const ElfDataModel& elves = Elves();
  auto it = elves.ex_es_thing.find(ex_time);
  // A slot missing from the log is treated like "0", nothing met, and its cell is switched off.
  auto fields =
      it == elves.ex_es_thing.end() ? std::vector<std::string>{"0"} : SplitKeepEmpty(it->second, '|');
  if (fields[0] == "0" || fields.size() < 3) {
    node().SetActive(false);
    return;
  }
  ViewGet<Label>("timetxt").SetText(SlotText(index));
  std::shared_ptr<const SpecialExploreThingData> event;
  try {
    // A failed lookup throws, and the cell is hidden because there is no text to show.
    event = GameConfigDB::GetConfigData<SpecialExploreThingData>(fields[1]);
  } catch (const std::exception& e) {
    LogWarning("an event the tables lack: {}", fields[1]);
    node().SetActive(false);
    return;
  }
  // "1|9|0" has not been looked at: the cell tells what was met and keeps its open button. Any
  // other third field shows the result and takes the button away.
  if (fields[2] == "0") {
    ViewGet<Label>("contenttxt").SetText(event->thing);
    return;
  }
  View("btnOpen").SetActive(false);
  UIMgr::Instance().SetImage(View("bg").Get<Image>(), "UI/UIRes/SpritesExploring/thing_bg");
  ViewGet<Label>("contenttxt").SetText(event->result_desc);
  const int id = event->Id;
  View("Image").SetActive(std::find(std::begin(kNoMarkEvents), std::end(kNoMarkEvents), id) ==
                          std::end(kNoMarkEvents));
}

void SpecialExplorerThingItem::OpenUI() {
  UIMgr& ui = UIMgr::Instance();
  if (ui.Find("SpecialThingUI")) return;
  // ex_time is the event's key in the log, which lets the opened screen find the same record. The
  // cast relies on ShowUIView returning the controller that belongs to this path.
  static_cast<SpecialThingUI_UICtl&>(ui.ShowUIView(SpecialThingUI_UICtl::kPath)).Updated(ex_time);
}

}  // namespace ss
