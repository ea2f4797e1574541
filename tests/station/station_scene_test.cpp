// The station as the game shows it, on the baked bundles of the whole game: the map with its controller, the
// HUD and the farm panel, taps on its fields, a field bought, a seed planted and harvested. Screens are
// written as pictures to look at under the build folder's station_shots/. Without baked bundles there is
// nothing to stand on and the test skips.
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>

#include "framework/assets/res_mgr.h"
#include "framework/badges/red_point_mgr.h"
#include "framework/bundles/asset_bundle_manager.h"
#include "framework/bundles/asset_bundle_utility.h"
#include "framework/events/event_mgr.h"
#include "framework/pools/node_pool_mgr.h"
#include "framework/screens/ui_mgr.h"
#include "framework/sound/sound_mgr.h"
#include "framework/support/scene_fixture.h"
#include "framework/tables/game_config_db.h"
#include "framework/timers/timer_mgr.h"
#include "framework/tweens/ani_mgr.h"
#include "platform/audio/audio.h"
#include "platform/core/clock.h"
#include "platform/host/preferences.h"
#include "platform/input/input.h"
#include "platform/physics/collider_2d.h"
#include "platform/render/camera.h"
#include "platform/render/graphic.h"
#include "platform/render/offscreen_window.h"
#include "platform/render/sprite_renderer.h"
#include "platform/save/save_store.h"
#include "platform/scene/scene.h"
#include "platform/text/label.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_system.h"
#include "platform/ui/scroll_rect.h"
#include "state/data_mgr.h"
#include "state/models/clothes_model.h"
#include "state/models/crop_and_fruit_model.h"
#include "state/models/fish_model.h"
#include "state/models/guide_for_beginner_model.h"
#include "state/models/shop_model.h"
#include "state/models/shop_rules.h"
#include "state/models/un_locked_func_model.h"
#include "state/records/cloth_data.h"
#include "state/records/furniture_data_entity.h"
#include "state/records/un_locked_func_data.h"
#include "state/support/baked_game_fixture.h"
#include "station/congratulations/congratulations_ui.h"
#include "station/exchange/change_icon_ui.h"
#include "station/exchange/icon_item.h"
#include "station/farm/farm_seed_render.h"
#include "station/farm/farm_ui.h"
#include "station/farm/shovel_drag.h"
#include "station/map/space_station_main_ui.h"
#include "station/map/space_station_map_ctl.h"
#include "station/map/station_rules.h"
#include "station/map/un_locked_func_ui.h"
#include "station/raffle/raffle_ani_ui.h"
#include "station/raffle/raffle_ruler_ui.h"
#include "station/raffle/raffle_ui.h"
#include "station/station.h"
#include "station/store/shop_ui.h"
#include "station/store/store_dialogs.h"
#include "station/store/store_item_render.h"
#include "station/store/store_rules.h"
#include "station/tree/special_fruit_ui.h"
#include "support/boxes.h"
#include "support/log_watch.h"
#include "support/pictures.h"
#include "support/temp_folder.h"
#include "support/timing.h"

namespace ss {
namespace {

namespace fs = std::filesystem;

const fs::path kShots = fs::path(STARSTREET_BINARY_DIR) / "station_shots";

class StationSceneTest : public test::BakedGameFixture {
 protected:
  StationSceneTest() : BakedGameFixture(11) {}
  void SetUp() override {
    BakedGameFixture::SetUp();
    if (!Ready()) return;
    fs::create_directories(kShots);
    RegisterStationScreens();

    Node& eye = scene.CreateNode("Main Camera");
    eye.SetTag("MainCamera");
    camera = eye.Add<Camera>();
    camera->size = 10;
    camera->clear = true;
    eye.SetWorldPosition({10, -2, -31});
  }
  glm::vec2 ScreenOf(const Node& node) { return glm::vec2(camera->WorldToScreen(node.WorldPosition())); }
  void Tap(glm::vec2 at) {
    Input::Get().TouchDown(0, at);
    Step();
    Input::Get().TouchUp(0, at);
    Step();
  }
  void Drag(glm::vec2 from, glm::vec2 to) {
    Input::Get().TouchDown(0, from);
    Step();
    for (int i = 1; i <= 20; ++i) {
      Input::Get().TouchMove(0, from + (to - from) * (static_cast<float>(i) / 20));
      Step();
    }
    Input::Get().TouchUp(0, to);
    Step();
  }
  void Shot(const std::string& name) {
    test::OffscreenWindow window(375, 667);
    window.renderer().DrawFrame(scene);
    EXPECT_TRUE(window.renderer().SaveScreenshot((kShots / name).string()));
  }
  // The capsule machine, open past its lesson.
  RaffleUI_UICtl& OpenRaffle() {
    data->Init();
    data->guideModel->guide_data.raffle_guide = true;
    return static_cast<RaffleUI_UICtl&>(ui->ShowUIView(RaffleUI_UICtl::kPath));
  }
  // A player past the guide's first period, so that the station's guide steps stay quiet.
  void GuideDone() {
    auto& g = data->guideModel->guide_data;
    g.spacestation_guide = g.goodsshop_guide = g.farm_guide = g.first_period_guide = true;
  }
  // How many effect voices play the button click, and silencing them all.
  static int Clicks() {
    int n = 0;
    for (int i = 0; i < Audio::kEffectSources; ++i)
      if (const auto* clip = Audio::Get().effect_clip(i);
          clip && clip->name().find("click4") != std::string::npos)
        ++n;
    return n;
  }
  static void Quiet() {
    for (int i = 0; i < Audio::kEffectSources; ++i) Audio::Get().StopEffect(i);
  }
  SpaceStationMapCtl& Enter() {
    const Node* map = ResMgr::InstanceObjFromPrefab("UI/UIPrefab/Map/SpaceStation/SpaceStation");
    Node& station = scene.Instantiate(*map, nullptr, "SpaceStation");
    auto* ctl = station.Add<SpaceStationMapCtl>();
    Steps(0.5);
    return *ctl;
  }

  // A player past the guide, the station's first-visit shows seen, standing on the station map.
  SpaceStationMapCtl& EnterSettled() {
    data->Init();
    GuideDone();
    auto& shown = data->unlockedModel->data;
    shown.shop_ani = shown.raffle_ani = shown.fish_ani = shown.handbook_ani = shown.dallyadd_ani = true;
    return Enter();
  }

