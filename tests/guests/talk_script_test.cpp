/*
 * Checks how a talk is stepped through without any screen, first on a short script written here
 * and then on every level row of the config tables. Next moves on and returns what is to be shown,
 * but at a choice it holds still until Choose picks an answer, whose reply counts as the following
 * line. Done turns true as soon as the last line has been handed out.
 */
#include "guests/talk/talk_script.h"

#include <gtest/gtest.h>

#include "framework/tables/game_config_db.h"
#include "state/records/guest_level_data.h"
#include "state/records/guest_level_data_entity.h"
#include "state/support/state_fixture.h"

namespace ss {
namespace {

using Speaker = TalkScript::Speaker;

TEST(TalkScriptTest, AChoiceKeepsTheLineUpAndTheGuestRepliesToTheChosenAnswer) {
  TalkScript talk({"1:你好呀。", "0:问什么呢:来一杯热可可:随便看看", "1:好的:马上来:请便", "0:谢谢。"});
  TalkScript::Shown first = talk.Next();
  EXPECT_EQ(first.speaker, Speaker::kGuest);
  EXPECT_EQ(first.text, "你好呀。");
  TalkScript::Shown choice = talk.Next();
  EXPECT_EQ(choice.speaker, Speaker::kPlayer);
  EXPECT_EQ(choice.text, "你好呀。");
  EXPECT_EQ(choice.answers, (std::vector<std::string>{"问什么呢", "来一杯热可可", "随便看看"}));
  EXPECT_EQ(talk.Next().text, "你好呀。");  // the answers cover the talk box: no step on
  EXPECT_EQ(talk.LinesShown(), 2);
  // Answers count from 1, so 2 picks the middle part of the reply line.
  TalkScript::Shown reply = talk.Choose(2);
  EXPECT_EQ(reply.speaker, Speaker::kGuest);
  EXPECT_EQ(reply.text, "马上来");
  EXPECT_FALSE(talk.Done());
  EXPECT_EQ(talk.Next().text, "谢谢。");
  EXPECT_TRUE(talk.Done());
  EXPECT_EQ(talk.LinesShown(), 4);
}

class TalkTablesTest : public test::StateFixture {};

TEST_F(TalkTablesTest, EveryLevelsTalkReadsToItsEndWithARepliedChoice) {
  auto levels = GameConfigDB::GetConfigDatas<GuestLevelDataEntity>();
  ASSERT_FALSE(levels.empty());
  for (const auto& row : levels) {
    GuestLevelData level(*row);
    TalkScript talk(level.talk_strs);
    int steps = 0;
    // The cap of 100 steps makes a talk that never ends fail at the last check instead of hanging
    // the run.
    while (!talk.Done() && steps++ < 100) {
      TalkScript::Shown shown = talk.Next();
      if (!talk.Choosing()) continue;
      ASSERT_FALSE(talk.Done()) << row->Id << ": a choice ends the talk";
      shown = talk.Choose(3);
      EXPECT_EQ(shown.speaker, TalkScript::Speaker::kGuest) << row->Id << ": a choice without a reply";
      EXPECT_FALSE(shown.text.empty()) << row->Id;
    }
    EXPECT_TRUE(talk.Done()) << row->Id;
  }
}

}  // namespace
}  // namespace ss
