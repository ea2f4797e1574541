/*
 * Sets up an expedition: lists idle elves, lets the player pick a party and a kind of find, and
 * shows the odds and the stamina cost. Picks live in ElfDataModel::ex_dic and the kind in
 * ex_index, so the cells and the screen share them. A click on a cell changes ex_dic and calls
 * UpdateSpriteExplorUI, which works out the party's bonuses and hands over to UpdateExploreMessage
 * for the texts. StartExplore stores the party and leads to the running screen; OnClose drops
 * picks that were not sent. Until the guide is done, kind buttons and cells accept just the
 * lesson's choice.
 */
#include "elves/expedition/sprites_explorer_ui.h"

#include <fmt/format.h>

#include "elves/common/elf_card.h"
#include "elves/common/elf_screen.h"
#include "elves/expedition/expedition_rules.h"
#include "elves/work_sheet/work_sheet_rules.h"
#include "flow/guide/guide.h"
#include "framework/assets/res_mgr.h"
#include "framework/events/event_mgr.h"
#include "framework/screens/ui_mgr.h"
#include "framework/sound/sound_mgr.h"
#include "framework/timers/timer_mgr.h"
#include "platform/animation/puppet_graphic.h"
#include "platform/animation/puppet_renderer.h"
#include "platform/scene/scene.h"
#include "platform/text/label.h"
#include "platform/tween/tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "scenes/restaurant/game_map_scene_ctl.h"
#include "state/data_mgr.h"
#include "state/models/elf_data_model.h"
#include "state/models/elf_rules.h"
#include "state/models/goal_events.h"
#include "state/models/guide_for_beginner_model.h"
#include "state/records/elf_data.h"