  Camera* camera = nullptr;
};

TEST_F(StationSceneTest, AFieldIsBoughtPlantedGrownAndHarvested) {
  data->Init();
  GuideDone();
  auto& shown = data->unlockedModel->data;
  shown.shop_ani = shown.raffle_ani = shown.fish_ani = shown.handbook_ani = shown.dallyadd_ani = true;
  data->gold_coin = 2500;
  SpaceStationMapCtl& station = Enter();
  Steps(1);
  Shot("station.png");

  Node& field2 = station.Field(2);
  ASSERT_TRUE(field2.At("locked").active_self());
  Tap(ScreenOf(field2));
  Steps(0.6);
  ASSERT_NE(ui->Find("BuyFarmFieldUI"), nullptr);
  EXPECT_EQ(ui->Find("BuyFarmFieldUI")->ViewGet<Label>("bg/price").text(), "500");
  Shot("buy_field.png");
  Tap(glm::vec2(ui->Find("BuyFarmFieldUI")->View("bg/btnensure").WorldPosition()));
  Tap(glm::vec2(ui->Find("BuyFarmFieldUI") ? ui->Find("BuyFarmFieldUI")->View("bg/btnensure").WorldPosition()
                                           : glm::vec3(0)));  // a second tap while it closes pays nothing
  Steps(0.6);
  EXPECT_EQ(data->gold_coin, 2000);
  EXPECT_FALSE(field2.At("locked").active_self());
  EXPECT_FALSE(data->FarmInfo.at("1001").at(2)->is_locked);

  // A level-1 seed onto the bought field.
  data->CropsInfo.clear();
  data->cropAndFruitModel->AddCropInfoMessage(1001001, -1, true);
  Steps(2.2);  // past the map's tap lockout
  Tap(ScreenOf(field2));
  Steps(0.6);
  FarmUI_UICtl& farm = *station.farm_ui;
  ASSERT_TRUE(farm.shown());
  Shot("farm_panel.png");
  ASSERT_NE(farm.FirstCell(), nullptr);
  Node* cell = nullptr;  // the level-1 seed's cell: the list puts the highest levels first
  for (const auto& child : farm.FirstCell()->parent()->children())
    if (auto* seed = child->Get<FarmSeedRender>(); seed && seed->key == 1001001) cell = child.get();
  ASSERT_NE(cell, nullptr);
  glm::vec2 packet = cell->Get<FarmSeedRender>()->View("imgseed").RectSize();
  EXPECT_FLOAT_EQ(std::max(packet.x, packet.y), FarmSeedRender::kCellPictureSide);
  EXPECT_EQ(FarmSeedRender::kCellPictureSide, 80);
  Drag(glm::vec2(cell->WorldPosition()), ScreenOf(field2));
  // The seed goes into the first empty field the finger passes over.
  int planted = -1;
  for (const auto& f : data->FarmInfo.at("1001"))
    if (f->crop_id == 1001001) planted = f->index;
  ASSERT_GE(planted, 0);
  Node& field = station.Field(planted);
  EXPECT_EQ(field.child_count(), 5u);
  Shot("planted.png");

  clock->Advance(TimeSpan::FromMinutes(15));
  Steps(1.5);
  EXPECT_EQ(field.child_count(), 6u);
  Shot("ripe.png");
  int fruit_before = data->FruitsInfo.count(1001001) ? data->FruitsInfo.at(1001001)->num : 0;
  Drag(ScreenOf(field.At("Pick_Hand")), ScreenOf(field) + glm::vec2(0, -20));
  EXPECT_EQ(field.child_count(), 4u);
  EXPECT_EQ(data->FruitsInfo.at(1001001)->num, fruit_before + 10);
  // The hand rests hidden but opaque, so that it shows when this field ripens again in the visit.
  EXPECT_FALSE(field.At("Pick_Hand").active_self());
  EXPECT_EQ(field.At("Pick_Hand").Get<SpriteRenderer>()->color, Color::White());
  Steps(0.3);
  Shot("harvest.png");
}

TEST_F(StationSceneTest, DiggingUpARipeCropTakesItsHandAway) {
  data->Init();
  GuideDone();
  auto& shown = data->unlockedModel->data;
  shown.shop_ani = shown.raffle_ani = shown.fish_ani = shown.handbook_ani = shown.dallyadd_ani = true;
  data->CropsInfo.clear();
  data->cropAndFruitModel->AddCropInfoMessage(1001001, -1, true);
  const int slot = data->CropsInfo.at(1001001).begin()->first;
  data->cropAndFruitModel->PlantCrop("1001", 1001001, 0, slot);
  clock->Advance(TimeSpan::FromMinutes(20));
  SpaceStationMapCtl& station = Enter();
  Node& field = station.Field(0);
  ASSERT_EQ(field.child_count(), 6u);
  ASSERT_TRUE(field.At("Pick_Hand").active_self());
  auto& dialog = static_cast<EnsureRemoveCropUI_UICtl&>(ui->ShowUIView(EnsureRemoveCropUI_UICtl::kPath));
  dialog.Updated("1001", 0, field);
  Steps(0.5);
  Tap(glm::vec2(dialog.View("bg/btnensure").WorldPosition()));
  Steps(0.6);
  EXPECT_EQ(field.child_count(), 4u);
  EXPECT_FALSE(field.At("Pick_Hand").active_self());
  EXPECT_EQ(data->FarmInfo.at("1001").at(0)->crop_id, 0);
  EXPECT_TRUE(data->CropsInfo.at(1001001).at(slot)->plant_time.empty());
}

// The last bait spent, a tap on the spot while the angler still reels in says there is no bait (and casts
// nothing); with bait left the same tap waits quietly for the reel-in to end.
TEST_F(StationSceneTest, ATapOnTheSpotWhileReelingInTellsOfNoBait) {
  SpaceStationMapCtl& station = EnterSettled();
  Node& spot = station.node().At("mapbg/diaoyu/diaoyu");
  Node& hud = station.main_ui->node();
  auto toast = [&]() -> std::string {
    for (Label* label : hud.GetAllInChildren<Label>(true))
      if (label->text() == "鱼饵不足") return label->text();
    return {};
  };
  station.ReelIn();
  data->bait = 2;
  station.StartFishing(spot);
  EXPECT_EQ(toast(), "");
  EXPECT_EQ(data->bait, 2);
  EXPECT_FALSE(data->fishModel->is_fishing);
  data->bait = 0;
  station.StartFishing(spot);
  EXPECT_EQ(toast(), "鱼饵不足");
  EXPECT_EQ(data->bait, 0);
  EXPECT_FALSE(data->fishModel->is_fishing);
}

// The handbook's red dot is a UI badge on a map building: it stands on a world canvas (or it is never drawn),
// a dot 0.4 world units across at the corner of the building's caption.
TEST_F(StationSceneTest, TheHandbooksRedDotIsDrawnOnTheMap) {
  data->Init();
  GuideDone();
  auto& shown = data->unlockedModel->data;
  shown.shop_ani = shown.raffle_ani = shown.fish_ani = shown.handbook_ani = shown.dallyadd_ani = true;
  data->guideModel->guide_data.special_guest_guide = true;  // the handbook open, its caption shown
  data->sprite_redpt_num = 1;
  SpaceStationMapCtl& station = Enter();
  Node* badge = station.redpt.TryGet();
  ASSERT_NE(badge, nullptr);
  EXPECT_TRUE(badge->ActiveInHierarchy());
  EXPECT_EQ(badge->parent(), station.node().Find("mapbg/handbook/name/imgpoint"));
  EXPECT_EQ(badge->SizeDelta(), glm::vec2(0.4f, 0.4f));
  EXPECT_EQ(badge->LocalScale(), glm::vec3(1, 1, 0));
  Canvas* canvas = badge->GetInParent<Canvas>();
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->mode, Canvas::Mode::kWorld);
  glm::vec2 across = badge->SizeDelta() * glm::vec2(badge->LossyScale());
  glm::vec2 caption = glm::vec2(station.node().At("mapbg/handbook/name").LossyScale());
  EXPECT_NEAR(across.x / caption.x, 0.4f, 0.01f);
  EXPECT_NEAR(across.y / caption.y, 0.4f, 0.01f);
}

// A press on a button of a screen over the station clicks; a press on the open map does not.
TEST_F(StationSceneTest, APressOnAButtonOverTheStationClicks) {
  data->Init();
  GuideDone();
  data->guideModel->guide_data.first_period_guide = false;  // the planet button then refuses without a sound
  auto& shown = data->unlockedModel->data;
  shown.shop_ani = shown.raffle_ani = shown.fish_ani = shown.handbook_ani = shown.dallyadd_ani = true;
  SpaceStationMapCtl& station = Enter();
  Quiet();
  Tap(ScreenOf(station.node().At("mapbg/shovel")) + glm::vec2(200, 0));
  EXPECT_EQ(Clicks(), 0);
  Quiet();
  Tap(glm::vec2(station.main_ui->View("btnchangemap").WorldPosition()));
  EXPECT_EQ(Clicks(), 1);
}

// Over the station a press asks the button and then the check mark: a check mark that carries its own
// enabled button clicks twice, a plain one once.
TEST_F(StationSceneTest, ACheckMarkWithItsOwnButtonClicksTwiceOverTheStation) {
  data->Init();
  GuideDone();
  auto& shown = data->unlockedModel->data;
  shown.shop_ani = shown.raffle_ani = shown.fish_ani = shown.handbook_ani = shown.dallyadd_ani = true;
  SpaceStationMapCtl& station = Enter();
  Node& mark = scene.CreateNode("Checkmark", &station.main_ui->node());
  mark.MakeRect();
  mark.Add<Image>();
  for (auto [buttoned, clicks] : {std::pair{true, 2}, std::pair{false, 1}}) {
    if (buttoned) mark.Add<Button>();
    Quiet();
    Tap(glm::vec2(mark.WorldPosition()));
    EXPECT_EQ(Clicks(), clicks) << (buttoned ? "with a button" : "plain");
    if (buttoned) Scene::Destroy(mark.Get<Button>());
    Step();
  }
}

// Claiming a milestone of the travel screen is a button press like any other: one click, no second.
TEST_F(StationSceneTest, AMilestoneClaimClicksOnce) {
  data->Init();
  GuideDone();
  auto& shown = data->unlockedModel->data;
  shown.shop_ani = shown.raffle_ani = shown.fish_ani = shown.handbook_ani = shown.dallyadd_ani = true;
  data->guideModel->guide_data.changemap_guide = true;
  data->MapInfo.at(1001)->experience = 30;
  SpaceStationMapCtl& station = Enter();
  Tap(glm::vec2(station.main_ui->View("btnchangemap").WorldPosition()));
  Steps(1);
  UICtl* travel = UIMgr::Instance().Find("ChangeMapUI");
  ASSERT_NE(travel, nullptr);
  Node& first = travel->View("img/buttom_bg/present_group/present0");
  ASSERT_TRUE(first.At("frame").active_self());
  const int tickets = data->raffle_ticket;
  Quiet();
  Tap(glm::vec2(first.WorldPosition()));
  EXPECT_EQ(data->raffle_ticket, tickets + 5);
  EXPECT_EQ(Clicks(), 1);
}

// A station left while an unlock popup's follower is pending: the timer finds no station and does nothing.
TEST_F(StationSceneTest, TheTimersOfAStationLeftDoNothing) {
  data->Init();
  GuideDone();
  data->guideModel->guide_data.special_guest_guide = true;  // handbook popup due after the raffle's
  auto& shown = data->unlockedModel->data;
  shown.fish_ani = shown.dallyadd_ani = shown.freeAnimal_ani = true;
  SpaceStationMapCtl& station = Enter();
  auto confirm = [&] {
    auto* popup = ui->Find("UnLockedFuncUI");
    if (!popup) return false;
    Tap(glm::vec2(popup->View("group/btnensure").WorldPosition()));
    return true;
  };
  ASSERT_TRUE(confirm());  // the store's
  Steps(0.6);
  ASSERT_TRUE(confirm());  // the capsule machine's, 0.4 s later
  Scene::Destroy(&station.node());
  Step();
  EXPECT_FALSE(SpaceStationMapCtl::Instance);
  Steps(1);
  EXPECT_EQ(ui->Find("UnLockedFuncUI"), nullptr);
  EXPECT_FALSE(shown.handbook_ani);
}

}  // namespace
}  // namespace ss

