/*
 * Runs the elves' life against a clock the tests move by hand: resting, growing, working, release
 * and expeditions. The elves live in hub().SpritesInfo, a list per kind, and each record holds its
 * own state, stamina and start of the current stretch. The model's dictionaries share those
 * records under keys of the form "kind+index", and GetWorkSprites builds them again from the
 * records. The tick methods then compare each stretch with the present moment. A test of a restart
 * saves first and then builds a second model.
 */
#include "state/models/elf_data_model.h"

#include "state/data_mgr.h"
#include "state/models/elf_rules.h"
#include "state/models/hand_book_model.h"
#include "state/records/cuisine_data.h"
#include "state/records/elf_data.h"
#include "state/state_fixture.h"
#include "state/ui_hooks.h"
#include "support/log_watch.h"

namespace ss {
namespace {

// Stands in for the user interface: it counts redraws of the rest house and lets a test say
// whether the station is loaded.
struct Hooks : StateUiHooks {
  int rest_refreshes = 0;
  bool station = true;
  void RefreshRestHouse() override { ++rest_refreshes; }
  bool SpaceStationLoaded() override { return station; }
};

// The hand book has to be in the hub before a model is built, because adding elves marks entries
// in it.
class ElfDataModelTest : public test::ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    StateUiHooks::Install(&hooks);
    hub().handBookModel = std::make_shared<HandBookModel>(hub());
  }
  void TearDown() override {
    // The hooks are a member of the fixture, so they are taken out before the fixture goes and no
    // pointer to them stays installed.
    StateUiHooks::Install(nullptr);
    ModelTest::TearDown();
  }
  std::vector<int> Kinds() {
    std::vector<int> kinds;
    for (const auto& [id, elves] : hub().SpritesInfo) kinds.push_back(id);
    return kinds;
  }
  // Runs the elf clock for `seconds` seconds, a tick a second, as the hub does.
  void Tick(ElfDataModel& model, int seconds) {
    for (int i = 0; i < seconds; ++i) {
      // The clock moves before the three handlers run, so each of them sees the new second.
      SetNow(Now().AddSeconds(1));
      model.ChangeRestSpritesStateAndPhysical();
      model.ChangeWorkSpritesStateAndPhysical();
      model.ChangeFreeAniamlsState();
    }
  }
  // Writes the post straight into the record. A worker placed like this joins work_dic at the next
  // GetWorkSprites, or when a new model loads it. The stretch starts at the present moment.
  void Post(ElfDataModel& model, int kind, int index, int post, float stamina) {
    auto elf = model.ElfAt(kind, index);
    elf->workState = post;
    elf->physical = stamina;
    elf->time = Now().ToString();
  }
  void StockDish() {
    auto dish = std::make_shared<CuisineData>();
    dish->cuisine_num = 3;
    dish->price = "coin:30";
    hub().CuisineInfo.push_back(dish);
  }
  Hooks hooks;
};

TEST_F(ElfDataModelTest, AFirstRunMakesTheFiveStartersWithoutDotsOrBookMarks) {
  ElfDataModel model(hub());
  EXPECT_EQ(Kinds(), (std::vector<int>{1, 3, 2, 4, 5}));  // by level, ties in their order
  EXPECT_EQ(hub().sprite_redpt_num, 0);
  EXPECT_TRUE(saves().KeyExists("SpritesSaveFile", "sprite"));
  EXPECT_EQ(hub().SpritesInfo.at(1).front()->name, "嘟嘟");
  EXPECT_EQ(model.normal_thing_list.size(), 3u);
}

TEST_F(ElfDataModelTest, ANewKindMarksItsBookEntryAndRaisesOneDotOnlyTheFirstTime) {
  ElfDataModel model(hub());
  model.AddSpritesInfoMessage(1001001);
  EXPECT_EQ(hub().sprite_redpt_num, 1);
  EXPECT_TRUE(hub().handBookModel->spriteDic.at(1)->isget);
  model.AddSpritesInfoMessage(1001001);
  EXPECT_EQ(hub().sprite_redpt_num, 1);
  // The kind grew up and left; a new egg of it later brings no dot, since its entry stays collected.
  hub().SpritesInfo.erase(1001001);
  model.AddSpritesInfoMessage(1001001);
  EXPECT_EQ(hub().sprite_redpt_num, 1);
  EXPECT_EQ(Kinds().back(), 1001001);  // level 0 lists last
}

