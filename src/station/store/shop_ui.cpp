/*
 * Runs the station's store, one screen with four tabs: 1 clothes, 2 furniture, 3 goods and 4
 * silver. Each change of tab goes through InitStoreUI, which records the tab in `shop_type`,
 * empties the list, starts or stops the countdown, builds the cells and dresses the stall.
 * UpDateTime ticks once a second outside the silver tab and rebuilds the store when the model
 * reports a new refill. Until the goods lesson is done, the other tabs and the refresh are
 * refused. OnCreate has to run before OnStart, because it finds the nodes and label styles that
 * InitStoreUI uses.
 */
#include "station/store/shop_ui.h"

#include <cmath>

#include "flow/guide/guide.h"
#include "flow/guide/guide_talk_ui.h"
#include "framework/assets/res_mgr.h"
#include "framework/screens/ui_mgr.h"
#include "framework/text/time_text.h"
#include "framework/timers/timer_mgr.h"
#include "framework/tweens/ani_mgr.h"
#include "platform/animation/animator.h"
#include "platform/animation/puppet_data.h"
#include "platform/animation/puppet_graphic.h"
#include "platform/core/clock.h"
#include "platform/render/camera.h"
#include "platform/scene/scene.h"
#include "platform/text/label.h"
#include "platform/tween/tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_rect.h"
#include "state/data_mgr.h"
#include "state/models/farm_rules.h"
#include "state/models/guide_for_beginner_model.h"
#include "state/models/shop_model.h"
#include "state/util/texts.h"
#include "station/exchange/change_icon_ui.h"
#include "station/exchange/icon_item.h"
#include "station/map/space_station_main_ui.h"
#include "station/map/space_station_map_ctl.h"
#include "station/map/station_hooks.h"
#include "station/map/station_rules.h"
#include "station/store/store_dialogs.h"
#include "station/store/store_item_render.h"
#include "station/store/store_rules.h"

