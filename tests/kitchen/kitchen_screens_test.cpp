// The kitchen's screens over the restaurant, on the baked bundles, played with real taps and drags: the
// pancake stall from the first bread to the serving point, the cake order, and the taps that must not
// count twice.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string_view>
#include <vector>

#include "framework/screens/ui_mgr.h"
#include "framework/sound/sound_mgr.h"
#include "guests/street/guest_mgr.h"
#include "kitchen/common/kitchen_screen.h"
#include "kitchen/decor/decor_ui.h"
#include "kitchen/dishes/cooking_ui.h"
#include "kitchen/ice_cream/icecream_ui.h"
#include "kitchen/kitchen.h"
#include "kitchen/pancake/pancake_board_ui.h"
#include "kitchen/pancake/pancake_frame_ui.h"
#include "kitchen/recipe_book/recipe_book_ui.h"
#include "kitchen/research/ectype_recipe_ui.h"
#include "kitchen/research/research_rules.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio.h"
#include "platform/core/clock.h"
#include "platform/host/preferences.h"
#include "platform/render/screen.h"
#include "platform/render/texture.h"
#include "platform/text/label.h"
#include "platform/text/rich_text.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "scenes/support/map_fixture.h"
#include "state/models/elf_data_model.h"
#include "state/models/guide_for_beginner_model.h"
#include "state/models/ice_model.h"
#include "state/models/recipe_model.h"
#include "state/records/cuisine_data.h"
#include "state/records/ice_history_data.h"
#include "state/records/recipes_data.h"
#include "state/saves.h"
#include "state/tables.h"
#include "support/boxes.h"
#include "support/timing.h"