TEST_F(ElfDataModelTest, AKindTheTableLacksAddsNothing) {
  ElfDataModel model(hub());
  test::ExpectError expect("no elf kind");
  // The call returns a null record, and no empty list is left behind for the unknown kind.
  EXPECT_FALSE(model.AddSpritesInfoMessage(424242));
  EXPECT_FALSE(hub().SpritesInfo.contains(424242));
}

TEST_F(ElfDataModelTest, AGrownElfRestsTwoStaminaAMinuteUntilFull) {
  ElfDataModel model(hub());
  model.ElfAt(2, 0)->physical = 97;
  model.AddOrRemoveRestSpritesToDic(2, 0, true);
  Tick(model, 60);
  EXPECT_FLOAT_EQ(model.ElfAt(2, 0)->physical, 97);  // a minute is not more than a minute
  Tick(model, 1);
  // The gain is worked out from the seconds passed, not from whole minutes: 61 / 60 * 2 = 2.033,
  // and 97 + 2.033 = 99.033.
  EXPECT_NEAR(model.ElfAt(2, 0)->physical, 99.033, 0.01);
  Tick(model, 61);
  auto elf = model.ElfAt(2, 0);
  // The next 61 seconds would bring it to about 101.07, so stamina stops at 100. Being full ends
  // the rest, which clears the state, the time and the entry in rest_dic.
  EXPECT_FLOAT_EQ(elf->physical, 100);
  EXPECT_EQ(elf->workState, 0);
  EXPECT_TRUE(elf->time.empty());
  EXPECT_TRUE(model.rest_dic.empty());
  EXPECT_EQ(hooks.rest_refreshes, 1);
}

TEST_F(ElfDataModelTest, TwoElvesDueTogetherLeaveOneATick) {
  ElfDataModel model(hub());
  for (int kind : {2, 4}) {
    model.ElfAt(kind, 0)->physical = 99;
    model.AddOrRemoveRestSpritesToDic(kind, 0, true);
  }
  Tick(model, 61);
  // Both elves are full at second 61, but a tick lets one of them out, so the other leaves at
  // second 62.
  EXPECT_EQ(model.rest_dic.size(), 1u);
  Tick(model, 1);
  EXPECT_TRUE(model.rest_dic.empty());
}

TEST_F(ElfDataModelTest, AYoungElfGrowsAfterItsRestAndKeepsWhatItStillNeedsWhenTakenOut) {
  ElfDataModel model(hub());
  model.AddSpritesInfoMessage(1001001);
  model.GetWorkSprites();
  const int index = 0;
  model.AddOrRemoveRestSpritesToDic(1001001, index, true);
  SetNow(Now().AddSeconds(600));
  model.AddOrRemoveRestSpritesToDic(1001001, index, false);
  // The text holds the seconds of rest still needed, then the kinds it may grow into. The 600
  // seconds already rested are taken off when it leaves the rest house, so the next rest carries
  // on from 3000.
  EXPECT_EQ(model.ElfAt(1001001, 0)->leveltime, "3000+1001002|1001003");
  EXPECT_EQ(model.ElfAt(1001001, 0)->workState, 0);
  model.AddOrRemoveRestSpritesToDic(1001001, index, true);
  // One second short of the 3000 that remain, so the next tick is the one that makes it grow.
  Tick(model, 2999);
  ASSERT_TRUE(hub().SpritesInfo.contains(1001001));
  Tick(model, 1);
  EXPECT_FALSE(hub().SpritesInfo.contains(1001001));  // it was the only one of its kind
  const bool a = hub().SpritesInfo.contains(1001002), b = hub().SpritesInfo.contains(1001003);
  // Exactly one of the two candidate kinds is drawn. The stamina checked below depends on which
  // one it was.
  EXPECT_NE(a, b);
  auto grown = hub().SpritesInfo.at(a ? 1001002 : 1001003).front();
  EXPECT_EQ(grown->workState, 0);
  EXPECT_FLOAT_EQ(grown->physical, a ? 60 : 80);
}