namespace ss {
namespace {

TEST_F(StationSceneTest, TheStoreOpensFromItsBuildingAndSellsGoods) {
  data->Init();
  GuideDone();
  data->guideModel->guide_data.clothshop_guide = data->guideModel->guide_data.iconshop_guide = true;
  auto& shown = data->unlockedModel->data;
  shown.shop_ani = shown.raffle_ani = shown.fish_ani = shown.handbook_ani = shown.dallyadd_ani = true;
  SpaceStationMapCtl& station = Enter();
  Tap(ScreenOf(station.node().At("mapbg/shop/btnshop")));
  Steps(2.5);
  auto* store = static_cast<ShopUI_UICtl*>(ui->Find("ShopUI"));
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->shop_type, 1);
  Shot("store_clothes.png");

  Tap(glm::vec2(store->View("roombg/storebg/btngroup/btngoods").WorldPosition()));
  Steps(0.5);
  EXPECT_EQ(store->shop_type, 3);
  Shot("store_goods.png");
  const auto& goods = *data->shopModel->Slots(ShopModel::kGoods, "1001");
  int gold = data->gold_coin;
  int price = SlotGoldPrice(goods[0][0], goods[0][1]);
  Node& first = *store->svlist->Get<ScrollRect>()->content->child(0);
  Tap(glm::vec2(first.At("bg").WorldPosition()));
  Tap(glm::vec2(first.At("bg").WorldPosition()));  // sold: the second tap buys nothing
  EXPECT_EQ(data->gold_coin, gold - price);
  EXPECT_EQ(goods[0][2], 1);
  Steps(0.5);
  Shot("store_bought.png");

  // The silver shop has no refresh to pay for.
  Tap(glm::vec2(store->View("roombg/storebg/btngroup/btnchangecloth").WorldPosition()));
  Steps(0.5);
  EXPECT_EQ(store->shop_type, 4);
  EXPECT_FALSE(store->View("roombg/btnrefresh").active_self());
  Shot("store_silver.png");

  Tap(glm::vec2(store->View("roombg/btnback").WorldPosition()));
  Steps(1);
  EXPECT_EQ(ui->Find("ShopUI"), nullptr);
}

}  // namespace
}  // namespace ss

