#include <gtest/gtest.h>

#include "guests/coins/coin_rules.h"
#include "guests/coins/gold.h"
#include "guests/support/hall_fixture.h"

namespace ss {
namespace {

TEST(CoinRulesTest, OnlyACoinPriceDropsAndTheBonusAddsFivePercentCutToAWholeCoin) {
  struct Case {
    std::string_view price;
    bool bonus;
    std::optional<int> face;
  };
  for (const Case& c : {Case{"coin:7", false, 7}, Case{"coin:7", true, 7}, Case{"coin:20", true, 21},
                        Case{"coin:20", false, 20}, Case{"pieces:20", false, std::nullopt},
                        Case{"coin:", false, std::nullopt}, Case{"coin", false, std::nullopt}}) {
    EXPECT_EQ(CoinFaceValue(c.price, c.bonus), c.face) << c.price << " bonus " << c.bonus;
  }
}

TEST(CoinRulesTest, WorkingElvesEarningAndTheHousesBonusRaiseTheCreditRoundedUp) {
  // One elf of the earning kind with 10, a house whose coin bonus applies with 5: 1.15 x 10 = 12 (11.5 up).
  float bonus = CoinBonusFraction({"3|earning:10", "2|crop:40", "3|speed:9"}, "2|coin:5", 1001001, "1001");
  EXPECT_FLOAT_EQ(bonus, 0.15f);
  EXPECT_EQ(CoinCredit(10, bonus), 12);
  EXPECT_EQ(CoinCredit(10, 0), 10);
  EXPECT_EQ(CoinCredit(10, 0.1f), 11);  // exactly 11, not pushed to 12 by rounding noise
  // A house of another map whose bonus is of another kind adds nothing.
  EXPECT_FLOAT_EQ(CoinBonusFraction({}, "1|crop:5", 3003003, "1001"), 0);
  // ... but one of this map does.
  EXPECT_FLOAT_EQ(CoinBonusFraction({}, "1|crop:5", 1001002, "1001"), 0.05f);
}

class CoinsTest : public test::HallFixture {
 protected:
  Gold& Drop(glm::vec2 at, int value) {
    Node& coin = scene.CreateNode("Gold", &*Constant::CoinRoot);
    coin.SetTag(std::string(Gold::kTag));
    coin.SetWorldPosition(glm::vec3(at, 0));
    Gold* gold = coin.Add<Gold>();
    gold->Init(value);
    return *gold;
  }
};

TEST_F(CoinsTest, AGuestsCoinDropsNearItUnderTheCoinRoot) {
  DropCoin("coin:20", glm::vec3(4, 2, 0));
  auto coins = Constant::CoinRoot->GetAllInChildren<Gold>();
  ASSERT_EQ(coins.size(), 1u);
  EXPECT_EQ(coins[0]->gold_num, 20);
  glm::vec3 at = coins[0]->node().WorldPosition();
  EXPECT_LE(std::abs(at.x - 4), 1);
  EXPECT_LE(std::abs(at.y - 2), 1);
  DropCoin("pieces:20", glm::vec3(4, 2, 0));
  EXPECT_EQ(Constant::CoinRoot->GetAllInChildren<Gold>().size(), 1u);
}

TEST_F(CoinsTest, APickedCoinCreditsOnceWhenItsHopEnds) {
  int gold = data->gold_coin;
  Ref<Gold> coin(&Drop({0, 0}, 10));
  coin->DropoutFun(Gold::kHopSeconds, true);
  coin->DropoutFun(Gold::kHopSeconds, true);  // a coin already hopping credits nothing more
  RunSeconds(0.9);
  EXPECT_EQ(data->gold_coin, gold);  // credited when the hop is over, not at the tap
  RunSeconds(0.2);
  EXPECT_EQ(data->gold_coin, gold + 10);
  EXPECT_FALSE(coin);
  EXPECT_EQ(store->Load<std::string>(DataMgr::kMoneyKey).rfind(std::to_string(gold + 10) + "|", 0), 0u);
}

}  // namespace
}  // namespace ss