TEST_F(ElfDataModelTest, AYoungElfWhoseGrownKindIsGoneStaysYoung) {
  ElfDataModel model(hub());
  auto young = model.AddSpritesInfoMessage(1001001);
  // One second of rest is enough to grow, but into a kind the table lacks, so each later tick
  // finds it due with nothing to become.
  young->leveltime = "1+999999";
  model.GetWorkSprites();
  model.AddOrRemoveRestSpritesToDic(1001001, 0, true);
  Tick(model, 5);
  // Compares the records themselves: the young elf must be the same object and not a replacement.
  EXPECT_EQ(model.ElfAt(1001001, 0), young);
}

TEST_F(ElfDataModelTest, AnOldSaveGetsTheRenamedKindAndItsBookEntry) {
  {
    ElfDataModel model(hub());
    auto elf = model.AddSpritesInfoMessage(1003002);
    elf->name = "叽呀蛋";
    // Clears the mark that adding the elf has set, so that a true value below can come only from
    // loading the save.
    hub().handBookModel->spriteDic.at(8)->isget = false;
    model.SaveSpritesData();
  }
  ElfDataModel model(hub());
  EXPECT_EQ(hub().SpritesInfo.at(1003002).front()->name, "叽呀");
  EXPECT_TRUE(hub().handBookModel->spriteDic.at(8)->isget);
}

// An elf's stretch starts now when it begins, so a stretch saved further ahead than a clock set back explains
// (a clock that once ran years ahead) is damage: it starts again from now. Before, a worker whose stretch
// began ten years on came off its post with over a million stamina, and a resting one never left the rest
// house.
TEST_F(ElfDataModelTest, AStretchSavedFarAheadStartsAgainFromNow) {
  {
    ElfDataModel model(hub());
    Post(model, 1, 0, 3, 10);
    model.ElfAt(1, 0)->time = Now().AddDays(3650).ToString();
    Post(model, 2, 0, 2, 40);
    model.ElfAt(2, 0)->time = Now().AddDays(3).ToString();
    // Three days ahead is too far and starts again, while one day ahead, set below, is kept.
    Post(model, 3, 0, 4, 10);
    model.ElfAt(3, 0)->time = Now().AddDays(1).ToString();  // a clock set back a day: as it is
    model.SaveSpritesData();
  }
  ReopenStore();  // as the next start reads them
  ElfDataModel model(hub());
  EXPECT_EQ(model.ElfAt(1, 0)->time, Now().ToString());
  EXPECT_EQ(model.ElfAt(2, 0)->time, Now().ToString());
  EXPECT_EQ(model.ElfAt(3, 0)->time, Now().AddDays(1).ToString());
  using Saved = Dict<int, std::vector<ElfDataModel::Elf>>;
  // The corrected start is also written back to the store while loading, without a save call from
  // the test.
  EXPECT_EQ(saves().Load<Saved>("SpritesSaveFile", "sprite").at(1)[0]->time, Now().ToString());
  SetNow(Now().AddMinutes(10));
  model.EndAllActivities();
  // Work costs 0.2 stamina a minute, so ten minutes from the corrected start take 2 from 10.
  // Counting from the saved date would give a quite different number.
  EXPECT_FLOAT_EQ(model.ElfAt(1, 0)->physical, 8);
}

TEST_F(ElfDataModelTest, KindsSeenListTheYoungFormOfEachGrownKind) {
  ElfDataModel model(hub());
  model.AddSpritesInfoMessage(1003002);
  model.AddSpritesInfoMessage(1003001);
  model.FindHadSprite();
  EXPECT_EQ(std::count(model.had_sprite_list.begin(), model.had_sprite_list.end(), 1003001), 1);
  EXPECT_EQ(std::count(model.had_sprite_list.begin(), model.had_sprite_list.end(), 1003002), 1);
  // Five starters and the two forms make seven. Kind 1003001 is owned and is also the young form
  // of 1003002, yet it is listed once.
  EXPECT_EQ(model.had_sprite_list.size(), 7u);
}

