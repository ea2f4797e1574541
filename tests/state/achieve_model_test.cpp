#include "state/models/achieve_model.h"

#include "state/models/goal_events.h"
#include "state/state_fixture.h"
#include "support/log_watch.h"

namespace ss {
namespace {

constexpr const char* kHeader = "Id,typeId,categoryId,name,desc,isLoop,actionType,num,ratio,reward";

class AchieveModelTest : public test::ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    // Only 1002003 has isLoop set: its target starts at num 1000 and grows by ratio 500 with each
    // claim. A reward is a kind and an amount joined by a colon.
    UseTable("AchieveDataEntity", kHeader,
             "1002001,1002,1,a,%s,0,1,100,0,coin:200\n"
             "1002002,1002,1,b,%s,0,1,500,0,raffle:5\n"
             "1002003,1002,1,c,%s,1,1,1000,500,es_coin:3\n"
             "2001001,2001,2,d,%s,0,0,1,0,cloth:114\n"
             "2001002,2001,2,e,%s,0,0,2,0,furniture:1001013\n"
             "2001003,2001,2,f,%s,0,0,3,0,egg:1001001\n");
  }
};

TEST_F(AchieveModelTest, LinesKeepTheTablesOrderAndEveryLineHasCounters) {
  AchieveModel model(hub());
  ASSERT_EQ(model.jingyingInfo.at(1002).size(), 3u);
  EXPECT_EQ(model.jingyingInfo.at(1002)[0]->Id, 1002001);
  EXPECT_EQ(model.shoujiInfo.at(2001).size(), 3u);
  EXPECT_EQ(model.num_dic.at(2001), 0);
  EXPECT_FALSE(saves().FileExists("AchieveSaveFile"));  // nothing saved until the first event
  const auto& raffle = *model.jingyingInfo.at(1002)[1];
  EXPECT_EQ(raffle.rewardType, AchieveReward::Raffle);
  EXPECT_EQ(raffle.rewardNum, 5);
}

TEST_F(AchieveModelTest, EventsAddUpAndSurviveARestart) {
  {
    AchieveModel model(hub());
    model.UpdateSaveData(static_cast<int>(AchieveEvent::Coin), 250);
    // The Coin event and the plain number 1002 reach the same counter, hence 250 + 300 = 550
    // below.
    model.UpdateSaveData(1002, 300);
    EXPECT_EQ(model.num_dic.at(1002), 550);
  }
  ReopenStore();
  AchieveModel model(hub());
  EXPECT_EQ(model.num_dic.at(1002), 550);
  EXPECT_EQ(model.finish_dic.at(1002), 0);
}

// A damaged counter starts again at nothing and is saved so: the next start has nothing to mend.
TEST_F(AchieveModelTest, ADamagedCounterIsWrittenBackAsNothing) {
  saves().Save("AchieveSaveFile", "num_dic", std::string("many"));
  // This counter is sound and must come through: mending num_dic may not reset its neighbour.
  saves().Save("AchieveSaveFile", "finish_dic", tsl::ordered_map<int, int>{{1002, 1}});
  {
    // The expectation ends with this block, so it does not cover the second model below.
    test::ExpectError expect("achievements");
    AchieveModel model(hub());
    EXPECT_EQ(model.num_dic.at(1002), 0);
  }
  AchieveModel again(hub());
  EXPECT_EQ(again.num_dic.at(1002), 0);
  EXPECT_EQ(again.finish_dic.at(1002), 1);
}

TEST_F(AchieveModelTest, TheCurrentTierMovesWithClaimsAndARepeatingTierRaisesItsTarget) {
  AchieveModel model(hub());
  // A count of 600 reaches the targets 100 and 500 but not 1000, so the line stops being claimable
  // at its third tier.
  model.UpdateSaveData(1002, 600);
  auto tier = model.CurrentTier(1002);
  ASSERT_TRUE(tier);
  EXPECT_EQ(tier->Id, 1002001);
  EXPECT_TRUE(model.CanClaim(*tier));
  model.Claim(*tier);
  tier = model.CurrentTier(1002);
  EXPECT_EQ(tier->Id, 1002002);
  model.Claim(*tier);
  tier = model.CurrentTier(1002);
  ASSERT_EQ(tier->Id, 1002003);
  // A repeating tier is its own successor, so the line never runs out.
  EXPECT_EQ(model.GetNextAchieve(*tier), tier);
  EXPECT_FALSE(model.CanClaim(*tier));
  // Claim books a round even though CanClaim has just said no. Two rounds put the target at 1000 +
  // 2 * 500 = 2000.
  model.Claim(*tier);
  model.Claim(*tier);
  EXPECT_EQ(model.Target(*model.CurrentTier(1002)), 2000);
  EXPECT_EQ(model.loop_dic.at(1002), 2);
}