namespace ss::test {
namespace {

class KitchenScreensTest : public MapFixture {
 protected:
  void SetUp() override {
    MapFixture::SetUp();
    static bool registered = [] {
      RegisterKitchenScreens();
      return true;
    }();
    (void)registered;
    GuideForBeginnerData& flags = data->guideModel->guide_data;
    flags.ex_guide = flags.cook_guide = flags.first_period_guide = flags.recipe_guide = true;
    flags.cake_guide02 = flags.copyrecipe_guide = flags.shanhaijing_guide = flags.ice_guide = true;
    EnterRestaurant();
  }
  Node& Open(std::string_view path) {
    Node& screen = UIMgr::Instance().ShowUIView(path).node();
    Seconds(1);
    return screen;
  }
  // The page of the first theme, with that many of its items owned.
  CookThemeItemUI_UICtl& OpenThemePage(int owned) {
    auto& page =
        dynamic_cast<CookThemeItemUI_UICtl&>(UIMgr::Instance().ShowUIView("CookingUI/CookThemeItemUI"));
    Step();
    page.InitCookThemeItemUI(1001008, owned, false);
    Seconds(0.5);
    return page;
  }
  glm::vec2 Middle(Node& node) {
    glm::vec4 r = node.LocalRect();
    return glm::vec2(node.TransformPoint({r.x + r.z / 2, r.y + r.w / 2, 0}));
  }
  // Presses on a piece, glides to a target and holds there before lifting.
  void HoldOn(Node& piece, Node& target, double seconds) {
    glm::vec2 from = Middle(piece), to = Middle(target);
    Input::Get().MouseDown(from);
    Step();
    for (int i = 1; i <= 12; ++i) {
      Input::Get().MouseMove(from + (to - from) * (static_cast<float>(i) / 12));
      Step();
    }
    Seconds(seconds);
    Input::Get().MouseUp(to);
    Step();
    Step();
  }
  void DragTo(Node& piece, Node& target) { Drag(Middle(piece), Middle(target)); }
  // The pancake stall over a recipe in research, with a game started: its board.
  Node& StartStall() {
    research::Start(*data, 2002001);
    Node& board = Open("Copy_congbaohui/CongbaohuiUI");
    Open("Copy_congbaohui/CongbaohuiEntryUI");
    TapNode(board.At("gamebg/btnstart"));
    EXPECT_TRUE(data->game_is_start);
    return board;
  }
  // On a started stall: one pancake filled, wrapped, put on the tray and the tray on the griddle.
  void WrapOneOntoTheGriddle(Node& board) {
    Node& bg = board.At("gamebg");
    DragTo(*board.FindChild("Bread(Clone)"), bg.At("choppingboard"));
    DragTo(*board.FindChild("Fritters(Clone)"), bg.At("choppingboard"));
    DragTo(*board.FindChild("Scallions(Clone)"), bg.At("choppingboard"));
    Node& pancake = *bg.At("choppingboardcontent").FindChild("Bing(Clone)");
    for (int i = 0; i < 3; ++i) TapNode(pancake);
    Seconds(0.5);
    DragTo(bg.At("finish01content"), bg.At("wok"));
  }
  int ShownPlaces(Node& group) {
    int n = 0;
    for (size_t i = 0; i < group.child_count(); ++i) n += group.child(i)->active_self() ? 1 : 0;
    return n;
  }
};

TEST_F(KitchenScreensTest, FivePancakesPlayedByDragsScoreAHundredAndAnHourOffTheResearch) {
  research::Start(*data, 2002001);
  const std::string started = data->RecipesInfo.at(2002001)->Research_time;
  Node& board = Open("Copy_congbaohui/CongbaohuiUI");
  Open("Copy_congbaohui/CongbaohuiEntryUI");
  auto& game = *board.Get<CongbaohuiUI_UICtl>();
  Node& bg = board.At("gamebg");
  TapNode(bg.At("btnstart"));
  ASSERT_TRUE(data->game_is_start);
  EXPECT_EQ(data->copy_Game_Physical, 4);

  auto wrap_one = [&] {
    DragTo(*board.FindChild("Bread(Clone)"), bg.At("choppingboard"));
    DragTo(*board.FindChild("Fritters(Clone)"), bg.At("choppingboard"));
    DragTo(*board.FindChild("Scallions(Clone)"), bg.At("choppingboard"));
    Node& pancake = *bg.At("choppingboardcontent").FindChild("Bing(Clone)");
    TapNode(pancake);
    TapNode(pancake);
    TapNode(pancake);
    Seconds(0.5);
  };
  auto bake_and_serve = [&](int pancakes) {
    DragTo(bg.At("finish01content"), bg.At("wok"));
    ASSERT_EQ(ShownPlaces(bg.At("wokcontent")), pancakes);
    HoldOn(*board.FindChild("Spatula(Clone)"), bg.At("wok"), 3.3);
    TapNode(bg.At("wokcontent"));  // turned
    HoldOn(*board.FindChild("Spatula(Clone)"), bg.At("wok"), 3.3);
    DragTo(board.At("brush"), bg.At("wok"));
    Seconds(1.2);
    DragTo(bg.At("wokcontent"), bg.At("charge"));
  };
  for (int i = 0; i < 4; ++i) wrap_one();
  EXPECT_EQ(ShownPlaces(bg.At("finish01content")), 4);
  bake_and_serve(4);
  EXPECT_EQ(game.Score(), 80);
  wrap_one();
  bake_and_serve(1);
  EXPECT_EQ(game.Score(), 100);
  Shot("pancake_served");

  Seconds(60);
  ASSERT_FALSE(data->game_is_start);
  UICtl* popup = UIMgr::Instance().Find("ScoreandphysicalUI");
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->node().At("bg/scroegroup/txtnum").Get<Label>()->text(), "1");
  auto moved = *DateTime::Parse(started) - *DateTime::Parse(data->RecipesInfo.at(2002001)->Research_time);
  EXPECT_DOUBLE_EQ(moved.TotalMinutes(), 60);
}

TEST_F(KitchenScreensTest, HoldingTheSpatulaTooLongBurnsThePancakesAndLettingGoEarlyUndoesTheSide) {
  Node& board = StartStall();
  Node& bg = board.At("gamebg");
  WrapOneOntoTheGriddle(board);
  Node& place = bg.At("wokcontent/p0");
  HoldOn(*board.FindChild("Spatula(Clone)"), bg.At("wok"), 2);
  EXPECT_FALSE(place.At("l1").active_self());  // undone
  HoldOn(*board.FindChild("Spatula(Clone)"), bg.At("wok"), 6.5);
  EXPECT_FALSE(place.active_self());  // burnt: lost
}

// The serving point's arrow, shown while the griddle is dragged, goes with the answer "还没熟呢": a griddle
// with nothing sauced on it. An empty griddle whose last pancakes were sauced and served gets no answer, and
// the arrow stays until the next piece is put down; a tray dropped on the griddle leaves it as it is.
TEST_F(KitchenScreensTest, TheServingArrowGoesWithTheNotDoneAnswer) {
  Node& board = StartStall();
  Node& bg = board.At("gamebg");
  Node& here = bg.At("charge/here");
  auto toast = [&]() -> std::string {
    Node* shown = scene.FindActiveByName("Warning(Clone)");
    return shown ? shown->At("txt").Get<Label>()->text() : "";
  };
  auto quiet = [&] {
    Seconds(2);  // the answers before have gone
    ASSERT_EQ(toast(), "");
  };

  quiet();
  DragTo(bg.At("wokcontent"), bg.At("charge"));  // an empty griddle that never held a pancake
  EXPECT_EQ(toast(), "还没熟呢");
  EXPECT_FALSE(here.active_self());

  WrapOneOntoTheGriddle(board);
  quiet();
  DragTo(bg.At("wokcontent"), bg.At("charge"));  // one pancake, raw
  EXPECT_EQ(toast(), "还没熟呢");
  EXPECT_FALSE(here.active_self());

  HoldOn(*board.FindChild("Spatula(Clone)"), bg.At("wok"), 3.3);
  TapNode(bg.At("wokcontent"));
  HoldOn(*board.FindChild("Spatula(Clone)"), bg.At("wok"), 3.3);
  DragTo(board.At("brush"), bg.At("wok"));
  Seconds(1.2);
  DragTo(bg.At("wokcontent"), bg.At("charge"));  // served
  ASSERT_EQ(board.Get<CongbaohuiUI_UICtl>()->Score(), 20);

  quiet();
  DragTo(bg.At("wokcontent"), bg.At("charge"));  // empty again, after a sauced serve
  EXPECT_EQ(toast(), "");
  EXPECT_TRUE(here.active_self());
  DragTo(bg.At("finish01content"), bg.At("wok"));  // a tray with nothing on it goes home
  EXPECT_TRUE(here.active_self());
  DragTo(board.At("brush"), bg.At("finish01content"));  // any other drop takes the arrow away
  EXPECT_FALSE(here.active_self());
}

// The stall's board saves its stamina when it is shown only when the catch-up (more than three hours on a
// clock below the cap) gave points; the tick that follows at once saves nothing.
TEST_F(KitchenScreensTest, ShowingTheStallSavesItsStaminaOnlyWhenTheCatchUpGavePoints) {
  struct Case {
    int points;
    double clock_hours;  // how old the clock is; below 0, none
    const char* saved;   // "" for nothing saved
  };
  const Case cases[] = {
      {5, -1, ""},    // full
      {4, 2, ""},     // the tick's point is not saved
      {3, 3, ""},     // three hours is not more than three
      {3, 7, "5+"},   // caught up to the cap, the clock emptied
      {0, 10, "3+"},  // three points; the clock moved nine hours on
  };
  for (const Case& k : cases) {
    Saves().DeleteKey(kDefaultSave, DataMgr::kCopyGameKey);
    data->copy_Game_Physical = k.points;
    const DateTime clock = WallClock::GetNow().AddHours(-k.clock_hours);
    data->copy_game_time = k.clock_hours < 0 ? "" : clock.ToString();
    Open("Copy_congbaohui/CongbaohuiUI");
    std::string saved;
    if (Saves().KeyExists(kDefaultSave, DataMgr::kCopyGameKey))
      saved = Saves().Load<std::string>(kDefaultSave, DataMgr::kCopyGameKey);
    if (std::string_view(k.saved) == "3+") {
      EXPECT_EQ(saved, "3+" + clock.AddHours(9).ToString()) << k.points << " " << k.clock_hours;
    } else {
      EXPECT_EQ(saved, k.saved) << k.points << " " << k.clock_hours;
    }
    UIMgr::Instance().RemoveUIView("CongbaohuiUI");
    Step();
  }
}

// A dragged piece takes the pointer on the canvas, from the canvas's middle, as its anchored place, wherever
// the stall's board stands: with the board moved off the middle, the tray keeps to the canvas.
TEST_F(KitchenScreensTest, ADraggedPieceTakesThePointerOnTheCanvasAsItsPlace) {
  Node& bg = StartStall().At("gamebg");
  bg.SetAnchoredPosition(bg.AnchoredPosition() + glm::vec2(0, 60));
  Step();
  Node& tray = bg.At("finish01content");
  const glm::vec2 from = Middle(tray);
  const glm::vec2 aim = glm::vec2(Viewport::kWidth / 2.0f, Viewport::kHeight / 2.0f) + glm::vec2(20, 150);
  Input::Get().MouseDown(from);
  Step();
  for (int i = 1; i <= 8; ++i) {
    Input::Get().MouseMove(from + (aim - from) * (static_cast<float>(i) / 8));
    Step();
  }
  EXPECT_NEAR(tray.AnchoredPosition().x, 20, 0.5f);
  EXPECT_NEAR(tray.AnchoredPosition().y, 150, 0.5f);
  Input::Get().MouseUp(aim);
  Step();
}

TEST_F(KitchenScreensTest, TheStallCannotCloseDuringAGameNorStartWhileClosing) {
  research::Start(*data, 2002001);
  Node& board = Open("Copy_congbaohui/CongbaohuiUI");
  Open("Copy_congbaohui/CongbaohuiEntryUI");
  TapNode(board.At("gamebg/btnstart"));
  ASSERT_TRUE(data->game_is_start);
  dynamic_cast<CongbaohuiEntryUI_UICtl*>(UIMgr::Instance().Find("CongbaohuiEntryUI"))->OnClose();
  Seconds(1.2);
  EXPECT_NE(UIMgr::Instance().Find("CongbaohuiUI"), nullptr);
  Seconds(60);
  ASSERT_FALSE(data->game_is_start);
  UIMgr::Instance().RemoveUIView("ScoreandphysicalUI");
  auto* entry = dynamic_cast<CongbaohuiEntryUI_UICtl*>(UIMgr::Instance().Find("CongbaohuiEntryUI"));
  entry->OnClose();
  board.Get<CongbaohuiUI_UICtl>()->OnStart_();
  EXPECT_FALSE(data->game_is_start);
  EXPECT_EQ(data->copy_Game_Physical, 4);
}

TEST_F(KitchenScreensTest, ACakeBuiltLikeTheOrderIsDeliveredForOneFragment) {
  GuestMgr& guests = GuestMgr::Instance();
  guests.is_make_cake = true;
  guests.start_wait_cake_time = WallClock::GetNow();
  guests.cake_list = {{0, 2}, {1, 7}, {2, 12}, {3, 16}, {4, 21}};
  Node& order = Open("CookCuisineUI/GuestCakeUI");
  TapNode(order.At("bg/btnaccept"));
  EXPECT_TRUE(guests.is_accept);
  TapNode(order.At("bg/btndelivery"));
  EXPECT_EQ(UIMgr::Instance().Find("GuestCakeUI"), &*order.Get<UICtl>());  // nothing made yet
  TapNode(order.At("btnclose"));
  Step();

  Node& maker = Open("CookCuisineUI/CakeUI");
  Shot("cake_maker");
  Node& list = maker.At("bg/Choose_Group/svlist/Viewport/Content");
  auto pick = [&](const char* tab, int index) {
    TapNode(maker.At(std::string("bg/Choose_Group/Emp_btngroup/") + tab));
    Seconds(0.2);
    TapNode(list.child(static_cast<size_t>(index))->At("decbg"));
  };
  pick("btn_cup", 1);
  pick("btn_cake", 1);
  pick("btn_cream", 1);
  pick("btn_dec1", 0);
  pick("btn_dec2", 0);
  TapNode(maker.At("bg/Choose_Group/btnensure"));
  Seconds(0.3);
  Shot("cake_made");
  EXPECT_EQ(data->iceModel->ensure_cake_list.size(), 5u);
  TapNode(maker.At("done_group/btnensure"));
  TapNode(maker.At("bg/btnclose"));
  Step();

  int pieces = data->pieces;
  Node& again = Open("CookCuisineUI/GuestCakeUI");
  EXPECT_TRUE(again.At("bg/btndelivery").active_self());
  TapNode(again.At("bg/btndelivery"));
  EXPECT_EQ(data->pieces, pieces + 1);
  EXPECT_TRUE(guests.cake_list.empty());
  EXPECT_FALSE(guests.is_make_cake);
}

TEST_F(KitchenScreensTest, TheCookButtonOpensOneMakerAndTheKitchenLeavesOnlyTheHud) {
  size_t before = UIMgr::Instance().ctls.size();
  Node& kitchen = Open("CookingUI/CookingUI");
  Node& frame = Open("CookingUI/CookEntryUI");
  Node& cook = kitchen.At("Scroll View/Viewport/Content/Btn_cook");
  TapNode(cook);
  TapNode(cook);
  Seconds(0.6);
  ASSERT_NE(UIMgr::Instance().Find("CookCuisineUI"), nullptr);
  TapNode(UIMgr::Instance().Find("CookCuisineUI")->node().At("btnclose"));
  Seconds(0.8);
  TapNode(frame.At("btnclose"));
  TapNode(frame.At("btnclose"));
  Seconds(1);
  EXPECT_EQ(UIMgr::Instance().ctls.size(), before);
}

// The spoon stirs while guests can eat and stops with the last portion, though it is then hidden too.
TEST_F(KitchenScreensTest, TheSpoonStirsExactlyWhileGuestsCanEat) {
  auto dish = std::make_shared<CuisineData>();
  dish->recipe_key = 1001001;
  dish->cuisine_num = 3;
  data->CuisineInfo.push_back(dish);
  int post = 4;
  for (auto& [kind, elves] : data->SpritesInfo) {
    for (auto& elf : elves) {
      if (post <= 7) elf->workState = post++;
    }
  }
  data->elfDataModel->GetWorkSprites();
  ASSERT_TRUE(data->elfDataModel->GuestCanEat());
  Node& kitchen = Open("CookingUI/CookingUI");
  auto* spoon = kitchen.At("Scroll View/Viewport/Content/Img_003/Img_012").Get<Animator>();
  ASSERT_NE(spoon, nullptr);
  EXPECT_TRUE(spoon->enabled());
  dish->cuisine_num = 0;
  Step();
  EXPECT_FALSE(spoon->enabled());
}

TEST_F(KitchenScreensTest, WhileOneKitchenScreenWaitsToOpenNoOtherOpensAndTheKitchenStays) {
  UIMgr& ui = UIMgr::Instance();
  GuestMgr::Instance().is_accept = true;  // a cake order waits, so the cake button shows
  Node& kitchen = Open("CookingUI/CookingUI");
  Node& frame = Open("CookingUI/CookEntryUI");
  Node& cook = kitchen.At("Scroll View/Viewport/Content/Btn_cook");
  Node& cake = kitchen.At("Scroll View/Viewport/Content/Btn_cake");
  ASSERT_TRUE(cake.ActiveInHierarchy());
  // The maker is on its way: the frame's buttons and its close wait.
  TapNode(cook);
  TapNode(frame.At("btnclose"));
  TapNode(frame.At("btnchange"));
  Seconds(1);
  ASSERT_NE(ui.Find("CookCuisineUI"), nullptr);
  EXPECT_EQ(ui.Find("CookOverviewUI"), nullptr);
  EXPECT_NE(ui.Find("CookingUI"), nullptr);
  EXPECT_NE(ui.Find("CookEntryUI"), nullptr);
  TapNode(ui.Find("CookCuisineUI")->node().At("btnclose"));
  Seconds(0.8);
  ASSERT_EQ(ui.Find("CookCuisineUI"), nullptr);
  // The decorations are on their way: the cook and cake buttons and the close wait.
  TapNode(frame.At("btnchange"));
  TapNode(cook);
  TapNode(frame.At("btnclose"));
  TapNode(cake);
  Seconds(1);
  EXPECT_NE(ui.Find("CookOverviewUI"), nullptr);
  EXPECT_EQ(ui.Find("CookCuisineUI"), nullptr);
  EXPECT_EQ(ui.Find("CakeUI"), nullptr);
  EXPECT_NE(ui.Find("CookingUI"), nullptr);
  ui.RemoveUIView("CookOverviewUI");
  Step();
  // Closing: the cook button taps into a kitchen that is leaving and opens nothing.
  kitchen::EntryFrameBack();
  Seconds(1);
  TapNode(frame.At("btnclose"));
  TapNode(cook);
  Seconds(1);
  EXPECT_EQ(ui.Find("CookingUI"), nullptr);
  EXPECT_EQ(ui.Find("CookCuisineUI"), nullptr);
}

TEST_F(KitchenScreensTest, TheStaminaPopupTurnsToTheFullViewWhenTheLastPointComesUnderIt) {
  research::Start(*data, 2002001);
  data->copy_Game_Physical = 4;
  data->copy_game_time = WallClock::GetNow().AddSeconds(-3600 + 2).ToString();
  Node& board = Open("Copy_congbaohui/CongbaohuiUI");
  Open("Copy_congbaohui/CongbaohuiEntryUI");
  TapNode(board.At("gamebg/physicalandtimebg"));
  Seconds(0.2);
  UICtl* popup = UIMgr::Instance().Find("ScoreandphysicalUI");
  ASSERT_NE(popup, nullptr);
  Node& group = popup->node().At("bg/physicalgroup");
  EXPECT_TRUE(group.At("txt").active_self());
  EXPECT_FALSE(group.At("text").active_self());
  Advance(TimeSpan::FromSeconds(3));
  Seconds(2);  // the board's tick brings the fifth point and empties the clock
  EXPECT_EQ(data->copy_Game_Physical, 5);
  EXPECT_TRUE(data->copy_game_time.empty());
  EXPECT_TRUE(group.At("text").active_self());
  EXPECT_FALSE(group.At("txt").active_self());
  Advance(TimeSpan::FromSeconds(2));
  Seconds(2);  // and the countdown stays stopped
  EXPECT_FALSE(group.At("txt").active_self());
}

TEST_F(KitchenScreensTest, ANothingScoreReadsAsZeroHoursClearOfItsWords) {
  research::Start(*data, 2002001);
  auto& popup = dynamic_cast<ScoreandphysicalUI_UICtl&>(
      UIMgr::Instance().ShowUIView("Copy_congbaohui/ScoreandphysicalUI"));
  popup.SetScroe(0, 2002001);
  Seconds(0.6);
  Node& group = popup.node().At("bg/scroegroup");
  EXPECT_EQ(group.At("txtnum").Get<Label>()->text(), "0");
  // The grade sits between "研发缩短" and "小时", overlapping neither.
  auto span = [](Node& n) {
    glm::vec4 r = n.LocalRect();
    return std::pair{n.TransformPoint({r.x, 0, 0}).x, n.TransformPoint({r.x + r.z, 0, 0}).x};
  };
  auto [words_from, words_to] = span(group.At("lbl"));
  auto [grade_from, grade_to] = span(group.At("txtnum"));
  auto [unit_from, unit_to] = span(group.At("unit"));
  EXPECT_LE(words_to, grade_from);
  EXPECT_LE(grade_to, unit_from);
  EXPECT_LT(words_from, words_to);
  EXPECT_LT(unit_from, unit_to);
}

// Each part to pick shows its list picture at the picture's own size, on every tab.
TEST_F(KitchenScreensTest, ACakePartsPictureStandsAtItsOwnSize) {
  Node& maker = Open("CookCuisineUI/CakeUI");
  Node& list = maker.At("bg/Choose_Group/svlist/Viewport/Content");
  for (const char* tab : {"btn_cup", "btn_cake", "btn_cream", "btn_dec1", "btn_dec2"}) {
    SCOPED_TRACE(tab);
    TapNode(maker.At(std::string("bg/Choose_Group/Emp_btngroup/") + tab));
    Seconds(0.2);
    ASSERT_GT(list.child_count(), 0u);
    for (const auto& cell : list.children()) {
      const Image& picture = *cell->At("decimg").Get<Image>();
      ASSERT_TRUE(picture.sprite);
      EXPECT_EQ(cell->At("decimg").RectSize(), picture.sprite->size());
    }
  }
}

// A cake stands on its holder: both holder layers (the underside and the plate's face) lie under the sponge,
// so no plate is drawn across the cake's foot, in the maker, its finished cake and the guest's order.
TEST_F(KitchenScreensTest, ACakeStandsOnItsHolderWithThePlateUnderTheSponge) {
  auto check = [](Node& group) {
    SCOPED_TRACE(group.name());
    const int sponge = group.At("dg").SiblingIndex();
    EXPECT_LT(group.At("zb_0").SiblingIndex(), sponge);
    EXPECT_LT(group.At("zb_1").SiblingIndex(), sponge);
  };
  Node& maker = Open("CookCuisineUI/CakeUI");
  check(maker.At("bg/Choose_Group/Emp_middlegroup"));
  check(maker.At("done_group/Emp_middlegroup"));
  TapNode(maker.At("bg/btnclose"));
  Step();
  GuestMgr& guests = GuestMgr::Instance();
  guests.start_wait_cake_time = WallClock::GetNow();
  guests.cake_list = {{0, 1}, {1, 6}, {2, 11}, {3, 16}, {4, 21}};
  check(Open("CookCuisineUI/GuestCakeUI").At("bg/cake_group"));
}

TEST_F(KitchenScreensTest, StartingACakeOverKeepsTheStartingPartsThatItShows) {
  GuestMgr& guests = GuestMgr::Instance();
  guests.is_make_cake = true;
  guests.is_accept = true;
  guests.start_wait_cake_time = WallClock::GetNow();
  guests.cake_list = {{0, 1}, {1, 6}, {2, 11}, {3, 16}, {4, 21}};
  Node& maker = Open("CookCuisineUI/CakeUI");
  Node& list = maker.At("bg/Choose_Group/svlist/Viewport/Content");
  auto pick = [&](const char* tab, int index) {
    TapNode(maker.At(std::string("bg/Choose_Group/Emp_btngroup/") + tab));
    Seconds(0.2);
    TapNode(list.child(static_cast<size_t>(index))->At("decbg"));
  };
  pick("btn_cup", 3);
  pick("btn_cake", 2);
  TapNode(maker.At("bg/btndelete"));
  Seconds(0.2);
  auto& making = data->iceModel->make_cake_list;
  const std::map<int, int> starting{{0, 1}, {1, 6}, {2, 11}};
  const std::map<int, int> made(making.begin(), making.end());
  EXPECT_EQ(made, starting);
  pick("btn_dec1", 0);
  pick("btn_dec2", 0);
  TapNode(maker.At("bg/Choose_Group/btnensure"));
  Seconds(0.3);
  TapNode(maker.At("done_group/btnensure"));
  TapNode(maker.At("bg/btnclose"));
  Step();
  int pieces = data->pieces;
  Node& order = Open("CookCuisineUI/GuestCakeUI");
  TapNode(order.At("bg/btndelivery"));
  EXPECT_EQ(data->pieces, pieces + 1);
  EXPECT_TRUE(guests.cake_list.empty());
}

TEST_F(KitchenScreensTest, ASavedIceCreamWithPartsTheTablesDoNotKnowStillShowsInTheHistory) {
  auto record = std::make_shared<IceHistoryData>();
  record->iceKey01 = 1001101;
  record->iceKey02 = 999999;  // unknown
  record->iceKey03 = -1;
  record->iceDecKey01 = 1001001;
  record->iceDecKey02 = 888888;  // unknown
  record->iceDecKey03 = -1;
  record->pos01 = {5000, -4000, 0};  // far off the cone
  DateTime made = WallClock::GetNow().AddDays(-2);
  record->lead_time = made;
  data->IceHistoryInfo[made] = record;
  Node& history = Open("Icecream/IceHistoryUI");
  Node& content = history.At("bg/svhistory/Viewport/Content");
  ASSERT_EQ(content.child_count(), 1u);
  Node& cone = content.child(0)->At("imgGroup/content");
  EXPECT_TRUE(cone.At("ici01").Get<Image>()->enabled());
  EXPECT_FALSE(cone.At("ici02").active_self());
  EXPECT_FALSE(cone.At("icd02").active_self());
  glm::vec3 placed = cone.At("icd01").LocalPosition();
  EXPECT_LE(placed.x, 130);
  EXPECT_GE(placed.y, 11);
}

// The popup of an ice cream just made names it under the cone: its scoops, then its toppings.
TEST_F(KitchenScreensTest, TheIceCreamJustMadeIsNamedUnderItsCone) {
  Node& stand = Open("Icecream/IcecreamUI");
  TapNode(stand.At("colorbg/kindbg/btmbg/svicebase/Viewport/Content/1001101/icebasebg"));
  TapNode(stand.At("colorbg/kindbg/btndec"));
  TapNode(stand.At("colorbg/kindbg/btmbg/svicebase/Viewport/Content/1001001/icedecframe"));
  TapNode(stand.At("colorbg/midbg/btndone"));
  UICtl* done = UIMgr::Instance().Find("IcecreamDoneUI");
  ASSERT_NE(done, nullptr);
  EXPECT_EQ(done->View("maskbg/txtname").Get<Label>()->text(), "香草云朵冰淇淋\n配料：彩虹糖针");
}

TEST_F(KitchenScreensTest, TheStandShowsASavedIceCreamInMakingWithoutThePartsTheTablesDoNotKnow) {
  auto record = std::make_shared<IceHistoryData>();
  record->iceKey01 = 1001101;
  record->iceKey02 = 999999;  // unknown
  record->iceKey03 = -1;
  record->iceDecKey01 = 888888;  // unknown
  record->iceDecKey02 = 1001001;
  record->iceDecKey03 = -1;
  record->pos02 = {-900, 2000, 0};  // far off the cone
  DateTime made = WallClock::GetNow().AddHours(-1);
  record->lead_time = made;
  data->IceHistoryInfo[made] = record;
  Node& stand = Open("Icecream/IcecreamUI");
  Node& cone = stand.At("colorbg/midbg/content");
  EXPECT_TRUE(cone.At("ici01").Get<Image>()->enabled());
  EXPECT_FALSE(cone.At("ici02").Get<Image>()->enabled());
  EXPECT_FALSE(cone.At("icd01").Get<Image>()->enabled());
  EXPECT_TRUE(cone.At("icd02").Get<Image>()->enabled());
  glm::vec3 placed = cone.At("icd02").LocalPosition();
  EXPECT_GE(placed.x, -101);
  EXPECT_LE(placed.y, 300);
}

// A theme's page counts the owned items of its theme as a bare number; the seven of a whole theme stand
// beside it in the frame.
// The recipe book's name plates stand side by side without running into their neighbours, and a long
// name keeps its full size on its plate.
TEST_F(KitchenScreensTest, TheRecipeBookNamePlatesStandApartAtFullSize) {
  Node& book = Open("ChangeRecipeMenu/ShipuUI");
  Node& content = book.At("bg/recipe_group/svlist/Viewport/Content");
  ASSERT_GT(content.child_count(), 3u);
  size_t longest = 0;
  for (size_t i = 0; i < content.child_count(); ++i) {
    Label& name = *content.child(i)->At("name_bg/name").Get<Label>();
    longest = std::max(longest, DecodeUtf8(name.text()).size());
    EXPECT_GE(name.Layout().size, 21.5f) << name.text();
    for (size_t j = i + 1; j < content.child_count(); ++j) {
      EXPECT_FALSE(Overlap(BoxIn(content, content.child(i)->At("name_bg")),
                           BoxIn(content, content.child(j)->At("name_bg"))))
          << name.text() << " and " << content.child(j)->At("name_bg/name").Get<Label>()->text();
    }
  }
  EXPECT_GE(longest, 7u);  // the planet's longest names are on the page
}

// A recipe's story, after the four spaces that indent it, stays inside its box and never leaves one character
// (with or without its full stop) alone on its last line.
TEST_F(KitchenScreensTest, ARecipesStoryLeavesNoCharacterAloneOnItsLastLine) {
  auto& detail =
      dynamic_cast<ShowRecipeUI_UICtl&>(UIMgr::Instance().ShowUIView("ChangeRecipeMenu/ShowRecipeUI"));
  Seconds(1);
  Node& box = detail.View("bg/desc");
  Label& story = *box.Get<Label>();
  const std::u32string stops = U"。，、！？；：…）”";
  const auto rows = ConfigRows<RecipesData>();
  ASSERT_GT(rows.size(), 20u);
  for (const auto& row : rows) {
    detail.Updated(*row, 1);
    const TextLayout& layout = story.Layout();
    ASSERT_FALSE(layout.glyphs.empty()) << row->name;
    float last = layout.glyphs.front().pen.y;
    for (const PlacedGlyph& glyph : layout.glyphs) last = std::min(last, glyph.pen.y);
    int words = 0;
    for (const PlacedGlyph& glyph : layout.glyphs) {
      if (std::abs(glyph.pen.y - last) < 1 && glyph.code != U'\u3000' &&
          stops.find(glyph.code) == std::u32string::npos) {
        ++words;
      }
    }
    EXPECT_GT(words, 1) << row->name << ": " << row->desc;
    EXPECT_LE(layout.extent.y, box.RectSize().y) << row->name;
  }
}

TEST_F(KitchenScreensTest, AThemePageCountsItsOwnedItemsAsABareNumber) {
  CookThemeItemUI_UICtl& page = OpenThemePage(3);
  EXPECT_EQ(page.View("btmcon/btnget/txtnum").Get<Label>()->text(), "3");
  EXPECT_EQ(page.View("btmcon/btnget/txttotal").Get<Label>()->text(), "/7");
  EXPECT_EQ(page.View("btmcon/btnget/Image/leaded").Get<Label>()->text(), "奖励");
  page.InitCookThemeItemUI(1001008, 7, false);
  EXPECT_EQ(page.View("btmcon/btnget/txtnum").Get<Label>()->text(), "7");
  EXPECT_EQ(page.View("btmcon/btnget/Image/leaded").Get<Label>()->text(), "可领取");
}

// The theme cards' row stands clear of the back button below it, so that the button does not touch the
// cards it would be read as part of.
TEST_F(KitchenScreensTest, TheThemeCardsStandClearOfTheBackButton) {
  Node& themes = Open("CookingUI/CookThemeUI");
  Seconds(0.5);
  Node& panel = themes.At("btmcon");
  glm::vec4 back = BoxIn(panel, panel.At("btnback"));
  constexpr float kGap = 12;
  back.w += kGap;
  EXPECT_FALSE(Overlap(BoxIn(panel, panel.At("svthemelist")), back));
}

// The decorations' save button stands inside the sheet, beside its title and clear of its cards, and
// slides in with the sheet: it never straddles the sheet's rim.
TEST_F(KitchenScreensTest, TheDecorationsSaveButtonStandsInsideItsSheet) {
  Node& overview = Open("CookingUI/CookOverviewUI");
  Seconds(0.6);
  // The sheet's cream face starts 27 points in at the sides and 25 below the top; the button keeps a
  // little cream round it, clear of the face's outline and of the round of its corner.
  constexpr float kSide = 27, kTop = 25, kBottom = 33, kClear = 8;
  const glm::vec4 sheet = BoxIn(overview, overview.At("btmcon")) +
                          glm::vec4(kSide + kClear, kBottom + kClear, -kSide - kClear, -kTop - kClear);
  const glm::vec4 save = BoxIn(overview, overview.At("btnsave"));
  EXPECT_TRUE(Inside(save, sheet));
  EXPECT_FALSE(Overlap(save, BoxIn(overview, overview.At("btmcon/title"))));
  EXPECT_FALSE(Overlap(save, BoxIn(overview, overview.At("btmcon/itemcon/item1"))));
}

// The stall's rules mark each page with a round dot, standing on the cream face clear of the frame's rim:
// no square box. A dot's picture is clear well in from its corners, where a rounded box is drawn, and
// drawn at its middle.
TEST_F(KitchenScreensTest, TheStallRulesMarkTheirPagesWithRoundDotsOnTheFace) {
  Node& rules = Open("Copy_congbaohui/GamerulesUI");
  Seconds(0.6);
  constexpr float kSide = 27, kBottom = 33;  // the frame's rim, in points
  const glm::vec4 face = BoxIn(rules, rules.At("bg")) + glm::vec4(kSide, kBottom, -kSide, -kSide);
  auto alpha = [](const Image& image, float u, float v) {
    const Sprite& sprite = *image.sprite;
    const glm::vec2 size = sprite.texture->size();
    return sprite.texture->AlphaAt(
        {(sprite.rect.x + u * sprite.rect.z) / size.x, (sprite.rect.y + v * sprite.rect.w) / size.y});
  };
  for (int page = 1; page <= 7; ++page) {
    Node& mark = rules.At(fmt::format("bg/countcontent/tg{}", page));
    EXPECT_TRUE(Inside(BoxIn(rules, mark), face)) << page;
    for (Node* drawn : {&mark, &mark.At("on")}) {
      const Image& image = *drawn->Get<Image>();
      ASSERT_TRUE(image.sprite && image.sprite->texture) << page;
      EXPECT_LT(alpha(image, 0.12f, 0.12f), 0.05f) << page << " " << drawn->name();
      EXPECT_LT(alpha(image, 0.88f, 0.88f), 0.05f) << page << " " << drawn->name();
      EXPECT_GT(alpha(image, 0.5f, 0.5f), 0.9f) << page << " " << drawn->name();
    }
  }
}

// The decoration list's eight kind tabs stand on the sheet's cream face, none over its rim, and clear of
// the items under them.
TEST_F(KitchenScreensTest, TheDecorationKindTabsStandOnTheSheetClearOfTheItems) {
  Node& list = Open("CookingUI/CookSingleItemUI");
  Seconds(0.6);
  constexpr float kSide = 27, kTop = 25, kBottom = 33;  // the frame's rim, in points
  const glm::vec4 face = BoxIn(list, list.At("btmcon")) + glm::vec4(kSide, kBottom, -kSide, -kTop);
  const glm::vec4 items = BoxIn(list, list.At("btmcon/svitemslist"));
  for (int tab = 1; tab <= 8; ++tab) {
    const glm::vec4 box = BoxIn(list, list.At(fmt::format("btmcon/tggroup/tg{}", tab)));
    EXPECT_TRUE(Inside(box, face)) << tab;
    EXPECT_FALSE(Overlap(box, items)) << tab;
  }
}

// The menu switcher's cards stand in the middle of their row: the one main menu is not left at the row's
// left end with the rest of the row blank.
TEST_F(KitchenScreensTest, TheMenuSwitchersCardsStandInTheMiddleOfTheirRow) {
  Node& switcher = Open("ChangeRecipeMenu/ChangeMenuUI");
  Seconds(0.6);
  Node& row = switcher.At("bg/svlist");
  Node& content = row.At("Viewport/Content");
  ASSERT_GE(content.child_count(), 1u);
  const glm::vec4 first = BoxIn(row, *content.child(0));
  const glm::vec4 last = BoxIn(row, *content.child(content.child_count() - 1));
  const glm::vec4 whole = BoxIn(row, row);
  EXPECT_NEAR((first.x + last.z) / 2, (whole.x + whole.z) / 2, 1.0f);
}

// A theme page's reward card holds its picture, its reward, its count and its claim button inside it, one
// under another, and the item cards stand clear of the buttons below them.
TEST_F(KitchenScreensTest, AThemePagesRewardCardHoldsItsPartsOneUnderAnother) {
  CookThemeItemUI_UICtl& page = OpenThemePage(3);
  Node& panel = page.View("btmcon");
  const glm::vec4 card = BoxIn(panel, panel.At("btnget"));
  std::vector<glm::vec4> parts;
  for (std::string_view part : {"btnget/gift", "btnget/reward", "btnget/txtnum", "btnget/Image"}) {
    parts.push_back(BoxIn(panel, panel.At(part)));
    EXPECT_TRUE(Inside(parts.back(), card)) << part;
  }
  for (size_t i = 1; i < parts.size(); ++i) EXPECT_FALSE(Overlap(parts[i - 1], parts[i])) << i;
  glm::vec4 back = BoxIn(panel, panel.At("btnback"));
  back.w += 12;
  EXPECT_FALSE(Overlap(BoxIn(panel, panel.At("svthemelist")), back));
  EXPECT_FALSE(Overlap(card, back + glm::vec4(0, 0, 800, 0)));  // the row of buttons
}

// At rest, a theme page's list shows whole cards: each of its items lies wholly inside the list or wholly
// past its end, where a scroll brings it in, and none is shaved at the list's edge.
TEST_F(KitchenScreensTest, AThemePagesListShowsWholeCardsAtRest) {
  CookThemeItemUI_UICtl& page = OpenThemePage(3);
  Node& list = page.View("btmcon/svthemelist");
  Node& content = list.At("Viewport/Content");
  ASSERT_EQ(content.child_count(), 7u);
  const glm::vec4 shown = BoxIn(list, list);
  int whole = 0;
  for (size_t i = 0; i < content.child_count(); ++i) {
    const glm::vec4 card = BoxIn(list, *content.child(i));
    const bool inside = Inside(card, shown);
    whole += inside;
    EXPECT_TRUE(inside || card.x >= shown.z) << i;
  }
  EXPECT_GE(whole, 3);
}

// The research screen stands at once. Asked to research another recipe while one runs, the player's yes
// returns the running one to idle and starts the other, and the list shows both so.
TEST_F(KitchenScreensTest, TheResearchScreenStandsAtOnceAndASwitchStartsTheOtherRecipe) {
  data->MapInfo.at(2002)->isLocked = false;
  research::Start(*data, 2002001);
  UIMgr& ui = UIMgr::Instance();
  auto& screen =
      dynamic_cast<EctypeRecipeUI_UICtl&>(ui.ShowUIView("FirstOrderInterface/EctypeRecipe/EctypeRecipeUI"));
  Step();
  EXPECT_EQ(screen.node().LocalScale(), glm::vec3(1));
  Seconds(0.5);
  ASSERT_GE(screen.recipeList.size(), 2u);
  ASSERT_EQ(screen.recipeList[0]->Id, 2002001);
  const int other = screen.recipeList[1]->Id;
  auto cell = [&](int index) -> Node& {
    Node& content = screen.View("svRecipelist/Content");
    for (size_t i = 0; i < content.child_count(); ++i) {
      auto* item = content.child(i)->Get<EctypeRecipeItem>();
      if (item && item->index == index && content.child(i)->active_self()) return *content.child(i);
    }
    throw std::runtime_error("no cell");
  };
  TapNode(cell(1).At("btnR&D"));
  Seconds(0.6);
  UICtl* ask = ui.Find("EctypeRecipeEarningUI");
  ASSERT_NE(ask, nullptr);
  TapNode(ask->View("bg/btnensure"));
  Seconds(0.6);
  EXPECT_EQ(ui.Find("EctypeRecipeEarningUI"), nullptr);
  EXPECT_TRUE(data->RecipesInfo.at(2002001)->Research_time.empty());
  EXPECT_EQ(data->recipeModel->research_recipe_id, other);
  EXPECT_TRUE(cell(0).At("btnR&D").active_self());
  EXPECT_FALSE(cell(0).At("InR&DGroup").active_self());
  EXPECT_TRUE(cell(1).At("InR&DGroup").active_self());
}

// A set of copy maps with none in it says so on the list's ground, in words that fit it, instead of leaving
// the screen blank; a set with a map lists its recipes with no such words over them.
TEST_F(KitchenScreensTest, AnEmptySetOfCopyMapsSaysSoOnTheResearchScreen) {
  auto& screen = dynamic_cast<EctypeRecipeUI_UICtl&>(
      UIMgr::Instance().ShowUIView("FirstOrderInterface/EctypeRecipe/EctypeRecipeUI"));
  Seconds(0.6);
  Node& none_open = screen.View("bg/listbg/empty/none_open");
  Node& all_open = screen.View("bg/listbg/empty/all_open");
  EXPECT_TRUE(none_open.ActiveInHierarchy());
  EXPECT_FALSE(all_open.ActiveInHierarchy());
  EXPECT_GE(none_open.Get<Label>()->Layout().size, 21.5f);
  Node& ghost = screen.View("svMaplist/ghost");  // the dashed place of a market in the empty band
  EXPECT_TRUE(ghost.ActiveInHierarchy());
  TapNode(screen.View("btnLocked"));
  Seconds(0.6);
  EXPECT_FALSE(screen.View("bg/listbg/empty").ActiveInHierarchy());
  EXPECT_FALSE(ghost.ActiveInHierarchy());
  data->MapInfo.at(2002)->isLocked = false;
  screen.InitToggle();
  Step();
  EXPECT_TRUE(all_open.ActiveInHierarchy());
  EXPECT_FALSE(none_open.ActiveInHierarchy());
  TapNode(screen.View("btnUnLock"));
  Seconds(0.6);
  EXPECT_FALSE(screen.View("bg/listbg/empty").ActiveInHierarchy());
  EXPECT_FALSE(screen.recipeList.empty());
}

// The research lesson points at a recipe of an unlocked copy map and holds the close button until then. With
// no copy map open yet there is nothing to point at: the lesson waits, and the screen closes as ever.
TEST_F(KitchenScreensTest, TheResearchLessonWaitsForACopyMapAndTheScreenStillCloses) {
  data->guideModel->guide_data.copyrecipe_guide = false;
  UIMgr& ui = UIMgr::Instance();
  Node& screen = Open("FirstOrderInterface/EctypeRecipe/EctypeRecipeUI");
  EXPECT_EQ(ui.Find("GuideTalkUI"), nullptr);
  TapNode(screen.At("btnclose"));
  Seconds(1);
  EXPECT_EQ(ui.Find("EctypeRecipeUI"), nullptr);
}

// While a recipe is in research, the other recipes' research buttons wear the busy picture: a start there
// asks to switch. Every picture the button draws is that one, so none of another lies over it. Once the
// research is claimed they wear the idle one again.
TEST_F(KitchenScreensTest, WhileARecipeIsInResearchTheOthersShowTheBusyButton) {
  data->MapInfo.at(2002)->isLocked = false;
  auto& screen = dynamic_cast<EctypeRecipeUI_UICtl&>(
      UIMgr::Instance().ShowUIView("FirstOrderInterface/EctypeRecipe/EctypeRecipeUI"));
  Seconds(1);
  Node& content = screen.View("svRecipelist/Content");
  auto pictures = [&](std::string_view cell) {
    std::vector<std::string> names;
    for (const auto& component : content.At(cell).At("btnR&D").components())
      if (auto* image = dynamic_cast<const Image*>(component.get()); image && image->sprite)
        names.push_back(image->sprite->texture->name());
    return names;
  };
  const std::vector<std::string> idle{"UI/UIRes/FirstOrderInterface/SpecialFruit/anniudi.png"};
  const std::vector<std::string> busy{"UI/UIRes/FirstOrderInterface/EctypeRecipe/yanfa.png"};
  EXPECT_EQ(pictures("1"), idle);
  TapNode(content.At("0/btnR&D"));
  Seconds(1);
  EXPECT_EQ(pictures("1"), busy);
  EXPECT_EQ(pictures("2"), busy);
  // Done a day early and claimed: nothing is in research, and a start on another recipe asks nothing.
  data->RecipesInfo.at(2002001)->Research_time = WallClock::GetNow().AddHours(-24).ToString();
  screen.UpdateContent("2002");
  Step();
  TapNode(content.At("0/btnLead"));
  Seconds(0.5);
  EXPECT_EQ(data->recipeModel->research_recipe_id, -1);
  EXPECT_EQ(pictures("1"), idle);
  EXPECT_EQ(pictures("2"), idle);
}

// A stand opened just before the 18-hour mark and left open past it: at the mark it opens up, and what
// it makes then is the new choice, not the old ice cream again.
TEST_F(KitchenScreensTest, AStandLeftOpenPastTheMarkTakesANewIceCream) {
  auto record = std::make_shared<IceHistoryData>();
  record->iceKey01 = 1001101;
  record->iceKey02 = record->iceKey03 = -1;
  record->iceDecKey01 = record->iceDecKey02 = record->iceDecKey03 = -1;
  DateTime made = WallClock::GetNow().AddHours(-18).AddSeconds(5);
  record->lead_time = made;
  data->IceHistoryInfo[made] = record;
  Node& stand = Open("Icecream/IcecreamUI");
  Node& bases = stand.At("colorbg/kindbg/btmbg/svicebase/Viewport/Content");
  Node* other = nullptr;
  for (size_t i = 0; i < bases.child_count(); ++i) {
    if (bases.child(i)->name() != "1001101" && !bases.child(i)->At("mask").active_self())
      other = bases.child(i);
  }
  ASSERT_NE(other, nullptr) << "a second unlocked base of this planet";
  const int chosen = std::stoi(other->name());
  TapNode(other->At("icebasebg"));
  EXPECT_EQ(data->iceModel->chooseIce, std::vector<int>{1001101});  // still in making: refused
  Advance(TimeSpan::FromSeconds(10));
  Seconds(1.5);
  EXPECT_TRUE(stand.At("colorbg/midbg/btndone").active_self());
  TapNode(other->At("icebasebg"));
  ASSERT_EQ(data->iceModel->chooseIce, std::vector<int>{chosen});
  TapNode(stand.At("colorbg/midbg/btndone"));
  ASSERT_EQ(data->IceHistoryInfo.size(), 2u);
  auto newest = std::max_element(data->IceHistoryInfo.begin(), data->IceHistoryInfo.end(),
                                 [](const auto& a, const auto& b) { return a.first < b.first; });
  EXPECT_EQ(newest->second->iceKey01, chosen);
  EXPECT_EQ(newest->second->iceKey02, -1);
}

// A dragged topping takes the pointer on the canvas, from its middle, as its anchored place: it lands under
// the finger, and stays within the cone's bounds.
TEST_F(KitchenScreensTest, ADraggedToppingLandsUnderTheFingerWithinTheCone) {
  Node& stand = Open("Icecream/IcecreamUI");
  auto* ctl = dynamic_cast<IcecreamUI_UICtl*>(UIMgr::Instance().Find("IcecreamUI"));
  ASSERT_NE(ctl, nullptr);
  ctl->ChooseIceOrIceDec(1001101, IceModel::kFlavour);
  ctl->ChooseIceOrIceDec(1001001, IceModel::kDecoration);  // a topping just put on, not yet fixed
  Node& topping = stand.At("colorbg/midbg/content/icd01");
  ASSERT_TRUE(topping.At("frame").active_self());
  const glm::vec2 start = Middle(topping);
  const glm::vec2 to = start + glm::vec2(60, 40);
  Drag(start, to);
  EXPECT_NEAR(Middle(topping).x, to.x, 0.5f);
  EXPECT_NEAR(Middle(topping).y, to.y, 0.5f);
  Drag(to, to + glm::vec2(0, 600));  // far above the cone: held at its top
  EXPECT_FLOAT_EQ(topping.LocalPosition().y, 300);
  // The place is the pointer's on the canvas, from the canvas's middle, wherever the composition stands: with
  // the composition moved off the middle, the topping keeps to the canvas, not to the finger.
  Node& composition = stand.At("colorbg/midbg");
  composition.SetAnchoredPosition(composition.AnchoredPosition() + glm::vec2(0, 60));
  const glm::vec2 middle(Viewport::kWidth / 2.0f, Viewport::kHeight / 2.0f);
  const glm::vec2 aim = middle + glm::vec2(20, 150);
  Drag(Middle(topping), aim);
  EXPECT_NEAR(topping.AnchoredPosition().x, 20, 0.5f);
  EXPECT_NEAR(topping.AnchoredPosition().y, 150, 0.5f);
}

// A topping not yet dragged lies on a scoop's round top, not in the air above it: with one scoop (drawn
// larger), with three, and when scoops are added after the toppings. The scoop's picture holds its round top
// in a 180 x 150 box, as an ellipse about (90, 96) from the box's top left, 70 across and 82 high.
TEST_F(KitchenScreensTest, AnUndraggedToppingLiesOnAScoop) {
  struct Case {
    int scoops_before, scoops_after;
  };
  for (Case c : {Case{1, 0}, Case{3, 0}, Case{1, 2}}) {
    SCOPED_TRACE(testing::Message() << c.scoops_before << " scoops, then toppings, then " << c.scoops_after);
    Node& stand = Open("Icecream/IcecreamUI");
    auto* ctl = dynamic_cast<IcecreamUI_UICtl*>(UIMgr::Instance().Find("IcecreamUI"));
    ASSERT_NE(ctl, nullptr);
    for (int i = 0; i < c.scoops_before; ++i) ctl->ChooseIceOrIceDec(1001101, IceModel::kFlavour);
    for (int id : {1001001, 1001002, 1001003}) ctl->ChooseIceOrIceDec(id, IceModel::kDecoration);
    for (int i = 0; i < c.scoops_after; ++i) ctl->ChooseIceOrIceDec(1001101, IceModel::kFlavour);
    Node& cone = stand.At("colorbg/midbg/content");
    auto on_a_scoop = [&](glm::vec2 world) {
      for (const char* name : {"ici01", "ici02", "ici03"}) {
        Node& scoop = cone.At(name);
        const Image* picture = scoop.Get<Image>();
        if (!scoop.ActiveInHierarchy() || !picture || !picture->enabled()) continue;
        const glm::vec4 r = scoop.LocalRect();
        const glm::vec2 p(scoop.InverseTransformPoint(glm::vec3(world, 0)));
        const glm::vec2 ball(r.x + r.z / 2, r.y + r.w * (1 - 96.0f / 150));
        const glm::vec2 radii(r.z * 70 / 180, r.w * 82 / 150);
        const glm::vec2 d = (p - ball) / radii;
        if (p.y >= ball.y && glm::dot(d, d) <= 1) return true;
      }
      return false;
    };
    for (const char* name : {"icd01", "icd02", "icd03"}) {
      Node& topping = cone.At(name);
      EXPECT_TRUE(on_a_scoop(Middle(topping)))
          << name << " at " << topping.LocalPosition().x << "," << topping.LocalPosition().y;
    }
    UIMgr::Instance().RemoveUIView("IcecreamUI");
  }
}

// Toppings lie in the order they were put on, one place over the other: a topping goes into the first free
// place, so one put on again after the first was taken off lies under those put on after it, and the newest
// over all. Each is dragged onto one spot, where the topmost takes the tap.
TEST_F(KitchenScreensTest, EachToppingLiesOverThoseBeforeItAlsoAfterOneWasTakenOff) {
  Node& stand = Open("Icecream/IcecreamUI");
  auto* ctl = dynamic_cast<IcecreamUI_UICtl*>(UIMgr::Instance().Find("IcecreamUI"));
  ASSERT_NE(ctl, nullptr);
  Node& cone = stand.At("colorbg/midbg/content");
  const glm::vec2 spot = Middle(cone.At("icd02"));
  auto framed = [&]() -> Node* {
    Node* found = nullptr;
    for (const char* place : {"icd01", "icd02", "icd03"}) {
      if (cone.At(place).At("frame").active_self()) {
        EXPECT_EQ(found, nullptr) << "only the newest topping keeps its frame";
        found = &cone.At(place);
      }
    }
    return found;
  };
  auto put = [&](int topping) -> Node& {
    ctl->ChooseIceOrIceDec(topping, IceModel::kDecoration);
    Node* placed = framed();
    EXPECT_NE(placed, nullptr);
    Drag(Middle(*placed), spot);
    return *placed;
  };
  auto topmost = [&]() -> Node* {
    Node* hit = EventSystem::Get().WhatTapHits(scene, spot).hit.TryGet();
    while (hit && hit->parent() != &cone) hit = hit->parent();
    return hit;
  };
  ctl->ChooseIceOrIceDec(1001101, IceModel::kFlavour);
  Node& first = put(1001001);
  TapNode(first.At("frame/btndelete"));  // taken off again
  EXPECT_FALSE(first.Get<Image>()->enabled());
  Node& again = put(1001002);
  EXPECT_EQ(&again, &first);  // into the place that came free
  TapNode(again.At("frame/btnensure"));
  Node& second = put(1001003);
  EXPECT_EQ(topmost(), &second);
  Node& third = put(1001004);
  EXPECT_EQ(topmost(), &third);
  TapNode(third.At("frame/btndelete"));
  EXPECT_EQ(topmost(), &second);
  Node& last = put(1001005);
  EXPECT_EQ(&last, &third);
  EXPECT_EQ(topmost(), &last);
  const std::map<int, int> placed{{1, 1001002}, {2, 1001003}, {3, 1001005}};
  const auto& chosen = data->iceModel->chooseIceDec;
  EXPECT_EQ((std::map<int, int>(chosen.begin(), chosen.end())), placed);
}

TEST_F(KitchenScreensTest, AGuestMealWhileTheMakerIsOpenLeavesTheRemoveButtonsOnTheRightBatch) {
  auto batch = [&](int left) {
    auto b = std::make_shared<CuisineData>();
    b->recipe_key = 1001001;
    b->cuisine_num = left;
    b->price = "coin:20";
    data->CuisineInfo.push_back(b);
    return b;
  };
  batch(1);
  auto second = batch(20);
  Node& maker = Open("CookCuisineUI/CookCuisineUI");
  data->recipeModel->GetOneCuisine();  // the head batch's last portion is eaten
  TapNode(maker.At("bg/Emp_recipe_01/lable"));
  ASSERT_EQ(data->CuisineInfo.size(), 1u);
  EXPECT_EQ(data->CuisineInfo[0], second);
}

// Each waiting batch's remove button stands inside its card's corner, clear of the heading above the
// cards, so that it reads as the card's own and covers none of the heading's words.
TEST_F(KitchenScreensTest, TheRemoveButtonsStandInsideTheirBatchesCards) {
  for (int i = 0; i < 3; ++i) {
    auto b = std::make_shared<CuisineData>();
    b->recipe_key = 1001001;
    b->cuisine_num = 30;
    b->price = "coin:20";
    data->CuisineInfo.push_back(b);
  }
  Node& maker = Open("CookCuisineUI/CookCuisineUI");
  Seconds(0.5);  // popped in
  Node& bg = maker.At("bg");
  const glm::vec4 heading = BoxIn(bg, bg.At("queue"));
  for (std::string_view card : {"Emp_recipe_01", "Emp_recipe_02", "Emp_recipe_03"}) {
    Node& batch = bg.At(card);
    ASSERT_TRUE(batch.ActiveInHierarchy()) << card;
    const glm::vec4 remove = BoxIn(bg, batch.At("lable"));
    EXPECT_TRUE(Inside(remove, BoxIn(bg, batch))) << card;
    EXPECT_FALSE(Overlap(remove, heading)) << card;
  }
}

TEST_F(KitchenScreensTest, OfflineCoinsArePaidOnceHoweverFastTheTaps) {
  data->iceModel->timeout_coin = 120;
  data->iceModel->need_cusine_num = 0;
  int gold = data->gold_coin;
  Node& popup = Open("Icecream/LeadOutlineIconUI");
  EXPECT_EQ(popup.At("bg/icon_text").Get<Label>()->text(), "120");
  TapNode(popup.At("bg/btnlead"));
  TapNode(popup.At("bg/btnlead"));
  Seconds(0.6);
  EXPECT_EQ(data->gold_coin, gold + 120);
  EXPECT_EQ(UIMgr::Instance().Find("LeadOutlineIconUI"), nullptr);
}

// The kitchen's screens sound where they say: the maker's click when a dish is made, and nothing when a cake
// is confirmed or delivered, a theme's reward is claimed, an ice cream is made or the coins earned away are
// paid.
TEST_F(KitchenScreensTest, OnlyTheSuccessesThatNameASoundPlayOne) {
  Preferences prefs(*store);
  Preferences::Install(&prefs);
  scene.Find("GameEntry")->Add<SoundMgr>();
  auto heard = [] {
    std::vector<std::string> names;
    for (int i = 0; i < Audio::kEffectSources; ++i)
      if (const AudioClip* clip = Audio::Get().one_shot_clip(i)) names.push_back(clip->name());
    return names;
  };
  GuestMgr& guests = GuestMgr::Instance();
  struct Case {
    const char* what;
    std::function<void()> act;
    std::vector<std::string> sounds;
  };
  const std::vector<Case> cases = {
      {"a dish made",
       [&] { TapNode(Open("CookCuisineUI/CookCuisineUI").At("bg/resultcuisine/btncook")); },
       {"Audio/click4.mp3"}},
      {"a cake confirmed",
       [&] { TapNode(Open("CookCuisineUI/CakeUI").At("bg/Choose_Group/btnensure")); },
       {}},
      {"a cake delivered",
       [&] {
         guests.is_make_cake = guests.is_accept = true;
         guests.start_wait_cake_time = WallClock::GetNow();
         guests.cake_list = {{0, 1}, {1, 6}, {2, 11}};
         data->iceModel->ensure_cake_list = {{0, 1}, {1, 6}, {2, 11}};
         TapNode(Open("CookCuisineUI/GuestCakeUI").At("bg/btndelivery"));
       },
       {}},
      {"a theme's reward claimed",
       [&] {
         auto& page =
             dynamic_cast<CookThemeItemUI_UICtl&>(UIMgr::Instance().ShowUIView("CookingUI/CookThemeItemUI"));
         Seconds(1);
         page.InitCookThemeItemUI(1001001, 7, false);
         TapNode(page.View("btmcon/btnget/Image/btn"));
       },
       {}},
      {"an ice cream made",
       [&] {
         Node& stand = Open("Icecream/IcecreamUI");
         TapNode(stand.At("colorbg/kindbg/btmbg/svicebase/Viewport/Content/1001101/icebasebg"));
         TapNode(stand.At("colorbg/midbg/btndone"));
       },
       {}},
      {"the coins earned away paid",
       [&] {
         data->iceModel->timeout_coin = 120;
         TapNode(Open("Icecream/LeadOutlineIconUI").At("bg/btnlead"));
       },
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int i = 0; i < Audio::kEffectSources; ++i) Audio::Get().StopEffect(i);
    c.act();
    EXPECT_EQ(heard(), c.sounds);
  }
  EXPECT_EQ(data->pieces, 1);  // each case reached its end: the cake was taken, the ice cream made
  EXPECT_EQ(data->IceHistoryInfo.size(), 1u);
  for (int i = 0; i < Audio::kEffectSources; ++i) Audio::Get().StopEffect(i);
  Preferences::Install(nullptr);
}

}  // namespace
}  // namespace ss::test