TEST_F(ElfDataModelTest, TheKitchenServesOnlyWithDishesAndAFullCrew) {
  ElfDataModel model(hub());
  const int kinds[] = {1, 3, 2, 4, 5};
  // Kinds 1, 3, 2 and 4 take posts 4, 5, 6 and 7, which is a full crew even with post 3 empty.
  for (int i = 0; i < 4; ++i) Post(model, kinds[i], 0, 4 + i, 50);
  model.GetWorkSprites();
  EXPECT_FALSE(model.GuestCanEat());  // no dish
  StockDish();
  EXPECT_TRUE(model.GuestCanEat());
  // Still four workers, but post 4 is now empty, so the number of workers alone does not decide.
  Post(model, 1, 0, 3, 50);  // posts 3, 5, 6, 7
  model.GetWorkSprites();
  EXPECT_FALSE(model.GuestCanEat());
  Post(model, 5, 0, 4, 50);
  model.GetWorkSprites();
  EXPECT_TRUE(model.GuestCanEat());
  // The kitchen serves with four or five workers, never with more.
  model.AddSpritesInfoMessage(4);
  Post(model, 4, 1, 7, 50);
  model.GetWorkSprites();
  ASSERT_EQ(model.work_dic.size(), 6u);
  EXPECT_FALSE(model.GuestCanEat());
  // Brings the crew back to five, so that the used-up dish is the only reason left to refuse.
  Post(model, 4, 1, 0, 50);
  model.GetWorkSprites();
  hub().CuisineInfo.front()->cuisine_num = 0;
  EXPECT_FALSE(model.GuestCanEat());
}

TEST_F(ElfDataModelTest, TheFirstPostTiresAlwaysAndAnIncompleteCrewNever) {
  ElfDataModel model(hub());
  Post(model, 1, 0, 3, 10);
  Post(model, 3, 0, 4, 10);
  // Posts 6 and 7 stay empty, so the crew is incomplete for the whole test.
  Post(model, 2, 0, 5, 10);
  model.GetWorkSprites();
  const DateTime placed = Now();
  Tick(model, 30);
  // While the crew is incomplete, each tick moves the start of this worker's stretch up to the
  // present, so no working time builds up and its stamina stays.
  EXPECT_EQ(model.ElfAt(3, 0)->time, placed.AddSeconds(30).ToString());
  Tick(model, 31);
  EXPECT_EQ(model.ElfAt(3, 0)->time, placed.AddSeconds(61).ToString());
  // With the 61 seconds already run this makes 3000 seconds, or 50 minutes, and 50 * 0.2 uses up
  // the 10 stamina at post 3.
  Tick(model, 50 * 60 - 61);
  EXPECT_EQ(model.ElfAt(1, 0)->workState, 0);  // spent after 50 minutes
  EXPECT_FLOAT_EQ(model.ElfAt(1, 0)->physical, 0);
  EXPECT_EQ(model.ElfAt(3, 0)->workState, 4);
  EXPECT_EQ(model.work_dic.size(), 2u);
}

