// Every elf screen opens on the baked bundles within a frame's budget of logic once its pictures are decoded,
// and closes leaving nothing registered. The screens that show an expedition, a hatching egg or a release
// open over one that is under way.
#include <gtest/gtest.h>

#include <algorithm>

#include "elves/elves.h"
#include "framework/screens/ui_mgr.h"
#include "platform/host/preferences.h"
#include "scenes/support/map_fixture.h"
#include "state/models/elf_data_model.h"
#include "state/models/elf_egg_data_model.h"
#include "state/models/guide_for_beginner_model.h"
#include "support/feature_screens.h"
#include "support/timing.h"

namespace ss::test {
namespace {

constexpr double kBudgetMs = 16;

class ElfScreenOpenTest : public FeatureScreens<RegisterElfScreens> {
 protected:
  void SetUp() override {
    FeatureScreens::SetUp();
    GuideForBeginnerData& flags = data->guideModel->guide_data;
    flags.ex_guide = flags.first_period_guide = flags.resthouse_guide = flags.freesprite_guide = true;
    flags.firstmenu_guide = flags.start_guide = flags.build_guide = flags.cook_guide = flags.recipe_guide =
        true;
    ElfDataModel& elves = *data->elfDataModel;
    // An expedition under way, a hatching egg in the first incubator, grown elves to release.
    for (int kind : {1002002, 1003002, 1004002}) elves.AddSpritesInfoMessage(kind);
    elves.GetWorkSprites();
    elves.AddOrRemoveExSpritesToDic(1, 0, true);
    elves.ex_index = 1;
    elves.isEx = true;
    elves.ChangeExSpritesStateAndPhysical();
    elves.SaveExploreData();
    ElfEggDataModel& eggs = *data->elfEggDataModel;
    eggs.AddEggsInfoMessage(1001001);
    eggs.key = 1001001;
    eggs.egg_index = 0;
    eggs.DocumentTime();
    eggs.click_egg_index = 1;
    EnterRestaurant();
  }
  double Open(std::string_view path) {
    return test::CpuMsOf([&] {
      UIMgr::Instance().ShowUIView(path);
      Step();
    });
  }
  void Close(std::string_view path) {
    UIMgr::Instance().RemoveUIView(path);
    Step();
  }
};

TEST_F(ElfScreenOpenTest, EveryScreenOpensWithinAFrame) {
  const std::vector<std::string_view> screens = {
      "WorkSheet/WorkSheetUI",
      "SpritesRest/SpriteRestUI",
      "SpritesRest/SpriteRestRuleUI",
      "SpritesRest/ChooseEggUI",
      "SpritesRest/EggOrSpriteViewUI",
      "SpritesExploring/SpritesExplorerUI",
      "SpritesExploring/SpecialExplorerThingUI",
      "SpritesExploring/SpecialThingUI",
      "SpritesExploring/WithdrawExUI",
      "SpritesExploring/FinishExplorUI",
      "FreeAnimals/FreeAnimalsUI",
      "FreeAnimals/FreeAnimalsEnsureUI",
      "FreeAnimals/WithdrawFreeAnimalsUI",
      "FreeAnimals/FreeAnimalsRuleUI",
      "FreeAnimals/FreeAnimalFinishUI",
      "FreeAnimals/FreeAnimalUnFinishUI",
  };
  for (std::string_view path : screens) {
    // The first opening decodes the pictures; the best of three later ones is the screen's own cost.
    Open(path);
    Close(path);
    double best = 1e9;
    for (int i = 0; i < 3; ++i) {
      best = std::min(best, Open(path));
      UICtl* shown = UIMgr::Instance().Find(UIMgr::ShortName(path));
      ASSERT_NE(shown, nullptr) << path;
      EXPECT_TRUE(shown->node().ActiveInHierarchy()) << path;
      Close(path);
    }
    RecordProperty(std::string(UIMgr::ShortName(path)), std::to_string(best));
    if (test::kTimedBuild) {
      EXPECT_LT(best, kBudgetMs) << path;
    }
    EXPECT_EQ(UIMgr::Instance().Find(UIMgr::ShortName(path)), nullptr) << path;
  }
}

}  // namespace
}  // namespace ss::test
