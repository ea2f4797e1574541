/*
 * Drives the ice cream model through time: a batch is chosen, started and saved, and later steps
 * judge it by the hours passed since. The hub holds the owned rows, the history and the menu,
 * while the model holds the current selection, the making flag and the pay for time away. Building
 * a model loads the save and works out both the batch and the absence, so clock, stock and leaving
 * time are set first. InitIcecreamState() and LineOutEarn() repeat those two steps on a live
 * model.
 */
#include "state/models/ice_model.h"

#include "state/data_mgr.h"
#include "state/records/cuisine_data.h"
#include "state/records/ice_data.h"
#include "state/records/ice_history_data.h"
#include "state/state_fixture.h"
#include "support/log_watch.h"

namespace ss {
namespace {

using test::At;

class IceModelTest : public test::ModelTest {
 protected:
  // Dishes are appended, so the order of calls decides which one is first on the menu, and
  // earnings depend on that first dish.
  void Stock(int count, const std::string& price) {
    auto dish = std::make_shared<CuisineData>();
    dish->cuisine_num = count;
    dish->price = price;
    hub().CuisineInfo.push_back(dish);
  }
  void LeftAt(DateTime t) { saves().Save("timeout", t.ToString()); }
  // A batch made at `start`, saved, as the screen does.
  void MakeBatch(IceModel& model, DateTime start) {
    // The clock goes first because SetStartTime() takes no time and uses the current one, which
    // also becomes the batch's key in the history.
    SetNow(start);
    model.chooseIce = {1001101, 1001001};
    model.chooseIceDec = {{1, 1001002}, {3, 1001003}};
    model.ice_dec_pos = {{1, 2, 0}, {3, 4, 0}, {5, 6, 0}};
    model.SetStartTime();
    model.SaveIceHistoryData();
  }
};

TEST_F(IceModelTest, AFirstRunOwnsEveryRowWithTheFirstOnesUnlocked) {
  IceModel model(hub());
  ASSERT_FALSE(hub().iceInfo.empty());
  for (const auto& [id, ice] : hub().iceInfo) EXPECT_EQ(ice->isLocked, id > 1001103) << id;
  EXPECT_FALSE(hub().iceInfo.at(1001101)->isLocked);  // a base is free
  EXPECT_TRUE(saves().KeyExists("IceSaveFile", "ice"));
  EXPECT_FALSE(model.ice_making);
}

TEST_F(IceModelTest, ABatchShowsItsSelectionFor18HoursAndRunsFor24) {
  IceModel model(hub());
  MakeBatch(model, At(2026, 1, 5, 10));
  // The selection is emptied by hand so that whatever the checks below find must have come from
  // the history.
  model.chooseIce.clear();
  model.chooseIceDec.clear();
  // The batch is 17 hours 59 minutes old here, one minute short of the limit. At exactly 18 hours
  // the selection is no longer restored but the batch still runs, and at exactly 24 hours it is
  // over.
  SetNow(At(2026, 1, 6, 3, 59));
  model.InitIcecreamState();
  EXPECT_TRUE(model.ice_making);
  EXPECT_EQ(model.chooseIce, (std::vector<int>{1001101, 1001001}));
  EXPECT_EQ(model.chooseIceDec.at(3), 1001003);
  EXPECT_EQ(model.ice_dec_pos[1], glm::vec3(3, 4, 0));
  model.chooseIce.clear();
  SetNow(At(2026, 1, 6, 4));
  model.InitIcecreamState();
  EXPECT_TRUE(model.ice_making);
  EXPECT_TRUE(model.chooseIce.empty());
  EXPECT_TRUE(model.ice_dec_pos.empty());
  SetNow(At(2026, 1, 6, 10));
  model.InitIcecreamState();
  EXPECT_FALSE(model.ice_making);
}

TEST_F(IceModelTest, SelectionsHoldThreeOfEachAndDecorationsFillTheFreeSlot) {
  IceModel model(hub());
  // The result is the place taken, from 1 to 3, or -1 when all three are full. The same flavour
  // may be chosen more than once.
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(model.AddIceOrIceDecToList(1001101, IceModel::kFlavour), i);
  EXPECT_EQ(model.AddIceOrIceDecToList(1001102, IceModel::kFlavour), -1);
  EXPECT_EQ(model.AddIceOrIceDecToList(1001001, IceModel::kDecoration), 1);
  EXPECT_EQ(model.AddIceOrIceDecToList(1001002, IceModel::kDecoration), 2);
  // Decorations are keyed by place. With 2 emptied, the next one takes 2 and the one after takes
  // 3, and then the set is full again.
  model.chooseIceDec.erase(2);
  EXPECT_EQ(model.AddIceOrIceDecToList(1001003, IceModel::kDecoration), 2);
  EXPECT_EQ(model.AddIceOrIceDecToList(1001004, IceModel::kDecoration), 3);
  EXPECT_EQ(model.AddIceOrIceDecToList(1001005, IceModel::kDecoration), -1);
  test::ExpectError expect("冰淇凌种类");
  EXPECT_EQ(model.AddIceOrIceDecToList(1001005, 2), -1);
}

TEST_F(IceModelTest, TheHistoryKeepsTheSevenNewest) {
  IceModel model(hub());
  // Eight daily batches exceed the limit of seven by one, so the batch of 1 January drops out and
  // the history begins on the 2nd.
  for (int day = 1; day <= 8; ++day) MakeBatch(model, At(2026, 1, day, 10));
  EXPECT_EQ(hub().IceHistoryInfo.size(), 7u);
  EXPECT_EQ(hub().IceHistoryInfo.begin()->first, At(2026, 1, 2, 10));
  ReopenStore();
  hub().IceHistoryInfo.clear();
  // Two hours after the last batch, well inside its 24 hours, so the reloaded model must report it
  // as still running.
  SetNow(At(2026, 1, 8, 12));
  IceModel again(hub());
  EXPECT_EQ(std::prev(hub().IceHistoryInfo.end())->first, At(2026, 1, 8, 10));
  EXPECT_TRUE(again.ice_making);
}

TEST_F(IceModelTest, ComingBackPaysForTheHoursAwayAndAShortSecondAbsenceKeepsThem) {
  {
    IceModel model(hub());
    MakeBatch(model, At(2026, 1, 5, 10));
  }
  Stock(10, "coin:100");
  LeftAt(At(2026, 1, 5, 20));
  SetNow(At(2026, 1, 5, 23));
  // Away from 20:00 to 23:00 with a dish at 100 pays 200 and uses two dishes. The figures fit a
  // first hour without pay: three hours leave two, and the 70 minutes tried next leave 10, or 100
  // * 10 / 60 = 16.
  IceModel model(hub());
  EXPECT_EQ(model.timeout_coin, 200);
  EXPECT_EQ(model.need_cusine_num, 2);
  EXPECT_EQ(saves().Load<int>("IceSaveFile", "outline_coin"), 200);
  LeftAt(At(2026, 1, 5, 21, 50));
  SetNow(At(2026, 1, 5, 23));
  model.LineOutEarn();  // 10 minutes away would pay 16: the 200 still wait
  EXPECT_EQ(model.timeout_coin, 200);
  model.timeout_coin = 0;  // the popup paid
  // Saving after the amount is set to zero removes both keys instead of storing a 0.
  model.SaveOutLineCoin();
  EXPECT_FALSE(saves().KeyExists("IceSaveFile", "outline_coin"));
  EXPECT_FALSE(saves().KeyExists("IceSaveFile", "need_cusine"));
}

TEST_F(IceModelTest, NothingIsEarnedFarFromTheBatchOrWithTheFirstDishSoldOut) {
  {
    IceModel model(hub());
    MakeBatch(model, At(2026, 1, 5, 10));
  }
  // The second dish has nine left, yet the empty first one alone is enough to stop the earnings.
  Stock(0, "coin:100");
  Stock(9, "coin:100");
  LeftAt(At(2026, 1, 5, 12));
  SetNow(At(2026, 1, 5, 15));
  IceModel model(hub());
  EXPECT_EQ(model.timeout_coin, 0);
  // With the first dish restocked, only the batch's age can stop the pay: it is 13 hours old on
  // leaving and 15 on return, against 10 and 13 in the paid absence above.
  hub().CuisineInfo.front()->cuisine_num = 4;
  LeftAt(At(2026, 1, 5, 23));
  SetNow(At(2026, 1, 6, 1));
  model.LineOutEarn();
  EXPECT_EQ(model.timeout_coin, 0);
}

}  // namespace
}  // namespace ss