TEST_F(ElfDataModelTest, AReleaseEndsAfterItsHoursOnTheStation) {
  ElfDataModel model(hub());
  auto elf = model.ElfAt(4, 0);
  // Sets up a release by hand: the key names kind 4 at index 0, and the entry shares the record
  // that stands in SpritesInfo.
  model.free_dic.insert_or_assign("4+0", elf);
  model.isfree = true;
  elf->workState = 8;
  elf->time = Now().ToString();
  model.SaveSpritesData();
  model.SaveFreeData();
  // While the release is still running, both halves of the saved text read False.
  EXPECT_EQ(saves().Load<std::string>("SpritesSaveFile", "free"), "False+False");
  hooks.station = false;
  Tick(model, 2 * 3600);
  ASSERT_TRUE(hub().SpritesInfo.contains(4));
  EXPECT_FALSE(hub().SpritesInfo.at(4).empty());  // away from the station it waits
  hooks.station = true;
  // The hours ran on while the station was away, so the first tick back on it ends the release.
  Tick(model, 1);
  EXPECT_TRUE(hub().SpritesInfo.at(4).empty());
  EXPECT_TRUE(model.isGetFree);
  const std::string saved = saves().Load<std::string>("SpritesSaveFile", "free");
  // The first half turns True along with isGetFree. The second half may come out either way, so
  // both texts are accepted.
  EXPECT_TRUE(saved == "True+True" || saved == "True+False") << saved;
  EXPECT_TRUE(model.free_dic.empty());
  model.AddSpritesInfoMessage(1001001);
  EXPECT_FALSE(hub().SpritesInfo.contains(4));  // the empty kind drops out at the next re-ordering
}

TEST_F(ElfDataModelTest, ARebuildKeepsPicksThatHaveNotStartedUnderTheirNewKeys) {
  ElfDataModel model(hub());
  model.AddSpritesInfoMessage(1001002);
  model.AddSpritesInfoMessage(1001002);
  model.GetWorkSprites();
  model.AddOrRemoveExSpritesToDic(1001002, 1, true);
  auto picked = model.ElfAt(1001002, 1);
  // With the first elf gone the picked one moves from index 1 to 0, so its old key "1001002+1" no
  // longer fits and the rebuild has to file it anew.
  hub().SpritesInfo.at(1001002).erase(hub().SpritesInfo.at(1001002).begin());
  model.GetWorkSprites();
  ASSERT_EQ(model.ex_dic.size(), 1u);
  EXPECT_EQ(model.ex_dic.at("1001002+0"), picked);
}

TEST_F(ElfDataModelTest, AnExpeditionSavesItsPartyAndFindsOnlyWhileThereIsOne) {
  {
    ElfDataModel model(hub());
    model.AddOrRemoveExSpritesToDic(2, 0, true);
    model.ex_index = 1;
    model.isEx = true;
    model.ChangeExSpritesStateAndPhysical();
    model.SaveExploreData();
    model.SaveSpritesData();
    EXPECT_TRUE(saves().KeyExists("SpritesSaveFile", "ex_type"));
    // No finds yet, so their key is not written. It appears with the first find, which the second
    // model reads back below.
    EXPECT_FALSE(saves().KeyExists("SpritesSaveFile", "normal"));
    model.ex_normal_thing.insert_or_assign(Now().AddMinutes(15), "嘟嘟找到了一颗种子");
    model.SaveExploreData();
  }
  ReopenStore();
  // The hub outlives the model, so the elves are cleared to make the second model take them from
  // the store.
  hub().SpritesInfo.clear();
  ElfDataModel model(hub());
  EXPECT_TRUE(model.isEx);
  EXPECT_EQ(model.ex_index, 1);
  EXPECT_EQ(model.ex_dic.size(), 1u);
  EXPECT_EQ(model.ex_normal_thing.at(Now().AddMinutes(15)), "嘟嘟找到了一颗种子");
  model.EndAllActivities();
  // With the party sent home, saving removes the expedition's key instead of writing an empty one,
  // so the next start finds no expedition.
  model.SaveExploreData();
  EXPECT_FALSE(saves().KeyExists("SpritesSaveFile", "ex_type"));
  EXPECT_EQ(model.ElfAt(2, 0)->workState, 0);
}

TEST_F(ElfDataModelTest, AWrongShapedSaveIsLoggedAndTheGameStillStarts) {
  saves().Save("SpritesSaveFile", "sprite", std::string("broken"));
  test::ExpectError expect("存档");
  ElfDataModel model(hub());
  // A damaged save is not taken for a first run, so no starters are made in its place.
  EXPECT_TRUE(hub().SpritesInfo.empty());
  EXPECT_TRUE(model.rest_dic.empty());
}

}  // namespace
}  // namespace ss
