// The game once entered: the guide's step engine and its ends, the finger, the player's outfit, the stages,
// the refresh, leaving and coming back, and the goal events. On the baked bundles, headless.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game.h"
#include "app/support/entered_game.h"
#include "collections/planner/plane_table_ui.h"
#include "elves/rest_house/sprite_rest_ui.h"
#include "flow/game_mgr.h"
#include "flow/guide/cut_ins.h"
#include "flow/guide/guide.h"
#include "flow/guide/guide_mask.h"
#include "flow/guide/guide_talk_ui.h"
#include "framework/events/event_mgr.h"
#include "framework/screens/ui_mgr.h"
#include "platform/animation/puppet_graphic.h"
#include "platform/core/clock.h"
#include "platform/physics/collider_2d.h"
#include "platform/render/camera.h"
#include "platform/render/graphic.h"
#include "platform/save/save_store.h"
#include "platform/scene/scene.h"
#include "platform/scene/template.h"
#include "platform/text/label.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/spotlight_mask.h"
#include "platform/ui/ui_space.h"
#include "scenes/restaurant/game_map_scene_ctl.h"
#include "state/data_mgr.h"
#include "state/models/achieve_model.h"
#include "state/models/clothes_model.h"
#include "state/models/daily_task_model.h"
#include "state/models/elf_egg_data_model.h"
#include "state/models/goal_events.h"
#include "state/models/guide_for_beginner_model.h"
#include "state/models/ice_model.h"
#include "state/models/map_data_model.h"
#include "state/models/shop_model.h"

