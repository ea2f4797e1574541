/*
 * Follows seeds through CropAndFruitModel: AddCropInfoMessage grants one, PlantCrop ties it to a
 * field, and AddFruitDataAndRemoveCropData turns it into fruit and frees the field. The records
 * live in the hub: CropsInfo maps a seed kind to its numbered slots, FarmInfo a map to its fields,
 * FruitsInfo a fruit to its count. A planted seed names its map and field, and the field names the
 * seed by crop_id and crop_index, so both sides must agree. The special tree runs on a clock of
 * its own, QYG_time.
 */
#include "state/models/crop_and_fruit_model.h"

#include "framework/events/event_mgr.h"
#include "state/data_mgr.h"
#include "state/models/farm_rules.h"
#include "state/models/map_data_model.h"
#include "state/state_fixture.h"

namespace ss {
namespace {

class CropAndFruitModelTest : public test::ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    // Put in the hub before a test constructs the crop model.
    hub().mapDataModel = std::make_shared<MapDataModel>(hub());
  }
  // Returns the kinds in the container's own order, which is what the order checks are about.
  std::vector<int> SeedKinds() {
    std::vector<int> kinds;
    for (const auto& [id, slots] : hub().CropsInfo) kinds.push_back(id);
    return kinds;
  }
  // Counts the achievement events the farm raises.
  struct Events : Component::Copyable<Events> {
    static constexpr std::string_view kTypeName = "FarmEvents";
    std::vector<std::string> seen;
    void On(const std::string& name, const EventMgr::Payload&) { seen.push_back(name); }
  };
  // Call this before the harvest: an event raised earlier is not recorded.
  Events& Listen() {
    auto* events = scene.CreateNode("listener").Add<Events>();
    for (auto name : {"Level01_Fruite", "Level02_Fruite", "Level03_Fruite", "Special_Fruite"})
      EventMgr::Instance().AddListener(name, events, &Events::On);
    return *events;
  }
};

TEST_F(CropAndFruitModelTest, AFirstRunOpensTwoFieldsAMainMapAndGrantsSeedsAndFruit) {
  CropAndFruitModel model(hub());
  ASSERT_TRUE(hub().FarmInfo.contains("1001"));
  ASSERT_TRUE(hub().FarmInfo.contains("2001"));
  EXPECT_FALSE(hub().FarmInfo.contains("2002"));  // a copy map has no fields
  const auto& fields = hub().FarmInfo.at("1001");
  ASSERT_EQ(fields.size(), 8u);
  EXPECT_FALSE(fields[1]->is_locked);
  EXPECT_TRUE(fields[2]->is_locked);
  // An empty field holds -1, because 0 is a valid seed slot.
  EXPECT_EQ(fields[7]->crop_index, -1);
  // Listed by level, highest first; equal levels keep the order they were granted in.
  EXPECT_EQ(SeedKinds(), (std::vector<int>{1001015, 1001006, 1001014, 1001005, 1001013, 1001004}));
  EXPECT_EQ(hub().FruitsInfo.at(1001002)->num, 30);
  EXPECT_EQ(hub().FruitsInfo.at(2001004)->num, 30);
  EXPECT_EQ(model.QYG_time, Now());
  for (auto key : {"farm", "crop_owner"}) EXPECT_TRUE(saves().KeyExists("CropSaveFile", key)) << key;
  for (auto key : {"fruit", "QYG"}) EXPECT_TRUE(saves().KeyExists(key)) << key;
}

TEST_F(CropAndFruitModelTest, SeedsTakeTheLowestFreeSlotAndOnlyANewKindReorders) {
  CropAndFruitModel model(hub());
  // The first run already filled slot 0, so this seed goes to slot 1.
  model.AddCropInfoMessage(1001004);
  EXPECT_EQ(hub().CropsInfo.at(1001004).size(), 2u);
  EXPECT_TRUE(hub().CropsInfo.at(1001004).contains(1));
  // Frees slot 0 while slot 1 stays taken; the next grant must fill the gap and not take slot 2.
  model.RemoveCropData(1001004, 0);
  model.AddCropInfoMessage(1001004);
  EXPECT_EQ(hub().CropsInfo.at(1001004).begin()->first, 0);  // back in slot order
  EXPECT_EQ(SeedKinds().back(), 1001004);                    // an owned kind does not move
  model.AddCropInfoMessage(1001012);  // a new kind of the highest level goes before its equals
  EXPECT_EQ(SeedKinds()[2], 1001012);
  model.RemoveCropData(1001012, 0);
  // Removing the last seed of a kind removes the kind's entry too, so look a kind up before using
  // at().
  EXPECT_FALSE(hub().CropsInfo.contains(1001012));
}