namespace ss {
namespace {

// The game's refill at 04:00 or 16:00 while the store is open: the new slots show at the next tick, and an
// item dialog still open on an old slot closes, so that nothing is bought into a slot that is gone.
TEST_F(StationSceneTest, ARefillWhileTheStoreIsOpenRedrawsItAndClosesTheItemDialog) {
  data->Init();
  GuideDone();
  data->guideModel->guide_data.clothshop_guide = true;
  ui->ShowUIView(ShopUI_UICtl::kPath);
  Steps(0.5);
  auto* store = static_cast<ShopUI_UICtl*>(ui->Find("ShopUI"));
  ASSERT_NE(store, nullptr);
  ASSERT_EQ(store->shop_type, 1);
  Node& content = *store->svlist->Get<ScrollRect>()->content;
  Ref<Node> old_cell = content.child(0)->ref();
  Tap(glm::vec2(old_cell->At("bg").WorldPosition()));
  Steps(0.5);
  ASSERT_NE(ui->Find("StoreItemInfoUI"), nullptr);

  clock->Advance(TimeSpan::FromHours(12));
  data->shopModel->RefreshShop(false, ShopModel::kAllStores, "");
  Steps(1.1);
  EXPECT_EQ(ui->Find("StoreItemInfoUI"), nullptr);
  EXPECT_FALSE(old_cell);
  const auto& slots = *data->shopModel->Slots(ShopModel::kClothes, "1001");
  ASSERT_GE(content.child_count(), slots.size());
  for (size_t i = 0; i < slots.size(); ++i)
    EXPECT_EQ(content.child(i)->Get<StoreItemRender>()->key, slots[i][1]) << i;
}

// The tab shown has the white label, the others the plum one.
TEST_F(StationSceneTest, TheTabShownHasTheWhiteLabel) {
  data->Init();
  GuideDone();
  auto& lessons = data->guideModel->guide_data;
  lessons.clothshop_guide = lessons.furnitureshop_guide = lessons.iconshop_guide = true;
  ui->ShowUIView(ShopUI_UICtl::kPath);
  Steps(0.5);
  auto* store = static_cast<ShopUI_UICtl*>(ui->Find("ShopUI"));
  ASSERT_NE(store, nullptr);
  const Color plum = *Color::Parse("#562A66");
  const char* tabs[] = {"btncloth", "btnfurniture", "btngoods", "btnchangecloth"};
  for (int shown = 1; shown <= 4; ++shown) {
    store->InitStoreUI(shown, false);
    for (int tab = 1; tab <= 4; ++tab) {
      auto& label = store->ViewGet<Label>(std::string("roombg/storebg/btngroup/") + tabs[tab - 1] + "/txt");
      EXPECT_EQ(label.color, tab == shown ? Color::White() : plum) << shown << " " << tab;
      EXPECT_EQ(label.style().outline_width > 0, tab == shown) << shown << " " << tab;
    }
  }
}

// A harvest popup opened before the sixth hour and taken after it gives the six it shows, and the clock keeps
// what lies beyond the third hour.
TEST_F(StationSceneTest, AHarvestTakenPastTheSixthHourGivesTheSixItShows) {
  data->Init();
  data->guideModel->guide_data.specialfruit_guide = true;
  auto& tree = *data->cropAndFruitModel;
  tree.QYG_time = WallClock::GetNow() - TimeSpan::FromSeconds(6 * 3600 - 1);
  const DateTime planted = tree.QYG_time;
  ui->ShowUIView(CanLeadFruitUI_UICtl::kPath);
  Steps(2);
  UICtl* harvest = ui->Find("CanLeadFruitUI");
  ASSERT_NE(harvest, nullptr);
  ASSERT_EQ(harvest->ViewGet<Label>("bg/txt").text(), "6");
  ASSERT_EQ(tree.TreeOffer(), 12);
  size_t seeds = data->CropsInfo.count(1) ? data->CropsInfo.at(1).size() : 0;
  Tap(glm::vec2(harvest->View("bg/btnget").WorldPosition()));
  EXPECT_EQ(data->CropsInfo.count(1) ? data->CropsInfo.at(1).size() : 0, seeds + 6);
  EXPECT_EQ(tree.QYG_time, planted.AddHours(3));
}

// The ripe tree names the seeds it gives beside their picture and count, as the seed table calls them.
TEST_F(StationSceneTest, TheRipeTreeNamesTheSeedsItGives) {
  data->Init();
  data->guideModel->guide_data.specialfruit_guide = true;
  data->cropAndFruitModel->QYG_time = WallClock::GetNow() - TimeSpan::FromSeconds(4 * 3600);
  ui->ShowUIView(CanLeadFruitUI_UICtl::kPath);
  Steps(2);
  UICtl* harvest = ui->Find("CanLeadFruitUI");
  ASSERT_NE(harvest, nullptr);
  EXPECT_EQ(harvest->ViewGet<Label>("bg/seedname").text(), "奇异果种子");
}

TEST_F(StationSceneTest, TheTreeRipensWhileItsCountdownIsOpenAndGivesSixSeeds) {
  data->Init();
  data->guideModel->guide_data.specialfruit_guide = true;
  auto& tree = *data->cropAndFruitModel;
  tree.QYG_time = WallClock::GetNow() - TimeSpan::FromSeconds(3 * 3600 - 2.5);
  DateTime clock = tree.QYG_time;
  ui->ShowUIView(GrowFruitUI_UICtl::kPath);
  Steps(0.5);
  // Two seconds left, give or take the rounding up of the elapsed seconds.
  EXPECT_THAT(ui->Find("GrowFruitUI")->ViewGet<Label>("bg/timetxt").text(),
              testing::MatchesRegex("00:00:0[12]"));
  Shot("tree_growing.png");
  Steps(2.5);
  EXPECT_EQ(ui->Find("GrowFruitUI"), nullptr);
  UICtl* harvest = ui->Find("CanLeadFruitUI");
  ASSERT_NE(harvest, nullptr);
  EXPECT_EQ(harvest->ViewGet<Label>("bg/txt").text(), "6");
  Steps(0.5);
  Shot("tree_ripe.png");
  size_t seeds = data->CropsInfo.count(1) ? data->CropsInfo.at(1).size() : 0;
  glm::vec2 get = glm::vec2(harvest->View("bg/btnget").WorldPosition());
  Tap(get);
  Tap(get);  // closing: the second tap takes nothing
  EXPECT_EQ(data->CropsInfo.at(1).size(), seeds + 6);
  EXPECT_EQ(tree.QYG_time, clock.AddHours(3));
  Steps(0.6);
  EXPECT_EQ(ui->Find("CanLeadFruitUI"), nullptr);
}

}  // namespace
}  // namespace ss

