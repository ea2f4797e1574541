/*
 * Runs the rest house screen: a list of the map's elves, a queue of resting ones who also wander
 * about the room, and three incubators. The shared models hold the truth; the nodes are rebuilt
 * from SpritesInfo, rest_dic and choose_egg. A tap on a list cell moves its elf in or out of
 * rest_dic, has the screen rebuild queue and room, then saves. Once a second InvokeFunc compares
 * the nodes with the models, rebuilds what differs and refreshes the bars. Until the
 * resthouse_guide flag is set, the screen starts with several buttons locked and follows the
 * lesson's order.
 */
#include "elves/rest_house/sprite_rest_ui.h"

#include <fmt/format.h>

#include <glm/geometric.hpp>

#include <set>

#include "elves/common/elf_card.h"
#include "elves/common/elf_screen.h"
#include "elves/rest_house/rest_house_rules.h"
#include "elves/work_sheet/work_sheet_rules.h"
#include "flow/game_mgr.h"
#include "flow/guide/guide.h"
#include "framework/assets/res_mgr.h"
#include "framework/screens/ui_mgr.h"
#include "framework/timers/timer_mgr.h"
#include "platform/animation/animator.h"
#include "platform/animation/puppet_graphic.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/scene/scene.h"
#include "platform/tween/tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "scenes/restaurant/game_map_scene_ctl.h"
#include "state/data_mgr.h"
#include "state/models/elf_data_model.h"
#include "state/models/elf_egg_data_model.h"
#include "state/models/elf_rules.h"
#include "state/models/guide_for_beginner_model.h"
#include "state/records/elf_data.h"
#include "state/records/elf_egg_data.h"