TEST_F(AchieveModelTest, ALineEndsAfterItsLastTier) {
  AchieveModel model(hub());
  // Finishing the second tier without the first still leads to the third: the finished id stands
  // for the tiers before it too.
  model.UpdateFinishData(2001, 2001002);
  EXPECT_EQ(model.CurrentTier(2001)->Id, 2001003);
  model.UpdateFinishData(2001, 2001003);
  // The last tier does not repeat, so the result is empty and must be tested before it is
  // dereferenced.
  EXPECT_FALSE(model.CurrentTier(2001));
  EXPECT_FALSE(model.GetNextAchieve(*model.shoujiInfo.at(2001).back()));
}

TEST_F(AchieveModelTest, EventLinesAreNeverCountedFromTheState) {
  AchieveModel model(hub());
  const auto& live = *model.shoujiInfo.at(2001)[0];
  const auto& counted = *model.jingyingInfo.at(1002)[0];
  EXPECT_EQ(model.GetNum(live), 0);
  EXPECT_EQ(model.ClaimableCount(), 0);
  model.UpdateSaveData(1002, 1000);
  EXPECT_EQ(model.GetNum(counted), 0);  // an event line is never counted from the state
  // The count of 1000 passes the targets 100 and 500, yet the answer is 1: a line counts once,
  // however many of its tiers are reached.
  EXPECT_EQ(model.ClaimableCount(), 1);
}

TEST_F(AchieveModelTest, RewardTexts) {
  EXPECT_EQ(ParseAchieveReward("raffle:5"), std::make_pair(AchieveReward::Raffle, 5));
  EXPECT_EQ(ParseAchieveReward("es_coin:20"), std::make_pair(AchieveReward::EsCoin, 20));
  // An unknown kind loses its amount as well: the result is 0, not 20.
  EXPECT_EQ(ParseAchieveReward("pieces:20"), std::make_pair(AchieveReward::None, 0));
  EXPECT_EQ(ParseAchieveReward("coin"), std::make_pair(AchieveReward::None, 0));
}

TEST_F(AchieveModelTest, ATierOfAnUnknownRewardIsLoggedAndPaysNothing) {
  // Takes the place of the fixture's table. The tier with the unknown reward stays in its line,
  // with None as its reward.
  UseTable("AchieveDataEntity", kHeader, "1001001,1001,1,a,%s,0,1,10,0,present:1\n");
  test::ExpectError expect("pays nothing");
  AchieveModel model(hub());
  EXPECT_EQ(model.jingyingInfo.at(1001)[0]->rewardType, AchieveReward::None);
}

TEST_F(AchieveModelTest, ANewLineAfterASaveStartsAtZero) {
  {
    AchieveModel model(hub());
    model.UpdateSaveData(1002, 5);
  }
  ReopenStore();
  UseTable("AchieveDataEntity", kHeader,
           "1002001,1002,1,a,%s,0,1,100,0,coin:200\n3005001,3005,3,g,%s,0,1,1,0,coin:1\n");
  AchieveModel model(hub());
  EXPECT_EQ(model.num_dic.at(1002), 5);
  EXPECT_EQ(model.num_dic.at(3005), 0);
}

TEST_F(AchieveModelTest, EventNamesAreTheMembersNames) {
  EXPECT_EQ(EventName(AchieveEvent::Level03_Fruite), "Level03_Fruite");
  EXPECT_EQ(AchieveEventNamed("PlaneTable"), AchieveEvent::PlaneTable);
  EXPECT_FALSE(AchieveEventNamed("Nothing"));
  EXPECT_EQ(DailyTaskEventNamed("FISH"), DailyTaskEvent::FISH);
}

TEST_F(AchieveModelTest, TheGamesTableBuildsEveryLine) {
  UseGameTable("AchieveDataEntity");
  AchieveModel model(hub());
  EXPECT_FALSE(model.jihuaInfo.empty());
  // On a fresh save every line must have a tier to start with; the typeId is printed for one that
  // has none.
  for (const auto* lines : {&model.jingyingInfo, &model.shoujiInfo, &model.yangchengInfo, &model.jihuaInfo})
    for (const auto& [typeId, tiers] : *lines) EXPECT_TRUE(model.CurrentTier(typeId)) << typeId;
}

}  // namespace
}  // namespace ss
