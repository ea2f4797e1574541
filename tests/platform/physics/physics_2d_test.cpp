#include "platform/physics/physics_2d.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "platform/physics/box_collider_3d.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/contact_handler_2d.h"
#include "platform/physics/physics_3d.h"
#include "platform/physics/rigid_body_2d.h"
#include "platform/render/camera.h"
#include "platform/render/graphic.h"
#include "platform/scene/scene.h"

namespace ss {
namespace {

// A scene drawable with nothing to draw: only its sorting order matters here.
struct Marker : Component::Copyable<Marker, SceneRenderer> {
  static constexpr std::string_view kTypeName = "Marker";
  void Draw(DrawContext&) override {}
};

struct ContactLog : Component::Copyable<ContactLog>, ContactHandler2D {
  static constexpr std::string_view kTypeName = "ContactLog";
  std::vector<std::string> events;
  void OnTriggerEnter2D(Collider2D& other) override { events.push_back("enter " + other.node().name()); }
  void OnTriggerExit2D(Collider2D& other) override { events.push_back("exit " + other.node().name()); }
  void OnCollisionEnter2D(Collider2D& other) override { events.push_back("hit " + other.node().name()); }
  void OnCollisionExit2D(Collider2D& other) override { events.push_back("part " + other.node().name()); }
};

class PhysicsTest : public ::testing::Test {
 protected:
  // Hits are ordered as the main camera draws them.
  void SetUp() override {
    Scene::SetCurrent(&scene);
    Node& eye = scene.CreateNode("Main Camera");
    eye.SetTag("MainCamera");
    eye.SetLocalPosition(glm::vec3(0, 0, -31));
    eye.Add<Camera>();
  }
  void TearDown() override { Scene::SetCurrent(nullptr); }

  Node& Piece(std::string name, glm::vec2 at, int order, Node* parent = nullptr) {
    Node& n = scene.CreateNode(std::move(name), parent);
    n.SetLocalPosition(glm::vec3(at, 0));
    n.Add<Collider2D>()->SetBox({2, 2});
    if (order >= 0) n.Add<Marker>()->sorting_order = order;
    return n;
  }
  static std::vector<std::string> Names(const std::vector<Collider2D*>& hits) {
    std::vector<std::string> names;
    for (auto* c : hits) names.push_back(c->node().name());
    return names;
  }

  Scene scene;
};

TEST_F(PhysicsTest, HitsComeTopmostDrawnFirstAndTiesFollowTreeOrder) {
  Piece("rug", {0, 0}, 1);
  Piece("table", {0.5f, 0}, 5);
  Piece("chair_a", {0, 0.5f}, 3);
  Piece("chair_b", {0.2f, 0.5f}, 3);  // same order as chair_a but enabled later: drawn later
  Piece("no_picture", {0, 0}, -1);
  Node& hidden = Piece("hidden", {0, 0}, 9);
  hidden.SetActive(false);
  EXPECT_EQ(Names(Physics2D::OverlapPointAll({0.3f, 0.3f})),
            (std::vector<std::string>{"table", "chair_b", "chair_a", "rug", "no_picture"}));
  EXPECT_EQ(Physics2D::OverlapCircle({-0.9f, -0.9f}, 0.1f)->node().name(), "rug");
  hidden.SetActive(true);
  EXPECT_EQ(Physics2D::OverlapPoint({0.3f, 0.3f})->node().name(), "hidden");
}

TEST_F(PhysicsTest, LayerMaskAndSwitchedOffCollidersAreSkipped) {
  Node& guest = Piece("guest", {0, 0}, 1);
  guest.SetLayer(6);
  Node& seat = Piece("seat", {0, 0}, 0);
  seat.SetLayer(18);
  EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 0.1f, 1u << 18)->node().name(), "seat");
  EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 0.1f, 0xf0040)->node().name(), "guest");
  guest.Get<Collider2D>()->SetEnabled(false);
  EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 0.1f, 0xf0040)->node().name(), "seat");
  EXPECT_EQ(Physics2D::OverlapPoint({5, 5}), nullptr);
}

TEST_F(PhysicsTest, ShapesFollowTheirNodes) {
  Node& parent = scene.CreateNode("parent");
  parent.SetLocalPosition(glm::vec3(10, 0, 0));
  parent.SetLocalScale(glm::vec3(2, 2, 1));
  Node& ball = scene.CreateNode("ball", &parent);
  auto* circle = ball.Add<Collider2D>();
  circle->SetCircle(1);
  circle->offset = {1, 0};
  EXPECT_TRUE(circle->OverlapPoint({13.9f, 0}));  // centre at 12, radius 2
  EXPECT_FALSE(circle->OverlapPoint({14.1f, 0}));
  Node& wedge = scene.CreateNode("wedge");
  auto* poly = wedge.Add<Collider2D>();
  poly->SetPolygon({{0, 0}, {4, 0}, {0, 4}});
  EXPECT_TRUE(poly->OverlapPoint({1, 1}));
  EXPECT_FALSE(poly->OverlapPoint({3, 3}));
  parent.SetLocalPosition(glm::vec3(0, 0, 0));  // moves the ball onto the wedge
  EXPECT_TRUE(circle->Overlaps(*poly));
}

