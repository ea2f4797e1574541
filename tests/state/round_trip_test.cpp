// A new game's farm, elves, eggs, ice cream, books, stores and goals read back exactly as they were written:
// after a restart every model saves the same values again, in the same order.
#include <gtest/gtest.h>

#include "state/data_mgr.h"
#include "state/models/achieve_model.h"
#include "state/models/crop_and_fruit_model.h"
#include "state/models/daily_task_model.h"
#include "state/models/day_seven_model.h"
#include "state/models/elf_data_model.h"
#include "state/models/elf_egg_data_model.h"
#include "state/models/fish_model.h"
#include "state/models/hand_book_model.h"
#include "state/models/ice_model.h"
#include "state/models/shop_model.h"
#include "state/support/state_fixture.h"

namespace ss {
namespace {

class RoundTripTest : public test::StateFixture {
 protected:
  // Every key of the files these models own, as saved now.
  std::vector<std::pair<std::string, SaveValue>> Snapshot() {
    std::vector<std::pair<std::string, SaveValue>> values;
    for (auto file :
         {"CropSaveFile", "FishSaveFile", "SpritesSaveFile", "EggsSaveFile", "IceSaveFile",
          "HandbookSaveFile", "ShopSaveFile", "AchieveSaveFile", "DTaskSaveFile", "DaySevenSaveFile"})
      for (const auto& key : store->Keys(file))
        values.emplace_back(std::string(file) + "/" + key, store->Get(file, key));
    for (auto key : {"fruit", "QYG"}) values.emplace_back(key, store->Get(SaveStore::kDefaultFile, key));
    return values;
  }
  void SaveEverything(DataMgr& d) {
    d.cropAndFruitModel->SaveFarmFiledData();
    d.cropAndFruitModel->SaveCropData();
    d.cropAndFruitModel->SaveFriutData();
    d.cropAndFruitModel->SaveQYGTime();
    d.fishModel->SaveFishData();
    d.elfDataModel->SaveSpritesData();
    d.elfDataModel->SaveExploreData();
    d.elfEggDataModel->SaveEggsData();
    d.iceModel->SaveIceData();
    d.iceModel->SaveIceHistoryData();
    d.handBookModel->SaveHandbookData();
    d.shopModel->SaveShopData();
    // The kiwi merchant's stock is not read at a start (it is rolled again at the first visit), so it is
    // left as saved.
    d.daySevenModel->SaveDaySevenData();
  }
};

TEST_F(RoundTripTest, ANewGameSavesTheSameValuesAfterARestart) {
  DataMgr* d = &Enter();
  d->elfEggDataModel->AddEggsInfoMessage(1001002);
  d->elfEggDataModel->AddEggsInfoMessage(1001001);
  d->fishModel->AddFishData(1001003, 2);
  d->shopModel->GetQYGShopItem();
  SaveEverything(*d);
  const auto before = Snapshot();
  d = &Restart();
  SaveEverything(*d);
  const auto after = Snapshot();
  ASSERT_EQ(after.size(), before.size());
  for (size_t i = 0; i < before.size(); ++i) {
    EXPECT_EQ(after[i].first, before[i].first);
    EXPECT_TRUE(after[i].second == before[i].second) << before[i].first;
  }
}

}  // namespace
}  // namespace ss