namespace ss {
namespace {

class GuideFlowTest : public test::EnteredGameFixture {
 protected:
  GuideForBeginnerModel& Model() { return *DataMgr::Instance().guideModel; }
  GuideTalkUI_UICtl& Talk() {
    GuideTalkUI_UICtl* talk = guide::Talk();
    EXPECT_NE(talk, nullptr);
    return *talk;
  }
  int Steps(int stage) { return static_cast<int>(Model().guide_entity.at(stage).size()); }
  // A spotlight mask made on the canvas, the node shown or hidden before the mask is added.
  GuideMask& MakeMask(const std::string& name, bool shown) {
    Node& node = Scene::Current().CreateNode(name, UIMgr::Instance().canvas.TryGet());
    node.MakeRect();
    node.SetActive(shown);
    node.Add<SpotlightMask>();
    return *node.Add<GuideMask>();
  }
  SaveStore& Saves() { return game->host().saves(); }
  void Emit(std::string_view event, EventMgr::Payload payload = {}) {
    EventMgr::Instance().Emit(std::string(event), payload);
  }
  // The first period's lessons are behind the player, but the one named, so that no map starts a lesson
  // of its own over what a test does.
  void FirstLessonsDoneBut(bool GuideForBeginnerData::*open = nullptr) {
    using G = GuideForBeginnerData;
    GuideForBeginnerData& done = Model().guide_data;
    for (bool G::*flag : {&G::start_guide, &G::build_guide, &G::ex_guide, &G::cook_guide, &G::guest_guide,
                          &G::cake_guide, &G::recipe_guide, &G::spacestation_guide, &G::goodsshop_guide,
                          &G::farm_guide, &G::resthouse_guide, &G::firstmenu_guide, &G::first_period_guide})
      done.*flag = true;
    if (open) done.*open = false;
  }
  // Whether the finger's tip lies on the node's rectangle.
  bool FingerTipOn(const Node& target) {
    GuideTalkUI_UICtl& talk = Talk();
    const glm::vec4 r = RectIn(target, *talk.fingermask);
    const glm::vec2 tip = glm::vec2(talk.finger->LocalPosition());
    return tip.x >= r.x && tip.x <= r.z && tip.y >= r.y && tip.y <= r.w;
  }
};

TEST_F(GuideFlowTest, AStageOfPlainLinesIsPassedByTapsAndSavesItsFlag) {
  guide::Start(16, 0, 0);
  for (int i = 0; i < Steps(16); ++i) {
    ASSERT_TRUE(guide::Talking());
    Talk().OnClick();
  }
  EXPECT_FALSE(guide::Talking());
  EXPECT_TRUE(Model().guide_data.dailyadd_guide);
  EXPECT_TRUE(Saves().Load<GuideForBeginnerData>("GuideDataSaveFile", "guide").dailyadd_guide);
}

TEST_F(GuideFlowTest, AnActionStepTakesTwoTapsTheFirstPointsTheFinger) {
  guide::Start(0, 0, 6);
  GuideTalkUI_UICtl& talk = Talk();
  EXPECT_TRUE(talk.talkmask->active_self());
  EXPECT_EQ(talk.txt->text(), Model().guide_entity.at(0)[6]->desc);
  talk.OnClick();
  EXPECT_TRUE(talk.playani);
  EXPECT_FALSE(talk.talkmask->active_self());
  EXPECT_TRUE(talk.finger->active_self());  // on the menu map's restaurant
  EXPECT_TRUE(guide::Talking());
  talk.OnClick();
  EXPECT_FALSE(guide::Talking());
  EXPECT_TRUE(Model().guide_data.start_guide);
}

TEST_F(GuideFlowTest, AStepWaitsForTheScreenItPointsAt) {
  guide::Start(8, 0, 0);
  Talk().OnClick();  // the finger wants the store's first cell; the store is not open
  Frames(3);
  EXPECT_TRUE(Talk().action_waiting());
  EXPECT_FALSE(Talk().finger->active_self());
  Node& cell = Scene::Current().CreateNode("cell", UIMgr::Instance().canvas.TryGet());
  cell.MakeRect();
  guide::Publish("ShopUI.svlist", Scene::Current().CreateNode("svlist", &cell));
  Node& list = *guide::Published("ShopUI.svlist");
  list.MakeRect();
  Scene::Current().CreateNode("first", &list).MakeRect();
  Frames(1);
  EXPECT_FALSE(Talk().action_waiting());
  EXPECT_TRUE(Talk().finger->active_self());
}

// The talk puts the canvas before the camera while it is open; closing puts it back over the screen, but not
// under the planner journal, which keeps it before the camera.
TEST_F(GuideFlowTest, TheTalkPutsTheCanvasBeforeTheCameraUntilItClosesButUnderThePlanner) {
  auto mode = [] { return UIMgr::Instance().canvas->Get<Canvas>()->mode; };
  ASSERT_EQ(mode(), Canvas::Mode::kOverlay);
  guide::Start(16, 0, 0);
  EXPECT_EQ(mode(), Canvas::Mode::kCamera);
  for (int i = 0; i < Steps(16); ++i) Talk().OnClick();
  ASSERT_FALSE(guide::Talking());
  EXPECT_EQ(mode(), Canvas::Mode::kOverlay);

  UIMgr::Instance().ShowUIView(PlaneTableUI_UICtl::kPath);
  ASSERT_NE(UIMgr::Instance().Find("PlaneTableUI"), nullptr);
  guide::Start(16, 0, Steps(16) - 1);
  Talk().OnClick();
  ASSERT_FALSE(guide::Talking());
  EXPECT_EQ(mode(), Canvas::Mode::kCamera);
}

TEST_F(GuideFlowTest, TheGoodsShopStageEndsByMovingToTheFarmWithNoFlag) {
  GuideForBeginnerData before = Model().guide_data;
  guide::Start(8, 0, Steps(8) - 1);
  Talk().playani = true;  // the last step's action has run
  Talk().OnClick();
  EXPECT_FALSE(guide::Talking());
  EXPECT_EQ(Model().stage, 9);
  EXPECT_EQ(Model().index, 0);
  EXPECT_EQ(Model().guide_data.goodsshop_guide, before.goodsshop_guide);
  EXPECT_EQ(Model().guide_data.farm_guide, before.farm_guide);
}

TEST_F(GuideFlowTest, TheFirstPeriodEndsWithThreeEggsThatAreSavedWithTheFlags) {
  guide::Start(11, 0, Steps(11) - 1);
  Talk().OnClick();
  EXPECT_TRUE(Model().guide_data.firstmenu_guide);
  EXPECT_TRUE(Model().guide_data.first_period_guide);
  // The eggs are on the disk at once, so that quitting now keeps them.
  ASSERT_TRUE(Saves().KeyExists(ElfEggDataModel::kSaveFile, ElfEggDataModel::kEggsKey));
  using Eggs = Dict<int, Dict<int, std::shared_ptr<ElfEggData>>>;
  Eggs saved = Saves().Load<Eggs>(ElfEggDataModel::kSaveFile, ElfEggDataModel::kEggsKey);
  std::vector<int> ids;
  for (const auto& [kind, slots] : saved) {
    for (const auto& [slot, egg] : slots) ids.push_back(egg->Id);
  }
  for (int egg : {1001001, 1001002, 1001003})
    EXPECT_NE(std::find(ids.begin(), ids.end(), egg), ids.end()) << egg;
}

TEST_F(GuideFlowTest, AChoiceMovesOneStepAndTheNextLineAnswersIt) {
  guide::Start(1, 0, 2);
  GuideTalkUI_UICtl& talk = Talk();
  ASSERT_TRUE(talk.choosemask->active_self());
  EXPECT_FALSE(talk.talkmask->active_self());
  talk.OnClickBtn02();
  EXPECT_EQ(talk.choose_index, 2);
  EXPECT_EQ(Model().index, 3);
  const std::string& answers = Model().guide_entity.at(1)[3]->desc;
  size_t first = answers.find('|');
  size_t second = answers.find('|', first + 1);
  ASSERT_NE(second, std::string::npos);
  EXPECT_EQ(talk.txt->text(), answers.substr(first + 1, second - first - 1));
}

TEST_F(GuideFlowTest, ASecondRepeatingFingerLeavesNoLoopBehind) {
  guide::Start(9, 0, 0);
  GuideTalkUI_UICtl& talk = Talk();
  talk.FingerRepeatAni({0, 0, 0}, {0, 50, 0});
  Tween first = talk.t;
  talk.FingerRepeatAni({0, 0, 0}, {0, 80, 0});
  EXPECT_FALSE(first.IsActive());
  talk.t.Kill();
  EXPECT_FALSE(TweenEngine::IsTweening(talk.finger.TryGet()));
}

// A mask hides itself when it is made, shown or not by its template; one first made by being shown stays up.
TEST_F(GuideFlowTest, AMaskHidesItselfWhenMadeAndShowsWhenAStepAsks) {
  GuideMask* mask = &MakeMask("shown_mask", true);
  Node& shown = mask->node();
  EXPECT_FALSE(shown.active_self());
  EXPECT_EQ(GuideMask::Instance(), mask);
  mask->CreateCircleMask({0, 0}, 30, nullptr);
  EXPECT_TRUE(shown.active_self());

  GuideMask* late = &MakeMask("hidden_mask", false);
  Node& hidden = late->node();
  late->CreateRectangleMask(nullptr, nullptr);
  EXPECT_TRUE(hidden.active_self());
  EXPECT_EQ(GuideMask::Instance(), late);
  Scene::Destroy(&shown);
  Scene::Destroy(&hidden);
}

// A circle about a target that has no rectangle first gives it one, and stands about that rectangle.
TEST_F(GuideFlowTest, ACircleAboutATargetWithoutARectangleGivesItOne) {
  GuideMask* mask = &MakeMask("spot_mask", true);
  Node& spot = mask->node();
  Node& bare = Scene::Current().CreateNode("bare", UIMgr::Instance().canvas.TryGet());
  ASSERT_FALSE(bare.HasRect());
  mask->CreateCircleMaskoffset(&bare, 0, nullptr);
  EXPECT_TRUE(bare.HasRect());
  EXPECT_GT(mask->CurRadNum, 0);
  Scene::Destroy(&spot);
  Scene::Destroy(&bare);
}

// The spotlight's circle closes in from 1000 beyond its radius (a small one from 80), a quarter of the gap
// a frame at 60 frames a second, and tells its callback once, on the first frame that finds it within 25
// of its radius; a rectangle stands at once and tells its callback on the next frame, once.
TEST_F(GuideFlowTest, TheSpotlightsCircleClosesInAndARectangleTellsOnTheNextFrame) {
  guide::Start(0, 0, 6);
  GuideMask* mask = Talk().guide_mask.TryGet();
  ASSERT_NE(mask, nullptr);
  int told = 0;
  mask->CreateCircleMask({0, 0}, 30, nullptr);
  mask->Tweencallback = [&told] { ++told; };
  std::vector<float> radii = {mask->radius()};
  while (told == 0 && radii.size() < 200) {
    Frames(1);
    radii.push_back(mask->radius());
  }
  ASSERT_EQ(told, 1);
  ASSERT_GE(radii.size(), 4u);
  EXPECT_FLOAT_EQ(radii[0], 1080);
  EXPECT_NEAR(radii[1], 1080 - 0.25f * 1050, 0.01f);
  size_t last = radii.size() - 1;
  EXPECT_EQ(radii[last], radii[last - 1]);  // the telling frame finds it settled and shrinks no more
  EXPECT_LE(radii[last - 1], 55);
  EXPECT_GT(radii[last - 2], 55);
  Frames(10);
  EXPECT_EQ(told, 1);

  told = 0;
  mask->CreateRectangleMask(Talk().finger.TryGet(), [&told] { ++told; });
  EXPECT_EQ(told, 0);
  Frames(1);
  EXPECT_EQ(told, 1);
  Frames(5);
  EXPECT_EQ(told, 1);
}

TEST_F(GuideFlowTest, AResumedLessonExpeditionOpensTheTalkAtTheWorkSheetStep) {
  guide::ResumeLessonExpedition();
  ASSERT_TRUE(guide::Talking());
  EXPECT_EQ(Model().stage, 2);
  EXPECT_EQ(Model().index, 5);
}

// The default top and bottom go on only while the top, the bottom and the one-piece have no entry at all;
// a top taken off keeps its entry, so its slots stay as they were.
TEST_F(GuideFlowTest, TheDefaultClothesGoOnOnlyWhileNoTopBottomOrOnePieceHasAnEntry) {
  guide::Start(16, 0, 0);
  Node& player = *Talk().player;
  ClothesModel& clothes = *DataMgr::Instance().clothesModel;
  for (auto& [id, piece] : DataMgr::Instance().ClothesInfo) {
    if (piece->type == 7 || piece->type == 10 || piece->type == 12)
      piece->iswear = 0;  // nothing of theirs worn
  }
  Puppet& figure = player.GetInChildren<PuppetGraphic>(true)->puppet();
  auto shown = [&](int slot) {
    bool any = false;
    for (const std::string& name : clothes.slot_name_list.at(slot)) {
      if (figure.HasSlot(name) && figure.ShownAttachment(name)) any = true;
    }
    return any;
  };
  struct Case {
    std::vector<std::pair<int, int>> entries;
    bool defaults;
  };
  for (const Case& c : {Case{{}, true}, Case{{{7, -1}}, false}, Case{{{10, -1}}, false},
                        Case{{{12, -1}}, false}, Case{{{7, -1}, {10, 1}}, false}}) {
    SCOPED_TRACE(c.entries.size());
    for (int slot : {7, 10, 12}) clothes.wear_cloth.erase(slot);
    for (auto [slot, id] : c.entries) clothes.wear_cloth[slot] = id;
    for (int slot : {7, 10})
      for (const std::string& name : clothes.slot_name_list.at(slot))
        if (figure.HasSlot(name)) figure.ClearAttachment(name);
    GameMgr::Instance().InitCharacterCloth(player);
    EXPECT_EQ(shown(7), c.defaults);
    if (!clothes.wear_cloth.contains(10) || clothes.wear_cloth.at(10) == -1) {
      EXPECT_EQ(shown(10), c.defaults);
    }
  }
}

// A hand tool fills the hand slot its attachment matches by the second part of the name and empties the
// wear slot's others, so the shovel takes the rod's place; taken off, every hand slot is empty.
TEST_F(GuideFlowTest, AHandToolFillsTheSlotItMatchesAndEmptiesTheOthers) {
  guide::Start(16, 0, 0);
  Node& player = *Talk().player;
  Puppet& figure = player.GetInChildren<PuppetGraphic>(true)->puppet();
  auto shown = [&] {
    std::vector<std::string> slots;
    for (const std::string& slot : DataMgr::Instance().clothesModel->slot_name_list.at(9)) {
      if (figure.HasSlot(slot) && figure.ShownAttachment(slot)) slots.push_back(slot);
    }
    return slots;
  };
  GameMgr& flow = GameMgr::Instance();
  flow.UpdatePuppetSkin(player, 0, "shouchi/diaoyugan", true);
  EXPECT_EQ(shown(), std::vector<std::string>{"YG_1"});
  flow.UpdatePuppetSkin(player, 0, "shouchi/chanzi", true);
  EXPECT_EQ(shown(), std::vector<std::string>{"CZ_2"});
  flow.UpdatePuppetSkin(player, 0, "shouchi/chanzi", false);
  EXPECT_TRUE(shown().empty());
}

TEST_F(GuideFlowTest, StagesSwitchAndTheRestaurantIsKeptHidden) {
  EXPECT_TRUE(GameMgr::Instance().menuMap);
  DataMgr::Instance().curMapId = "2002";
  Emit("EVENT_ENTERSTAGE_GAMEMAP");
  GameMgr& flow = GameMgr::Instance();
  EXPECT_EQ(flow.gameMapPath, "UI/UIPrefab/Map/Game/GameMap2001.prefab");
  EXPECT_FALSE(flow.menuMap);
  Node* restaurant = flow.gameMap.TryGet();
  ASSERT_NE(restaurant, nullptr);
  Emit("EVENT_ENTERSTAGE_HOOM", std::string("1"));
  EXPECT_TRUE(flow.hoomMap);
  EXPECT_FALSE(restaurant->active_self());
  EXPECT_EQ(Camera::Main()->size, 13);
  Emit("EVENT_ENTERSTAGE_SPACESTATION");
  EXPECT_FALSE(flow.hoomMap);
  EXPECT_TRUE(flow.spacestationMap);
  Emit("EVENT_ENTERSTAGE_GAMEMAP");
  EXPECT_EQ(flow.gameMap.TryGet(), restaurant);
  EXPECT_TRUE(restaurant->active_self());
  EXPECT_FALSE(flow.spacestationMap);
  flow.PlanetClearMap();
  EXPECT_FALSE(flow.gameMap);
}

TEST_F(GuideFlowTest, LeavingAndComingBackKeepTheOfflineEarnings) {
  DataMgr& data = DataMgr::Instance();
  game->host().SetPaused(game->scene(), true);
  EXPECT_EQ(Saves().Load<std::string>("timeout"), WallClock::GetNow().ToString());
  // Nothing sold while away: coming back computes nothing.
  game->host().SetPaused(game->scene(), false);
  EXPECT_FALSE(GameMgr::Instance().have_outline_coin);
  // With the stand's history and dishes in stock the earnings are counted on return.
  data.IceHistoryInfo.insert_or_assign(WallClock::GetNow(), std::make_shared<IceHistoryData>());
  data.CuisineInfo.push_back(std::make_shared<CuisineData>());
  game->host().SetPaused(game->scene(), true);
  game->clock()->Advance(TimeSpan::FromHours(3));
  game->host().SetPaused(game->scene(), false);
  EXPECT_TRUE(GameMgr::Instance().have_outline_coin);
  // Quitting with coins still waiting keeps the moment they are counted from.
  std::string left = Saves().Load<std::string>("timeout");
  data.iceModel->timeout_coin = 40;
  game->clock()->Advance(TimeSpan::FromHours(1));
  GameMgr::Instance().OnQuit();
  EXPECT_EQ(Saves().Load<std::string>("timeout"), left);
  data.iceModel->timeout_coin = 0;
  GameMgr::Instance().OnQuit();
  EXPECT_EQ(Saves().Load<std::string>("timeout"), WallClock::GetNow().ToString());
}

TEST_F(GuideFlowTest, GoalEventsReachTheirModels) {
  DataMgr& data = DataMgr::Instance();
  int guests = data.dailyModel->task_num[static_cast<int>(DailyTaskEvent::GUEST_TYPE1)];
  Emit("GUEST_TYPE1", std::string("anything"));
  EXPECT_EQ(data.dailyModel->task_num[static_cast<int>(DailyTaskEvent::GUEST_TYPE1)], guests + 1);
  auto& counters = data.achieveModel->num_dic;
  const int line = static_cast<int>(AchieveEvent::Buy_Cloth);
  int bought = counters.contains(line) ? counters.at(line) : 0;
  Emit("Buy_Cloth", 3);
  EXPECT_EQ(counters.at(line), bought + 3);
}

TEST_F(GuideFlowTest, TheStoresRefreshTwelveHoursAfterTheLastRefresh) {
  ShopModel& shop = *DataMgr::Instance().shopModel;
  shop.last_fresh_time = WallClock::GetNow().AddHours(-11.9);
  GameMgr::Instance().UpdateShopAndTask();
  DateTime unchanged = shop.last_fresh_time;
  EXPECT_EQ(unchanged, WallClock::GetNow().AddHours(-11.9));
  shop.last_fresh_time = WallClock::GetNow().AddHours(-12);
  GameMgr::Instance().UpdateShopAndTask();
  EXPECT_NE(shop.last_fresh_time, WallClock::GetNow().AddHours(-12));
}

TEST_F(GuideFlowTest, TheFirstMapsArrivalPlaysOnceThenStartsTheBuildingStage) {
  UIMgr::Instance().ShowUIView(YDXGGuideAniUI_UICtl::kPath);
  Frames(30);
  EXPECT_NE(game->scene().Find("Canvas/YDXGGuideAniUI/ani01"), nullptr);
  EXPECT_FALSE(guide::Talking());
  for (int i = 0; i < 600 && !guide::Talking(); ++i) Frames(1);
  EXPECT_TRUE(guide::Talking());
  EXPECT_EQ(Model().stage, 1);
  EXPECT_EQ(Model().index, 0);
  EXPECT_EQ(UIMgr::Instance().Find("YDXGGuideAniUI"), nullptr);
}

TEST_F(GuideFlowTest, TheCookingHelpPageClosesIntoTheNextStep) {
  guide::Start(3, 0, 1);
  Talk().OnClick();  // the step's action opens the help page
  ASSERT_NE(UIMgr::Instance().Find("CookGuideUI"), nullptr);
  Frames(40);  // it pops in, then the finger points at its button
  EXPECT_TRUE(Talk().finger->active_self());
  game->scene().Find("Canvas/CookGuideUI/bg/btnensure")->Get<Button>()->Click();
  Frames(40);
  EXPECT_EQ(UIMgr::Instance().Find("CookGuideUI"), nullptr);
  EXPECT_EQ(Model().index, 2);
  EXPECT_TRUE(Talk().talkmask->active_self());
}

TEST_F(GuideFlowTest, TheGuideHoldsTapsWhileItTalksAndOutsideItsSpotlight) {
  EXPECT_FALSE(guide::HoldsTap({375, 667}));
  guide::Start(0, 0, 6);
  EXPECT_TRUE(guide::HoldsTap({375, 667}));
  Talk().OnClick();  // the talk hides and the finger points: the map takes taps again
  EXPECT_FALSE(guide::HoldsTap({375, 667}));
}

TEST_F(GuideFlowTest, TheMenuMapsFixedSpotlightScalesWithTheCamerasPixelSize) {
  // Measured on the menu map's widest view (size 50): the post's circle, (-22, -195) wide 100.
  struct Case {
    float camera_size;
    glm::vec2 centre;
    float radius;
  };
  for (Case c : {Case{50, {-22, -195}, 100}, Case{25, {-44, -390}, 200}}) {
    Camera::Main()->size = c.camera_size;
    guide::Start(11, 0, 1);
    Frames(20);  // the camera's move, then the circle
    GuideMask* mask = Talk().guide_mask.TryGet();
    ASSERT_NE(mask, nullptr);
    SpotlightMask& spot = *mask->node().Get<SpotlightMask>();
    EXPECT_NEAR(mask->CurRadNum, c.radius, 0.01f) << c.camera_size;
    EXPECT_NEAR(spot.hole_center().x, c.centre.x, 0.01f) << c.camera_size;
    EXPECT_NEAR(spot.hole_center().y, c.centre.y, 0.01f) << c.camera_size;
  }
}

// The ice-cream flavours lie under the talk box: for their spotlight the box and its speakers move up clear
// of them, and for the next line, whose spotlight is clear of them, they stand in their place again.
TEST_F(GuideFlowTest, TheTalkMovesUpClearOfASpotlightItWouldCover) {
  Emit("EVENT_ENTERSTAGE_GAMEMAP");
  Frames(30);
  UIMgr::Instance().ShowUIView("Icecream/IcecreamUI");
  Frames(60);
  Node& box = Talk().View("talkmask/talkbg");
  glm::vec2 place = box.AnchoredPosition();
  guide::Start(22, 0, 5);  // the flavours
  Frames(40);
  GuideMask* mask = Talk().guide_mask.TryGet();
  ASSERT_NE(mask, nullptr);
  ASSERT_TRUE(mask->node().active_self());
  SpotlightMask& spot = *mask->node().Get<SpotlightMask>();
  float hole_top = spot.hole_center().y + spot.hole_size().y / 2;
  EXPECT_GT(spot.hole_size().y, 0);
  EXPECT_GT(mask->VerticalSpan(box).x, hole_top);
  if (Talk().dudu->ActiveInHierarchy()) {
    EXPECT_GT(mask->VerticalSpan(*Talk().dudu).x, hole_top);
  }
  Talk().OnClick();  // the history button's circle, at the top
  Frames(40);
  EXPECT_EQ(box.AnchoredPosition(), place);
}

// The ice-cream stand's lines after its first speak of its flavours and toppings at the foot of the screen:
// the talk stands at the top from the first of them, spotlight or not, so that the player sees what it
// speaks of, and comes down once for the history button at the top.
TEST_F(GuideFlowTest, TheIceCreamLinesStandClearOfTheFlavoursTheySpeakOf) {
  // The first lessons are behind the player, so that the hall starts none of its own.
  GuideForBeginnerData& done = Model().guide_data;
  done.start_guide = done.build_guide = done.ex_guide = done.cook_guide = done.guest_guide = true;
  done.cake_guide = done.recipe_guide = done.spacestation_guide = done.resthouse_guide = true;
  Emit("EVENT_ENTERSTAGE_GAMEMAP");
  Frames(30);
  UIMgr::Instance().ShowUIView("Icecream/IcecreamUI");
  Frames(300);  // the stand starts its lesson by itself, at its first line, once it has come up
  ASSERT_TRUE(guide::Talking());
  ASSERT_EQ(Model().stage, 22);
  ASSERT_EQ(Model().index, 0);
  Node& box = Talk().View("talkmask/talkbg");
  const glm::vec2 place = box.AnchoredPosition();
  Node* flavours = guide::Resolve("IcecreamUI.svlist");
  ASSERT_NE(flavours, nullptr);
  GuideMask* mask = Talk().guide_mask.TryGet();
  ASSERT_NE(mask, nullptr);
  EXPECT_LT(mask->VerticalSpan(box).x, mask->VerticalSpan(*flavours).y);  // the first line: in its place
  for (int step = 1; step <= 5; ++step) {
    Talk().OnClick();
    Frames(40);
    ASSERT_EQ(Model().index, step);
    EXPECT_GT(mask->VerticalSpan(box).x, mask->VerticalSpan(*flavours).y) << "step " << step;
  }
  Talk().OnClick();  // the history button's circle, at the top
  Frames(40);
  EXPECT_EQ(box.AnchoredPosition(), place);
}

// Through the menu map's tour the talk stands in one of its two places, at the bottom or at the top of the
// screen, and never over the spotlight: not at some height of its own after each hole.
TEST_F(GuideFlowTest, TheTalkStandsAtTheBottomOrTheTopAndClearOfTheSpotlight) {
  guide::Start(11, 0, 1);  // each line stands in the place first, then its camera moves and its hole shows
  Node& box = Talk().View("talkmask/talkbg");
  const glm::vec2 place = box.AnchoredPosition();
  int at_top = 0;
  for (int step : {1, 2, 3}) {
    guide::Start(11, 0, step);
    Frames(40);
    GuideMask* mask = Talk().guide_mask.TryGet();
    ASSERT_NE(mask, nullptr);
    SpotlightMask& spot = *mask->node().Get<SpotlightMask>();
    const float hole_low = spot.hole_center().y - spot.hole_radius(),
                hole_high = spot.hole_center().y + spot.hole_radius();
    const glm::vec2 span = mask->VerticalSpan(box);
    EXPECT_TRUE(span.x > hole_high || span.y < hole_low) << "step " << step << " covers its spotlight";
    if (box.AnchoredPosition() == place) continue;
    ++at_top;
    float top = span.y;
    for (Node* speaker : {Talk().dudu.TryGet(), Talk().maomao.TryGet(), Talk().player.TryGet()}) {
      if (speaker && speaker->ActiveInHierarchy()) top = std::max(top, mask->VerticalSpan(*speaker).y);
    }
    const float screen_top = mask->VerticalSpan(mask->node()).y;
    EXPECT_NEAR(top, screen_top - GuideTalkUI_UICtl::kTalkTopMargin, 1) << "step " << step;
  }
  EXPECT_GT(at_top, 0);  // one of the tour's spotlights lies where the talk stands
}

TEST_F(GuideFlowTest, ASpotlightAboutAMapObjectHasTheFixedSizeAndLetsTapsThroughOnIt) {
  Emit("EVENT_ENTERSTAGE_GAMEMAP");
  Frames(30);
  guide::Start(21, 0, 4);  // the home's door
  Frames(40);
  GuideMask* mask = Talk().guide_mask.TryGet();
  ASSERT_NE(mask, nullptr);
  ASSERT_TRUE(mask->node().active_self());
  Node* door = guide::Resolve("GameMap/door01");
  ASSERT_NE(door, nullptr);
  SpotlightMask& spot = *mask->node().Get<SpotlightMask>();
  EXPECT_EQ(mask->CurRadNum, GuideTalkUI_UICtl::kSceneRadius);
  // The hole and the pass area sit where the door is drawn on the screen.
  glm::vec4 r = door->HasRect() ? door->LocalRect() : glm::vec4(0);
  glm::vec3 middle = door->TransformPoint(glm::vec3(r.x + r.z / 2, r.y + r.w / 2, 0));
  glm::vec2 on_screen = ScreenToLocal(mask->node(), WorldToScreen(*door, middle));
  EXPECT_NEAR(spot.hole_center().x, on_screen.x, 0.5f);
  EXPECT_NEAR(spot.hole_center().y, on_screen.y, 0.5f);
  // Taps pass within 180 pixels of where the door's own position is drawn.
  glm::vec2 position = WorldToScreen(*door, door->WorldPosition());
  auto caught = [&](glm::vec2 offset) {
    return spot.HitTest(ScreenToLocal(mask->node(), position + offset));
  };
  EXPECT_FALSE(caught({0, 0}));
  EXPECT_FALSE(caught({0, 179}));
  EXPECT_TRUE(caught({0, 181}));
  EXPECT_FALSE(caught({-179, 0}));
  EXPECT_TRUE(caught({-181, 0}));

  // A target whose position is its rectangle's corner: the pass circle is about the corner.
  Node& corner = Scene::Current().CreateNode("corner", UIMgr::Instance().canvas.TryGet());
  corner.MakeRect();
  corner.SetPivot({0, 0});
  corner.SetSizeDelta({300, 300});
  mask->CreateRectangleMask(&corner, nullptr);
  Frames(1);
  position = WorldToScreen(corner, corner.WorldPosition());
  EXPECT_FALSE(caught({-170, 0}));  // outside the rectangle, near the corner: passes
  EXPECT_TRUE(caught({250, 250}));  // inside the rectangle, far from the corner: caught
  // The circle is 180 pixels on the screen however the mask itself is scaled: at twice its size, 90 of its
  // own units.
  mask->node().SetLocalScale(glm::vec3(2));
  Frames(1);
  position = WorldToScreen(corner, corner.WorldPosition());
  EXPECT_FALSE(caught({0, 179}));
  EXPECT_TRUE(caught({0, 181}));
  EXPECT_TRUE(caught({-181, 0}));
  mask->node().SetLocalScale(glm::vec3(1));
  Scene::Destroy(&corner);
}

// The present lesson locks the camera and points at the story guest wherever the bar left it: when that is
// out of view the camera first glides over, so that the finger, and the guest, are on the screen.
TEST_F(GuideFlowTest, ALockedStepPointingAtAMapObjectOutOfViewBringsItIntoView) {
  Emit("EVENT_ENTERSTAGE_GAMEMAP");
  Frames(30);
  Node* guests = GameMgr::Instance().guest_mgr.TryGet();
  ASSERT_NE(guests, nullptr);
  Node& guest = game->scene().CreateNode("Guest_A1(Clone)", guests);
  guest.SetWorldPosition({-16, -1.5f, 0});
  Camera* camera = Camera::Main();
  ASSERT_NE(camera, nullptr);
  camera->node().SetLocalPosition(glm::vec3(14, 2, camera->node().LocalPosition().z));
  ASSERT_TRUE(GuideTalkUI_UICtl::OutOfView(guest));
  guide::Start(21, 0, 1);
  Talk().OnClick();  // past the line, to the step's finger
  Frames(120);
  EXPECT_FALSE(GuideTalkUI_UICtl::OutOfView(guest));
  EXPECT_NEAR(camera->node().LocalPosition().x, -16, 0.01f);
  Node& finger = *Talk().finger;
  EXPECT_TRUE(finger.ActiveInHierarchy());
  const glm::vec2 at = ScreenCenter(finger);
  EXPECT_GT(at.x, 0);
  EXPECT_LT(at.x, camera->ScreenSize().x);
}

// The work sheet opened from the restaurant HUD while the expedition lesson is not done: 0.9 s after the tap
// the finger stands on the sheet's first hand's post, whichever step of the script the talk is at.
TEST_F(GuideFlowTest, TheHudsWorkSheetButtonPointsAtTheSheetsFirstHandsPost) {
  FirstLessonsDoneBut(&GuideForBeginnerData::ex_guide);
  Emit("EVENT_ENTERSTAGE_GAMEMAP");
  Frames(30);
  guide::Start(16, 0, 0);  // a talk of another stage: the sheet points at nothing of its own
  GuideTalkUI_UICtl& talk = Talk();
  ASSERT_FALSE(talk.finger->active_self());
  Node* sign = guide::Published("MainUI.btnworksheet");
  ASSERT_NE(sign, nullptr);
  sign->Get<Button>()->Click();
  Frames(60);
  Node* post = guide::Published("WorkSheetUI.btnadd04");
  ASSERT_NE(post, nullptr);
  ASSERT_TRUE(talk.finger->active_self());
  EXPECT_TRUE(FingerTipOn(*post));
}

// The recipe lesson's upgrade: once the tip cap is bought, the finger hangs over the upgrade screen's close
// button, on its picture "btnclose/Image".
TEST_F(GuideFlowTest, AfterTheLessonsUpgradeTheFingerStandsOnTheClosePicture) {
  FirstLessonsDoneBut(&GuideForBeginnerData::recipe_guide);
  Emit("EVENT_ENTERSTAGE_GAMEMAP");
  Frames(30);
  guide::Start(16, 0, 0);
  DataMgr::Instance().planet_coin = 100;
  UIMgr& ui = UIMgr::Instance();
  ui.ShowUIView("ChangeRecipeMenu/ShipuUI");
  Frames(30);
  ui.Find("ShipuUI")->View("bg/level_up_group/btncase").Get<Button>()->Click();
  Frames(40);
  UICtl* upgrade = ui.Find("LevelUpUI");
  ASSERT_NE(upgrade, nullptr);
  upgrade->View("bg/btnensure").Get<Button>()->Click();
  Frames(40);
  EXPECT_EQ(DataMgr::Instance().mapDataModel->max_case_level, 2);
  ASSERT_TRUE(Talk().finger->active_self());
  EXPECT_TRUE(FingerTipOn(upgrade->View("btnclose/Image")));
}

// Where a step's finger points, its tip lies on the thing to tap, as our buildings and HUD are drawn: on the
// button's face, or over the building's tap area once the camera has panned to it.
TEST_F(GuideFlowTest, EachStepsFingerTipsTheThingToTap) {
  struct Case {
    std::string_view stage_event;
    int stage, index;
    std::string_view target;
    bool on_the_map;
  };
  const Case cases[] = {
      {"EVENT_ENTERSTAGE_GAMEMAP", 1, 7, "GameMap/SpritesExplorground/SpritesExplorHouse", true},
      {"EVENT_ENTERSTAGE_GAMEMAP", 6, 3, "MainUI.spaceStation_obj", false},
      {"EVENT_ENTERSTAGE_SPACESTATION", 7, 1, "SpaceStation/mapbg/shop/btnshop", true},
      {"EVENT_ENTERSTAGE_GAMEMAP", 10, 0, "GameMap/SpritesRestHouse", true},
  };
  FirstLessonsDoneBut();
  std::string_view stage;
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("({}, {})", c.stage, c.index));
    if (c.stage_event != stage) {
      stage = c.stage_event;
      Emit(stage);
      Frames(60);
    }
    guide::Start(c.stage, 0, c.index);
    Talk().OnClick();  // the step's action: a pan first for a map's building
    Frames(90);
    GuideTalkUI_UICtl& talk = Talk();
    ASSERT_TRUE(talk.finger->active_self());
    Node* target = guide::Resolve(c.target);
    ASSERT_NE(target, nullptr);
    if (!c.on_the_map) {
      EXPECT_TRUE(FingerTipOn(*target));
    } else {
      const glm::vec2 tip = glm::vec2(talk.finger->LocalPosition());
      const glm::vec3 world = ScreenToWorld(*target, LocalToScreen(*talk.fingermask, tip));
      const Collider2D* area = target->Get<Collider2D>();
      ASSERT_NE(area, nullptr);
      EXPECT_TRUE(area->OverlapPoint(glm::vec2(world)));
    }
    UIMgr::Instance().RemoveUIView("Talk/GuideTalkUI");
    Frames(2);
  }
}