namespace ss {
namespace {

// The kiwi shop's celebration: one item on its frame, the close button live from its first check, and
// a second opening after the first has closed.
TEST_F(StationSceneTest, TheCelebrationShowsAnItemAndClosesToOpenAgain) {
  data->Init();
  for (int round = 0; round < 2; ++round) {
    ui->ShowUIView(CongratulationsUI_UICtl::kPath);
    auto* party = static_cast<CongratulationsUI_UICtl*>(ui->Find("CongratulationsUI"));
    ASSERT_NE(party, nullptr);
    party->Updated("UI/UIRes/Common/ND", 2);
    Steps(2.5);
    Node& content = *party->View("svlist").Get<ScrollRect>()->content;
    EXPECT_EQ(content.child_count(), 1u);
    if (round == 0) Shot("congratulations.png");
    Node& close = party->View("btnclose");
    ASSERT_TRUE(close.Get<Button>()->interactable);
    Tap(glm::vec2(close.WorldPosition()));
    Steps(0.6);
    EXPECT_EQ(ui->Find("CongratulationsUI"), nullptr);
  }
}

// In the second between a draw and its show, a second draw or closing would empty the prizes the show is
// about to deal: both wait for the show.
TEST_F(StationSceneTest, TheRaffleIgnoresDrawsAndClosingUntilItsShowStarts) {
  data->Init();
  data->guideModel->guide_data.raffle_guide = true;
  data->raffle_ticket = 20;
  ui->ShowUIView(RaffleUI_UICtl::kPath);
  auto* raffle = static_cast<RaffleUI_UICtl*>(ui->Find("RaffleUI"));
  ASSERT_NE(raffle, nullptr);
  raffle->ChouJiang_Tenth(true);
  int first = raffle->prizes->size();
  raffle->ChouJiang_Tenth(true);
  raffle->OnClose();
  EXPECT_EQ(data->raffle_ticket, 10);
  EXPECT_EQ(raffle->prizes->size(), first);
  EXPECT_NE(ui->Find("RaffleUI"), nullptr);
  Steps(1.2);
  EXPECT_NE(ui->Find("RaffleAniUI"), nullptr);
  Shot("raffle_show.png");
}

// Redrawing the raffle writes the tickets held and gives the machine's list its 200 by 0 again.
TEST_F(StationSceneTest, TheRafflesRedrawWritesTheTicketsAndSizesItsList) {
  RaffleUI_UICtl* raffle = &OpenRaffle();
  Node& list = raffle->View("bg/svlist");
  list.SetSizeDelta({50, 60});
  data->raffle_ticket = 7;
  raffle->InitUI();
  EXPECT_EQ(raffle->ViewGet<Label>("imgprice/num").text(), "7");
  EXPECT_EQ(list.SizeDelta(), glm::vec2(200, 0));
}

// The raffle's two tabs stand one in front and one back past the screen's right edge, as the choice slides
// them: each, wherever it stands, keeps its word, its planet's end and its middle on the screen, clear of the
// machine, and the one in front stands whole.
TEST_F(StationSceneTest, BothRaffleTabsKeepTheirWordAndPlanetOnTheScreen) {
  RaffleUI_UICtl* raffle = &OpenRaffle();
  auto on_screen = [](const Node& node) {
    const glm::vec4 r = node.LocalRect();
    const glm::vec3 a = node.TransformPoint({r.x, r.y, 0}),
                    b = node.TransformPoint({r.x + r.z, r.y + r.w, 0});
    return glm::vec4(a.x, a.y, b.x, b.y);
  };
  const glm::vec4 screen = on_screen(raffle->node());
  const glm::vec4 machine = on_screen(raffle->View("bg"));
  // The planet stands at the tab's left end, as wide as 0.73 of the tab's height from that end: that much
  // of it must show.
  constexpr float kPlanetShare = 0.73f;
  for (bool normal : {true, false}) {
    normal ? raffle->OnClickNormal() : raffle->OnClickEspecial();
    Steps(1.3);
    for (std::string_view tab : {"btnmenumap", "btnactivity"}) {
      SCOPED_TRACE(fmt::format("{} with the {} tab chosen", tab, normal ? "map" : "event"));
      const glm::vec4 face = on_screen(raffle->View(tab));
      const glm::vec4 word = on_screen(raffle->View(fmt::format("{}/plate", tab)));
      EXPECT_GE(word.x, screen.x);
      EXPECT_LE(word.z, screen.z);
      EXPECT_LE(face.x + (face.w - face.y) * kPlanetShare, screen.z) << "the planet runs past the edge";
      EXPECT_GT(face.x, machine.z) << "the tab lies over the machine";
      EXPECT_LT((face.x + face.z) / 2, screen.z) << "the tab's middle, where a tap lands, is past the edge";
      if (tab == (normal ? "btnmenumap" : "btnactivity")) {
        EXPECT_LE(face.z, screen.z) << "the front tab is cut";
      }
    }
  }
}

}  // namespace
}  // namespace ss

