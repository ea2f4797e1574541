#include "platform/physics/physics_2d.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cstdint>
#include <typeinfo>
#include <vector>

#include "platform/core/error.h"
#include "platform/core/type_table.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/contact_handler_2d.h"
#include "platform/physics/rigid_body_2d.h"
#include "platform/render/render_system.h"

namespace ss {
namespace {

std::vector<Collider2D*>& Registry() {
  static std::vector<Collider2D*> colliders;
  return colliders;
}

struct Contact {
  Ref<Collider2D> a, b;
  bool trigger;
  bool seen;  // still touching in this step
};

std::vector<Contact>& Contacts() {
  static std::vector<Contact> contacts;
  return contacts;
}

bool InMask(const Collider2D& c, uint32_t mask) {
  int layer = c.node().layer();
  return layer >= 0 && layer < 32 && (mask & (1u << layer));
}

int Depth(const Node* n) {
  int d = 0;
  for (; n->parent(); n = n->parent()) ++d;
  return d;
}

// Whether a comes after b in depth-first tree order.
bool LaterInTree(const Node* a, const Node* b) {
  if (a == b) return false;
  int da = Depth(a), db = Depth(b);
  if (a->IsChildOf(b)) return true;
  if (b->IsChildOf(a)) return false;
  while (da > db) a = a->parent(), --da;
  while (db > da) b = b->parent(), --db;
  while (a->parent() != b->parent()) a = a->parent(), b = b->parent();
  return a->SiblingIndex() > b->SiblingIndex();
}

template <typename Test>
std::vector<Collider2D*> CollectSorted(uint32_t mask, Test&& test) {
  std::vector<Collider2D*> hits;
  for (Collider2D* c : Registry()) {
    if (InMask(*c, mask) && test(*c)) hits.push_back(c);
  }
  // Insertion sort: stable, and the lists are short.
  for (size_t i = 1; i < hits.size(); ++i) {
    for (size_t j = i; j > 0 && Physics2D::DrawnAbove(*hits[j], *hits[j - 1]); --j)
      std::swap(hits[j], hits[j - 1]);
  }
  return hits;
}

template <typename Test>
Collider2D* FindTop(uint32_t mask, Test&& test) {
  Collider2D* best = nullptr;
  for (Collider2D* c : Registry()) {
    if (InMask(*c, mask) && test(*c) && (!best || Physics2D::DrawnAbove(*c, *best))) best = c;
  }
  return best;
}

// Whether a component is a RigidBody2D, told once for each kind of component: asked of every component of
// the colliders' nodes and their parents at every step, comparing type_infos (their names) was most of the
// step's type tests.
TypeTable<bool, 64>& BodyKinds() {
  static TypeTable<bool, 64> kinds;
  return kinds;
}

bool IsBody(const Component& component) {
  const std::type_info& type = typeid(component);
  return BodyKinds().Find(type, [&] { return type == typeid(RigidBody2D); });
}

// What each node asked in a step found (whether the nearest body at or above it moves), by the node's
// address. The colliders of a hall share most of their ancestors, so a collider's walk stops at the first
// node already asked. Open places in a table whose room stays from step to step; a place holds an answer only
// when it bears the step's stamp, so a new step forgets the last without clearing anything.
class NodeAnswers {
 public:
  void NewStep() {
    if (++stamp_ == 0) {  // the stamps came round: forget every place
      for (Place& place : places_) place.stamp = 0;
      stamp_ = 1;
    }
    used_ = 0;
  }
  // The answer kept for the node, or nullptr.
  const bool* Find(const Node* node) const {
    if (places_.empty()) return nullptr;
    for (size_t at = Home(node);; at = (at + 1) & (places_.size() - 1)) {
      const Place& place = places_[at];
      if (place.stamp != stamp_) return nullptr;
      if (place.node == node) return &place.moves;
    }
  }
  void Put(const Node* node, bool moves) {
    if ((used_ + 1) * 2 > places_.size()) Grow();
    for (size_t at = Home(node);; at = (at + 1) & (places_.size() - 1)) {
      Place& place = places_[at];
      if (place.stamp != stamp_) {
        place = {node, moves, stamp_};
        ++used_;
        return;
      }
      if (place.node == node) return;  // kept: the first answer stands
    }
  }

