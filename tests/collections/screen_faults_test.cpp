// Collection screens on the baked bundles, for what only a screen shows: the planner's outfit button on a
// past page, the furniture book's word on a wrongly typed entry and a badge that cannot be had.
#include <gtest/gtest.h>

#include "collections/collections.h"
#include "framework/pools/node_pool_mgr.h"
#include "framework/screens/ui_mgr.h"
#include "platform/host/preferences.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "scenes/support/map_fixture.h"
#include "state/models/guide_for_beginner_model.h"
#include "state/models/hand_book_model.h"
#include "state/records/plane_data.h"
#include "support/log_watch.h"

namespace ss::test {
namespace {

class CollectionScreenTest : public MapFixture {
 protected:
  void SetUp() override {
    MapFixture::SetUp();
    // The screens' sounds read the player's settings.
    prefs = std::make_unique<Preferences>(*store);
    Preferences::Install(prefs.get());
    static bool registered = [] {
      RegisterCollectionScreens();
      return true;
    }();
    (void)registered;
    GuideForBeginnerData& flags = data->guideModel->guide_data;
    flags.first_period_guide = flags.handbook_guide = flags.planetable_guide = flags.photo_guide = true;
    EnterRestaurant();
  }
  void TearDown() override {
    MapFixture::TearDown();
    Preferences::Install(nullptr);
  }
  Node& Open(std::string_view path) {
    UICtl& screen = UIMgr::Instance().ShowUIView(path);
    Seconds(0.6);
    return screen.node();
  }
  std::unique_ptr<Preferences> prefs;
};

// Today the outfit button's plate is clear and the button works; a past page shows the plate in the
// template's colour, opaque, and the button does nothing.
TEST_F(CollectionScreenTest, PlannerOutfitButtonGreysOnAPastPage) {
  auto page = std::make_shared<PlaneData>();
  page->time = DateTime::FromParts(2026, 1, 4, 4, 0);
  page->plane_data = {"11+UI/UIRes/FirstOrderInterface/Schedule/biaoqian/1/11"};
  data->PlanesInfo[page->time] = page;
  Node& planner = Open("FirstOrderInterface/Schedule/PlaneTableUI");
  Node& change = planner.At("bg/clothbg/btnchangecloth");
  const Color grey = *Color::Parse("#a59a90");
  auto colour = [&] { return change.Get<Image>()->color; };
  EXPECT_EQ(colour().a, 0);
  EXPECT_TRUE(change.Get<Button>()->interactable);
  TapNode(planner.At("bg/btnhistory"));
  Seconds(0.5);
  EXPECT_NEAR(colour().r, grey.r, 1e-3);
  EXPECT_NEAR(colour().g, grey.g, 1e-3);
  EXPECT_NEAR(colour().b, grey.b, 1e-3);
  EXPECT_EQ(colour().a, 1);
  EXPECT_FALSE(change.Get<Button>()->interactable);
  TapNode(planner.At("bg/btnclose"));  // back to today
  Seconds(0.5);
  EXPECT_EQ(colour().a, 0);
  EXPECT_TRUE(change.Get<Button>()->interactable);
}

// An entry that is neither hall nor home-room furniture is named in the log; its cell is still shown.
TEST_F(CollectionScreenTest, FurnitureEntryOfAnotherTypeIsLogged) {
  auto& entry = data->handBookModel->furnitureDic.at(401);
  entry->type = 5;
  ExpectError wrong("家具的type错误，Table:HandbookDataEntity data.type false");
  Node& book = Open("Handbook/Furniture/FurnitureBookSecondUI");
  EXPECT_TRUE(book.At("bg/svlist/Content/0").ActiveInHierarchy());
}

// With no badge to be had, the hub logs it for each badge it wanted and still shows its buttons.
TEST_F(CollectionScreenTest, ABadgeThatCannotBeHadIsLogged) {
  NodePoolMgr::Instance().Init();  // forgets every pool, the badges' too
  ExpectError missing("红点设置错误", 2);
  Node& hub = Open("Handbook/HandbookUI");
  EXPECT_TRUE(hub.At("bg/btncloth").ActiveInHierarchy());
  EXPECT_EQ(hub.At("bg/btncloth/img_cloth/red_point").child_count(), 0u);
}

}  // namespace
}  // namespace ss::test