namespace ss {
namespace {

// Opening a station screen is quick once its pictures are decoded: each is opened once to decode, closed,
// and timed on its second opening.
TEST_F(StationSceneTest, StationScreensOpenWithinAFrame) {
  data->Init();
  GuideDone();
  auto& lessons = data->guideModel->guide_data;
  lessons.changemap_guide = lessons.raffle_guide = lessons.clothshop_guide = true;
  for (std::string_view path :
       {"Shop/ShopUI", "Raffle/RaffleUI", "ChangeMap/ChangeMapUI", "Raffle/RaffleRulerUI",
        "Shop/IconExchange/ChangeIconUI", "Fishing/FishingUI"}) {
    ui->ShowUIView(path);
    Steps(0.1);
    ui->RemoveUIView(path);
    Steps(0.1);
    double ms = test::CpuMsOf([&] {
      ui->ShowUIView(path);
      Step();
    });
    std::printf("open %s: %.2f ms\n", std::string(path).c_str(), ms);
    if (test::kTimedBuild) {
      EXPECT_LT(ms, 16) << path;
    }
    ui->RemoveUIView(path);
    Steps(0.1);
  }
}

// The second planet's station is the same island with the same buildings and tap targets, dressed in
// 山海居's evening: its own ground and no candy tree, lamp, wheel or tent of the cloud planet; a copy
// map shows the station of its planet. Nor does the cloud planet's station show the bay's own trees and
// lanterns.
TEST_F(StationSceneTest, TheSecondPlanetsStationHasItsOwnGroundAndTrees) {
  data->Init();
  GuideDone();
  // Package paths by node path below the station, for the ground, the lawn's props and the colliders.
  auto look = [&](const std::string& map_id) {
    data->curMapId = map_id;
    SpaceStationMapCtl& station = Enter();
    std::map<std::string, std::string> pictures;
    std::vector<std::string> targets;
    std::function<void(const Node&, const std::string&)> walk = [&](const Node& node, const std::string& at) {
      if (auto* sprite = node.Get<SpriteRenderer>(); sprite && sprite->sprite && sprite->sprite->texture)
        pictures[at] = sprite->sprite->texture->name();
      if (node.Get<Collider2D>()) targets.push_back(at);
      for (const auto& child : node.children()) walk(*child, at + "/" + child->name());
    };
    walk(station.node(), "");
    Scene::Destroy(&station.node());
    ui->RemoveUIView("Main/SpaceStationMainUI");
    ui->RemoveUIView("Farm/FarmUI");
    Steps(0.1);
    return std::pair(pictures, targets);
  };
  const auto [cloud, cloud_targets] = look("1001");
  std::set<std::string> bay_own;  // what the bay shows in place of the cloud planet's props
  for (const std::string bay_map : {"2001", "2002"}) {
    const auto [bay, bay_targets] = look(bay_map);
    EXPECT_EQ(bay_targets, cloud_targets) << bay_map;
    int ground = 0, trees = 0;
    for (const auto& [at, picture] : bay) {
      ASSERT_TRUE(cloud.contains(at)) << at;
      const bool is_ground = at.starts_with("/ground/"), is_prop = at.starts_with("/mapbg/props/");
      if (!is_ground && !is_prop) {
        EXPECT_EQ(picture, cloud.at(at)) << bay_map << ": " << at << " is a building's or the farm's";
        continue;
      }
      if (is_ground) {
        EXPECT_NE(picture, cloud.at(at)) << bay_map << ": " << at;
        ++ground;
      }
      for (const char* candy : {"tree_pink", "tree_mint", "tree_lilac", "tree_gold", "lamp_candy",
                                "lamp_mint", "Props/wheel", "Props/tent"})
        EXPECT_THAT(picture, ::testing::Not(::testing::HasSubstr(candy))) << bay_map << ": " << at;
      if (picture != cloud.at(at) && is_prop) {
        ++trees;
        bay_own.insert(picture);
      }
    }
    EXPECT_EQ(ground, 20) << bay_map;
    EXPECT_GT(trees, 30) << bay_map;
  }
  for (const auto& [at, picture] : cloud) {
    if (!at.starts_with("/mapbg/props/")) continue;
    EXPECT_FALSE(bay_own.contains(picture)) << at << " shows " << picture;
  }
}

// On the night market the machine draws from 山海居's pool, and its rules page lists that pool: the copy map
// has no prizes of its own, and a page of its rows would be empty.
TEST_F(StationSceneTest, TheRafflesRulesOnACopyMapListThePoolItDrawsFrom) {
  data->Init();
  GuideDone();
  data->curMapId = "2002";
  ui->ShowUIView("Raffle/RaffleRulerUI");
  Steps(0.1);
  auto* page = dynamic_cast<RaffleRulerUI_UICtl*>(ui->Find("RaffleRulerUI"));
  ASSERT_NE(page, nullptr);
  EXPECT_FALSE(page->pool.cloth_data.empty());
  EXPECT_EQ(page->pool.cloth_data, RafflePoolBySuit("2001").cloth_data);
  EXPECT_EQ(page->pool.furniture_data, RafflePoolBySuit("2001").furniture_data);
  ui->RemoveUIView("Raffle/RaffleRulerUI");
  Steps(0.1);
}

// A payment in planet coins the player cannot make: the slot purchase and the early refresh each keep their
// dialog open with "星球币不足", and take nothing.
TEST_F(StationSceneTest, APlanetCoinPaymentShortOfCoinsKeepsItsDialogAndTakesNothing) {
  data->Init();
  GuideDone();
  data->guideModel->guide_data.clothshop_guide = true;
  ui->ShowUIView(ShopUI_UICtl::kPath);
  Steps(0.5);
  ASSERT_NE(ui->Find("ShopUI"), nullptr);
  data->planet_coin = 9;
  const int slots = SlotCount(*data, 1);
  for (std::string_view path : {StoreBuyConfirmUI_UICtl::kPath, StoreRefreshConfirmUI_UICtl::kPath}) {
    UICtl& dialog = ui->ShowUIView(path);
    if (auto* buy = dynamic_cast<StoreBuyConfirmUI_UICtl*>(&dialog)) buy->Updated(SlotPrice(slots), 1);
    if (auto* refresh = dynamic_cast<StoreRefreshConfirmUI_UICtl*>(&dialog)) refresh->shop_index = 1;
    Steps(0.5);
    Tap(glm::vec2(dialog.View("bg/btnok").WorldPosition()));
    Steps(0.5);
    EXPECT_EQ(ui->Find(UIMgr::ShortName(path)), &dialog) << path;
    bool toast = false;
    for (Label* label : dialog.node().GetAllInChildren<Label>()) toast |= label->text() == "星球币不足";
    EXPECT_TRUE(toast) << path;
    EXPECT_EQ(data->planet_coin, 9) << path;
    EXPECT_EQ(SlotCount(*data, 1), slots) << path;
    ui->RemoveUIView(path);
    Steps(0.1);
  }
}

// The item dialog marks a limited piece, clothing or furniture alike, and no other.
TEST_F(StationSceneTest, TheItemDialogMarksALimitedPieceOfEitherKind) {
  data->Init();
  GuideDone();
  // The tables ship no limited furniture, so one record is marked for the test and put back after.
  auto cloth = GameConfigDB::GetConfigDatas<ClothData>().front();
  auto piece = GameConfigDB::GetConfigDatas<FurnitureDataEntity>().front();
  for (int limit : {1, 0}) {
    for (int kind : {1, 2}) {
      auto& flag = const_cast<int32_t&>(kind == 1 ? cloth->islimit : piece->islimit);
      const int was = flag;
      flag = limit;
      ui->ShowUIView(StoreItemInfoUI_UICtl::kPath);
      Steps(0.5);
      auto* dialog = static_cast<StoreItemInfoUI_UICtl*>(ui->Find("StoreItemInfoUI"));
      ASSERT_NE(dialog, nullptr);
      dialog->Updated(kind == 1 ? cloth->Id : piece->Id, kind, 0);
      EXPECT_EQ(dialog->View("bg/imgrestrict").active_self(), limit == 1) << kind << " " << limit;
      flag = was;
      ui->RemoveUIView(StoreItemInfoUI_UICtl::kPath);
      Steps(0.1);
    }
  }
}

}  // namespace
}  // namespace ss

