/*
 * Runs the popup that buys upgrade levels and the screen that switches between a main menu and its
 * copies. In the popup the key picks the upgrade: Step changes it, Buy pays for a level, and both
 * end in Updated, which redraws from the game data. In the switch, InitUI and SwitchTab fill the
 * list with cells, and a tapped cell changes the menu and has the list rebuilt. Both look up the
 * recipe book by name and refresh it when it is open. Until the recipe guide is done, the popup
 * also locks its close button and steers the guide finger.
 */
#include "kitchen/recipe_book/level_up_ui.h"

#include <fmt/format.h>

#include "flow/guide/guide.h"
#include "framework/assets/res_mgr.h"
#include "framework/screens/ui_mgr.h"
#include "framework/timers/timer_mgr.h"
#include "kitchen/common/kitchen_screen.h"
#include "kitchen/recipe_book/recipe_book_rules.h"
#include "kitchen/recipe_book/recipe_book_ui.h"
#include "platform/core/log.h"
#include "platform/render/graphic.h"
#include "platform/text/label.h"
#include "platform/tween/tweens.h"
#include "platform/ui/image.h"
#include "state/data_mgr.h"
#include "state/models/guide_for_beginner_model.h"
#include "state/models/map_data_model.h"
#include "state/records/map_data.h"
#include "state/util/texts.h"

