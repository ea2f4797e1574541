/*
 * Sorts the registered controllers so that deeper nodes come first, then lays out each live,
 * enabled one whose fingerprint changed. Passes repeat until one runs nothing or kMaxRounds is
 * reached. The list holds raw pointers that the sort dereferences, so a controller has to be
 * removed before its memory goes.
 */
#include "platform/ui/layout_system.h"

#include <bit>

#include "platform/core/error.h"
#include "platform/scene/node.h"

namespace ss {
namespace {

int Depth(const Node& node) {
  int depth = 0;
  for (const Node* n = node.parent(); n; n = n->parent()) ++depth;
  return depth;
}

// Deeper first; on one node, the fitter first.
bool RunsBefore(Component* a, Component* b) {
  int da = Depth(a->node()), db = Depth(b->node());
  if (da != db) return da > db;
  if (&a->node() == &b->node())
    return dynamic_cast<LayoutController*>(a)->SizesSelf() &&
           !dynamic_cast<LayoutController*>(b)->SizesSelf();
  // Unrelated nodes of equal depth keep their order, because the sort swaps only on true.
  return false;
}

}  // namespace

void Fingerprint::Add(float v) { Add(static_cast<uint64_t>(std::bit_cast<uint32_t>(v))); }

LayoutSystem& LayoutSystem::Get() {
  static LayoutSystem system;
  return system;
}

void LayoutSystem::Add(Component* controller) {
  if (std::find(controllers_.begin(), controllers_.end(), controller) == controllers_.end())
    controllers_.push_back(controller);
}

void LayoutSystem::Remove(Component* controller) { std::erase(controllers_, controller); }

void LayoutSystem::Run() {
  last_runs_ = 0;
  // Insertion sort: nearly sorted from the last frame, and it needs no buffer.
  for (size_t i = 1; i < controllers_.size(); ++i) {
    for (size_t j = i; j > 0 && RunsBefore(controllers_[j], controllers_[j - 1]); --j)
      std::swap(controllers_[j], controllers_[j - 1]);
  }
  for (int round = 0; round < kMaxRounds; ++round) {
    bool changed = false;
    // An index, not an iterator, keeps the loop valid when a layout adds or removes controllers.
    for (size_t i = 0; i < controllers_.size(); ++i) {
      Component* c = controllers_[i];
      auto* controller = dynamic_cast<LayoutController*>(c);
      if (!controller || !c->IsAlive() || !c->ActiveAndEnabled()) continue;
      uint64_t before = controller->LayoutFingerprint();
      if (controller->laid_out_ && before == controller->fingerprint_) continue;
      Guarded("layout", [controller] { controller->ApplyLayout(); });
      if (!c->IsAlive()) continue;
      controller->laid_out_ = true;
      // Hashed again because the layout writes some of what the hash covers; storing `before`
      // would make the next round run it again.
      controller->fingerprint_ = controller->LayoutFingerprint();
      ++last_runs_;
      changed = true;
    }
    if (!changed) break;
  }
}

}  // namespace ss