namespace ss {
namespace {

float Longer(const Node& node) {
  glm::vec2 size = node.RectSize();
  return std::max(size.x, size.y);
}

// A row of the prize rules is 400 across and 76 high for each line of five pieces, below a title 30 high; its
// pieces' pictures are 50 across at their longer side.
TEST_F(StationSceneTest, APrizeRowHoldsFivePiecesALine) {
  data->Init();
  std::vector<int> ids;
  for (const auto& row : GameConfigDB::GetConfigDatas<ClothData>()) {
    if (ids.size() == 6) break;
    if (row->map_id == "1001") ids.push_back(row->Id);
  }
  ASSERT_EQ(ids.size(), 6u);
  const Node* made = ResMgr::InstanceObjFromPrefab(RaffleRulerUI_UICtl::kRow);
  ASSERT_NE(made, nullptr);
  const struct {
    size_t pieces;
    float height;
  } kCases[] = {{0, 30}, {5, 106}, {6, 182}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.pieces);
    Node& row = scene.Instantiate(*made, &ui->node());
    auto* item = row.Add<RaffleRulerItem>();
    item->Updated("", std::vector<int>(ids.begin(), ids.begin() + static_cast<std::ptrdiff_t>(c.pieces)),
                  true);
    EXPECT_EQ(row.SizeDelta(), glm::vec2(400, c.height));
    if (c.pieces > 0) {
      EXPECT_FLOAT_EQ(Longer(row.At("Content/RaffleItem/Image")), 50);
    }
    Scene::Destroy(&row);
  }
}

// The item dialog and the early refresh grow in from nothing; the slot purchase pops from 0.4, as every
// popup does. At their first frame the first two are still smaller than 0.4 and the third is past it.
TEST_F(StationSceneTest, TheStoresDialogsPopInFromTheirOwnScales) {
  data->Init();
  GuideDone();
  const struct {
    std::string_view path;
    bool from_nothing;
  } kDialogs[] = {{StoreItemInfoUI_UICtl::kPath, true},
                  {StoreRefreshConfirmUI_UICtl::kPath, true},
                  {StoreBuyConfirmUI_UICtl::kPath, false}};
  for (const auto& dialog : kDialogs) {
    UICtl& screen = ui->ShowUIView(dialog.path);
    Step();
    float scale = screen.node().LocalScale().x;
    if (dialog.from_nothing)
      EXPECT_LT(scale, Popup::kSmallScale) << dialog.path;
    else
      EXPECT_GE(scale, Popup::kSmallScale) << dialog.path;
    Steps(0.5);
    EXPECT_FLOAT_EQ(screen.node().LocalScale().x, 1) << dialog.path;
    ui->RemoveUIView(dialog.path);
    Steps(0.1);
  }
}

// A prize's icon is 100 across at its longer side; the lone prize's frame too, while each of ten keeps its
// slot's frame.
TEST_F(StationSceneTest, PrizeIconsAreAHundredAcrossAndTheLonePrizesFrameToo) {
  data->Init();
  auto prizes = std::make_shared<RafflePrizes>();
  for (const auto& row : GameConfigDB::GetConfigDatas<ClothData>()) {
    if (prizes->size() == 10) break;
    if (row->map_id == "1001") prizes->clothes.push_back(row);
  }
  ASSERT_EQ(prizes->size(), 10);
  auto& results = static_cast<RaffleResultUI_UICtl&>(ui->ShowUIView(RaffleResultUI_UICtl::kPath));
  RafflePrizes one;
  one.clothes = {prizes->clothes.front()};
  results.Updated(1, one);
  EXPECT_FLOAT_EQ(Longer(results.View("bg/content/RaffleResultItem/bg")), 100);
  EXPECT_FLOAT_EQ(Longer(results.View("bg/content/RaffleResultItem/bg/Image")), 100);
  EXPECT_EQ(results.ViewGet<Label>("bg/content/RaffleResultItem/name").text(), one.clothes[0]->name);

  Node& content = *results.ViewGet<ScrollRect>("bg/svlist").content;
  const glm::vec2 slot_frame = content.child(0)->At("bg").RectSize();
  results.Updated(10, *prizes);
  for (size_t i = 0; i < 10; ++i) {
    EXPECT_FLOAT_EQ(Longer(content.child(i)->At("bg/Image")), 100) << i;
    EXPECT_EQ(content.child(i)->At("bg").RectSize(), slot_frame) << i;
  }
  Steps(0.5);
  Shot("ten_prizes.png");
  results.Updated(1, one);
  Steps(0.5);
  Shot("one_prize.png");
}

// A piece of furniture won fills its frame by what its picture draws, as a garment does: a small chair
// drawn with room round it for its cell is no speck in the middle of its frame.
TEST_F(StationSceneTest, AFurniturePrizeFillsItsFrameAsAGarmentDoes) {
  data->Init();
  RafflePrizes prizes;
  prizes.clothes = {GameConfigDB::GetConfigDatas<ClothData>().front()};
  for (const char* id : {"1001074", "1001127", "1001070"})
    prizes.furnitures.push_back(GameConfigDB::GetConfigData<FurnitureDataEntity>(id));
  auto& results = static_cast<RaffleResultUI_UICtl&>(ui->ShowUIView(RaffleResultUI_UICtl::kPath));
  results.Updated(10, prizes);
  Node& content = *results.ViewGet<ScrollRect>("bg/svlist").content;
  for (int i = 0; i < prizes.size(); ++i) {
    EXPECT_GE(test::ShownSide(content.child(static_cast<size_t>(i))->At("bg/Image")), 80) << i;
  }
}

// The exchange's focused piece is shown 200 across at its longer side.
TEST_F(StationSceneTest, TheExchangesFocusedPieceIsTwoHundredAcross) {
  data->Init();
  const int robe = GameConfigDB::GetConfigDatas<ClothData>().front()->Id;
  data->clothesModel->AddClothesInfoMessage(robe, 3);
  auto& exchange = static_cast<ChangeIconUI_UICtl&>(ui->ShowUIView(ChangeIconUI_UICtl::kPath));
  Steps(0.2);
  ASSERT_FALSE(exchange.entries.empty());
  exchange.Toggle(0);
  EXPECT_FLOAT_EQ(Longer(*exchange.item_img), ChangeIconUI_UICtl::kFocusSide);
  EXPECT_EQ(ChangeIconUI_UICtl::kFocusSide, 200);
  Steps(0.3);
  Shot("exchange_focus.png");
}

// The focus card never stands empty: before a pick it says what to do, after one it shows the piece; and
// both lower cards take the list's tint, not the dialog's own cream, so they do not read as a blank band.
TEST_F(StationSceneTest, TheExchangesLowerCardsAreNeverABlankBand) {
  data->Init();
  data->clothesModel->AddClothesInfoMessage(GameConfigDB::GetConfigDatas<ClothData>().front()->Id, 3);
  auto& exchange = static_cast<ChangeIconUI_UICtl&>(ui->ShowUIView(ChangeIconUI_UICtl::kPath));
  Steps(0.2);
  Node& focus = exchange.node().At("bg/item_bg");
  EXPECT_TRUE(focus.At("hint").active_self());
  EXPECT_FALSE(exchange.item_img->active_self());
  exchange.Toggle(0);
  EXPECT_FALSE(focus.At("hint").active_self());
  EXPECT_TRUE(exchange.item_img->active_self());
  exchange.Toggle(0);
  EXPECT_TRUE(focus.At("hint").active_self());
  const Color list = exchange.node().At("bg/storebg").Get<Image>()->color;
  for (std::string_view card : {"bg/item_bg", "bg/price_bg"}) {
    EXPECT_EQ(exchange.node().At(card).Get<Image>()->color, list) << card;
  }
}

}  // namespace
}  // namespace ss