// After the rest house's lesson the finger waits on the restaurant's way to the menu map: its tip on the
// signs the player taps, within the sign's tap box and above the post's foot.
TEST_F(GuideFlowTest, TheFingerAfterTheRestHouseRestsOnTheSignsToTheMenuMap) {
  Emit("EVENT_ENTERSTAGE_GAMEMAP");
  Frames(30);
  guide::Start(10, 0, 4);
  Frames(10);
  SpriteRestUI_UICtl::PointAtBackToMenu();
  Frames(90);  // the camera's pan to the sign
  GuideTalkUI_UICtl& talk = Talk();
  ASSERT_TRUE(talk.finger->ActiveInHierarchy());
  Node* sign = GameMapSceneCtl::Instance->Map_obj->Find("backToMenu");
  ASSERT_NE(sign, nullptr);
  const glm::vec4 box = sign->Get<Collider2D>()->WorldBounds();
  auto on_screen = [&](float x, float y) {
    return ScreenToLocal(*talk.fingermask, WorldToScreen(*sign, glm::vec3(x, y, sign->WorldPosition().z)));
  };
  const glm::vec2 low = on_screen(box.x, box.y), high = on_screen(box.z, box.w);
  const glm::vec2 tip = glm::vec2(talk.finger->LocalPosition());
  EXPECT_TRUE(tip.x > low.x && tip.x < high.x) << tip.x << " not within " << low.x << ".." << high.x;
  EXPECT_GT(tip.y, low.y + (high.y - low.y) / 4) << "at the post's foot";
  EXPECT_LT(tip.y, high.y);
}

