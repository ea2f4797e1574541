/*
 * Follows a visitor through its whole stay: AddVisitor starts the walk in, arrival switches on the
 * collider and the bubble, chatter goes on at a fixed interval, and Leave walks the figure out and
 * destroys it. The walks are timed from both sides, with one check shortly before the end and one
 * shortly after. The second test also covers the saved visit, which has to be gone once the figure
 * is.
 */
#include <gtest/gtest.h>

#include "guests/support/hall_fixture.h"
#include "guests/visitors/function_guest.h"
#include "platform/physics/collider_2d.h"
#include "platform/text/label.h"
#include "state/models/guest_model.h"

namespace ss {
namespace {

class VisitorsTest : public test::HallFixture {
 protected:
  // Builds the least a visitor needs: a spot to stand on, the figure as its child, a bubble with
  // text and a collider for taps. Being a child of the spot, the figure has arrived when its local
  // position is zero.
  Node& Figure() {
    Node& anchor = scene.CreateNode("specialGuest_pos");
    Node& figure = scene.CreateNode("MK", &anchor);
    Node& bubble = scene.CreateNode("talk_framwork", &figure);
    scene.CreateNode("Text", &bubble).Add<TextMesh>();
    figure.Add<Collider2D>()->SetBox({1, 2});
    return figure;
  }
  std::string Said(Node& figure) { return figure.At("talk_framwork/Text").Get<TextMesh>()->text(); }
};

TEST_F(VisitorsTest, AVisitorWalksInUntappableThenStandsChattingAtItsSpot) {
  Node& figure = Figure();
  auto* mk = static_cast<MK*>(AddVisitor(GuestModel::kDicePlayer, figure));
  ASSERT_NE(mk, nullptr);
  Run(2);
  EXPECT_FALSE(figure.Get<Collider2D>()->enabled());
  EXPECT_FALSE(figure.At("talk_framwork").active_self());
  std::string first = Said(figure);
  EXPECT_NE(first, "");  // the first line is set at once, hidden until arrival
  RunSeconds(12.8);
  EXPECT_FALSE(mk->Arrived());
  RunSeconds(0.4);
  EXPECT_TRUE(mk->Arrived());
  EXPECT_TRUE(figure.Get<Collider2D>()->enabled());
  EXPECT_TRUE(figure.At("talk_framwork").active_self());
  EXPECT_NEAR(glm::length(figure.LocalPosition()), 0, 1e-4);
  for (int i = 0; i < 6; ++i) {
    RunSeconds(FunctionGuest::kChatterSeconds);
    // Chatter may draw only on the first kIdleLines entries; a later one, though also in the list,
    // fails the check.
    const auto& lines = mk->Lines();
    EXPECT_NE(std::find(lines.begin(), lines.begin() + FunctionGuest::kIdleLines, Said(figure)),
              lines.begin() + FunctionGuest::kIdleLines);
  }
  mk->InitText(MK::kLost);
  EXPECT_EQ(Said(figure), "我...居然输了？");
  // An index of -1 hides the bubble instead of choosing a line.
  mk->InitText(-1);
  EXPECT_FALSE(figure.At("talk_framwork").active_self());
}

TEST_F(VisitorsTest, AVisitorThatWalksOutClearsAndForgetsTheVisit) {
  GuestModel& model = *data->guestModel;
  model.GetSpecialGuest();
  // Overwrites whatever visitor GetSpecialGuest settled on, so the test does not depend on that
  // choice.
  model.special_guest_index = GuestModel::kDicePlayer;
  model.touzi_num = 2;
  model.SaveSpecialGuestData();
  ASSERT_TRUE(store->KeyExists("GuestSaveFile", GuestModel::kIndexKey));
  Node& figure = Figure();
  Ref<Node> gone(&figure);
  FunctionGuest* mk = AddVisitor(GuestModel::kDicePlayer, figure);
  RunSeconds(14);
  mk->Leave(figure);
  // If the second call started the walk again or added another, the timing checks below would be
  // at risk.
  mk->Leave(figure);  // one visit, one walk-out
  EXPECT_FALSE(figure.Get<Collider2D>()->enabled());
  // A negative x scale mirrors the figure, so it faces the way it walks out.
  EXPECT_LT(figure.LocalScale().x, 0);
  RunSeconds(12.9);
  EXPECT_TRUE(gone);
  RunSeconds(0.3);
  EXPECT_FALSE(gone);
  EXPECT_EQ(model.special_guest_index, GuestModel::kNoVisitor);
  EXPECT_EQ(model.touzi_num, GuestModel::kDiceThrows);
  for (std::string_view key : {GuestModel::kTimeKey, GuestModel::kIndexKey, GuestModel::kTouziKey,
                               GuestModel::kMryKey, GuestModel::kMryTimeKey}) {
    EXPECT_FALSE(store->KeyExists("GuestSaveFile", key)) << key;
  }
}

}  // namespace
}  // namespace ss