namespace ss {
namespace {

// The countdown counts the whole seconds gone since the refill: just after it the full twelve hours show,
// and half a second before the next one still a second, with the tab not drawn again.

// The silver shop names no source planet: its dialog closes up under the tile, with or without a suit row,
// ends a margin below its button and keeps the close button on its corner.
TEST_F(StationSceneTest, TheSilverItemDialogLeavesNoEmptyBand) {
  data->Init();
  GuideDone();
  const ShopModel& shop = *data->shopModel;
  ASSERT_FALSE(shop.silver_c_shop.empty());
  ASSERT_FALSE(shop.silver_f_shop.empty());
  const struct {
    int id;
    std::string type;
  } kGoods[] = {{shop.silver_c_shop.begin()->first, "c"}, {shop.silver_f_shop.begin()->first, "f"}};
  for (const auto& goods : kGoods) {
    auto& dialog = static_cast<BuyIconItemUI_UICtl&>(ui->ShowUIView(BuyIconItemUI_UICtl::kPath));
    dialog.Updated(goods.id, goods.type, nullptr);
    Steps(0.5);
    Node& frame = dialog.View("bg");
    const glm::vec4 whole = test::BoxIn(frame, frame);
    const float tile_bottom = test::BoxIn(frame, dialog.View("bg/imgitembg")).y;
    const bool suit = dialog.View("bg/txtsuit").active_self();
    const glm::vec4 first_row = test::BoxIn(frame, dialog.View(suit ? "bg/txtsuit" : "bg/desccon"));
    const glm::vec4 desc = test::BoxIn(frame, dialog.View("bg/desccon"));
    const glm::vec4 button = test::BoxIn(frame, dialog.View("bg/btnok"));
    EXPECT_LE(tile_bottom - first_row.w, 24) << goods.type;
    EXPECT_GE(tile_bottom - first_row.w, 0) << goods.type;
    EXPECT_LE(desc.y - button.w, 40) << goods.type;
    EXPECT_GE(desc.y - button.w, 8) << goods.type;
    EXPECT_LE(button.y - whole.y, 60) << goods.type;
    const glm::vec3 close = frame.InverseTransformPoint(dialog.View("btnclose").WorldPosition());
    EXPECT_NEAR(close.x, whole.z, 40) << goods.type;
    EXPECT_NEAR(close.y, whole.w, 40) << goods.type;
    ui->RemoveUIView(BuyIconItemUI_UICtl::kPath);
    Steps(0.1);
  }
}

// A silver purchase says so on the store once its dialog has shrunk away, not while it shrinks.
TEST_F(StationSceneTest, ASilverPurchaseIsToldOnceItsDialogHasShrunkAway) {
  data->Init();
  GuideDone();
  data->guideModel->guide_data.clothshop_guide = data->guideModel->guide_data.iconshop_guide = true;
  ui->ShowUIView(ShopUI_UICtl::kPath);
  Steps(0.5);
  auto* store = static_cast<ShopUI_UICtl*>(ui->Find("ShopUI"));
  ASSERT_NE(store, nullptr);
  store->InitStoreUI(4, false);
  Steps(0.5);
  Node& content = *store->svlist->Get<ScrollRect>()->content;
  ASSERT_GT(content.child_count(), 0u);
  data->silver = 100000;
  Tap(glm::vec2(content.child(0)->At("bg").WorldPosition()));
  Steps(0.6);
  UICtl* dialog = ui->Find("BuyIconItemUI");
  ASSERT_NE(dialog, nullptr);
  Tap(glm::vec2(dialog->View("bg/btnok").WorldPosition()));
  auto told = [&] {
    for (Label* label : scene.Find("Canvas")->GetAllInChildren<Label>(false))
      if (label->text() == "购买成功") return true;
    return false;
  };
  ASSERT_NE(ui->Find("BuyIconItemUI"), nullptr);  // shrinking
  EXPECT_FALSE(told());
  Steps(0.5);
  EXPECT_EQ(ui->Find("BuyIconItemUI"), nullptr);
  EXPECT_TRUE(told());
}

TEST_F(StationSceneTest, TheStoresCountdownCountsWholeSecondsGone) {
  data->Init();
  GuideDone();
  data->guideModel->guide_data.clothshop_guide = true;
  const struct {
    double gone;
    const char* shown;
  } kCases[] = {{0.5, "12:00:00"}, {12 * 3600 - 0.5, "00:00:01"}};
  for (const auto& c : kCases) {
    data->shopModel->last_fresh_time = WallClock::GetNow().AddSeconds(-c.gone);
    ui->ShowUIView(ShopUI_UICtl::kPath);
    Step();  // the countdown's first tick, a frame on
    auto* store = static_cast<ShopUI_UICtl*>(ui->Find("ShopUI"));
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->ViewGet<Label>("roombg/storebg/freshbg/txtnexttime").text(), c.shown) << c.gone;
    ui->RemoveUIView(ShopUI_UICtl::kPath);
    Steps(0.1);
  }
}

// The bite's bubble stands over the angler wherever the camera has left the pier: its tail's tip close above
// him, the whole bubble on the screen, and neither the bubble nor its tail's dots over the spot's caption.
TEST_F(StationSceneTest, TheBitesBubbleStandsOverTheAnglerWhereverTheCameraIs) {
  SpaceStationMapCtl& station = EnterSettled();
  // The spot open, as a player finds it, with its caption over the pier.
  data->RecipesInfo.at(kFishingRecipe)->isLocked = false;
  station.InitAniState();
  ASSERT_TRUE(station.node().At("mapbg/diaoyu/name/txt").ActiveInHierarchy());
  const glm::vec3 start = camera->node().WorldPosition();
  // The first views leave him near the top, with the bubble hanging below him; the last two in the middle
  // and at the left edge, with it standing above him and his caption.
  for (const glm::vec3 shift : {glm::vec3(0, 0, 0), glm::vec3(-6, 3, 0), glm::vec3(3, 4, 0),
                                glm::vec3(0, 7, 0), glm::vec3(4, 7, 0)}) {
    SCOPED_TRACE(fmt::format("camera moved by {}, {}", shift.x, shift.y));
    camera->node().SetWorldPosition(start + shift);
    data->bait = 1;
    station.StartFishing(station.node().At("mapbg/diaoyu/diaoyu"));
    for (int i = 0; i < 600 && !ui->Find("ShowFishUI"); ++i) Step();
    ASSERT_NE(ui->Find("ShowFishUI"), nullptr);
    Steps(0.5);  // the bubble has popped up
    Node& bubble = ui->Find("ShowFishUI")->View("bubble");
    const glm::vec2 angler = ScreenOf(*station.player);
    const glm::vec2 tip = glm::vec2(bubble.At("tail2").WorldPosition());
    // Rectangles on the screen, where the canvas's world is the screen's points.
    auto on_screen = [](const Node& node) {
      const glm::vec4 r = node.LocalRect();
      const glm::vec3 a = node.TransformPoint({r.x, r.y, 0}),
                      b = node.TransformPoint({r.x + r.z, r.y + r.w, 0});
      return glm::vec4(a.x, a.y, b.x, b.y);
    };
    const glm::vec4 box = on_screen(bubble);
    const glm::vec4 screen = on_screen(*bubble.parent()->parent());
    EXPECT_LT(glm::distance(tip, angler), 120)
        << "tip " << tip.x << "," << tip.y << " angler " << angler.x << "," << angler.y;
    EXPECT_FALSE(angler.x > box.x && angler.x < box.z && angler.y > box.y && angler.y < box.w) << "covered";
    EXPECT_GE(box.x, screen.x);
    EXPECT_GE(box.y, screen.y);
    EXPECT_LE(box.z, screen.z);
    EXPECT_LE(box.w, screen.w);
    const Node& caption = station.node().At("mapbg/diaoyu/name/txt");
    const glm::vec4 r = caption.LocalRect();
    const glm::vec2 a = glm::vec2(camera->WorldToScreen(caption.TransformPoint({r.x, r.y, 0})));
    const glm::vec2 b = glm::vec2(camera->WorldToScreen(caption.TransformPoint({r.x + r.z, r.y + r.w, 0})));
    const glm::vec4 plate(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
    auto over_plate = [&](const glm::vec4& q) {
      return q.x < plate.z && q.z > plate.x && q.y < plate.w && q.w > plate.y;
    };
    EXPECT_FALSE(over_plate(box)) << "the bubble covers the caption";
    for (const char* dot : {"tail1", "tail2"}) EXPECT_FALSE(over_plate(on_screen(bubble.At(dot)))) << dot;
    // Ends the cast as the timing game would, so the next one can start.
    ui->RemoveUIView("Fishing/FishingUI");
    ui->RemoveUIView("Fishing/ShowFishUI");
    Steps(2.5);
    data->fishModel->is_fishing = false;
    station.ReelIn();
    Steps(2.5);
  }
}

}  // namespace
}  // namespace ss