// A finger on a button in a corner of the screen (a close button at the top right, the station's way back at
// the bottom right) is drawn whole: pushed in from the edge it would hang past, its tip still on the button.
TEST_F(GuideFlowTest, AFingerOnAButtonAtTheScreensEdgeIsDrawnWhole) {
  struct Case {
    const char* where;
    glm::vec2 anchor;  // the button's corner of the screen
    glm::vec2 pos;     // the button's centre from that corner
    bool flipx, flipy;
  };
  const Case cases[] = {
      {"top right, hanging up", {1, 1}, {-65, -85}, false, true},
      {"bottom right, hanging down", {1, 0}, {-85, 80}, false, false},
      {"top left, hanging up and left", {0, 1}, {45, -70}, true, true},
  };
  guide::Start(16, 0, 0);
  GuideTalkUI_UICtl& talk = Talk();
  Node& room = *talk.fingermask;
  for (const Case& c : cases) {
    Node& button = game->scene().CreateNode("corner_button", &talk.node());
    button.MakeRect();
    button.SetAnchors(c.anchor, c.anchor);
    button.SetRectSize({90, 90});
    button.SetAnchoredPosition(c.pos);
    talk.SetFingerImgPos(button, {0, 0}, c.flipx, c.flipy, true);
    const glm::vec4 drawn = RectIn(*talk.finger, room);
    const glm::vec4 r = room.LocalRect();
    EXPECT_GE(drawn.x, r.x - 0.5f) << c.where;
    EXPECT_GE(drawn.y, r.y - 0.5f) << c.where;
    EXPECT_LE(drawn.z, r.x + r.z + 0.5f) << c.where;
    EXPECT_LE(drawn.w, r.y + r.w + 0.5f) << c.where;
    const glm::vec4 target = RectIn(button, room);
    const glm::vec2 tip = glm::vec2(talk.finger->LocalPosition());
    EXPECT_TRUE(tip.x >= target.x && tip.x <= target.z && tip.y >= target.y && tip.y <= target.w) << c.where;
    Scene::Destroy(&button);
  }
}