namespace ss {
namespace {

constexpr std::string_view kExplorerGuideFirst = "请先完成新手教程";
constexpr std::string_view kNotThisTime = "本次探险不可获得";
constexpr std::string_view kShortLine = "有　　%概率获得1个";
constexpr std::string_view kLongLine = "可得　个,有　　%概率额外获得";
constexpr std::string_view kGuideEggLine = "有　　%的概率获得一颗蛋";
constexpr std::string_view kGuideParty = "1+0";
// The lone guide elf finds eggs with this chance, whatever it looks for.
constexpr int kGuideEggChance = 8;
constexpr float kCropMagY = 58.7f, kPriceMagY = -49.0f;
constexpr float kExplorerPopSeconds = 0.4f, kExplorerCloseScale = 0.3f, kExplorerGuideDelay = 0.4f,
                kOpenRunningDelay = 0.2f;
constexpr int kGuideStage = 2, kGuideKindStep = 2;

using elf_screen::Elves;
using elf_screen::ExploreGuideDone;
using elf_screen::SetButton;
void Say(Ref<Label>& label, std::string text) {
  if (Label* l = label.TryGet()) l->SetText(std::move(text));
}
SpritesExplorerUI_UICtl* ExplorerScreen() {
  return static_cast<SpritesExplorerUI_UICtl*>(UIMgr::Instance().Find("SpritesExplorerUI"));
}

}  // namespace

void SpritesExplorerUI_UICtl::OnCreate() {
  UICtl::OnCreate();
  auto label = [this](std::string_view path) { return Ref<Label>(&ViewGet<Label>(path)); };
  choosenum = label("bgdown/bgmiddle/choosenum");
  physicaltxt = label("bgdown/bgmiddle/physical");
  physical_delete_txt = label("bgdown/phy_add/txt");
  crop_basetxt = label("bgdown/txtgroup/crop_txt_base");
  egg_basetxt = label("bgdown/txtgroup/egg_txt_base");
  price_basetxt = label("bgdown/txtgroup/price_txt_base");
  crop_num = label("bgdown/txtgroup/cropnum");
  price_num = label("bgdown/txtgroup/pricenum");
  crop_mag = label("bgdown/txtgroup/cropmag");
  egg_mag = label("bgdown/txtgroup/eggmag");
  price_mag = label("bgdown/txtgroup/pricemag");
  mag = label("bgdown/magnifacation");
  svlist = View("bgdown/bgmiddle/svlist").ref();
  AddButtonListener("btnclose", [this] { OnClose(); });
  AddButtonListener("bgdown/btnsure", [this] { StartExplore(); });
  const char* kinds[] = {"bgdown/bgup/btncrop", "bgdown/bgup/btnegg", "bgdown/bgup/btnprice"};
  for (int k = 1; k <= 3; ++k) {
    AddButtonListener(kinds[k - 1], [this, k] {
      if (started_ || closing_) return;
      // Before the guide is done the kind buttons answer with a warning, save the egg button at
      // stage 2, step 2, where the lesson needs it.
      bool lesson_egg = k == static_cast<int>(expedition::Kind::kEggs) && guide::Stage() == kGuideStage &&
                        guide::Index() == kGuideKindStep;
      if (!ExploreGuideDone() && !lesson_egg)
        return ResMgr::Instance().InstantiateWarning(&node(), kExplorerGuideFirst);
      ChooseKindOfExplorer(k);
    });
  }
  // A guide already past stage 1 is not started again; when it does start, the close and start
  // buttons are switched off.
  if (!ExploreGuideDone() && guide::Stage() <= 1) {
    guide::Start(kGuideStage, kExplorerGuideDelay, 0);
    SetButton(View("btnclose"), false);
    SetButton(View("bgdown/btnsure"), false);
  }
}

void SpritesExplorerUI_UICtl::OnStart() {
  View("bgdown/phy_add").SetActive(false);
  Say(physicaltxt, "0");
  Say(choosenum, "0");
  Say(mag, "0%");
  node().SetLocalScale(0.0f);
  Tweens::Pop(node(), 1.0f, kExplorerPopSeconds).SetEase(Ease::kOutBack);
  UIMgr::Instance().SetImage(
      View("bgdown/mapbg").Get<Image>(),
      fmt::format("UI/UIRes/SpritesExploring/{}1bg", DataMgr::Instance().curMapId.substr(0, 3)));
  // The list is filled first: during the guide ChooseKindOfExplorer points at its first cell.
  InitSpritesItem();
  ChooseKindOfExplorer(static_cast<int>(expedition::Kind::kSeeds));
}

Node& SpritesExplorerUI_UICtl::Content() const { return View("bgdown/bgmiddle/svlist/viewport/content"); }

// Three passes over the same elves put level 3 first, then 2, then 1; an elf of another level is
// not listed. A cell carries the elf's kind and its position in that kind's list, not its row on
// screen, so the pair finds the elf again in SpritesInfo.
void SpritesExplorerUI_UICtl::InitSpritesItem() {
  Node& content = Content();
  while (content.child_count() > 0) Scene::Destroy(content.child(0));
  const Node* cell_template = ResMgr::InstanceObjFromPrefab(kCellPrefab);
  if (!cell_template) return;
  DataMgr& data = DataMgr::Instance();
  std::string prefix = data.curMapId.substr(0, 3);
  for (int level = 3; level >= 1; --level) {
    for (const auto& [kind, elves] : data.SpritesInfo) {
      for (size_t i = 0; i < elves.size(); ++i) {
        const ElfData& elf = *elves[i];
        if (elf.level != level || elf.workState != 0) continue;
        // The elf's map_id must contain the first three characters of the current map's id; the
        // elf with Id 1 is let in on any map.
        if (elf.map_id.find(prefix) == std::string::npos && elf.Id != 1) continue;
        Node& cell = content.scene().Instantiate(*cell_template, &content, ElfKey(kind, static_cast<int>(i)));
        cell.Add<Explorspriteitem>()->Updated(kind, static_cast<int>(i));
      }
    }
  }
}

// ex_index is stored for the cells, which pass it back when a click makes the texts be worked out
// again. The first child of a kind's button is its selected mark, shown for the chosen kind alone.
void SpritesExplorerUI_UICtl::ChooseKindOfExplorer(int index) {
  Elves().ex_index = index;
  const char* kinds[] = {"bgdown/bgup/btncrop", "bgdown/bgup/btnegg", "bgdown/bgup/btnprice"};
  for (int k = 1; k <= 3; ++k) View(kinds[k - 1]).child(0)->SetActive(k == index);
  for (const auto& line : View("bgdown/txtgroup").children())
    if (auto* label = line->Get<Label>()) label->SetText("");
  UpdateSpriteExplorUI(index);
  if (!ExploreGuideDone() && Content().child_count() > 0) guide::PointAt(*Content().child(0));
}

// The bonuses are written to the model before UpdateExploreMessage runs, because that method reads
// them from there; called on its own it would show those of the last count. An empty party takes
// the same path and shows 0%.
void SpritesExplorerUI_UICtl::UpdateSpriteExplorUI(int es_index) {
  ElfDataModel& elves = Elves();
  const int n = static_cast<int>(elves.ex_dic.size());
  Say(mag, fmt::format("{}%", n * expedition::kChancePerElf));
  Say(choosenum, std::to_string(n));
  std::vector<const ElfData*> party;
  for (const auto& [key, elf] : elves.ex_dic) party.push_back(elf.get());
  expedition::Bonus bonus = expedition::PartyBonus(party);
  elves.crop_bonus = bonus.crop;
  elves.egg_bonus = bonus.egg;
  elves.price_bonus = bonus.price;
  elves.physical_bonus = bonus.physical;
  UpdateExploreMessage(es_index);
}

namespace {
// A chance's number, right-aligned in its box, ends where the "%" of its line starts: the box keeps its
// centre and is sized to reach that "%" (the long line's widened comma puts it further along than the blanks
// allow for).
void StandAgainstPercent(Label* number, Label* line) {
  if (!number || !line) return;
  for (const PlacedGlyph& glyph : line->Layout().glyphs) {
    if (glyph.code != U'%') continue;
    // Measured in the group the two stand in side by side, neither turned nor scaled: the screen itself
    // may still stand at scale 0 as it opens.
    Node& box = number->node();
    const float at = line->node().LocalPosition().x + glyph.pen.x;
    // The box grows evenly about its centre, so its width is twice the way from there to the "%".
    // With the line at -100, the "%" 60 along it and the box at -60, the edge belongs at -40 and
    // the width is 40. A "%" at or left of the centre leaves the size alone.
    const float width = 2 * (at - box.LocalPosition().x);
    if (width > 0) box.SetSizeDelta({width, box.RectSize().y});
    return;
  }
}
}  // namespace

void SpritesExplorerUI_UICtl::UpdateExploreMessage(int index) {
  ElfDataModel& elves = Elves();
  View("bgdown/phy_add").SetActive(elves.physical_bonus > 0);
  Say(physical_delete_txt, fmt::format("-{}%", elves.physical_bonus));
  // A party of just the elf under key "1+0" gets fixed lines whatever kind is chosen: nothing for
  // seeds and favours, and 8 added to the egg bonus, so a bonus of 5 reads 13. It returns before
  // the usual chances are worked out.
  if (elves.ex_dic.size() == 1 && elves.ex_dic.begin()->first == kGuideParty) {
    Say(crop_basetxt, std::string(kNotThisTime));
    Say(price_basetxt, std::string(kNotThisTime));
    Say(egg_basetxt, std::string(kGuideEggLine));
    Say(egg_mag, std::to_string(elves.egg_bonus + kGuideEggChance));
    for (Ref<Label>* empty : {&price_mag, &price_num, &crop_num, &crop_mag}) Say(*empty, "");
    Say(physicaltxt, std::to_string(expedition::kFullCost));
    return;
  }
  const auto kind = static_cast<expedition::Kind>(index);
  expedition::Chances chances = expedition::ShownChances(
      kind, {elves.crop_bonus, elves.egg_bonus, elves.price_bonus, elves.physical_bonus});
  // Seeds and favours, when looked for, use the long line: one for certain, shown as "1" in its
  // gap, and a chance of more. The other lines give just a chance of one.
  const bool long_crop = kind == expedition::Kind::kSeeds;
  const bool long_price = kind == expedition::Kind::kFavours;
  Say(crop_basetxt, std::string(long_crop ? kLongLine : kShortLine));
  Say(egg_basetxt, std::string(kShortLine));
  Say(price_basetxt, std::string(long_price ? kLongLine : kShortLine));
  Say(crop_num, long_crop ? "1" : "");
  Say(price_num, long_price ? "1" : "");
  Say(crop_mag, std::to_string(chances.crop));
  Say(egg_mag, std::to_string(chances.egg));
  Say(price_mag, std::to_string(chances.price));
  // The flag picks the place: 0 gives -145 for the short line, 1 gives -39.7 for the long one.
  // This comes before StandAgainstPercent, which measures from the box's position.
  if (Label* l = crop_mag.TryGet())
    l->node().SetLocalPosition(glm::vec3(mag_num_pos_x[long_crop], kCropMagY, 0));
  if (Label* l = price_mag.TryGet())
    l->node().SetLocalPosition(glm::vec3(mag_num_pos_x[long_price], kPriceMagY, 0));
  StandAgainstPercent(crop_mag.TryGet(), crop_basetxt.TryGet());
  StandAgainstPercent(egg_mag.TryGet(), egg_basetxt.TryGet());
  StandAgainstPercent(price_mag.TryGet(), price_basetxt.TryGet());
  Say(physicaltxt, std::to_string(expedition::ShownCost(elves.physical_bonus)));
}

// The party is marked as away and saved before the stamp plays, so the animation decides just when
// the next screen opens. started_ stops a second start and also blocks OnClose and the kind
// buttons.
void SpritesExplorerUI_UICtl::StartExplore() {
  if (started_ || closing_) return;
  ElfDataModel& elves = Elves();
  if (elves.ex_dic.empty()) {
    SoundMgr::Instance().PlaySound("Audio/click5.mp3", false);
    return ResMgr::Instance().InstantiateWarning(&node(), "没有选择精灵");
  }
  started_ = true;
  SoundMgr::Instance().PlaySound("Audio/stamp3.mp3", false);
  guide::CloseFinger();
  elves.isEx = true;
  elves.ChangeExSpritesStateAndPhysical();
  elves.SaveExploreData();
  elves.SaveSpritesData();
  EventMgr::Instance().Emit(std::string(EventName(AchieveEvent::Explorer)), 1);
  View("bgdown/btnsure").SetActive(false);
  SetButton(View("btnclose"), false);
  // Captures nothing of the screen, so it can run from the timer whatever has become of the screen
  // by then.
  auto open_running = [] {
    UIMgr::Instance().RemoveUIView(kPath);
    if (!UIMgr::Instance().Find("SpecialExplorerThingUI"))
      UIMgr::Instance().ShowUIView("SpritesExploring/SpecialExplorerThingUI");
  };
  // Without a stamp figure the running screen opens at once; otherwise it waits for "gaizhang" to
  // end and 0.2 s more.
  auto* stamp = View("bgdown/btnsureani").Get<PuppetGraphic>();
  if (!stamp) return open_running();
  View("bgdown/btnsureani").SetActive(true);
  Ref<PuppetGraphic> stamp_ref(stamp);
  stamp->puppet().Play(0, "gaizhang", false, [stamp_ref, open_running] {
    if (PuppetGraphic* s = stamp_ref.TryGet()) s->puppet().Play(0, "zhiyouyinzhang", false);
    TimerMgr::Instance().ScheduleOnce(open_running, kOpenRunningDelay);
  });
}

void SpritesExplorerUI_UICtl::OnClose() {
  if (closing_ || started_) return;
  closing_ = true;
  SetButton(View("btnclose"), false);
  // Picks made without a start are dropped when the shrinking ends, while a party under way is
  // kept. The callback captures nothing of this object, which it removes.
  Tweens::Pop(node(), kExplorerCloseScale, kExplorerPopSeconds).SetEase(Ease::kInBack).OnComplete([] {
    ElfDataModel& elves = Elves();
    if (!elves.isEx) elves.ex_dic.clear();
    UIMgr::Instance().ShowMainUI();
    UIMgr::Instance().RemoveUIView(kPath);
  });
  if (!ExploreGuideDone()) {
    guide::CloseFinger();
    TimerMgr::Instance().ScheduleOnce([] { guide::Advance(); }, kExplorerGuideDelay);
  }
  // With no expedition under way the house on the map plays "guilai" and shows its bubble
  // afterwards; with no figure or no such animation the bubble comes at once.
  if (!Elves().isEx && GameMapSceneCtl::Instance) {
    GameMapSceneCtl& map = *GameMapSceneCtl::Instance;
    Node* house = map.ex_house.TryGet();
    auto* figure = house ? house->Get<PuppetRenderer>() : nullptr;
    Ref<Node> bubble = map.ex_bg;
    auto show_bubble = [bubble] {
      if (Node* b = bubble.TryGet()) b->SetActive(true);
    };
    if (figure && figure->puppet().HasAnimation("guilai")) {
      figure->puppet().Play(0, "guilai", false, show_bubble);
    } else {
      show_bubble();
    }
  }
}

void Explorspriteitem::OnCreate() {
  UICtl::OnCreate();
  AddButtonListener("bg", [this] { OnClick(); });
}

void Explorspriteitem::Updated(int _key, int _index) {
  key = _key;
  index = _index;
  // key and index must name an elf in SpritesInfo, since at() throws otherwise.
  const ElfData& elf = *DataMgr::Instance().SpritesInfo.at(key).at(index);
  View("mask").SetActive(elf.physical < expedition::kMinStamina);
  auto type = work_sheet::BonusType(elf.bonus_num);
  View("lable").SetActive(type && *type == 1);
  // A pick that has not started stays picked when the list is built again.
  View("frame").SetActive(Elves().ex_dic.contains(ElfKey(key, index)));
  elf_card::ShowLevelFrame(elf, View("bg").Get<Image>());
  // The figure stands as its template has it; "bg/sprite_pos" fits it to the cell.
  elf_card::PutFigure(elf, View("bg/sprite_pos"), 1.0f, {0, 0});
  ViewGet<Label>("name").SetText(elf.name);
  ViewGet<Label>("physical").SetText(std::to_string(static_cast<int>(elf.physical)));
}

void Explorspriteitem::OnClick() {
  SpritesExplorerUI_UICtl* screen = ExplorerScreen();
  if (!screen) return;
  ElfDataModel& elves = Elves();
  const ElfData& elf = *DataMgr::Instance().SpritesInfo.at(key).at(index);
  const bool guiding = !ExploreGuideDone();
  // During the guide just one click is taken: the lesson's elf, at its step, with eggs (2) chosen.
  if (guiding && !(elf.name == work_sheet::kGuideElfName && guide::Stage() == kGuideStage &&
                   guide::Index() == kGuideKindStep && elves.ex_index == 2)) {
    return ResMgr::Instance().InstantiateWarning(&screen->node(), kExplorerGuideFirst);
  }
  // The frame doubles as the sign that this elf is picked, so it is switched together with the
  // entry in ex_dic.
  Node& frame = View("frame");
  if (!frame.active_self()) {
    if (elves.ex_dic.size() < static_cast<size_t>(expedition::kPartyMax) &&
        elf.physical >= expedition::kMinStamina) {
      elves.AddOrRemoveExSpritesToDic(key, index, true);
      frame.SetActive(true);
      screen->UpdateSpriteExplorUI(elves.ex_index);
    } else {
      // When both reasons apply, the full party is the one given.
      ResMgr::Instance().InstantiateWarning(
          &screen->node(),
          elves.ex_dic.size() >= static_cast<size_t>(expedition::kPartyMax) ? "队列已满" : "精灵体力不足");
    }
    if (guiding) guide::Advance();
    return;
  }
  if (guiding) return;
  elves.AddOrRemoveExSpritesToDic(key, index, false);
  frame.SetActive(false);
  screen->UpdateSpriteExplorUI(elves.ex_index);
}

}  // namespace ss
