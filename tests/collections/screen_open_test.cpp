// Every collection screen opens on the baked bundles within a frame's budget of logic once its pictures
// are decoded, and closes leaving nothing registered.
#include <gtest/gtest.h>

#include <algorithm>

#include "collections/collections.h"
#include "framework/screens/ui_mgr.h"
#include "scenes/support/map_fixture.h"
#include "state/models/guide_for_beginner_model.h"
#include "support/timing.h"

namespace ss::test {
namespace {

constexpr double kBudgetMs = 16;

class ScreenOpenTest : public MapFixture {
 protected:
  void SetUp() override {
    MapFixture::SetUp();
    static bool registered = [] {
      RegisterCollectionScreens();
      return true;
    }();
    (void)registered;
    GuideForBeginnerData& flags = data->guideModel->guide_data;
    flags.first_period_guide = flags.handbook_guide = flags.planetable_guide = flags.photo_guide = true;
    flags.dailyadd_guide = true;
    EnterRestaurant();
  }
  // Opens the screens of one path set and runs their first frame; returns the milliseconds it took.
  double Open(const std::vector<std::string_view>& paths) {
    return test::CpuMsOf([&] {
      for (std::string_view path : paths) UIMgr::Instance().ShowUIView(path);
      Step();
    });
  }
  void Close(const std::vector<std::string_view>& paths) {
    for (std::string_view path : paths) UIMgr::Instance().RemoveUIView(path);
    Step();
  }
};

TEST_F(ScreenOpenTest, EveryScreenOpensWithinAFrame) {
  const std::vector<std::vector<std::string_view>> screens = {
      {"Handbook/HandbookUI"},
      {"Handbook/Cloth/ClothBookSecondUI"},
      {"Handbook/Furniture/FurnitureBookSecondUI"},
      {"Handbook/Guest/GuestBookSecondUI"},
      {"Handbook/Sprite/SpriteBookSecondUI"},
      {"Handbook/Recipe/RecipeBookSecondUI"},
      {"Achievement/AchievementUI"},
      {"DailyTask/DailyTaskUI"},
      {"ChangeOfOutfit/ClothesUI", "ChangeOfOutfit/ClothOverViewUI"},
      {"FirstOrderInterface/Schedule/PlaneTableUI"},
      {"FirstOrderInterface/PhotoWall/ShowPictureUI"},
      {"DaySeven/DaySevenUI"},
      {"DallyBonus/DallyBonusUI"},
      {"IntroduceFishAndFruit/IntroduceFishAndFruitUI"},
  };
  for (const auto& paths : screens) {
    // The first opening decodes the pictures; the best of three later ones is the screen's own cost.
    Open(paths);
    Shot(std::string(UIMgr::ShortName(paths.front())));
    Close(paths);
    double best = 1e9;
    for (int i = 0; i < 3; ++i) {
      best = std::min(best, Open(paths));
      Close(paths);
    }
    RecordProperty(std::string(UIMgr::ShortName(paths.front())), std::to_string(best));
    if (test::kTimedBuild) {
      EXPECT_LT(best, kBudgetMs) << paths.front();
    }
    for (std::string_view path : paths) EXPECT_EQ(UIMgr::Instance().Find(UIMgr::ShortName(path)), nullptr);
  }
}

}  // namespace
}  // namespace ss::test