// The finger stands on a screen target's own place (its pivot, not its middle), and on a map object's point
// of the screen counted in canvas units from the canvas's lower left corner; the offset is added to either.
TEST_F(GuideFlowTest, TheFingerStandsOnAScreenTargetsPlaceAndOnAMapObjectsScreenPoint) {
  guide::Start(16, 0, 0);
  GuideTalkUI_UICtl& talk = Talk();
  Node& finger = *talk.finger;
  Node& on_screen = game->scene().CreateNode("pivot_corner", &talk.node());
  on_screen.MakeRect();
  on_screen.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  on_screen.SetPivot({0, 0});
  on_screen.SetRectSize({160, 80});
  on_screen.SetAnchoredPosition({-120, 40});
  talk.SetFingerImgPos(on_screen, {140, 70}, false, false, true);
  EXPECT_EQ(finger.rect().anchor_min, glm::vec2(0.5f, 0.5f));
  const glm::vec3 place = talk.fingermask->InverseTransformPoint(on_screen.WorldPosition());
  EXPECT_NEAR(finger.LocalPosition().x, place.x + 140, 0.5f);
  EXPECT_NEAR(finger.LocalPosition().y, place.y + 70, 0.5f);

  Camera* camera = Camera::Main();
  ASSERT_NE(camera, nullptr);
  Node& on_map = game->scene().CreateNode("map_object");
  on_map.SetWorldPosition(camera->node().WorldPosition() + glm::vec3(1.5f, -1, 31));
  talk.SetFingerImgPos(on_map, {130, -120}, true, true, false);
  const glm::vec2 screen = WorldToScreen(on_map, on_map.WorldPosition());
  const glm::vec2 size = camera->ScreenSize();
  const glm::vec2 canvas = UIMgr::Instance().canvas->RectSize();
  EXPECT_EQ(finger.rect().anchor_min, glm::vec2(0, 0));
  EXPECT_EQ(finger.rect().anchor_max, glm::vec2(0, 0));
  EXPECT_NEAR(finger.AnchoredPosition().x, screen.x * canvas.x / size.x + 130, 0.5f);
  EXPECT_NEAR(finger.AnchoredPosition().y, screen.y * canvas.y / size.y - 120, 0.5f);
  EXPECT_EQ(glm::vec2(finger.LocalScale()), glm::vec2(-1, -1));
  Scene::Destroy(&on_screen);
  Scene::Destroy(&on_map);
}

// The buttons that a finger is put on by name stand on their middle, so that the finger, put on a target's
// own place, stands on its face and not on an edge or a corner of it.
TEST_F(GuideFlowTest, TheButtonsAFingerPointsAtStandOnTheirMiddle) {
  struct Case {
    std::string_view prefab, path;
  };
  const Case cases[] = {
      {"UI/UIPrefab/Main/SpaceStationMainUI.prefab", "btnbacktomap"},
      {"UI/UIPrefab/GuideForBeginner/CookGuideUI.prefab", "bg/btnensure"},
      {"UI/UIPrefab/GivePresents/GivePresentUI.prefab", "bgdown/leaveorset"},
      {"UI/UIPrefab/Builder/SuitSecondLevelUI.prefab", "btmcon/btnSet"},
  };
  for (const Case& c : cases) {
    auto prefab = AssetLookup::Get<TemplateAsset>(c.prefab);
    ASSERT_NE(prefab, nullptr) << c.prefab;
    const Node* button = prefab->prototype().Find(c.path);
    ASSERT_NE(button, nullptr) << c.path;
    EXPECT_EQ(button->rect().pivot, glm::vec2(0.5f, 0.5f)) << c.prefab << " " << c.path;
  }
}

}  // namespace
}  // namespace ss
