// The work sheet and the rest house over the restaurant, on the baked bundles, tapped as a player would.
#include <gtest/gtest.h>

#include <algorithm>

#include "elves/elves.h"
#include "elves/rest_house/sprite_rest_ui.h"
#include "elves/work_sheet/work_sheet_ui.h"
#include "framework/screens/ui_mgr.h"
#include "platform/animation/animator.h"
#include "platform/render/camera.h"
#include "platform/text/label.h"
#include "scenes/support/map_fixture.h"
#include "state/models/elf_data_model.h"
#include "state/models/elf_egg_data_model.h"
#include "state/models/guide_for_beginner_model.h"
#include "state/records/elf_data.h"
#include "state/records/elf_egg_data.h"

namespace ss::test {
namespace {

// Drives the work sheet, the rest house and their pop-ups with simulated taps, and checks both the
// nodes on screen and the elf and egg records behind them. Open shows a screen and lets it settle,
// and the tests then find buttons and cells by their path under the screen's root. Taps that start
// a movement are followed by Seconds, so the next lookup or tap meets the settled screen. Screens
// and tests share the fixture's data, so a record fetched before a tap shows that tap's effect
// afterwards.
class ElfScreensTest : public MapFixture {
 protected:
  void SetUp() override {
    MapFixture::SetUp();
    // SetUp runs for each test, but a static local is initialised once per process, so the screens
    // are registered a single time.
    static bool registered = [] {
      RegisterElfScreens();
      return true;
    }();
    (void)registered;
    // The lessons are marked done before the restaurant is entered. firstmenu_guide is left alone
    // here because the camera test sets it both ways itself.
    GuideForBeginnerData& flags = data->guideModel->guide_data;
    flags.ex_guide = flags.first_period_guide = flags.resthouse_guide = true;
    EnterRestaurant();
  }
  // Waits out the pop-in so callers can tap at once. The pop-in test calls ShowUIView directly
  // instead, since it has to see the first frames.
  Node& Open(std::string_view path) {
    Node& screen = UIMgr::Instance().ShowUIView(path).node();
    Seconds(0.6);
    return screen;
  }
};

// Each screen pops in from the scale its lesson gives it: the work sheet and the expedition's set-up grow
// from nothing, the egg chooser and the rules pages from 0.4.
TEST_F(ElfScreensTest, EachScreenPopsInFromItsOwnScale) {
  const struct {
    std::string_view path;
    float from;
  } cases[] = {
      {"WorkSheet/WorkSheetUI", 0},
      {"SpritesExploring/SpritesExplorerUI", 0},
      {"SpritesRest/ChooseEggUI", 0.4f},
      {"SpritesRest/SpriteRestRuleUI", 0.4f},
      {"FreeAnimals/FreeAnimalsRuleUI", 0.4f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    Node& screen = UIMgr::Instance().ShowUIView(c.path).node();
    // The smallest it stands over its pop-in: the ease overshoots only the end, so this is its first frame,
    // a fifth of the way from where it starts at most.
    float least = 1;
    // least starts at full size, so a screen that appears without growing leaves it at 1 and fails
    // the upper bound below.
    for (int frame = 0; frame < 30; ++frame) {
      Step();
      least = std::min(least, screen.LocalScale().x);
    }
    EXPECT_NEAR(screen.LocalScale().x, 1, 1e-4);
    EXPECT_GE(least, c.from);
    // The accepted ranges do not overlap: a start of 0 allows 0 up to 0.2, a start of 0.4 allows
    // 0.4 up to 0.6. A screen using the other group's scale therefore fails.
    EXPECT_LT(least, c.from + 0.2f);
    UIMgr::Instance().RemoveUIView(c.path);
    Seconds(0.1);
  }
}

TEST_F(ElfScreensTest, PuttingAnElfOnAPostSavesItWhenTheSheetCloses) {
  Node& sheet = Open("WorkSheet/WorkSheetUI");
  Shot("work_sheet");
  TapNode(sheet.At("bg/btn_add05"));
  Seconds(0.4);
  Node& content = sheet.At("choose_sprite_bg/svlist/viewport/content");
  ASSERT_GT(content.child_count(), 0u);
  Shot("work_sheet_chooser");
  // The cell names its elf by key and by index within that key's list. The record is fetched
  // before the tap, so the checks below follow the same elf.
  auto* cell = content.child(0)->Get<WorkSpriteItem>();
  ASSERT_NE(cell, nullptr);
  auto elf = data->SpritesInfo.at(cell->key).at(cell->index);
  TapNode(*content.child(0));
  EXPECT_EQ(elf->workState, 5);
  EXPECT_TRUE(sheet.At("bg/btn_add05/sprit_trans").child_count() > 0);
  EXPECT_EQ(sheet.At("bg/btn_add05/name").Get<Label>()->text(), elf->name);
  TapNode(sheet.At("btn_c_choose"));
  Seconds(0.4);
  Shot("work_sheet_staffed");
  TapNode(sheet.At("btnclose"));
  Seconds(0.6);
  EXPECT_EQ(UIMgr::Instance().Find("WorkSheetUI"), nullptr);
  // Saved and read back: the post holds the elf.
  bool working = false;
  // Searches the live model by the elf's name, so the key it is stored under does not matter.
  for (const auto& [key, worker] : data->elfDataModel->work_dic) working |= worker->name == elf->name;
  EXPECT_TRUE(working);
}

// The figure a holder shows, at its own scale and place inside the holder.
void ExpectFigure(const Node& holder, glm::vec3 scale, glm::vec2 pos, std::string_view where) {
  // A fatal assertion needs a void function. It leaves only this helper, not the calling test, and
  // keeps child(0) from being read on an empty holder.
  ASSERT_GT(holder.child_count(), 0u) << where;
  const Node& figure = *holder.child(0);
  EXPECT_EQ(figure.LocalScale(), scale) << where;
  EXPECT_FLOAT_EQ(figure.LocalPosition().x, pos.x) << where;
  EXPECT_FLOAT_EQ(figure.LocalPosition().y, pos.y) << where;
}

TEST_F(ElfScreensTest, FiguresStandOnPostsAndCellsAtTheirOwnScales) {
  Node& sheet = Open("WorkSheet/WorkSheetUI");
  Node& content = sheet.At("choose_sprite_bg/svlist/viewport/content");
  struct Post {
    const char* path;
    float scale;
    glm::vec2 pos;
  };
  // The hall elf and the chef stand larger than a kitchen hand.
  for (const Post& post : {Post{"bg/btn_add03", 0.6f, {0, -38}}, Post{"bg/btn_add05", 0.4f, {0, -25}}}) {
    // Both posts use the same chooser list, so its first cell is looked up afresh in each round.
    TapNode(sheet.At(post.path));
    Seconds(0.4);
    ASSERT_GT(content.child_count(), 0u) << post.path;
    // The chooser draws its figure alike for either post; only the figure on the post itself takes
    // the scale and place from the table.
    ExpectFigure(content.child(0)->At("sprite_trans"), glm::vec3(0.6f), {0, -35.7f}, "chooser cell");
    TapNode(*content.child(0));
    ExpectFigure(sheet.At(std::string(post.path) + "/sprit_trans"), glm::vec3(post.scale), post.pos,
                 post.path);
    TapNode(sheet.At("btn_c_choose"));
    Seconds(0.4);
  }
}

TEST_F(ElfScreensTest, ATiredElfRestsAndLeavesTheQueueWhenTappedAgain) {
  auto elf = data->SpritesInfo.begin()->second.front();
  // Set before the screen opens. The test counts on this elf being the list's first cell, as the
  // tap there is checked against this record.
  elf->physical = 40;
  Node& rest = Open("SpritesRest/SpriteRestUI");
  Shot("rest_house");
  TapNode(rest.At("RestPanelUI/bg/btnopen"));
  Seconds(0.6);
  Node& list = rest.At("RestPanelUI/bg/svsprites/viewport/content");
  ASSERT_GT(list.child_count(), 0u);
  TapNode(*list.child(0));
  EXPECT_EQ(elf->workState, 2);
  EXPECT_EQ(data->elfDataModel->rest_dic.size(), 1u);
  Seconds(1.5);
  EXPECT_EQ(rest.At("bg/SpritesPos").child_count(), 1u);
  ExpectFigure(list.child(0)->At("mask"), glm::vec3(0.5f), {0, -30}, "list cell");
  ExpectFigure(rest.At("RestPanelUI/bg/restcontent").child(0)->child(0)->At("mask"), glm::vec3(0.5f),
               {0, -24}, "queue card");
  // A wanderer faces the way it walks: mirrored walking right, as drawn walking left.
  Node& walker = *rest.At("bg/SpritesPos").child(0);
  auto* screen = rest.Get<SpriteRestUI_UICtl>();
  ASSERT_NE(screen, nullptr);
  // The arguments are the start and the end of a walk. An x change of 40 or 0 gives an x scale of
  // -0.85 and a change of -40 gives 0.85, while y and z keep their scale.
  screen->DoSpriteRandomAni(walker, {0, 0, 0}, {40, 10, 0});
  EXPECT_EQ(walker.LocalScale(), glm::vec3(-0.85f, 0.85f, 1));
  screen->DoSpriteRandomAni(walker, {0, 0, 0}, {0, 10, 0});
  EXPECT_EQ(walker.LocalScale(), glm::vec3(-0.85f, 0.85f, 1)) << "straight up counts as right";
  screen->DoSpriteRandomAni(walker, {0, 0, 0}, {-40, 10, 0});
  EXPECT_EQ(walker.LocalScale(), glm::vec3(0.85f, 0.85f, 1));
  Shot("rest_house_list");
  // The same button slides the list in and out: this tap puts it away, and the next brings it back
  // so the cell can be tapped again.
  TapNode(rest.At("RestPanelUI/bg/btnopen"));
  Seconds(2);
  Shot("rest_house_resting");
  TapNode(rest.At("RestPanelUI/bg/btnopen"));
  Seconds(0.6);
  TapNode(*list.child(0));
  EXPECT_EQ(elf->workState, 0);
  EXPECT_TRUE(data->elfDataModel->rest_dic.empty());
}

TEST_F(ElfScreensTest, PuttingTheListAwayGivesThePanelBackToItsAnimator) {
  Node& rest = Open("SpritesRest/SpriteRestUI");
  auto* animator = rest.At("RestPanelUI").Get<Animator>();
  ASSERT_NE(animator, nullptr);
  TapNode(rest.At("RestPanelUI/bg/btnopen"));
  Seconds(0.6);
  EXPECT_FALSE(animator->enabled()) << "the slid-in list holds its own pose";
  TapNode(rest.At("RestPanelUI/bg/btnopen"));
  Seconds(0.6);
  EXPECT_TRUE(animator->enabled());
}

TEST_F(ElfScreensTest, ClosingTheRestHouseBeforeTheMenuLessonTurnsTheViewToTheWayOut) {
  for (bool lesson_done : {true, false}) {
    data->guideModel->guide_data.firstmenu_guide = lesson_done;
    // Only x is moved, with y and z kept. Each round starts from -2.5, so staying there and
    // turning to 8 are told apart.
    camera->node().SetLocalPosition(
        {-2.5f, camera->node().LocalPosition().y, camera->node().LocalPosition().z});
    Node& rest = Open("SpritesRest/SpriteRestUI");
    TapNode(rest.At("btnclose"));
    Seconds(2.2);
    EXPECT_EQ(UIMgr::Instance().Find("SpriteRestUI"), nullptr);
    EXPECT_FLOAT_EQ(camera->node().LocalPosition().x, lesson_done ? -2.5f : 8) << lesson_done;
  }
}

}  // namespace
}  // namespace ss::test

namespace ss::test {
namespace {

TEST_F(ElfScreensTest, AnEggHatchesInHalfAnHourIntoAnElfOfItsOwn) {
  data->elfEggDataModel->AddEggsInfoMessage(1001001);
  auto egg = data->EggsInfo.at(1001001).begin()->second;
  // Counts kinds, not single elves. The final check for one kind more therefore needs the egg to
  // hatch into a kind the player does not yet own.
  int kinds_before = static_cast<int>(data->SpritesInfo.size());
  Node& rest = Open("SpritesRest/SpriteRestUI");
  TapNode(rest.At("RestPanelUI/egggroup/btnegg01"));
  Seconds(0.6);
  UICtl* chooser = UIMgr::Instance().Find("ChooseEggUI");
  ASSERT_NE(chooser, nullptr);
  Shot("egg_chooser");
  TapNode(chooser->View("bg/btnensure"));
  EXPECT_EQ(UIMgr::Instance().Find("ChooseEggUI"), nullptr);
  EXPECT_EQ(egg->state, 1);
  EXPECT_EQ(data->elfEggDataModel->choose_egg.size(), 1u);
  Seconds(1.2);
  // The button that opened the egg chooser while the place was empty now opens the view of the egg
  // lying in it.
  TapNode(rest.At("RestPanelUI/egggroup/btnegg01"));
  Seconds(0.6);
  UICtl* view = UIMgr::Instance().Find("EggOrSpriteViewUI");
  ASSERT_NE(view, nullptr);
  // The countdown is still full although 1.8 seconds of frames have run since the egg was laid in;
  // the half hour passes through clock->Advance below.
  EXPECT_EQ(view->View("bg/timebg/TimeText").Get<Label>()->text(), "30:00");
  Shot("egg_hatching");
  TapNode(view->View("btnclose"));
  Seconds(0.6);
  clock->Advance(TimeSpan::FromMinutes(30));
  // Frames must run after the clock jumps, so that the open rest house can catch up and show the
  // ring.
  Seconds(1.2);
  EXPECT_TRUE(rest.At("RestPanelUI/egggroup/btnegg01/ring").active_self());
  Shot("egg_ready");
  TapNode(rest.At("RestPanelUI/egggroup/btnegg01"));
  Seconds(0.6);
  // Looked up again because the earlier pointer belonged to the view that was closed.
  view = UIMgr::Instance().Find("EggOrSpriteViewUI");
  ASSERT_NE(view, nullptr);
  EXPECT_FALSE(view->View("bg/btnwithdraw").active_self());
  Shot("egg_hatched");
  // Read before the elf is taken, as that removes the egg from EggsInfo.
  int elf_kind = egg->elf_key;
  TapNode(view->View("bg/btnensure"));
  TapNode(view->View("bg/btnensure"));  // a second tap takes nothing more
  Seconds(0.6);
  EXPECT_FALSE(data->EggsInfo.contains(1001001));
  ASSERT_TRUE(data->SpritesInfo.contains(elf_kind));
  // Exactly one elf of the kind shows that the second tap did not add another.
  EXPECT_EQ(data->SpritesInfo.at(elf_kind).size(), 1u);
  EXPECT_EQ(static_cast<int>(data->SpritesInfo.size()), kinds_before + 1);
}

}  // namespace
}  // namespace ss::test