namespace ss::test {
namespace {

// Every screen opens within a frame's budget once its pictures are decoded, and closing it leaves the
// registry as it was.
TEST_F(KitchenScreensTest, ScreensOpenWithinAFrameAndCloseCleanly) {
  const char* screens[] = {"CookingUI/CookingUI",
                           "CookCuisineUI/CookCuisineUI",
                           "CookingUI/CookSingleItemUI",
                           "ChangeRecipeMenu/ShipuUI",
                           "Icecream/IcecreamUI",
                           "Copy_congbaohui/CongbaohuiUI",
                           "FirstOrderInterface/EctypeRecipe/EctypeRecipeUI"};
  UIMgr& ui = UIMgr::Instance();
  size_t before = ui.ctls.size();
  for (const char* path : screens) {
    // The first open decodes the pictures; the second is timed.
    for (int pass = 0; pass < 2; ++pass) {
      double ms = test::CpuMsOf([&] {
        ui.ShowUIView(path);
        Step();
      });
      if (pass == 1) {
        RecordProperty(path, std::to_string(ms));
        if (test::kTimedBuild) {
          EXPECT_LT(ms, 16) << path;
        }
      }
      ui.RemoveUIView(UIMgr::ShortName(path));
      Step();
    }
  }
  EXPECT_EQ(ui.ctls.size(), before);
}

}  // namespace
}  // namespace ss::test