TEST_F(PhysicsTest, RaycastFindsTheNearest) {
  Piece("far", {10, 0}, 0);
  Piece("near", {5, 0}, 0);
  auto hit = Physics2D::Raycast({0, 0}, {1, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->node().name(), "near");
  EXPECT_NEAR(hit->distance, 4, 1e-4);
  EXPECT_NEAR(hit->normal.x, -1, 1e-4);
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 3));
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 1}));
}

TEST_F(PhysicsTest, MovingBodiesTellEnterAndExit) {
  Node& door = Piece("door", {0, 0}, -1);
  door.Get<Collider2D>()->is_trigger = true;
  auto* door_log = door.Add<ContactLog>();
  Node& wall = Piece("wall", {0, 10}, -1);
  auto* wall_log = wall.Add<ContactLog>();
  Node& guest = Piece("guest", {-5, 0}, -1);
  guest.Add<RigidBody2D>()->kind = RigidBody2D::Kind::kKinematic;
  auto* guest_log = guest.Add<ContactLog>();

  Physics2D::Step();
  guest.SetLocalPosition(glm::vec3(-1, 0, 0));
  Physics2D::Step();
  Physics2D::Step();  // still inside: nothing new
  guest.SetLocalPosition(glm::vec3(0, 9, 0));
  Physics2D::Step();
  guest.Get<Collider2D>()->SetEnabled(false);
  Physics2D::Step();
  EXPECT_EQ(guest_log->events, (std::vector<std::string>{"enter door", "exit door", "hit wall"}));
  EXPECT_EQ(door_log->events, (std::vector<std::string>{"enter guest", "exit guest"}));
  EXPECT_EQ(wall_log->events, (std::vector<std::string>{"hit guest", "part guest"}));
}

// A collider moves with the nearest body at or above it: siblings under one moving cart may differ (one holds
// a still body of its own), and a body that stops between steps stops them all.
TEST_F(PhysicsTest, CollidersMoveWithTheirNearestBody) {
  Node& wall = Piece("wall", {0, 0}, -1);
  auto* wall_log = wall.Add<ContactLog>();
  Node& cart = scene.CreateNode("cart");
  auto* body = cart.Add<RigidBody2D>();
  body->kind = RigidBody2D::Kind::kKinematic;
  Node& rider = Piece("rider", {0, 0}, -1, &cart);
  Piece("crate", {0, 0}, -1, &cart).Add<RigidBody2D>()->kind = RigidBody2D::Kind::kStatic;
  Piece("seat", {0, 0}, -1, &rider);
  Physics2D::Step();
  EXPECT_EQ(wall_log->events, (std::vector<std::string>{"hit rider", "hit seat"}));
  body->kind = RigidBody2D::Kind::kStatic;
  Physics2D::Step();
  EXPECT_EQ(wall_log->events, (std::vector<std::string>{"hit rider", "hit seat", "part rider", "part seat"}));
}

// A step asks whether each collider moves, walking up to the nearest body: whether a kind of component is a
// body is told once for the kind, not again for every component of every node at every step. A row of guests
// walking past a row of still tables, each with components of several kinds, over ten steps: the same
// contacts as the walk through every component would give, and each kind told at most once.
TEST_F(PhysicsTest, AStepTellsEachKindOfComponentOnce) {
  Node& hall = scene.CreateNode("hall");
  hall.Add<Marker>();
  std::vector<ContactLog*> tables;
  for (int i = 0; i < 6; ++i) {
    Node& table = Piece(fmt::format("table{}", i), {i * 4.0f, 0}, i, &hall);
    table.Add<RigidBody2D>()->kind = RigidBody2D::Kind::kStatic;
    tables.push_back(table.Add<ContactLog>());
  }
  std::vector<Node*> guests;
  for (int i = 0; i < 6; ++i) {
    Node& guest = Piece(fmt::format("guest{}", i), {i * 4.0f, 10}, -1, &hall);
    guest.Add<RigidBody2D>()->kind = RigidBody2D::Kind::kKinematic;
    guest.Add<ContactLog>();
    Piece(fmt::format("tray{}", i), {0, 0}, 6 + i, &guest);
    guests.push_back(&guest);
  }
  const size_t told = Physics2D::types_told();
  for (int step = 0; step < 10; ++step) {
    for (int i = 0; i < 6; ++i)
      guests[i]->SetLocalPosition(glm::vec3(i * 4.0f, step < 5 ? 10 - 2 * step : 0, 0));
    Physics2D::Step();
  }
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(tables[i]->events,
              (std::vector<std::string>{fmt::format("hit guest{}", i), fmt::format("hit tray{}", i)}))
        << i;
  }
  // Collider2D, Marker, ContactLog, RigidBody2D and the camera's kinds: a handful, whatever the steps.
  EXPECT_LE(Physics2D::types_told() - told, 6u);
}

TEST_F(PhysicsTest, BoxRaycastIn3D) {
  Node& box = scene.CreateNode("crate");
  box.SetLocalPosition(glm::vec3(0, 0, 10));
  box.SetLocalScale(glm::vec3(2, 2, 2));
  box.Add<BoxCollider3D>();
  auto hit = Physics3D::Raycast({0, 0, 0}, {0, 0, 1});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 9, 1e-4);
  EXPECT_FALSE(Physics3D::Raycast({5, 0, 0}, {0, 0, 1}));
}

}  // namespace
}  // namespace ss