namespace ss {
namespace {

constexpr std::string_view kShort = "#DF2E00";
constexpr std::string_view kEnough = "#892A11";
// Indexed by the upgrade key. OnCreate fills the three picture references in this order and
// Updated lists them in the same one, so a reordering has to touch both.
constexpr const char* kPictures[] = {"bg/img_xiaofei", "bg/img_lixian", "bg/img_keren"};
// A bought level shows: the card, its picture and the line of the level now held spring from a bump.
constexpr float kBoughtBump = 1.2f;
constexpr double kBoughtSeconds = 0.35;

void Bump(Node& node) {
  Tweens::Kill(&node);
  node.SetLocalScale(glm::vec3(kBoughtBump));
  Tweens::Scale(node, 1.0f, kBoughtSeconds).SetEase(Ease::kOutBack);
}

using kitchen::Data;
bool RecipeGuideDone() { return Data().guideModel->guide_data.recipe_guide; }

// Counts from the number now on the label, so an interrupted count goes on from where it stood.
// Text that is not a number, such as the "--" of a full level, starts from 50. The label is held
// by Ref because the popup can close during the 0.4 seconds.
void TweenNumber(Label& label, double to) {
  double from = ParseIntOr(label.text(), 50);
  Ref<Label> ref(&label);
  Tweens::Number(&label, from, to, 0.4, [ref](double v) {
    if (Label* l = ref.TryGet()) l->SetText(std::to_string(static_cast<int>(v)));
  });
}

}  // namespace

void LevelUpUI_UICtl::OnCreate() {
  Popup::OnCreate();
  btnensure = View("bg/btnensure").ref();
  caseimg = View(kPictures[0]).ref();
  outlineimg = View(kPictures[1]).ref();
  guestimg = View(kPictures[2]).ref();
  nametxt = View("bg/txt").ref();
  lastLevelText = View("bg/txtlastlevel").ref();
  nextLevelText = View("bg/txtnextlevel").ref();
  txtprice = View("bg/btnensure/txtprice").ref();
  txtLevel = View("bg/btnensure/text/txtLevel").ref();
  AddButtonListener("btnclose", [this] { OnClose(); });
  AddButtonListener("bg/btnensure", [this] { Buy(); });
  AddButtonListener("bg/btnnext", [this] { Step(1); });
  AddButtonListener("bg/btnlast", [this] { Step(-1); });
}

void LevelUpUI_UICtl::OnStart() {
  Popup::OnStart();
  for (auto [path, dx] : {std::pair{"bg/btnnext", 10.0f}, {"bg/btnlast", -10.0f}}) {
    // The arrow picture inside the button sways, not the button itself, so the place to tap stays
    // still.
    Node& arrow = *View(path).child(0);
    Tweens::LocalMoveX(arrow, arrow.LocalPosition().x + dx, 1.5)
        .SetEase(Ease::kLinear)
        .SetLoops(-1, LoopType::kYoyo);
  }
  // During the guide the way out stays shut until Buy opens it again.
  if (!RecipeGuideDone()) {
    kitchen::SetButton(View("btnclose"), false);
    Ref<LevelUpUI_UICtl> self(this);
    TimerMgr::Instance().ScheduleOnce(
        [self] {
          if (LevelUpUI_UICtl* ui = self.TryGet(); ui && !ui->leaving_) guide::PointAt(*ui->btnensure);
        },
        0.4f);
  }
}

void LevelUpUI_UICtl::Updated(int _key) {
  key = _key;
  const Ref<Node>* pictures[] = {&caseimg, &outlineimg, &guestimg};
  // Runs before the range check, so a key outside the range fades out all the pictures and leaves
  // the texts as they were.
  for (int i = 0; i < recipe_book::kUpgrades; ++i)
    if (auto* image = (*pictures[i])->Get<Image>()) Tweens::GraphicAlpha(*image, i == key ? 1.0f : 0.0f, 0.4);
  if (key < 0 || key >= recipe_book::kUpgrades) return;
  const DataMgr& data = Data();
  int level = recipe_book::Level(data, key);
  kitchen::SetText(*nametxt, recipe_book::UpgradeName(key));
  kitchen::SetText(*lastLevelText, recipe_book::ValueText(key, recipe_book::Value(data, key, level)));
  // At the top there is no next level: the button is switched off and the level label stops at the
  // maximum instead of showing level + 1.
  const bool top = level >= MapDataModel::kMaxLevel;
  kitchen::SetButton(*btnensure, !top);
  TweenNumber(*txtLevel->Get<Label>(), top ? MapDataModel::kMaxLevel : level + 1);
  Label& price = *txtprice->Get<Label>();
  // A price count still running from the last upgrade would write its numbers over the "--" set
  // below.
  Tweens::Kill(&price);
  if (top) {
    price.SetText("--");
    new_Color = *Color::Parse(kShort);
    price.color = new_Color;
    kitchen::SetText(*nextLevelText, "已满级");
    return;
  }
  kitchen::SetText(*nextLevelText, recipe_book::ValueText(key, recipe_book::Value(data, key, level + 1)));
  int cost = recipe_book::Price(data, key, level + 1);
  TweenNumber(price, cost);
  // The price is that of the next level, and coins equal to it count as enough.
  new_Color = *Color::Parse(data.planet_coin < cost ? kShort : kEnough);
  price.color = new_Color;
}

void LevelUpUI_UICtl::Buy() {
  if (leaving_ || key < 0 || key >= recipe_book::kUpgrades) return;
  // A successful purchase plays the refusal click too, as the shop always has.
  kitchen::PlaySound(kitchen::kClickNo);
  if (auto refusal = recipe_book::BuyLevel(Data(), key)) {
    kitchen::Toast(node(), *refusal);
  } else {
    kitchen::RefreshHud();
    for (std::string_view bumped : {"bg/card", kPictures[key], "bg/txtlastlevel"}) Bump(View(bumped));
  }
  // Runs after a refusal as well, so the texts and the price colour always match the data.
  Updated(key);
  // A refused purchase unlocks the close button too, so a player short of coins is not held in the
  // popup by the guide.
  if (!RecipeGuideDone()) {
    kitchen::SetButton(View("btnclose"), true);
    Ref<LevelUpUI_UICtl> self(this);
    TimerMgr::Instance().ScheduleOnce(
        [self] {
          if (LevelUpUI_UICtl* ui = self.TryGet(); ui && !ui->leaving_)
            guide::PointAt(ui->View("btnclose/Image"), {0, 0}, false, true);
        },
        0.4f);
  }
}

void LevelUpUI_UICtl::Step(int delta) {
  if (leaving_) return;
  if (!RecipeGuideDone()) {
    kitchen::Toast(node(), recipe_book::kGuideFirst);
    return;
  }
  if (key < 0 || key >= recipe_book::kUpgrades) {
    LogError("key值错误");
    return;
  }
  kitchen::PlaySound("Audio/filp1.mp3");
  // Adding the count keeps the remainder from going negative: with three upgrades, a step back
  // from key 0 gives (0 - 1 + 3) % 3 = 2.
  Updated((key + delta + recipe_book::kUpgrades) % recipe_book::kUpgrades);
}

void LevelUpUI_UICtl::OnClose() {
  if (leaving_) return;
  // Set before the closing animation and never cleared: purchases, steps and the delayed guide
  // pointers all check it and do nothing while the popup shrinks away.
  leaving_ = true;
  kitchen::SetButton(View("btnclose"), false);
  Tweens::Kill(&node());
  // The recipe book is refreshed only when the animation ends, just before the popup is removed.
  // The callback finds both by name and keeps no pointer to the popup.
  Tweens::Pop(node(), kSmallScale, kPopSeconds).SetEase(Ease::kInBack).OnComplete([] {
    if (auto* book = dynamic_cast<ShipuUI_UICtl*>(UIMgr::Instance().Find("ShipuUI"))) book->InitAttribute();
    UIMgr::Instance().RemoveUIView("LevelUpUI");
  });
  if (!RecipeGuideDone()) {
    guide::CloseFinger();
    TimerMgr::Instance().ScheduleOnce([] { guide::Advance(); }, 0.4f);
  }
}

// ---- the menu switch

void ChangeMenuUI_UICtl::OnCreate() {
  Popup::OnCreate();
  menuimg = View("bg/menuimg").ref();
  svlist = View("bg/svlist").ref();
  sliderimg = View("bg/bg/sliderimg").ref();
  copyText = View("bg/bg/copyText").ref();
  menuText = View("bg/bg/Text").ref();
  AddButtonListener("btnclose", [] { UIMgr::Instance().RemoveUIView("ChangeMenuUI"); });
  AddButtonListener("bg/bg", [this] { SwitchTab(); });
  AddButtonListener("bg/btnrule", [] {
    if (!UIMgr::Instance().Find("ShipuRuleUI")) UIMgr::Instance().ShowUIView("ChangeRecipeMenu/ShipuRuleUI");
  });
}

void ChangeMenuUI_UICtl::OnStart() {
  Popup::OnStart();
  InitUI();
  const GuideForBeginnerData& flags = Data().guideModel->guide_data;
  if (flags.first_period_guide && !flags.shanhaijing_guide) {
    guide::Advance();
    // The book may not be open, and its close mask may be gone or without a parent, so each is
    // checked before the button around the mask is switched on.
    if (auto* book = dynamic_cast<ShipuUI_UICtl*>(UIMgr::Instance().Find("ShipuUI")))
      if (Node* close = book->close_mask_obj.TryGet(); close && close->parent())
        kitchen::SetButton(*close->parent(), true);
  }
}

void ChangeMenuUI_UICtl::AddCell(const MapData& map) {
  const Node* prefab = ResMgr::InstanceObjFromPrefab(kCellPrefab);
  if (!prefab) throw MissingError("template", kCellPrefab);
  Node& cell = node().scene().Instantiate(*prefab, &View("bg/svlist/Viewport/Content"));
  cell.Add<MenuAndCopyMenuItem>()->Updated(map);
}

// Can be called again at any time after OnCreate: the old cells go before new ones are added. The
// current map decides the tab, a main map giving its single cell and a copy giving all the copies
// that share its main map.
void ChangeMenuUI_UICtl::InitUI() {
  DataMgr& data = Data();
  const MapData& cur = recipe_book::CurrentMap(data);
  kitchen::SetPicture(*menuimg, "UI/UIRes/ChangeRecipeMenu/Menu_img/" + data.curMapId);
  kitchen::DestroyChildren(View("bg/svlist/Viewport/Content"));
  Node& marker = *sliderimg;
  if (recipe_book::IsMainMap(cur)) {
    type_index = 0;
    marker.SetLocalPosition(menuText->LocalPosition());
    AddCell(cur);
  } else {
    type_index = 1;
    marker.SetLocalPosition(copyText->LocalPosition());
    for (const auto& [id, map] : data.MapInfo)
      if (map && map->belongMap == cur.belongMap) AddCell(*map);
  }
}

void ChangeMenuUI_UICtl::SlideTo(Node& label) {
  Node& marker = *sliderimg;
  // A quick second tap drops the slide under way, so the marker heads for one label only.
  Tweens::Kill(&marker);
  Sequence seq = Tweens::NewSequence(&marker);
  seq.Append(Tweens::MoveX(marker, label.WorldPosition().x, 0.5));
  seq.Insert(0, Tweens::Scale(marker, 0.9f, 0.15));
  // The marker shrinks to 0.9 in the first 0.15 seconds and grows back from 0.35 to 0.5, ending
  // together with the move.
  seq.Insert(0.35, Tweens::Scale(marker, 1.0f, 0.15));
}

void ChangeMenuUI_UICtl::SwitchTab() {
  DataMgr& data = Data();
  const MapData& cur = recipe_book::CurrentMap(data);
  // A copy names its main map in belongMap, so both tabs can be built from either kind of current
  // map. Switching tabs changes only the list, not the menu in use.
  const MapData& main = recipe_book::IsMainMap(cur) ? cur : *data.MapInfo.at(ParseIntOr(cur.belongMap, 0));
  kitchen::DestroyChildren(View("bg/svlist/Viewport/Content"));
  if (type_index == 0) {
    SlideTo(*copyText);
    type_index = 1;
    for (const auto& [id, map] : data.MapInfo)
      if (map && map->belongMap == main.map_id) AddCell(*map);
  } else {
    SlideTo(*menuText);
    type_index = 0;
    AddCell(main);
  }
}

void MenuAndCopyMenuItem::OnCreate() {
  UICtl::OnCreate();
  AddButtonListener("menuimg", [this] { Choose(); });
  menuimg = View("menuimg").ref();
  nameText = View("nambg/nametext").ref();
}

// Needs the references stored by OnCreate. The cell keeps Id for SwitchMenu, while the frame
// around the current menu is decided by map_id, the form curMapId uses.
void MenuAndCopyMenuItem::Updated(const MapData& _data) {
  map_id = _data.Id;
  View("frame_p").SetActive(_data.map_id == Data().curMapId);
  kitchen::SetPicture(*menuimg, _data.img_path);
  kitchen::SetText(*nameText, _data.name);
}

void MenuAndCopyMenuItem::Choose() {
  UICtl* screen = UIMgr::Instance().Find("ChangeMenuUI");
  if (!screen) return;
  DataMgr& data = Data();
  // A refusal comes back as text and ends here, before the frame, the HUD or the book is touched.
  if (auto refusal = recipe_book::SwitchMenu(data, map_id)) {
    kitchen::Toast(screen->node(), *refusal);
    return;
  }
  View("frame_p").SetActive(true);
  kitchen::RefreshHud();
  if (auto* book = dynamic_cast<ShipuUI_UICtl*>(UIMgr::Instance().Find("ShipuUI"))) {
    book->InitMenuMessage();
    book->InitListContent();
  }
  // Redrawing the switch destroys this cell: nothing of it is touched afterwards.
  dynamic_cast<ChangeMenuUI_UICtl*>(screen)->InitUI();
}

}  // namespace ss
