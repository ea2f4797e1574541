/*
 * Exercises the second event bus, both through the helpers that a component inherits and directly
 * on the shared instance. Here an emission also returns a collection with one entry per handler
 * that ran, so tests can count answers as well as calls. Handlers are registered with an owner and
 * a method, or as a one-time function without an owner.
 */
#include "framework/events/notification.h"

#include <gtest/gtest.h>

#include "framework/support/scene_fixture.h"

namespace ss {
namespace {

// A placed piece that listens on the second bus through its common base.
struct Piece final : Component::Copyable<Piece, Comm> {
  static constexpr std::string_view kTypeName = "Piece";
  std::vector<std::string> heard;
  void OnMove(const std::string& event, const Notification::Payload& data) {
    heard.push_back(event + ":" + std::to_string(std::any_cast<int>(data)));
  }
  // Owner and method together identify the entry, so Stop must name the same pair to take one
  // registration away.
  void Listen() { on("move", this, &Piece::OnMove); }
  void Stop() { off("move", this, &Piece::OnMove); }
  void Tell(int n) { emit("move", n); }
};

using NotificationTest = test::SceneFixture;

TEST_F(NotificationTest, HandlersHearTheirNameAndEmitAnswersThem) {
  Piece& piece = *scene.CreateNode("piece").Add<Piece>();
  piece.Listen();
  // Registered twice on purpose: each Tell is heard twice, and it takes two Stop calls to fall
  // silent.
  piece.Listen();
  piece.Tell(3);
  EXPECT_EQ(piece.heard, (std::vector<std::string>{"move:3", "move:3"}));
  EXPECT_EQ(Notification::Instance().Emit("move", 1).size(), 2u);
  piece.Stop();
  EXPECT_EQ(Notification::Instance().ListenerCount("move"), 1u);
  piece.Stop();
  EXPECT_TRUE(Notification::Instance().Emit("move", 1).empty());
  EXPECT_TRUE(Notification::Instance().Emit("nobody").empty());
}

TEST_F(NotificationTest, OnceGoesAfterItsFirstCall) {
  Notification& bus = Notification::Instance();
  int calls = 0;
  bus.once("ready", [&](const std::string&, const Notification::Payload&) { ++calls; });
  bus.once("ready", [&](const std::string&, const Notification::Payload&) { calls += 10; });
  bus.Emit("ready");
  bus.Emit("ready");
  // 1 + 10: both handlers ran in the first emission, although each is dropped once called, and
  // neither ran in the second.
  EXPECT_EQ(calls, 11);
  EXPECT_EQ(bus.ListenerCount("ready"), 0u);
}

TEST_F(NotificationTest, AHandlerWhoseOwnerDiedIsSkipped) {
  Piece& piece = *scene.CreateNode("piece").Add<Piece>();
  piece.Listen();
  Scene::Destroy(&piece.node());
  // The piece is destroyed, so its own record is not read; the test only checks that the emission
  // gets through.
  EXPECT_NO_THROW(Notification::Instance().Emit("move", 1));
}

}  // namespace
}  // namespace ss