 private:
  struct Place {
    const Node* node = nullptr;
    bool moves = false;
    uint32_t stamp = 0;
  };
  size_t Home(const Node* node) const {
    return (reinterpret_cast<uintptr_t>(node) >> 4) * 0x9E3779B97F4A7C15ull >> 32 & (places_.size() - 1);
  }
  void Grow() {
    std::vector<Place> old = std::move(places_);
    places_.assign(std::max<size_t>(64, old.size() * 2), Place{});
    used_ = 0;
    for (const Place& place : old) {
      if (place.stamp == stamp_) Put(place.node, place.moves);
    }
  }

  std::vector<Place> places_;  // a power of two of them
  size_t used_ = 0;
  uint32_t stamp_ = 0;
};

// Whether the nearest rigid body on the collider's node or above it moves. What each node found is kept for
// the step (`known`).
bool Moves(const Collider2D& c, NodeAnswers& known) {
  static std::vector<const Node*> walked;
  walked.clear();
  bool moves = false;
  for (const Node* n = &c.node(); n; n = n->parent()) {
    if (const bool* answer = known.Find(n)) {
      moves = *answer;
      break;
    }
    walked.push_back(n);
    const RigidBody2D* body = nullptr;
    for (const auto& component : n->components()) {
      if (!component->IsAlive() || !IsBody(*component)) continue;
      body = static_cast<const RigidBody2D*>(component.get());
      break;
    }
    if (body) {
      moves = body->enabled() && body->moves();
      break;
    }
  }
  for (const Node* n : walked) known.Put(n, moves);
  return moves;
}

template <typename F>
void Tell(Collider2D& self, Collider2D& other, F&& call) {
  std::vector<Ref<Component>> handlers;
  for (const auto& c : self.node().components()) {
    if (c->IsAlive() && dynamic_cast<ContactHandler2D*>(c.get())) handlers.emplace_back(c.get());
  }
  Ref<Collider2D> keep_other(&other);
  for (const auto& ref : handlers) {
    Component* c = ref.TryGet();
    if (!c || !c->ActiveAndEnabled() || !keep_other) continue;
    Guarded("contact", [&] { call(*dynamic_cast<ContactHandler2D*>(c), other); });
  }
}

void Enter(Contact& contact) {
  Collider2D* a = contact.a.TryGet();
  Collider2D* b = contact.b.TryGet();
  if (!a || !b) return;
  if (contact.trigger) {
    Tell(*a, *b, [](ContactHandler2D& h, Collider2D& o) { h.OnTriggerEnter2D(o); });
    if (contact.a && contact.b)
      Tell(*b, *a, [](ContactHandler2D& h, Collider2D& o) { h.OnTriggerEnter2D(o); });
  } else {
    Tell(*a, *b, [](ContactHandler2D& h, Collider2D& o) { h.OnCollisionEnter2D(o); });
    if (contact.a && contact.b)
      Tell(*b, *a, [](ContactHandler2D& h, Collider2D& o) { h.OnCollisionEnter2D(o); });
  }
}

void Exit(Contact& contact) {
  Collider2D* a = contact.a.TryGet();
  Collider2D* b = contact.b.TryGet();
  // The side that is still there hears that the other has gone.
  if (!a || !b) return;
  if (contact.trigger) {
    if (a->ActiveAndEnabled()) Tell(*a, *b, [](ContactHandler2D& h, Collider2D& o) { h.OnTriggerExit2D(o); });
    if (b->ActiveAndEnabled()) Tell(*b, *a, [](ContactHandler2D& h, Collider2D& o) { h.OnTriggerExit2D(o); });
  } else {
    if (a->ActiveAndEnabled())
      Tell(*a, *b, [](ContactHandler2D& h, Collider2D& o) { h.OnCollisionExit2D(o); });
    if (b->ActiveAndEnabled())
      Tell(*b, *a, [](ContactHandler2D& h, Collider2D& o) { h.OnCollisionExit2D(o); });
  }
}

}  // namespace

const std::vector<Collider2D*>& Physics2D::colliders() { return Registry(); }

size_t Physics2D::types_told() { return BodyKinds().told(); }

void Physics2D::Register(Collider2D* collider) {
  auto& r = Registry();
  if (std::find(r.begin(), r.end(), collider) == r.end()) r.push_back(collider);
}

void Physics2D::Unregister(Collider2D* collider) { std::erase(Registry(), collider); }

bool Physics2D::DrawnAbove(const Collider2D& a, const Collider2D& b) {
  // A node that draws nothing lies below every one that draws.
  std::optional<SceneDrawKey> ka = RenderSystem::Get().TopSceneDraw(a.node());
  std::optional<SceneDrawKey> kb = RenderSystem::Get().TopSceneDraw(b.node());
  if (ka && kb && (ka->DrawnBefore(*kb) || kb->DrawnBefore(*ka))) return kb->DrawnBefore(*ka);
  if (ka.has_value() != kb.has_value()) return ka.has_value();
  return LaterInTree(&a.node(), &b.node());
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(glm::vec2 point, uint32_t mask) {
  return CollectSorted(mask, [point](const Collider2D& c) { return c.OverlapPoint(point); });
}

Collider2D* Physics2D::OverlapPoint(glm::vec2 point, uint32_t mask) {
  return FindTop(mask, [point](const Collider2D& c) { return c.OverlapPoint(point); });
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(glm::vec2 center, float radius, uint32_t mask) {
  return CollectSorted(mask, [&](const Collider2D& c) { return c.OverlapCircle(center, radius); });
}

Collider2D* Physics2D::OverlapCircle(glm::vec2 center, float radius, uint32_t mask) {
  return FindTop(mask, [&](const Collider2D& c) { return c.OverlapCircle(center, radius); });
}

std::optional<RaycastHit2D> Physics2D::Raycast(glm::vec2 origin, glm::vec2 direction, float distance,
                                               uint32_t mask) {
  if (glm::length(direction) == 0) return std::nullopt;
  glm::vec2 dir = glm::normalize(direction);
  std::optional<RaycastHit2D> best;
  for (Collider2D* c : Registry()) {
    if (!InMask(*c, mask) || c->OverlapPoint(origin)) continue;
    glm::vec2 normal;
    float t = c->RayDistance(origin, dir, &normal);
    if (t < 0 || t > distance || (best && t >= best->distance)) continue;
    best = RaycastHit2D{c, origin + t * dir, normal, t};
  }
  return best;
}

void Physics2D::Step() {
  auto& contacts = Contacts();
  for (auto& c : contacts) c.seen = false;
  std::vector<Contact> fresh;
  // Only pairs with a moving body or a trigger on one side can change; the rest never meet.
  // A copy, since handlers may switch colliders on and off; kept between frames to spare the allocation.
  static std::vector<Collider2D*> colliders;
  colliders = Registry();
  // Whether each moves, asked once: the pairs below would ask it of every collider again for every other,
  // each time walking its parents' components.
  static std::vector<char> moves;
  static NodeAnswers known;
  known.NewStep();
  moves.assign(colliders.size(), 0);
  for (size_t i = 0; i < colliders.size(); ++i) {
    if (colliders[i]->IsAlive()) moves[i] = Moves(*colliders[i], known);
  }
  for (size_t i = 0; i < colliders.size(); ++i) {
    Collider2D* a = colliders[i];
    if (!a->IsAlive() || !a->ActiveAndEnabled()) continue;
    bool a_moves = moves[i];
    if (!a_moves && !a->is_trigger) continue;
    for (size_t j = 0; j < colliders.size(); ++j) {
      Collider2D* b = colliders[j];
      if (!b->IsAlive() || !b->ActiveAndEnabled() || !a->ActiveAndEnabled()) continue;
      if (a == b || &a->node() == &b->node()) continue;
      // Each pair once: from its first collider that moves or is a trigger.
      bool b_leads = moves[j] || b->is_trigger;
      if (b_leads && j < i) continue;
      if (!a->Overlaps(*b)) continue;
      auto it = std::find_if(contacts.begin(), contacts.end(), [a, b](const Contact& c) {
        return (c.a == a && c.b == b) || (c.a == b && c.b == a);
      });
      if (it != contacts.end()) {
        it->seen = true;
      } else {
        contacts.push_back({Ref<Collider2D>(a), Ref<Collider2D>(b), a->is_trigger || b->is_trigger, true});
        fresh.push_back(contacts.back());
      }
    }
  }
  // Contacts that ended, or whose collider left, are told first: a guest leaves one room before entering the
  // next.
  std::vector<Contact> ended;
  std::erase_if(contacts, [&](const Contact& c) {
    bool gone = !c.a || !c.b || !c.a->ActiveAndEnabled() || !c.b->ActiveAndEnabled();
    if (!c.seen || gone) {
      ended.push_back(c);
      return true;
    }
    return false;
  });
  for (auto& c : ended) Exit(c);
  for (auto& c : fresh) Enter(c);
}

}  // namespace ss
