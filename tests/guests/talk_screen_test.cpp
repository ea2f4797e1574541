// The bar talk as the player taps through it, on a plain screen with the talk's parts, and the home guest's
// reaction bubble.
#include <gtest/gtest.h>

#include "guests/guests.h"
#include "guests/prefabs.h"
#include "guests/support/hall_fixture.h"
#include "guests/talk/talk_mgr.h"
#include "guests/talk/talk_ui.h"
#include "platform/render/graphic.h"
#include "platform/text/label.h"
#include "platform/ui/button.h"
#include "state/models/guide_for_beginner_model.h"
#include "state/records/guests_data.h"
#include "state/records/map_data.h"

namespace ss {
namespace {

// The tests reach the parts by path, such as btnbg/talkbg or choosemask/btn02, so nesting and
// names matter as much as the components. Both name plates hold a child called txtname and are
// told apart only by their parent.
constexpr std::string_view kTalkScreen = R"(<template kind="ui"><node name="TalkUI" anchor="stretch">
  <node name="btnbg" anchor="stretch">
    <node name="myring" size="10,10"/><node name="catring" size="10,10"/><node name="newcat" size="100,100"/>
    <node name="talkbg" size="700,290"><button/>
      <node name="txtcontent" size="600,200"><label text=""/></node>
      <node name="mynamebg" size="100,50"><node name="txtname" size="100,50"><label text=""/></node></node>
      <node name="catnamebg" size="100,50"><node name="txtname" size="100,50"><label text=""/></node></node>
      <node name="imgnext" size="10,10"/><node name="imgover" size="10,10"/></node></node>
  <node name="player_pos" size="100,100"/>
  <node name="choosemask" anchor="stretch">
    <node name="btn01" size="600,100"><button/><node name="txt" size="600,100"><label text=""/></node></node>
    <node name="btn02" size="600,100"><button/><node name="txt" size="600,100"><label text=""/></node></node>
    <node name="btn03" size="600,100"><button/><node name="txt" size="600,100"><label text=""/></node></node>
  </node></node></template>)";

// Adds the talk screen to the hall and works it through its buttons, as a player would. Most tests
// here follow one path: CheckClick opens the talk, a tap brings up the answers, a choice brings
// the reply, and further taps lead to the end and close the screen.
class TalkScreenTest : public test::HallFixture {
 protected:
  void SetUp() override {
    HallFixture::SetUp();
    assets.PutTemplate("UI/UIPrefab/Talk/TalkUI.prefab", std::string(kTalkScreen));
    RegisterGuestScreens();
  }
  // The first story guest seated at the bar with a talk of four lines.
  Guest& SeatedStoryGuest() {
    data->guideModel->guide_data.special_guest_guide = false;  // the guide's own guest comes
    // The dish carries the story guest's own number as its recipe key, so the stock matches the
    // guest that is about to be generated.
    StockKitchen(5, "coin:20", GuestMgr::kFirstStoryGuest);
    mgr->GenSpecialGuest();
    data->guideModel->guide_data.special_guest_guide = true;  // and leaves after its talk
    Guest& guest = *Constant::Guests.back()->Get<Guest>();
    // The figure before the first colon names the speaker, 1 for the guest and 0 for the player. A
    // player line with several parts is a choice, and the guest line after it holds one reply per
    // answer in the same order: 松饼 is the second answer, so it gets 马上来.
    guest.mdata->level_data->talk_strs = {"1:你好呀。", "0:热可可:松饼:随便看看", "1:好的:马上来:请慢慢看",
                                          "0:谢谢你。"};
    // Progress starts at nothing read, and a favour other than 0 keeps this from counting as the
    // last level. The state is set directly, so the guest need not walk to the bar first.
    guest.mdata->level_data->is_talk_done = 0;
    guest.mdata->level_data->favor = 100;
    guest.state = GGuestState::sit_in_bar;
    return guest;
  }
  // Gives null when no such screen is open, which is how the tests see that it has closed. It is
  // looked up afresh on each use, so no pointer is kept past the closing tap.
  TalkUI_UICtl* Talk() const { return dynamic_cast<TalkUI_UICtl*>(ui->Find("TalkUI")); }
  // Clicks the box's button directly. The screen has to be open, as the result of Talk() is not
  // checked here.
  void TapBox() { Talk()->View("btnbg/talkbg").Get<Button>()->Click(); }
  std::string Shown() const { return Talk()->contentTxt->text(); }
};

TEST_F(TalkScreenTest, TheTapAfterTheLastLineMarksTheTalkDoneAndTheNextOneCloses) {
  Guest& guest = SeatedStoryGuest();
  ASSERT_GT(guest.mdata->ID, 0);
  // The guest may be removed once it leaves, so the last checks go through this Ref, which can be
  // tested, rather than through the plain reference.
  Ref<Guest> ref(&guest);
  auto& level = *guest.mdata->level_data;
  guest.CheckClick();
  ASSERT_NE(Talk(), nullptr);
  EXPECT_EQ(Shown(), "你好呀。");
  TapBox();
  // The first tap opens the answers but leaves the guest's line in the box, so Shown() still gives
  // the first line until an answer is picked.
  EXPECT_TRUE(Talk()->View("choosemask").active_self());
  EXPECT_EQ(Talk()->btn02->text(), "松饼");
  TapBox();  // covered by the answers: nothing moves on
  EXPECT_EQ(Shown(), "你好呀。");
  Talk()->View("choosemask/btn02").Get<Button>()->Click();
  EXPECT_EQ(Shown(), "马上来");
  EXPECT_EQ(level.is_talk_done, 0);
  TapBox();
  EXPECT_EQ(Shown(), "谢谢你。");
  EXPECT_EQ(level.is_talk_done, 0);  // the last line is up, not yet read
  EXPECT_FALSE(Talk()->isClose);
  EXPECT_FALSE(Talk()->endImage->active_self());
  TapBox();
  // The value stored is the number of talk strings, four here, and not a plain yes or no.
  EXPECT_EQ(level.is_talk_done, 4);
  EXPECT_TRUE(Talk()->isClose);
  EXPECT_TRUE(Talk()->endImage->active_self());
  // Finishing the text does not send the guest away; it stays seated until one more tap closes the
  // screen.
  EXPECT_EQ(guest.state, GGuestState::sit_in_bar);
  TapBox();
  Run(1);
  EXPECT_EQ(Talk(), nullptr);
  ASSERT_TRUE(ref);
  EXPECT_EQ(ref->state, GGuestState::leave1);
}

TEST_F(TalkScreenTest, AReplyThatEndsTheTalkStaysUpUntilTheNextTap) {
  Guest& guest = SeatedStoryGuest();
  auto& level = *guest.mdata->level_data;
  // Without the fourth string the reply itself is the last line. It follows the same rule as any
  // last line: one tap marks three strings as read, and the screen is still open after it.
  level.talk_strs.pop_back();
  guest.CheckClick();
  TapBox();
  Talk()->View("choosemask/btn03").Get<Button>()->Click();
  EXPECT_EQ(Shown(), "请慢慢看");
  EXPECT_FALSE(Talk()->isClose);
  EXPECT_EQ(level.is_talk_done, 0);
  TapBox();
  EXPECT_EQ(level.is_talk_done, 3);
  EXPECT_NE(Talk(), nullptr);
}

// Only the talk of a guest's last level, whose favour is 0, gives its map experience when it closes; the
// first talk clears the first-visit flag as it opens, in the shared record too.
TEST_F(TalkScreenTest, ClosingTheLastLevelsTalkGivesTheMapTwoExperience) {
  // Both cases run in one test: favour 0 has to add 2 and favour 100 nothing.
  for (auto [favor, gained] : {std::pair{0, 2.0f}, std::pair{100, 0.0f}}) {
    SCOPED_TRACE(favor);
    Guest& guest = SeatedStoryGuest();
    guest.mdata->level_data->favor = favor;
    guest.mdata->isFirst = 1;
    MapData& map = *data->MapInfo.at(std::stoi(guest.mdata->map_id));
    float before = map.experience;
    guest.CheckClick();
    EXPECT_EQ(guest.mdata->isFirst, 0);
    EXPECT_EQ(data->GuestsInfo.at(guest.mdata->ID)->isFirst, 0);
    TapBox();
    Talk()->View("choosemask/btn01").Get<Button>()->Click();
    TapBox();
    TapBox();
    // At this point the talk is marked as read but still open. The experience has not moved yet,
    // which shows that it is given by the closing tap below.
    EXPECT_FLOAT_EQ(map.experience, before);
    TapBox();
    EXPECT_FLOAT_EQ(map.experience, before + gained);
    // Clears the hall for the second pass. SeatedStoryGuest adds a guest and a batch each time, so
    // leftovers of the first pass would otherwise mix with the next.
    guest.RemoveGuest();
    data->CuisineInfo.clear();
    Run(1);
  }
}

// The bar talk stands the canvas before the camera from its opening to the tap that closes it.
TEST_F(TalkScreenTest, TheTalkPutsTheCanvasBeforeTheCameraUntilItCloses) {
  // The hall fixture adds no Canvas component itself, so the test adds one and keeps the reference
  // to read its mode.
  Canvas& canvas = *ui->canvas->Add<Canvas>();
  Guest& guest = SeatedStoryGuest();
  guest.CheckClick();
  ASSERT_NE(Talk(), nullptr);
  EXPECT_EQ(canvas.mode, Canvas::Mode::kCamera);
  TapBox();
  Talk()->View("choosemask/btn01").Get<Button>()->Click();
  TapBox();
  TapBox();
  ASSERT_TRUE(Talk()->isClose);
  // The talk already counts as ended here, yet the mode has not gone back; only the tap that
  // removes the screen returns it to overlay.
  EXPECT_EQ(canvas.mode, Canvas::Mode::kCamera);
  TapBox();
  EXPECT_EQ(Talk(), nullptr);
  EXPECT_EQ(canvas.mode, Canvas::Mode::kOverlay);
}

class HomeBubbleTest : public test::HallFixture {
 protected:
  Node& Figure() { return scene.Instantiate(*CachedPrefab("Puppet/PuppetPrefab/_Guest/Guest_A1")); }
};

// The first reaction comes at 0 s and the second at 10 s. At 16 s the first one's time is over and
// the bubble must still show; at 25.5 s the second one's, which ends at 25 s, is over too. A
// leftover timer of the first reaction would hide the bubble at 15 s.
TEST_F(HomeBubbleTest, ASecondReactionKeepsItsBubbleForItsOwnFifteenSeconds) {
  Node& figure = Figure();
  Node& bubble = *figure.FindChild("talk_framwork");
  const GuestsData& resident = *data->GuestsInfo.at(GuestMgr::kFirstStoryGuest);
  TalkMgr::InitHoomPresentTalk(resident, PresentTalkType::Like, figure);
  EXPECT_TRUE(bubble.active_self());
  RunSeconds(10);
  TalkMgr::InitHoomPresentTalk(resident, PresentTalkType::UnLike, figure);
  // If both strings were equal, the check below could not tell whether the second reaction had
  // replaced the first.
  ASSERT_NE(resident.level_data->bad_string, resident.level_data->like_string);
  EXPECT_EQ(bubble.FindChild("Text")->Get<TextMesh>()->text(), resident.level_data->bad_string);
  RunSeconds(6);  // past the first reaction's fifteen seconds
  EXPECT_TRUE(bubble.active_self());
  RunSeconds(9.5);
  EXPECT_FALSE(bubble.active_self());
}

}  // namespace
}  // namespace ss