namespace ss {

namespace {

// The order is fixed by the tab numbers: tab n is entry n - 1 here and in kLooks, so tab 3 is
// "btngoods".
constexpr const char* kTabs[] = {"btncloth", "btnfurniture", "btngoods", "btnchangecloth"};
constexpr const char* kTabGroup = "roombg/storebg/btngroup/";
constexpr int kGoodsGuideStage = 8;
constexpr int kFurnitureGuideStage = 12;
constexpr int kClothesGuideStage = 13;
constexpr int kSilverGuideStage = 14;
constexpr float kTabGuideWait = 0.4f;
constexpr const char* kTabLabelColour = "#562A66";
constexpr float kGuideCloseLock = 1;
constexpr float kShopFarmCameraX = 10;
constexpr double kShopFarmCameraSeconds = 1;

// Each store's stall (its awning, its counter and its keeper), sign and wall.
struct TabLook {
  const char* top;
  const char* mid;
  const char* actor;
  const char* img;
  const char* background;
};
// The silver tab has no puppets. Its null paths are never loaded, because ApplyLook skips the
// stall for type 4.
constexpr TabLook kLooks[] = {
    {"Puppet/PuppetRes/UI_DHDC/SDDH/FZSD/FZSD_S/FZSD_S_PuppetData.puppet",
     "Puppet/PuppetRes/UI_DHDC/SDDH/FZSD/FZSD_X/FZSD_X_PuppetData.puppet",
     "Puppet/PuppetRes/EYu/EY2_DH/EY2_DH_PuppetData.puppet", "UI/UIRes/Shop/Clothes/Clothes_4",
     "UI/UIRes/Shop/Clothes/Clothes_0"},
    {"Puppet/PuppetRes/UI_DHDC/SDDH/JJSD/JJSD_S/JJSD_S_PuppetData.puppet",
     "Puppet/PuppetRes/UI_DHDC/SDDH/JJSD/JJSD_X/JJSD_X_PuppetData.puppet",
     "Puppet/PuppetRes/EYu/EY1_DH/EY1_DH_PuppetData.puppet", "UI/UIRes/Shop/Furnitures/Furnitures_4",
     "UI/UIRes/Shop/Furnitures/Furnitures_0"},
    {"Puppet/PuppetRes/UI_DHDC/SDDH/ZHSD/ZHSD_S/ZHSD_S_PuppetData.puppet",
     "Puppet/PuppetRes/UI_DHDC/SDDH/ZHSD/ZHSD_X/ZHSD_X_PuppetData.puppet",
     "Puppet/PuppetRes/EYu/EY3_DH/EY3_DH_PuppetData.puppet", "UI/UIRes/Shop/Goods/Goods_4",
     "UI/UIRes/Shop/Goods/Goods_0"},
    {nullptr, nullptr, nullptr, "UI/UIRes/Shop/IconExchange/o_2", "UI/UIRes/Shop/IconExchange/icon_0"},
};

// Swaps the puppet on an existing graphic. If the asset or the graphic is not found, the figure
// shown before stays.
void Restage(UICtl& screen, std::string_view path, const char* data) {
  auto figure = ResMgr::GetAssetCache<PuppetData>(data);
  auto* graphic = screen.View(path).Get<PuppetGraphic>();
  if (figure && graphic) graphic->SetData(figure);
}

}  // namespace

void ShopUI_UICtl::OnCreate() {
  UICtl::OnCreate();
  btnclose = View("roombg/btnback").ref();
  svlist = View("roombg/storebg/svstore").ref();
  talk_text = View("roombg/shop_bg_group/talkbg/talktxt").ref();
  // The goods lesson points at the first three slots, then at the way out.
  guide::Publish("ShopUI.svlist", *svlist);
  guide::Publish("ShopUI.btnclose", *btnclose);
  View("roombg/icon_bg_group").SetActive(false);
  AddButtonListener("roombg/btnback", [this] { OnClose(); });
  AddButtonListener("roombg/btnrefresh", [this] { OnFresh(); });
  AddButtonListener("roombg/icon_bg_group/btnchange", [] {
    if (!UIMgr::Instance().ctls.count("ChangeIconUI"))
      UIMgr::Instance().ShowUIView(ChangeIconUI_UICtl::kPath);
  });
  AddButtonListener("roombg/btnruler", [] {
    if (!UIMgr::Instance().ctls.count("IconRuleUI")) UIMgr::Instance().ShowUIView(IconRuleUI_UICtl::kPath);
  });
  // `tab` is captured by value, so each button keeps its own number after the loop has moved on.
  for (int tab = 1; tab <= 4; ++tab)
    AddButtonListener(std::string(kTabGroup) + kTabs[tab - 1], [this, tab] { InitStoreUI(tab, false); });
  if (!DataMgr::Instance().guideModel->guide_data.goodsshop_guide) {
    // The goods lesson keeps the player in the store until its last good is bought.
    TimerMgr::Instance().ScheduleOnce(
        [ref = btnclose] {
          if (Node* close = ref.TryGet())
            if (auto* button = close->Get<Button>()) button->interactable = false;
        },
        kGuideCloseLock);
    // A guide talk that is already open moves on to its next step; starting the stage over it
    // would begin a second time.
    if (guide::Talking())
      guide::Advance();
    else
      guide::Start(kGoodsGuideStage, 0, 0);
  }
  // The two styles are read off the labels as the prefab has them: the clothes tab's becomes the
  // chosen look, index 0, and the furniture tab's the unchosen one, index 1. This must happen
  // before InitStoreUI first restyles the labels.
  for (int tab : {1, 2})
    txt_mat.push_back(ViewGet<Label>(std::string(kTabGroup) + kTabs[tab - 1] + "/txt").style());
  color = *Color::Parse(kTabLabelColour);
}

void ShopUI_UICtl::OnStart() {
  stay_time = 0;
  if (auto* animator = node().Get<Animator>()) {
    animator->SetFloat("speed", 1);
    animator->Play("StoreUI", -1, 0);
  }
  // During the goods lesson the store has to open on tab 3, because InitStoreUI would refuse tab 1
  // and leave the list unfilled.
  InitStoreUI(DataMgr::Instance().guideModel->guide_data.goodsshop_guide ? 1 : 3, false);
}

// Shows a keeper's line for the current tab. An entry holds variants split by '|', so "a|b|c"
// gives one of three at random. An entry out of range or with no variants leaves the old text.
// `shop_type` must be set first, as it selects the talk table.
void ShopUI_UICtl::Say(int entry) {
  DataMgr& data = DataMgr::Instance();
  const auto& talk = shop_type == 1   ? data.shopModel->fz_talk
                     : shop_type == 2 ? data.shopModel->jj_talk
                                      : data.shopModel->zw_talk;
  if (entry < 0 || entry >= static_cast<int>(talk.size())) return;
  auto lines = Split(talk[static_cast<size_t>(entry)], '|');
  if (lines.empty()) return;
  talk_text->SetActive(true);
  talk_text->Get<Label>()->SetText(
      lines[static_cast<size_t>(Random::Range(0, static_cast<int>(lines.size())))]);
}

void ShopUI_UICtl::InitStoreUI(int type, bool needAni) {
  DataMgr& data = DataMgr::Instance();
  bool guided = data.guideModel->guide_data.goodsshop_guide;
  // A refused tab returns before anything is changed, so the goods store stays as it was.
  if (type != 3 && !guided) {
    ResMgr::Instance().InstantiateWarning(&node(), kGuideFirst);
    return;
  }
  if (!guided)
    if (auto* goods = View(std::string(kTabGroup) + kTabs[2]).Get<Button>()) goods->interactable = false;
  for (int tab = 1; tab <= 4; ++tab) {
    Node& button = View(std::string(kTabGroup) + kTabs[tab - 1]);
    UIMgr::Instance().SetImage(button.Get<Image>(),
                               tab == type ? "UI/UIRes/Shop/btn_c" : "UI/UIRes/Shop/btn_uc");
    auto& label = ViewGet<Label>(std::string(kTabGroup) + kTabs[tab - 1] + "/txt");
    label.SetStyle(txt_mat[tab == type ? 0 : 1]);
    label.color = tab == type ? Color::White() : color;
  }
  // This is set before Say and BuildCells, which read the tab from the member and not from `type`.
  shop_type = type;
  talk_text->SetActive(type != 4);
  // The loop destroys child 0 until none is left, so it relies on Destroy taking the child out of
  // its parent at once.
  Node& content = *svlist->Get<ScrollRect>()->content;
  while (content.child_count()) Scene::Destroy(content.child(0));
  Node& fresh = View("roombg/storebg/freshbg");
  auto* animator = node().Get<Animator>();
  // The silver shop has no refill: its refresh button goes, so that nothing is ever charged there.
  View("roombg/btnrefresh").SetActive(type != 4);
  if (type != 4) {
    // Coming back from the silver tab, which hides this panel, the change plays backwards: speed
    // -1, starting at the end. Between the other three tabs the panel is already active and
    // nothing is replayed.
    if (!fresh.active_self() && animator) {
      animator->SetFloat("anispeed", -1);
      animator->Play("ChangeRuleAni", -1, 1);
    }
    fresh.SetActive(true);
    Say(0);
    // The countdown is shared by the three refilled stores. Without the check each change of tab
    // would add another timer, and `stay_time` would run too fast.
    if (!IsInvoking(kCountdown)) InvokeRepeating(std::string(kCountdown), 0, 1, [this] { UpDateTime(); });
  } else {
    if (animator) {
      animator->SetFloat("anispeed", 1);
      animator->Play("ChangeRuleAni", -1, 0);
    }
    fresh.SetActive(false);
    talk_text->Get<Label>()->SetText("");
    CancelInvoke(kCountdown);
  }
  BuildCells(needAni);
  ApplyLook(type);
  // Records which refill the cells now show. UpDateTime compares against it, so leaving it out
  // would rebuild the list on every tick after a refill.
  shown_refill_ = data.shopModel->last_fresh_time;
  // Each store's first visit has its own lesson; the lessons mark themselves done.
  const GuideForBeginnerData& lessons = data.guideModel->guide_data;
  int lesson = type == 3 && !guided                        ? kGoodsGuideStage
               : type == 1 && !lessons.clothshop_guide     ? kClothesGuideStage
               : type == 2 && !lessons.furnitureshop_guide ? kFurnitureGuideStage
               : type == 4 && !lessons.iconshop_guide      ? kSilverGuideStage
                                                           : 0;
  if (lesson) UIMgr::Instance().StartGudieForBegin(lesson, kTabGuideWait, 0);
}

void ShopUI_UICtl::BuildCells(bool needAni) {
  DataMgr& data = DataMgr::Instance();
  Node& content = *svlist->Get<ScrollRect>()->content;
  // The silver shop has no slots: it lists both silver tables in full, and the letter passed along
  // tells the cell which table its id belongs to.
  if (shop_type == 4) {
    const Node* silver = ResMgr::InstanceObjFromPrefab(IconItem::kPrefab);
    if (!silver) return;
    for (const auto& [id, row] : data.shopModel->silver_c_shop)
      node().scene().Instantiate(*silver, &content).Add<IconItem>()->Updated(id, "c");
    for (const auto& [id, row] : data.shopModel->silver_f_shop)
      node().scene().Instantiate(*silver, &content).Add<IconItem>()->Updated(id, "f");
    return;
  }
  const Node* item = ResMgr::InstanceObjFromPrefab(kItemCell);
  const Node* add = ResMgr::InstanceObjFromPrefab(kAddCell);
  if (!item || !add) return;
  auto store = static_cast<ShopModel::Store>(shop_type);
  // The slots are kept by main map, so a copy map shows its main map's goods. The pointer may be
  // null, which the loop below treats as no slots.
  const auto* slots = data.shopModel->Slots(store, MainMapOf(data.curMapId));
  int count = SlotCount(data, shop_type);
  // With `needAni` a cell starts at scale 0 and grows to 1, each one kCellStagger later than the
  // one before. Without it the cells appear at full size.
  auto grow = [&](Node& cell, int i) {
    if (!needAni) return;
    cell.SetLocalScale(0.f);
    AniMgr::Instance().AniPlay(AniType::scale, 1, kCellGrow, i * kCellStagger, cell, Ease::kLinear, {});
  };
  int shown = 0;
  // The number of cells is the smaller of the open slots and the stored ones: 6 open with 4 stored
  // shows 4.
  for (int i = 0; slots && i < count && i < static_cast<int>(slots->size()); ++i, ++shown) {
    const ShopSlot& slot = (*slots)[static_cast<size_t>(i)];
    Node& cell = node().scene().Instantiate(*item, &content);
    // A goods slot names its own kind in its first number. In the clothes and furniture stores the
    // kind is the tab number, 1 or 2.
    int kind = shop_type == 3 ? slot[0] : shop_type;
    cell.Add<StoreItemRender>()->Updated(slot[1], kind, slot[2], i);
    grow(cell, i);
  }
  // The cell for adding a slot follows while `count` is below the most allowed. It takes `shown`
  // as its index, so its growth comes right after the last item's.
  if (count < kMostSlots) {
    Node& cell = node().scene().Instantiate(*add, &content);
    cell.Add<StoreAddRender>()->Updated(shop_type);
    grow(cell, shown);
  }
}

// `type` must be 1 to 4, as it indexes kLooks directly. The HUD is switched to match: silver for
// tab 4, money and experience for the rest.
void ShopUI_UICtl::ApplyLook(int type) {
  const TabLook& look = kLooks[type - 1];
  View("roombg/shop_bg_group").SetActive(type != 4);
  if (type != 4) {
    Restage(*this, "roombg/shop_bg_group/topani", look.top);
    Restage(*this, "roombg/shop_bg_group/midani", look.mid);
    Restage(*this, "roombg/shop_bg_group/actor", look.actor);
  }
  View("roombg/icon_bg_group").SetActive(type == 4);
  UIMgr::Instance().SetImage(&ViewGet<Image>("roombg/img"), look.img);
  UIMgr::Instance().SetImage(&ViewGet<Image>("roombg"), look.background);
  if (type == 4) ShowSilver();
  if (SpaceStationMainUI_UICtl* hud = SpaceStationMapCtl::Hud()) {
    if (type == 4)
      hud->UpdateSilver();
    else
      hud->UpdateMoneyAndExperence();
  }
}

// Refreshes the silver figure in both places that show it. Either may be missing, so the call also
// works with the store closed.
void ShopUI_UICtl::SilverChanged() {
  if (SpaceStationMainUI_UICtl* hud = SpaceStationMapCtl::Hud()) hud->UpdateSilver();
  if (auto* store = static_cast<ShopUI_UICtl*>(UIMgr::Instance().Find("ShopUI"))) store->ShowSilver();
}

void ShopUI_UICtl::ShowSilver() {
  ViewGet<Label>("roombg/icon_bg_group/silver/num").SetText(std::to_string(DataMgr::Instance().silver));
}

void ShopUI_UICtl::UpDateTime() {
  stay_time += 1;
  ShopModel& shop = *DataMgr::Instance().shopModel;
  // The game's refill has drawn new slots: show them, and close an item dialog still open on an old slot.
  if (shop.last_fresh_time != shown_refill_ && shop_type != 4) {
    if (UIMgr::Instance().ctls.count("StoreItemInfoUI"))
      UIMgr::Instance().RemoveUIView("Shop/StoreItemInfoUI");
    // InitStoreUI takes over the new refill time, so this branch runs once per refill. The return
    // leaves the countdown text to the next tick.
    InitStoreUI(shop_type, false);
    return;
  }
  // The time left counts from the whole seconds gone since the last refill.
  const double gone = (WallClock::GetNow() - shop.last_fresh_time).TotalSeconds();
  // Rounding the elapsed time down keeps the figure on whole seconds: 59.9 seconds gone count as
  // 59.
  const int64_t remaining = kRefillSeconds - static_cast<int64_t>(std::floor(gone));
  if (remaining <= 0) {
    // The refill is not drawn here. At zero the store is built again from the slots the model
    // holds at that moment, and the label keeps its last text.
    if (shop_type != 4) InitStoreUI(shop_type, false);
  } else {
    ViewGet<Label>("roombg/storebg/freshbg/txtnexttime").SetText(HmsText(remaining));
  }
  // After more than kIdleTicks ticks the keeper speaks entry 2, and the count starts again.
  if (stay_time > kIdleTicks) {
    if (shop_type != 4) Say(2);
    stay_time = 0;
  }
}

void ShopUI_UICtl::OnFresh() {
  if (!DataMgr::Instance().guideModel->guide_data.goodsshop_guide) {
    ResMgr::Instance().InstantiateWarning(&node(), kGuideFirst);
    return;
  }
  // The silver tab is turned away here as well as by hiding its button, and a second press does
  // not open a second dialog.
  if (shop_type == 4 || UIMgr::Instance().ctls.count("StoreRefreshConfirmUI")) return;
  auto& dialog = static_cast<StoreRefreshConfirmUI_UICtl&>(
      UIMgr::Instance().ShowUIView(StoreRefreshConfirmUI_UICtl::kPath));
  // The dialog learns here which store it is to refresh; opening it charges nothing in this
  // method.
  dialog.shop_index = shop_type;
}

void ShopUI_UICtl::OnClose() {
  // The screen stays up while its closing animation plays, so a second press would otherwise run
  // the whole sequence twice.
  if (closing_) return;
  closing_ = true;
  StationHooks::Get().close_finger();
  if (SpaceStationMainUI_UICtl* hud = SpaceStationMapCtl::Hud()) hud->UpdateMoneyAndExperence();
  if (auto* animator = node().Get<Animator>()) {
    animator->SetFloat("speed", -1);
    animator->Play("StoreUI", -1, 1);
  }
  // With the countdown stopped, no tick can rebuild the store or change its text during the
  // closing animation.
  CancelInvoke(kCountdown);
  DataMgr& data = DataMgr::Instance();
  // Until the farm lesson is done, leaving the store marks the goods lesson as finished. It is
  // saved at once, so the next visit opens on the clothes tab.
  if (!data.guideModel->guide_data.farm_guide) {
    data.guideModel->guide_data.goodsshop_guide = true;
    data.guideModel->SaveGuideForBeginnerData();
    guide::CloseFinger();
    // The lesson goes on at the farm: the camera looks at the fields and the finger lands on the first.
    TimerMgr::Instance().ScheduleOnce(
        [] {
          // These callbacks run when the store is being removed, or later, so they capture nothing
          // from it and look up the camera, the station and the talk afresh. If one is missing,
          // the step is skipped.
          Camera* camera = Camera::Main();
          if (!camera) return;
          Tweens::LocalMoveX(camera->node(), kShopFarmCameraX, kShopFarmCameraSeconds).OnComplete([] {
            SpaceStationMapCtl* station = SpaceStationMapCtl::Instance.TryGet();
            auto* talk = static_cast<GuideTalkUI_UICtl*>(UIMgr::Instance().Find("GuideTalkUI"));
            if (!station || !talk) return;
            if (Node* field = station->node().Find("mapbg/FarmFields/FarmField00"))
              talk->SetFingerImgPos(*field, {0, 0}, false, false, false);
          });
        },
        kCloseSeconds);
  }
  // The screen is removed only after kCloseSeconds, to let the reversed animation play. The
  // callback captures nothing, so it can go on to bring back the HUD's top once the screen is
  // gone.
  Invoke("PlayMainUIAni", kCloseSeconds, [] {
    UIMgr::Instance().RemoveUIView(kPath);
    if (SpaceStationMainUI_UICtl* hud = SpaceStationMapCtl::Hud()) hud->PlayTop(true);
  });
}

}  // namespace ss