namespace ss {
namespace {

constexpr std::string_view kQueue = "RestPanelUI/bg/restcontent";
constexpr std::string_view kRoom = "bg/SpritesPos";
constexpr std::string_view kRestGuideFirst = "请先完成新手教程";
// The list position of the one cell a tap may choose during the lesson, counted from 0.
constexpr int kGuideCell = 5;
constexpr int kIncubators = 3;
// A card's "mask" holder carries the scale that fits these to our art.
constexpr float kListFigureScale = 0.5f;
constexpr glm::vec2 kListFigurePos{0, -30};
constexpr glm::vec2 kQueueFigurePos{0, -24};
// A wanderer starts unmirrored; each leg then faces it the way it walks.
constexpr glm::vec3 kRoomFigureScale{1, 1, 0};
constexpr float kFacing = 0.85f;
constexpr glm::vec2 kRoomX{-270, 270}, kRoomY{-233, 191};
constexpr int kSlowest = 24, kFastest = 35;

using elf_screen::Eggs;
using elf_screen::Elves;
using elf_screen::SecondsSince;
using elf_screen::SetButton;
const GuideForBeginnerData& Flags() { return DataMgr::Instance().guideModel->guide_data; }
std::string MapPrefix() { return DataMgr::Instance().curMapId.substr(0, 3); }
// Needs an Image under the card's "slider"; without either, nothing is drawn. A child named "fill"
// is preferred to the first Image found.
void SetBar(Node& card, float amount) {
  if (Node* slider = card.Find("slider")) {
    if (auto* bar = slider->GetInChildren<Image>()) {
      if (Node* fill = slider->Find("fill"))
        fill->Get<Image>()->SetFillAmount(amount);
      else
        bar->SetFillAmount(amount);
    }
  }
}
// Counts from 0, while the buttons btnegg01 to btnegg03 and ClickIncubator count from 1.
Node& Incubator(Node& group, int k) { return *group.child(k); }

}  // namespace

void SpriteRestUI_UICtl::OnCreate() {
  UICtl::OnCreate();
  egg01 = View("RestPanelUI/egggroup/btnegg01").ref();
  openlist = View("RestPanelUI/bg/btnopen").ref();
  list = View("RestPanelUI/bg/svsprites").ref();
  btnclose = View("btnclose").ref();
  AddButtonListener("btnclose", [this] { OnClose(); });
  AddButtonListener("btnrule", [this] {
    if (!Flags().first_period_guide) return ResMgr::Instance().InstantiateWarning(&node(), kRestGuideFirst);
    if (!UIMgr::Instance().Find("SpriteRestRuleUI"))
      UIMgr::Instance().ShowUIView("SpritesRest/SpriteRestRuleUI");
  });
  AddButtonListener("RestPanelUI/bg/btnopen", [this] { SlideList(); });
  for (int k = 1; k <= kIncubators; ++k) {
    AddButtonListener(fmt::format("RestPanelUI/egggroup/btnegg0{}", k), [this, k] { ClickIncubator(k); });
  }
  guide::Publish("SpriteRestUI.egg01", *egg01);
  guide::Publish("SpriteRestUI.list", *list);
  guide::Publish("SpriteRestUI.btnclose", *btnclose);
  guide::Publish("SpriteRestUI.openlist", *openlist);
}

void SpriteRestUI_UICtl::OnStart() {
  Node& room = View("bg");
  // The first three characters of the map id pick the room: children whose name holds them are
  // shown, other "bgani" children are hidden, and the rest stay as they are.
  std::string prefix = MapPrefix();
  for (const auto& child : room.children()) {
    if (child->name().find(prefix) != std::string::npos)
      child->SetActive(true);
    else if (child->name().find("bgani") != std::string::npos)
      child->SetActive(false);
  }
  UIMgr::Instance().SetImage(room.Get<Image>(), fmt::format("UI/UIRes/SpritesRest/Jinglingbg/{}1_0", prefix));
  InitRestPanelUI();
  InvokeRepeating("InvokeFunc", 0, 1, [this] { InvokeFunc(); });
  // The lesson leaves the first incubator open. RestSpriteItem::OnClick unlocks the close button
  // again.
  if (!Flags().resthouse_guide) {
    SetButton(*btnclose, false);
    SetButton(View("RestPanelUI/egggroup/btnegg02"), false);
    SetButton(View("RestPanelUI/egggroup/btnegg03"), false);
    SetButton(*openlist, false);
    Ref<Node> egg = egg01;
    Invoke("PointEgg", 1.2, [egg] {
      if (Node* target = egg.TryGet()) guide::PointAt(*target);
    });
  }
}

Node& SpriteRestUI_UICtl::ListContent() const { return View("RestPanelUI/bg/svsprites/viewport/content"); }

void SpriteRestUI_UICtl::InitRestPanelUI() {
  InitList();
  ResetRestSpritesPanel();
  ResetEggsPanel();
}

void SpriteRestUI_UICtl::InitList() {
  Node& content = ListContent();
  while (content.child_count() > 0) Scene::Destroy(content.child(0));
  const Node* cell_template = ResMgr::InstanceObjFromPrefab(kCellPrefab);
  if (!cell_template) return;
  DataMgr& data = DataMgr::Instance();
  for (const auto& [kind, elves] : data.SpritesInfo) {
    for (size_t i = 0; i < elves.size(); ++i) {
      // Skipped elves still count in i, because RestSpriteItem uses it to look the elf up in
      // SpritesInfo.
      if (!work_sheet::OnMap(elves[i]->map_id, data.curMapId)) continue;
      Node& cell = content.scene().Instantiate(*cell_template, &content, ElfKey(kind, static_cast<int>(i)));
      cell.Add<RestSpriteItem>()->Updated(kind, static_cast<int>(i));
    }
  }
}

// Gives whole-number points; the + 1 brings the upper bounds 270 and 191 into the range.
glm::vec3 SpriteRestUI_UICtl::RandomRoomPoint() {
  return {static_cast<float>(Random::Range(static_cast<int>(kRoomX.x), static_cast<int>(kRoomX.y) + 1)),
          static_cast<float>(Random::Range(static_cast<int>(kRoomY.x), static_cast<int>(kRoomY.y) + 1)), 0};
}

// Makes queue and room match rest_dic. Queue cards are thrown away and built anew, but walkers are
// kept by name, so that a rebuild does not make the whole room jump.
void SpriteRestUI_UICtl::ResetRestSpritesPanel() {
  Node& queue = View(kQueue);
  for (size_t slot = 0; slot < queue.child_count(); ++slot) {
    Node& place = *queue.child(slot);
    if (place.child_count() > 0) Scene::Destroy(place.child(0));
  }
  const Node* cell_template = ResMgr::InstanceObjFromPrefab(kCellPrefab);
  Node& room = View(kRoom);
  std::set<std::string> walking;
  size_t slot = 0;
  for (const auto& [key, elf] : Elves().rest_dic) {
    // Elves beyond the last place get no card but still walk in the room, as slot moves on either
    // way.
    if (cell_template && slot < queue.child_count()) {
      Node& card = queue.scene().Instantiate(*cell_template, queue.child(slot));
      card.SetLocalScale(1.0f);
      // A queue card keeps its frame, figure, tag and bar only.
      for (size_t c = 2; c + 1 < card.child_count(); ++c) card.child(c)->SetActive(false);
      card.child(card.child_count() - 1)->SetActive(true);
      if (auto* button = card.Get<Button>()) button->interactable = false;
      SetBar(card, rest_house::RestProgress(*elf, SecondsSince(elf->time)));
      elf_card::ShowBonusTag(*elf, card.At("lable"), true);
      elf_card::ShowLevelFrame(*elf, card.At("levelbg").Get<Image>());
      elf_card::PutFigure(*elf, card.At("mask"), kListFigureScale, kQueueFigurePos);
    }
    ++slot;
    // This name is the walker's identity: it finds one already in the room here and decides below
    // who is removed.
    std::string name = fmt::format("{}_{}", key, elf->Id);
    walking.insert(name);
    if (room.FindChild(name)) continue;
    const Node* figure = ResMgr::InstanceObjFromPrefab(elf->pre_path + "U");
    if (!figure) continue;
    Node& walker = room.scene().Instantiate(*figure, &room, name);
    walker.SetLocalScale(kRoomFigureScale);
    if (auto* graphic = walker.GetInChildren<PuppetGraphic>()) {
      graphic->raycast_target = false;
      graphic->puppet().Play(0, "zoulu", true);
    }
    glm::vec3 from = RandomRoomPoint();
    walker.SetLocalPosition(from);
    DoSpriteRandomAni(walker, from, RandomRoomPoint());
  }
  // Removes walkers whose elf no longer rests. Counting down keeps the remaining indices right
  // while children are destroyed.
  for (size_t c = room.child_count(); c-- > 0;) {
    if (!walking.contains(room.child(c)->name())) Scene::Destroy(room.child(c));
  }
}

// Walks one leg and, on arrival, starts the next from the point reached, for as long as both
// screen and walker exist.
void SpriteRestUI_UICtl::DoSpriteRandomAni(Node& sprite_trans, glm::vec3 startpos, glm::vec3 endpos) {
  // Walking from x 100 to -50 gives +0.85; walking right gives -0.85, the mirrored figure. An
  // unchanged x counts as right.
  float facing = endpos.x - startpos.x >= 0 ? -kFacing : kFacing;
  sprite_trans.SetLocalScale(glm::vec3(facing, kFacing, 1));
  float speed = static_cast<float>(Random::Range(kSlowest, kFastest + 1));
  Ref<Node> walker = sprite_trans.ref();
  Ref<SpriteRestUI_UICtl> self(this);
  // Distance over speed keeps the pace even: 300 units at 30 a second take 10 s.
  Tweens::LocalMove(sprite_trans, endpos, glm::distance(startpos, endpos) / speed)
      .SetEase(Ease::kLinear)
      .OnComplete([self, walker, endpos] {
        SpriteRestUI_UICtl* screen = self.TryGet();
        Node* node = walker.TryGet();
        if (screen && node) screen->DoSpriteRandomAni(*node, endpos, RandomRoomPoint());
      });
}

void SpriteRestUI_UICtl::ResetEggsPanel() {
  Node& group = View("RestPanelUI/egggroup");
  for (int k = 0; k < kIncubators; ++k) {
    Node& incubator = Incubator(group, k);
    for (const auto& child : incubator.children()) child->SetActive(false);
  }
  int k = 0;
  for (const auto& [egg_key, egg] : Eggs().choose_egg) {
    if (k >= kIncubators) break;
    Node& incubator = Incubator(group, k++);
    // Children are addressed by position: 1 is the egg's picture, while 0 and 3 appear only once
    // the egg is ready.
    for (int c : {1, 2, 4}) incubator.child(c)->SetActive(true);
    UIMgr::Instance().SetImage(incubator.child(1)->Get<Image>(), egg->img_path);
    float progress = rest_house::HatchProgress(SecondsSince(egg->time));
    SetBar(incubator, progress);
    incubator.child(0)->SetActive(progress >= 1);
    incubator.child(3)->SetActive(progress >= 1);
  }
}

// The one-second tick. It does nothing while hidden or closing, so as not to rebuild nodes during
// the closing animation.
void SpriteRestUI_UICtl::InvokeFunc() {
  if (!node().ActiveInHierarchy() || closing_) return;
  Node& queue = View(kQueue);
  int cards = 0;
  for (const auto& place : queue.children()) cards += place->child_count() > 0 ? 1 : 0;
  const ElfDataModel& elves = Elves();
  // Only counts are compared: this catches an elf that joined or left outside this screen, while a
  // tap in the list rebuilds the queue at once.
  if (cards != static_cast<int>(elves.rest_dic.size())) {
    InitList();
    ResetRestSpritesPanel();
  }
  Node& group = View("RestPanelUI/egggroup");
  int ready = 0;
  // Child 0 is on only for a ready egg, so while one is still hatching the counts differ and the
  // panel is redrawn each second.
  for (int k = 0; k < kIncubators; ++k) ready += Incubator(group, k).child(0)->active_self() ? 1 : 0;
  if (ready != static_cast<int>(Eggs().choose_egg.size())) ResetEggsPanel();
  size_t slot = 0;
  for (const auto& [key, elf] : elves.rest_dic) {
    if (slot >= queue.child_count()) break;
    Node& place = *queue.child(slot++);
    if (place.child_count() > 0)
      SetBar(*place.child(0), rest_house::RestProgress(*elf, SecondsSince(elf->time)));
  }
  int k = 0;
  for (const auto& [egg_key, egg] : Eggs().choose_egg) {
    if (k >= kIncubators) break;
    Node& incubator = Incubator(group, k++);
    float progress = rest_house::HatchProgress(SecondsSince(egg->time));
    SetBar(incubator, progress);
    if (progress >= 1) {
      incubator.At("effect").SetActive(true);
      incubator.At("ring").SetActive(true);
    }
  }
}

void SpriteRestUI_UICtl::ClickIncubator(int number) {
  if (closing_) return;
  Node& incubator = View(fmt::format("RestPanelUI/egggroup/btnegg0{}", number));
  bool filled = incubator.At("egg").active_self();
  if (number == 1) {
    LogInfo("stage:{} index:{}", guide::Stage(), guide::Index());
    guide::CloseFinger();
    // Without this exception the lesson's first step, tapping the empty first incubator, would be
    // answered by the warning while first_period_guide is unset.
    bool guide_egg_step = !Flags().resthouse_guide && guide::Index() == 0;
    if (!filled && !Flags().first_period_guide && !guide_egg_step) {
      return ResMgr::Instance().InstantiateWarning(&node(), kRestGuideFirst);
    }
  }
  std::string_view path = filled ? "SpritesRest/EggOrSpriteViewUI" : "SpritesRest/ChooseEggUI";
  UIMgr& ui = UIMgr::Instance();
  if (ui.Find(UIMgr::ShortName(path))) return;
  // Set before the screen opens, so that the tapped incubator, 1 to 3, is already known to it.
  Eggs().click_egg_index = number;
  ui.ShowUIView(path);
}

// The panel's height tells its state: y at or above 0 means open and slides it down, below 0
// slides it up by the same kListSlide.
void SpriteRestUI_UICtl::SlideList() {
  Node& panel = View("RestPanelUI/bg");
  // Locked for the 0.4 s of the slide, because a second slide would start from a half-way y and
  // end off its pose.
  SetButton(*openlist, false);
  float y = panel.AnchoredPosition().y;
  Node& frame = View("RestPanelUI");
  Ref<Node> button = openlist;
  if (y >= 0) {
    // Put away, the panel hands its pose back to the frame's animator, which the opening stopped.
    Tweens::AnchorPos(panel, {0, y - kListSlide}, 0.4).OnComplete([button, frame = frame.ref()] {
      if (Node* b = button.TryGet()) SetButton(*b, true);
      if (Node* f = frame.TryGet())
        if (auto* animator = f->Get<Animator>()) animator->SetEnabled(true);
    });
    return;
  }
  // An enabled animator would keep writing its own pose over the tween.
  if (auto* animator = frame.Get<Animator>()) animator->SetEnabled(false);
  Tweens::AnchorPos(panel, {0, y + kListSlide}, 0.4).OnComplete([button] {
    if (Node* b = button.TryGet()) SetButton(*b, true);
  });
  // Only opening moves the lesson on; putting the list away returned above.
  if (!Flags().resthouse_guide) guide::Advance();
}

// Closes in two steps: the animations run backwards, then after kCloseSeconds the view goes.
// Meanwhile closing_ keeps a second tap, the tick and the incubators from acting.
void SpriteRestUI_UICtl::OnClose() {
  if (closing_) return;
  closing_ = true;
  SetButton(*btnclose, false);
  guide::CloseFinger();
  Node& panel = View("RestPanelUI");
  if (auto* animator = panel.Get<Animator>()) {
    // SlideList may have switched the animator off. With the speed parameter at -1, starting at
    // normalized time 1 lets the clip run back to its start.
    animator->SetEnabled(true);
    animator->SetFloat("speed", -1);
    animator->Play("RestPanelUI", 0, 1);
  }
  if (auto* animator = node().Get<Animator>()) {
    animator->SetFloat("speed", -1);
    animator->Play("SpriteRestUI", 0, 1);
  }
  CancelInvoke("InvokeFunc");
  Invoke("PlayMainUIAni", kCloseSeconds, [] {
    UIMgr::Instance().ShowMainUI();
    UIMgr::Instance().RemoveUIView(kPath);
  });
  // Run by TimerMgr and capturing nothing, because the screen itself is removed after the same
  // delay.
  if (!Flags().firstmenu_guide)
    TimerMgr::Instance().ScheduleOnce([] { PointAtBackToMenu(); }, static_cast<float>(kCloseSeconds));
}

void SpriteRestUI_UICtl::PointAtBackToMenu() {
  // After the rest house's lesson the talk sends the player out to the menu map: the camera pans to the
  // restaurant's door to it, and the finger waits there.
  guide::CloseFinger();
  GameMapSceneCtl* map = GameMapSceneCtl::Instance;
  if (!map || !map->Map_obj || !map->m_MainCamera) return;
  if (GameMgr::HasInstance()) GameMgr::Instance().SetCameraControlEnabled(false);
  Ref<Node> house = map->Map_obj;
  Tweens::LocalMoveX(map->m_MainCamera->node(), kBackToMenuViewX, kBackToMenuPanSeconds).OnComplete([house] {
    if (Node* h = house.TryGet())
      if (Node* door = h->Find("backToMenu")) guide::PointAt(door->At("signs"), {0, 0}, false, false, false);
  });
}

// Starts with these six parts hidden; Updated then shows the ones the elf's state calls for. It
// leaves "slider" and "grow" off, as list cells show no bar.
void RestSpriteItem::OnCreate() {
  UICtl::OnCreate();
  for (std::string_view part : {"frame", "physical", "lable", "grow", "workstate", "slider"}) {
    View(part).SetActive(false);
  }
  AddButtonListener(node().Get<Button>(), [this] { OnClick(); });
}

// The key and index must exist in SpritesInfo, as at() throws otherwise. An elf neither idle nor
// resting shows "workstate", a resting one "frame", a grown one below 10 stamina "physical".
void RestSpriteItem::Updated(int _key, int _index) {
  key = _key;
  index = _index;
  const ElfData& elf = *DataMgr::Instance().SpritesInfo.at(key).at(index);
  View("workstate")
      .SetActive(elf.workState != static_cast<int>(ElfWork::kIdle) &&
                 elf.workState != static_cast<int>(ElfWork::kResting));
  View("frame").SetActive(elf.workState == static_cast<int>(ElfWork::kResting));
  View("physical").SetActive(elf.physical < rest_house::kLowStaminaMark && elf.level != 0);
  elf_card::ShowBonusTag(elf, View("lable"), true);
  elf_card::ShowLevelFrame(elf, View("levelbg").Get<Image>());
  elf_card::PutFigure(elf, View("mask"), kListFigureScale, kListFigurePos);
}

void RestSpriteItem::OnClick() {
  auto* screen = static_cast<SpriteRestUI_UICtl*>(UIMgr::Instance().Find("SpriteRestUI"));
  if (!screen) return;
  bool guiding = !Flags().resthouse_guide;
  if (guiding && node().SiblingIndex() != kGuideCell) {
    return ResMgr::Instance().InstantiateWarning(&screen->node(), kRestGuideFirst);
  }
  ElfDataModel& elves = Elves();
  // The "frame" doubles as the mark that this elf is queued, so it must change together with
  // rest_dic.
  if (View("frame").active_self()) {
    elves.AddOrRemoveRestSpritesToDic(key, index, false);
    View("frame").SetActive(false);
    screen->ResetRestSpritesPanel();
    elves.SaveSpritesData();
    return;
  }
  const ElfData& elf = *DataMgr::Instance().SpritesInfo.at(key).at(index);
  if (auto refusal = rest_house::QueueRefusal(elf, static_cast<int>(elves.rest_dic.size()))) {
    ResMgr::Instance().InstantiateWarning(&screen->node(), *refusal);
  } else {
    elves.AddOrRemoveRestSpritesToDic(key, index, true);
    View("frame").SetActive(true);
    screen->ResetRestSpritesPanel();
    elves.SaveSpritesData();
  }
  // Reached after a refusal too: the tap itself moves the lesson on and gives back the close
  // button locked in OnStart.
  if (guiding) {
    guide::Advance();
    SetButton(*screen->btnclose, true);
  }
}

void SpriteRestRuleUI_UICtl::OnCreate() {
  Popup::OnCreate();
  AddButtonListener("bg/btnclose", [this] { Close(); });
}

}  // namespace ss
