// Template readers of colliders and bodies. Attributes as docs/content.md lists them.
#include <fmt/format.h>

#include <sstream>

#include "platform/physics/box_collider_3d.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigid_body_2d.h"
#include "platform/scene/template.h"

namespace ss {
namespace {

// Splits the text at white space, then reads each piece as x, comma, y: "0,0 4,0 4,3" gives three
// points. A space after a comma breaks a pair in two, and the first half, "4,", is reported as a
// bad point.
std::vector<glm::vec2> ReadPoints(const TemplateElement& el, const std::string& text) {
  std::vector<glm::vec2> points;
  std::istringstream in(text);
  std::string pair;
  while (in >> pair) {
    float x = 0, y = 0;
    char comma = 0;
    std::istringstream p(pair);
    if (!(p >> x >> comma >> y) || comma != ',') el.Fail(fmt::format("bad polygon point \"{}\"", pair));
    points.emplace_back(x, y);
  }
  if (points.size() < 3) el.Fail("a polygon needs three points or more");
  return points;
}

void ReadCollider(const TemplateElement& el) {
  // Each Has adds 0 or 1, so the sum rejects both a collider without a shape and one with several.
  int shapes = el.Has("box") + el.Has("circle") + el.Has("polygon");
  if (shapes != 1) el.Fail("a collider takes one of box, circle and polygon");
  auto* collider = el.node().Add<Collider2D>();
  if (el.Has("box")) collider->SetBox(el.Vec2("box"));
  if (el.Has("circle")) collider->SetCircle(el.Float("circle"));
  if (el.Has("polygon")) collider->SetPolygon(ReadPoints(el, el.Text("polygon")));
  collider->offset = el.Vec2("offset", {0, 0});
  collider->is_trigger = el.Bool("trigger", false);
}

// A body without a kind attribute is dynamic; any other word than the three known ones is reported
// together with its text.
void ReadBody(const TemplateElement& el) {
  auto* body = el.node().Add<RigidBody2D>();
  std::string kind = el.Text("kind", "dynamic");
  if (kind == "dynamic") {
    body->kind = RigidBody2D::Kind::kDynamic;
  } else if (kind == "kinematic") {
    body->kind = RigidBody2D::Kind::kKinematic;
  } else if (kind == "static") {
    body->kind = RigidBody2D::Kind::kStatic;
  } else {
    el.Fail(fmt::format("kind=\"{}\" is not dynamic, kinematic or static", kind));
  }
}

// With no attributes given, the box is one unit along each axis, with its center at zero.
void ReadBox3D(const TemplateElement& el) {
  auto* box = el.node().Add<BoxCollider3D>();
  box->center = el.Vec3("center", {0, 0, 0});
  box->size = el.Vec3("size", {1, 1, 1});
}

}  // namespace

// Ties each element name to its reader. InitPlatform calls this before anything is loaded, so the
// names are known by the time a template uses them.
void RegisterPhysics() {
  RegisterComponentReader("collider", ReadCollider);
  RegisterComponentReader("body", ReadBody);
  RegisterComponentReader("box3d", ReadBox3D);
}

}  // namespace ss
