/*
 * Pins down how the event bus delivers: in order of registration, from a snapshot taken when an
 * emission starts, and skipping owners that have died. Test components append what they hear to
 * one shared list, so the list shows the order across listeners as well as the calls. A hook on
 * each component runs in the middle of an emission, which lets a test remove, destroy, throw or
 * emit again at that point.
 */
#include "framework/events/event_mgr.h"

#include <gtest/gtest.h>

#include "framework/support/scene_fixture.h"

namespace ss {
namespace {

std::vector<std::string> heard;

struct Listener : Component::Copyable<Listener> {
  static constexpr std::string_view kTypeName = "Listener";
  std::string name;
  std::function<void()> also;
  void OnGold(const std::string& event, const EventMgr::Payload& data) {
    // An emission without a payload adds no number. A payload must hold exactly an int, or
    // any_cast throws.
    heard.push_back(name + ":" + event +
                    (data.has_value() ? ":" + std::to_string(std::any_cast<int>(data)) : ""));
    // Runs after the call is recorded, so a handler that throws here still appears in the list.
    if (also) also();
  }
  void OnOther(const std::string&, const EventMgr::Payload&) { heard.push_back(name + ":other"); }
};

class EventMgrTest : public test::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    heard.clear();
  }
  Listener& Make(std::string name) {
    // The node takes the name first; after the move below, the string's content can no longer be
    // relied on.
    auto* l = scene.CreateNode(name).Add<Listener>();
    l->name = std::move(name);
    return *l;
  }
  EventMgr& bus() { return EventMgr::Instance(); }
};

TEST_F(EventMgrTest, HandlersRunInOrderWithThePayload) {
  Listener& a = Make("a");
  Listener& b = Make("b");
  bus().AddListener("update_gold", &a, &Listener::OnGold);
  bus().AddListener("update_gold", &b, &Listener::OnGold);
  bus().Emit("update_gold", 30);
  EXPECT_EQ(heard, (std::vector<std::string>{"a:update_gold:30", "b:update_gold:30"}));
  // A name without handlers is not an error.
  bus().Emit("nobody_listens");
}

TEST_F(EventMgrTest, IdentityIsOwnerAndMethod) {
  Listener& a = Make("a");
  Listener& b = Make("b");
  bus().AddListener("e", &a, &Listener::OnGold);
  // Adding the same pair again is not merged: it would run twice per emission, and each removal
  // takes away just one entry.
  bus().AddListener("e", &a, &Listener::OnGold);
  bus().AddListener("e", &a, &Listener::OnOther);
  bus().AddListener("e", &b, &Listener::OnGold);
  bus().RemoveListener("e", &b, &Listener::OnOther);  // never added: nothing
  bus().RemoveListener("e", &a, &Listener::OnGold);   // one of the two
  bus().Emit("e");
  EXPECT_EQ(heard, (std::vector<std::string>{"a:e", "a:other", "b:e"}));
}

TEST_F(EventMgrTest, RemovingTheLastHandlerRemovesTheName) {
  Listener& a = Make("a");
  bus().AddListener("e", &a, &Listener::OnGold);
  bus().RemoveListener("e", &a, &Listener::OnGold);
  // The name itself must go, not stay behind with an empty list.
  EXPECT_FALSE(bus().HasEvent("e"));
  bus().Emit("e");
  EXPECT_TRUE(heard.empty());
}

TEST_F(EventMgrTest, ChangesDuringAnEmissionCountFromTheNext) {
  Listener& a = Make("a");
  Listener& b = Make("b");
  // During the first emission the list changes from a's handler to b's. The running snapshot still
  // holds only a, so b is first heard in the second emission, where a is gone.
  a.also = [&] {
    bus().RemoveListener("e", &a, &Listener::OnGold);
    bus().AddListener("e", &b, &Listener::OnOther);
  };
  bus().AddListener("e", &a, &Listener::OnGold);
  bus().Emit("e");
  EXPECT_EQ(heard, (std::vector<std::string>{"a:e"}));
  bus().Emit("e");
  EXPECT_EQ(heard, (std::vector<std::string>{"a:e", "b:other"}));
}

TEST_F(EventMgrTest, AHandlerWhoseOwnerDiedIsSkipped) {
  Listener& a = Make("a");
  Listener& b = Make("b");
  // The first handler closes the second's screen: the snapshot still holds it, but it must not run.
  a.also = [&] { Scene::Destroy(&b.node()); };
  bus().AddListener("e", &a, &Listener::OnGold);
  bus().AddListener("e", &b, &Listener::OnGold);
  bus().Emit("e");
  EXPECT_EQ(heard, (std::vector<std::string>{"a:e"}));
  // The dead owner's entry no longer counts, though nobody removed it.
  EXPECT_EQ(bus().ListenerCount("e"), 1u);
}

TEST_F(EventMgrTest, AThrowingHandlerEndsThatEmissionOnly) {
  Listener& a = Make("a");
  Listener& b = Make("b");
  // Captured by reference, so clearing it later lets the same handler succeed.
  bool fail = true;
  a.also = [&] {
    if (fail) throw MissingError("key", "gold");
  };
  bus().AddListener("e", &a, &Listener::OnGold);
  bus().AddListener("e", &b, &Listener::OnGold);
  // The exception reaches the caller of Emit and b is not run. Both handlers stay registered, as
  // the second emission shows.
  EXPECT_THROW(bus().Emit("e"), MissingError);
  EXPECT_EQ(heard, (std::vector<std::string>{"a:e"}));
  fail = false;
  bus().Emit("e");
  EXPECT_EQ(heard, (std::vector<std::string>{"a:e", "a:e", "b:e"}));
}

TEST_F(EventMgrTest, ReentrantEmissionRunsDepthFirst) {
  Listener& a = Make("a");
  Listener& b = Make("b");
  a.also = [&] { bus().Emit("inner"); };
  bus().AddListener("outer", &a, &Listener::OnGold);
  bus().AddListener("outer", &b, &Listener::OnGold);
  bus().AddListener("inner", &b, &Listener::OnOther);
  bus().Emit("outer");
  // The inner emission finishes inside a's handler, so b hears "inner" before its turn for "outer"
  // comes.
  EXPECT_EQ(heard, (std::vector<std::string>{"a:outer", "b:other", "b:outer"}));
}

}  // namespace
}  // namespace ss