TEST_F(CropAndFruitModelTest, APlantedCropRipensAndIsHarvestedIntoFruit) {
  auto& events = Listen();
  CropAndFruitModel model(hub());
  model.PlantCrop("1001", 1001015, 0, 0);
  const auto& seed = *hub().CropsInfo.at(1001015).at(0);
  EXPECT_EQ(seed.plant_map, "1001");
  EXPECT_EQ(seed.plant_pos, "0");
  EXPECT_EQ(hub().FarmInfo.at("1001")[0]->crop_id, 1001015);
  auto planted = *DateTime::Parse(seed.plant_time);
  // A seed of this level needs 45 minutes, counted from the planting time kept in its record:
  // green at 44, ripe at 45.
  EXPECT_FALSE(GrowthAt(seed.level, planted, Now().AddMinutes(44)).ripe);
  EXPECT_TRUE(GrowthAt(seed.level, planted, Now().AddMinutes(45)).ripe);
  ASSERT_EQ(seed.fruit_id, 1001005);
  model.AddFruitDataAndRemoveCropData(seed.fruit_id, 1001015, 0, "1001", 0);
  // The first run's 30 and the 30 from this harvest.
  EXPECT_EQ(hub().FruitsInfo.at(1001005)->num, 30 + 30);
  EXPECT_FALSE(hub().CropsInfo.contains(1001015));
  EXPECT_EQ(hub().FarmInfo.at("1001")[0]->crop_id, 0);
  EXPECT_EQ(hub().FarmInfo.at("1001")[0]->crop_index, -1);
  // One harvest raises one event, chosen by the seed's level.
  EXPECT_EQ(events.seen, (std::vector<std::string>{"Level03_Fruite"}));
}

TEST_F(CropAndFruitModelTest, TheKiwiSeedRaisesOnlyItsOwnEvent) {
  auto& events = Listen();
  CropAndFruitModel model(hub());
  model.AddCropInfoMessage(CropAndFruitModel::kSpecialSeed);
  // Mind the argument order: PlantCrop takes field 1 and then slot 0, while the harvest below
  // takes slot 0 before the map and field 1 last.
  model.PlantCrop("1001", 1, 1, 0);
  model.AddFruitDataAndRemoveCropData(1, 1, 0, "1001", 1);
  EXPECT_EQ(events.seen, (std::vector<std::string>{"Special_Fruite"}));
  EXPECT_EQ(hub().FruitsInfo.at(1)->num, 20);
}

TEST_F(CropAndFruitModelTest, ARestartLinksPlantedSeedsBackToTheirFields) {
  {
    CropAndFruitModel model(hub());
    model.AddCropInfoMessage(1001005);
    model.PlantCrop("1001", 1001005, 1, 1);
    // One more than the 30 granted: 30 - 31 = -1.
    model.AddOrDeleteFruitInfoMessage(1001002, -31);
    model.SaveFriutData();
  }
  ReopenStore();
  // The hub outlives the first model, so its fields and seeds are emptied by hand; what the second
  // model shows of them then comes from the save.
  hub().FarmInfo.clear();
  hub().CropsInfo.clear();
  CropAndFruitModel model(hub());
  EXPECT_EQ(hub().FarmInfo.at("1001")[1]->crop_id, 1001005);
  // Slot 0 holds the first run's seed of this kind, so the planted one is in slot 1, and the link
  // must name that slot.
  EXPECT_EQ(hub().FarmInfo.at("1001")[1]->crop_index, 1);
  EXPECT_EQ(hub().FruitsInfo.at(1001002)->num, -1);  // used fruit may go below nothing; the record stays
  EXPECT_EQ(SeedKinds(), (std::vector<int>{1001015, 1001006, 1001014, 1001005, 1001013, 1001004}));
}

TEST_F(CropAndFruitModelTest, TheSpecialTreeOffersSeedsEveryThreeHours) {
  CropAndFruitModel model(hub());
  // The tree's clock starts at the first run, so nothing is on offer yet.
  EXPECT_EQ(model.TreeOffer(), 0);
  // Three and a half hours hold one whole step of three, worth 6 seeds.
  SetNow(Now().AddHours(3.5));
  ASSERT_EQ(model.TreeOffer(), 6);
  model.TakeTreeSeeds(6);
  EXPECT_EQ(hub().CropsInfo.at(1).size(), 6u);
  EXPECT_EQ(model.QYG_time, test::At(2026, 1, 5, 13));
  SetNow(Now().AddHours(6));
  // Six more hours hold two steps, so 12 seeds join the first 6 to make 18.
  model.TakeTreeSeeds(model.TreeOffer());
  EXPECT_EQ(hub().CropsInfo.at(1).size(), 18u);
  EXPECT_EQ(model.QYG_time, Now());
}

// The tree's clock is a harvest and a crop's is its planting, never ahead of the clock. One further ahead
// than a clock set back explains (a clock that once ran years ahead) would keep the tree bare and the crop
// green for years: it starts again from now.
TEST_F(CropAndFruitModelTest, ATreeOrACropClockFarAheadStartsAgainFromNow) {
  // One day ahead is near enough to be kept; three days and seventy years are not.
  for (double days : {1.0, 3.0, 365.0 * 70}) {
    {
      CropAndFruitModel model(hub());
      model.AddCropInfoMessage(1001005);
      model.PlantCrop("1001", 1001005, 1, 1);
      // Set by hand, since planting would stamp the present time.
      hub().CropsInfo.at(1001005).at(1)->plant_time = Now().AddDays(days).ToString();
      model.SaveCropData();
      saves().Save("QYG", Now().AddDays(days));
    }
    ReopenStore();
    hub().CropsInfo.clear();
    CropAndFruitModel model(hub());
    const DateTime expected = days < 2 ? Now().AddDays(days) : Now();
    EXPECT_EQ(model.QYG_time, expected) << days;
    // The mended time must reach the save as well, not only the model.
    EXPECT_EQ(saves().Load<DateTime>("QYG"), expected) << days;
    EXPECT_EQ(hub().CropsInfo.at(1001005).at(1)->plant_time, expected.ToString()) << days;
    // Only the clock starts again: the crop stays planted in its field.
    EXPECT_EQ(hub().FarmInfo.at("1001")[1]->crop_id, 1001005) << days;
  }
}

}  // namespace
}  // namespace ss
